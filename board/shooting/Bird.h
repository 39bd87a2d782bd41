#pragma once
// The bird of bird levels and its parents on the top line.
//
// After every turn the bird looks for the reachable empty cell of the smallest
// row (bird_rules::escapePath) and flies there cell by cell, 0.1 s a step,
// tilted by the step's direction. A step that leaves it too far above the
// lowest bubble pulls the board down a row; reaching row 5 with scrolling on
// pins the board's layout. It records its row in the game state after every
// step (row 0 wins the level) and reports the end of its move to the turn
// controller (GameLogic::checkTurnCompletion). It follows every board scroll
// it did not start.
//
// GameLogic creates the bird from its template when play starts, gives it
// itself (setGameLogic) and places it (setupInitialLocation); the game screen
// links the parents. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "board/logic/EscapeBird.h"
#include "board/shooting/BirdRules.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

class GameLogic;
class BoardScroll;
class Level;
namespace engine {
class SpriteRenderer;
}

class BirdFamily;

class Bird : public engine::Component, public EscapeBird {
 public:
  engine::Ref<GameLogic> gameLogic;
  engine::Ref<engine::SkeletonAnimation> animator;
  /// The bird's picture, faded when a shot is aimed at its cell.
  engine::Ref<engine::SpriteRenderer> sprite;
  // Clip names.
  std::string idle = "idle", squezze = "squezze", charge = "charge", flying = "flying", bump = "bump", smile = "smile";

  /// The bird's cell; rows below the board are allowed (it starts there).
  int row = 0;
  int column = 5;
  std::vector<bird_rules::Cell> pathGridPositions;
  int pathIndex = 0;
  /// Asks the per-turn scroll to lay the board out pinned; kept until the next move starts.
  bool fixBubblePosition = false;
  engine::Ref<BirdFamily> birdMother, birdFather;

  // ---- EscapeBird ---------------------------------------------------------------
  void setGameLogic(GameLogic& logic) override { gameLogic = &logic; }
  void setupInitialLocation() override;
  /// True only while the bird reports the end of its move.
  bool isMovementCompleted() const override { return movementCompleted_; }
  void updateLocation() override;
  void playCelebrationAnimation() override;
  int currentRow() const override { return row; }
  int currentColumn() const override { return column; }

  /// The board scrolled by `heightDelta` over `durationSeconds` (a scroll the bird did not start).
  void updateForScroll(float heightDelta, float durationSeconds);
  /// A shot is aimed at the bird's cell: see-through and squeezed. Idempotent.
  void makeTransparent();
  /// Back to solid and idle. Idempotent.
  void makeSolid();

  /// A skeleton with the bird's clips and their lengths, for scenes and tests.
  static void addClips(engine::SkeletonAnimation& skeleton);

 protected:
  void awake() override;

 private:
  Level* board() const;
  BoardScroll* scroll() const;
  engine::Vec3 cellPosition(bird_rules::Cell c) const;
  engine::Routine flight();
  engine::Routine celebration();
  void completeTurn();
  void recountObjective();

  engine::tween::Sequence scrollAnimationSequence;
  std::optional<bool> transparent_;
  bool movementCompleted_ = false;
};

/// One of the bird's parents on the top line: they hop sideways to stay
/// beside the bird, look anxious on a restart and celebrate at the win.
class BirdFamily : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> animator;
  bool isMotherBird = true;
  /// World x; −1 until first known.
  float currentPosition = -1;
  float stepSize = 0.5f;
  std::vector<float> arrayPositions;
  float minX = 0, maxX = 0;
  std::string anxious = "anxious", idle = "idle", idleProfile = "idleProfile", jumpLeft = "jumpLeft",
              jumpRight = "jumpRight", celebrationClip = "celebration";

  /// Hops towards the bird (0.7 beside it), within [minX, maxX].
  void moveForChildBirdMovement(const Bird& bird);
  /// One hop to the celebration place beside the bird.
  void moveForCelebration(const Bird& bird);
  void playCelebrationAnimation();
  void playAnxiousAnimation();
  /// The hops running now, if any.
  bool hopping() const { return currentAnimation.isActive(); }

  static void addClips(engine::SkeletonAnimation& skeleton);

 protected:
  void awake() override;
  void start() override;

 private:
  void playHops(std::vector<float> targets);

  engine::tween::Sequence currentAnimation;
};
