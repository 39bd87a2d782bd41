#pragma once
// Templates of the special bubbles, the in-game booster bubbles, the charged
// shot and the area-preview marker, each with its own kind's behaviour, and a
// bubble pool directory filled with them.
//
// Kinds' extra children: the line blast's "arrow" (a holder its picture turns
// with) and "plane"; the fire cracker's three "rocket"s; the hammer's "blast";
// the hook's still "hook" and its "rope"; the charged shot's "ring". Skeletal
// animations carry the kinds' clip lengths: the bomb's "explosion", the
// boosters' "spawn", "idle", "aiming", the beam's "shoot", the hammer's "blast".
#include "board/model/BubblePool.h"
#include "engine/core/Runtime.h"
#include "foundation/events/GameTypes.h"

struct BoosterTemplates {
  static engine::Template special(SpecialBubbleType type);
  static engine::Template inGameBooster(IGBBubbleType type);
  static engine::Template chargedShot();
  static engine::Template aoeMarker();

  /// BubbleTemplates::fill, with the special and in-game booster pools making
  /// these kinds, and the charged-shot pool.
  static void fill(BubblePool& pools, int initialSize = 0);
};
