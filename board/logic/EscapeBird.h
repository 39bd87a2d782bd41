#pragma once
// The bird of bird levels as the turn controller drives it. The bird's
// component implements it; GameLogic creates the bird from its template when
// play starts. Main thread only.

class GameLogic;

class EscapeBird {
 public:
  virtual ~EscapeBird() = default;

  /// Called once, right after the bird is created at the origin.
  virtual void setGameLogic(GameLogic& logic) = 0;
  /// First position below the board, then the first escape step.
  virtual void setupInitialLocation() = 0;
  /// True only while the bird reports the end of its move (it then calls
  /// GameLogic::checkTurnCompletion).
  virtual bool isMovementCompleted() const = 0;
  /// The escape step of the turn; calls GameLogic::checkTurnCompletion when done.
  virtual void updateLocation() = 0;
  /// The escape celebration at the win.
  virtual void playCelebrationAnimation() = 0;
  /// The bird's current row (rows below the board allowed).
  virtual int currentRow() const = 0;
  /// The bird's current column.
  virtual int currentColumn() const = 0;
};
