#pragma once
// Bubble: base of every object that sits in a board cell or is shot.
//
// Lifecycle (template method; kinds override the `on…` hooks, never the
// engine hooks):
//   created  (awake)     caches the collider and the first sprite renderer, then onCreated()
//   enabled  (taken from its pool)   collider on, not being destroyed, score 0, then onEnabled()
//   disabled (returned to its pool)  frees its board cell when that cell still
//                                    holds it, restores its sprite, then onDisabled()
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

class GameLogic;
class FxPool;
class BlockerFlyingBubble;

class Bubble : public engine::Component {
 public:
  /// The cell the bubble occupies; set when it is placed.
  int Row = 0;
  int Column = 0;
  /// Set by the bubble factory and the queue; null for a bubble never handed out.
  engine::Ref<GameLogic> gameLogic;
  /// Points this bubble is worth when it leaves the board; 0 each time it is taken.
  int score = 0;
  bool hasSpiderWeb = false;
  bool isFlyingBubble = false;
  /// Set while a destruction of this bubble is under way.
  bool IsBeingDestroyed = false;
  /// The pop sound plays when it explodes.
  bool playColorBubbleSFX = true;
  /// Set by the shot's flight when the aimed path ended at other bubbles.
  bool CollidingWithAnotherBubble = false;
  /// The wings overlay while one is attached.
  engine::Ref<BlockerFlyingBubble> wings;

  /// Every kind answers true.
  virtual bool CanBeDestroyed() const { return true; }
  /// Shows this kind's explosion effect at the bubble's position.
  virtual void ShowExplosionFx(FxPool& /*fx*/) {}
  virtual void playExplosionSound() {}

  /// Disables the collider.
  void Explode() { SetColliderEnabled(false); }
  void SetColliderEnabled(bool on);
  bool colliderEnabled() const { return colliderOn_; }

  /// World position of the bubble's object.
  engine::Vec3 worldPosition() const;
  /// True while attached wings carry the bubble to a new cell.
  bool wingsInFlight() const;

 protected:
  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onDisabled() {}

  void awake() final;
  void onEnable() final;
  void onDisable() final;

 private:
  bool colliderOn_ = true;
};
