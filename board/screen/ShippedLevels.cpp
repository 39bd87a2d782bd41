/*
 * Answers level lookups from a cache by number, reading a definition file on the first request for
 * it.
 */
#include "board/screen/ShippedLevels.h"

#include <filesystem>

#include "board/model/LevelInfoLoader.h"

std::shared_ptr<const LevelInfo> ShippedLevels::getLevelInfo(int number) {
  if (number < 1) return nullptr;
  if (auto it = cache_.find(number); it != cache_.end()) return it->second;
  std::shared_ptr<const LevelInfo> info;
  if (auto loaded = LevelInfoLoader::loadFile(LevelInfoLoader::shippedLevelPath(number)))
    info = std::make_shared<const LevelInfo>(std::move(*loaded));
  // A failed load is kept as null too, so this object does not try that file again.
  cache_[number] = info;
  return info;
}

int ShippedLevels::count() {
  std::error_code ec;
  int n = 0;
  while (std::filesystem::exists(LevelInfoLoader::shippedLevelPath(n + 1), ec)) ++n;
  return n;
}
