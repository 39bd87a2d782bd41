#pragma once
// The analytics the level flow reports. The online services implement it;
// the game wires it in. Main thread only.

class LevelAnalytics {
 public:
  virtual ~LevelAnalytics() = default;
  /// The highest unlocked level was won; the next level is already stored.
  virtual void trackLevelUp() = 0;
};
