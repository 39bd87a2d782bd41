#pragma once
// Bubble: base of every object that sits in a board cell or is shot.
//
// Lifecycle (template method; kinds override the `on…` hooks, never the
// engine hooks):
//   created  (awake)     caches the collider and the first sprite renderer, then onCreated()
//   enabled  (taken from its pool)   collider on, not being destroyed, score 0, then onEnabled()
//   disabled (returned to its pool)  frees its board cell when that cell still
//                                    holds it, restores its sprite, then onDisabled()
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/model/LevelUtils.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/tween/Path.h"

namespace engine {
class CircleCollider2D;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

class BoardEvents;
class FxPool;
class BlockerFlyingBubble;

class Bubble : public engine::Component {
 public:
  /// The cell the bubble occupies; set when it is placed.
  int Row = 0;
  int Column = 0;
  /// Set by the bubble factory and the queue; null for a bubble never handed out.
  engine::Ref<BoardEvents> gameLogic;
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
  /// The cell the launcher's ghost showed for this shot: the landing settles
  /// there while it is free beside what the shot struck, even if the board
  /// moved a little during the flight (a timer level). Cleared each time the
  /// bubble is taken.
  std::optional<LevelUtils::Cell> aimedCell;
  /// The wings overlay while one is attached.
  engine::Ref<BlockerFlyingBubble> wings;
  /// Found when created: the collider and the first sprite renderer among the children.
  engine::Ref<engine::CircleCollider2D> circleCollider;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::shared_ptr<const engine::Sprite> originalSprite;

  /// Every kind answers true.
  virtual bool CanBeDestroyed() const { return true; }
  /// Shows this kind's explosion effect at the bubble's position.
  virtual void ShowExplosionFx(FxPool& /*fx*/) {}
  virtual void playExplosionSound() {}

  /// Disables the collider.
  void Explode() { SetColliderEnabled(false); }
  void SetColliderEnabled(bool on);
  /// The collider's own enabled state; false without a collider.
  bool colliderEnabled() const;

  /// World position of the bubble's object.
  engine::Vec3 worldPosition() const;
  /// True while attached wings carry the bubble to a new cell.
  bool wingsInFlight() const;
  /// The board cell (Row, Column) holds this bubble.
  bool inItsCell() const;
  /// Takes the spider-web and wings overlays off: the flags clear and each
  /// overlay goes back to its pool. Nothing for a bubble that carries neither.
  void removeWebAndWings();

  /// The bubble's bottom edge (world y − 0.425 × tile height) is below the top
  /// of the camera's view; false (with a log line) without the board's events (BoardEvents).
  bool isVisible() const;
  /// In its cell, and its screen y (pixels, y down) is above a third of the screen height.
  bool isPresentInGrid() const;

  /// Seconds a shot takes along `path`: its 2D length over the shot speed.
  static float getDurationForPath(const std::vector<engine::Vec3>& path);
  /// Flies the path on a Catmull-Rom curve in getDurationForPath seconds, then
  /// hands each collided bubble, in order, to BoardEvents::HandleMatches.
  /// In-game booster bubbles fly their own way (flyBooster).
  void Shoot(std::vector<engine::Vec3> path, std::vector<Bubble*> collided);
  /// Flies the path on a Catmull-Rom curve in 0.2 s, then BoardEvents::HandleTopRowMatches.
  void ShootTopRow(std::vector<engine::Vec3> path, std::vector<Bubble*> collided);

 protected:
  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onDisabled() {}
  /// Booster bubbles replace the plain flight; true when they handled it.
  virtual bool flyBooster(const std::vector<engine::Vec3>& /*path*/, std::vector<Bubble*>& /*collided*/,
                          bool /*topRow*/) {
    return false;
  }
  /// Moves along `path` (resolution 10, the default ease) in `seconds`, then
  /// `done`. The flight dies with the object and stops when it is returned.
  void flyPath(std::vector<engine::Vec3> path, float seconds, std::function<void()> done,
               engine::tween::PathType type = engine::tween::PathType::CatmullRom);
  /// Hands each collided bubble, in order, to BoardEvents::HandleMatches.
  void handleMatches(const std::vector<Bubble*>& collided);

  void awake() final;
  void onEnable() final;
  void onDisable() final;
};
