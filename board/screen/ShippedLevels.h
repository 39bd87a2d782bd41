#pragma once
// The level definitions shipped with the game (assets/levels), read and
// checked by LevelInfoLoader on first use and kept. A file that is missing
// or rejected answers none. Main thread only.
#include <map>
#include <memory>

#include "board/screen/LevelSource.h"

class ShippedLevels : public LevelSource {
 public:
  std::shared_ptr<const LevelInfo> getLevelInfo(int number) override;

  /// Levels 1 … n whose files exist (the count stops at the first gap).
  static int count();

 private:
  std::map<int, std::shared_ptr<const LevelInfo>> cache_;
};
