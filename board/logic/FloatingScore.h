#pragma once
// A floating score text, taken from the score-text pool and placed at a
// bubble that left the board. The pooled text's component implements it.

class FloatingScore {
 public:
  virtual ~FloatingScore() = default;
  /// Shows `score` (decimal).
  virtual void Initialize(int score) = 0;
};
