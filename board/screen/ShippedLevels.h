#pragma once
// The level definitions shipped with the game (assets/levels), read and
// checked by LevelInfoLoader on first use and kept. A file that is missing
// or rejected, or holds another level's Number, answers none. Main thread only.
#include <map>
#include <memory>

#include "board/screen/LevelSource.h"

class ShippedLevels : public LevelSource {
 public:
  std::shared_ptr<const LevelInfo> getLevelInfo(int number) override;

  /// The highest level number with a file: levels 1 … n are shipped. A level
  /// without its file below that answers none, and the gaps are logged once.
  static int count();

 private:
  std::map<int, std::shared_ptr<const LevelInfo>> cache_;
};
