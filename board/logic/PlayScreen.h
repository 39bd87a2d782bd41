#pragma once
// The game screen as the shot resolution and the level flow use it: the
// input lock, the impact shake and the ends of a level. The game screen
// implements it. Main thread only.
#include <functional>

#include "engine/math/Vec.h"

class Bubble;
class EscapeBird;

class PlayScreen {
 public:
  virtual ~PlayScreen() = default;

  /// Clears the input lock unless boosters or voids are chaining.
  virtual void UnlockInput() = 0;
  /// Nudges the bubbles of `row` within one column of `shot` away from it by
  /// `strength`; nothing for a row off the board.
  virtual void MoveNeighbours(Bubble& shot, int row, float strength) = 0;
  /// Shakes `bubble` by `direction` × `strength` and back (0.35 s); `done`
  /// runs when the shake ends.
  virtual void ShakeBubble(Bubble& bubble, engine::Vec3 direction, float strength, std::function<void()> done) = 0;
  /// Out of bubbles (or a timer level at its bottom line): the continue offer.
  virtual void ContinuePopupAsync() = 0;
  /// Opens the win popup after the chef's win animation, or after
  /// `bubbleDestructionSeconds` when that is longer.
  virtual void OpenWinPopupAsync(float bubbleDestructionSeconds) = 0;
  virtual void OpenLevelCompletedAnimation() = 0;
  /// Play goes on after a continue.
  virtual void OnGameContinued() = 0;
  /// Restarts the attempt: restart, then build the level afresh.
  virtual void RestartLevel() = 0;
  /// The bird parents stand on the top line (bird levels).
  virtual bool hasBirdMother() const = 0;
  /// Introduces a new bird to its parents.
  virtual void linkBirdParents(EscapeBird& bird) = 0;
};
