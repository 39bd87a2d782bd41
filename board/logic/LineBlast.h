#pragma once
// A special bubble that, once resolved, fires its blast along a line (the
// directional line blast); the resolution fires it right after Resolve.

class LineBlast {
 public:
  virtual ~LineBlast() = default;
  /// Flies the blast to the end of its line; the bubble leaves the board when it arrives.
  virtual void Shoot() = 0;
};
