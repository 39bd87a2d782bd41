#pragma once
// Templates of the pooled effects, as particle systems drawn with the game's
// particle art on sorting layer "Effects", and the effect pool directory
// filled with them. One-shot effects give themselves back to their pool
// (AutoKillPooled); the charge particles (ExplosionFX) fly to their target
// (ParticleToTarget); the collectable effect carries the recipe's flight to
// the goal counter (CollectableAnimation).
#include "board/model/FxPool.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vec.h"
#include "foundation/events/GameTypes.h"

struct EffectTemplates {
  /// Tint of a colour's particles.
  static engine::Color colourOf(ColorBubbleType colour);

  static engine::Template colourPop(ColorBubbleType colour);
  static engine::Template blockerPop(BlockerBubbleType type);
  static engine::Template specialPop(SpecialBubbleType type);
  static engine::Template collectablePop(CollectableBubbleType type);
  static engine::Template coverPop(CoverType type);
  /// Where a charged shot lands.
  static engine::Template chargedShotLanding();
  static engine::Template colorBombTrail();
  /// Praise sparkles; `level` 1..3 grows the burst.
  static engine::Template gratification(int level);
  static engine::Template win();
  /// Particles that fly from a destroyed bubble to the charge orb.
  static engine::Template explosionToTarget();

  /// Gives every list and single pool of `fx` its child pools.
  static void fill(FxPool& fx, int initialSize = 0);
};
