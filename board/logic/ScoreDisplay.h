#pragma once
// The score bar of the head-up display. Main thread only.

class ScoreDisplay {
 public:
  virtual ~ScoreDisplay() = default;
  /// The attempt's score has changed.
  virtual void UpdateScore(int score) = 0;
};
