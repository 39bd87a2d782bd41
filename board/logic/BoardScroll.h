#pragma once
// The board's vertical scrolling as the shot resolution, the turn controller
// and the bird use it. The scroll component implements it. Main thread only.

class BoardScroll {
 public:
  virtual ~BoardScroll() = default;

  /// The per-turn scroll (and grid integrity); unlocks input when it ends.
  virtual void UpdateScroll() = 0;
  /// UpdateScroll, except on timer levels.
  virtual void PerformScroll() = 0;
  /// The level's first goal is a timer goal: the board descends every frame.
  virtual bool isTimerLevel() const = 0;
  /// Stops (true) or allows per-turn and timer scrolling.
  virtual void setScrollDisabled(bool disabled) = 0;
  /// Per-turn and timer scrolling are stopped.
  virtual bool scrollDisabled() const = 0;
  /// Moves the board by `rows` (positive: up) over `animationDurationSeconds`
  /// (exactly 0.1: 0.1 s a row). A scroll the bird starts (`initiatedByBird`)
  /// is not followed by the bird.
  virtual void ScrollLevel(float rows, float animationDurationSeconds, bool initiatedByBird) = 0;
  /// A timer level was continued with ad coins (`forAd`) or gold: the board climbs back.
  virtual void timerLevelContinuedForAd(bool forAd) = 0;
};
