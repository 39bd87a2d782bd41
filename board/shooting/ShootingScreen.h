#pragma once
// The game screen as the queue, the launcher, the scroll and the bird use it:
// the input lock, whether the player may shoot, and the steps of a level that
// these parts start. The game screen implements it (with PlayScreen, whose
// UnlockInput and OpenWinPopupAsync are the same calls). Main thread only.

class ShootingScreen {
 public:
  virtual ~ShootingScreen() = default;

  /// The launcher may aim and shoot now (no popup, no tutorial in the way).
  virtual bool CanPlayerShoot() const = 0;
  /// Input is locked from a shot until the board has settled.
  virtual bool IsInputLocked() const = 0;
  virtual void LockInput() = 0;
  /// Clears the input lock unless boosters or voids are chaining.
  virtual void UnlockInput() = 0;
  /// The start scroll has ended: the level's objective is shown.
  virtual void openObjectivePopup() = 0;
  /// Opens the win popup after the chef's win animation, or after
  /// `bubbleDestructionSeconds` when that is longer. The popup should read the
  /// score once the queue's win bonus is over (PlayerBubbles::IsPlayingEndGameSequence).
  virtual void OpenWinPopupAsync(float bubbleDestructionSeconds) = 0;
  /// The win bonus has begun: the level-completed banner goes.
  virtual void CloseLevelCompletedAnimation() = 0;
  /// A tutorial is due on this level (it comes before play).
  virtual bool shouldShowTutorial() const = 0;
};
