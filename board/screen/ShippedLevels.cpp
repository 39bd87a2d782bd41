/*
 * Finds level definitions by number and works out how far the numbered files reach. getLevelInfo
 * answers from a cache held by the object, while the static count scans the folder at each call
 * and goes by file names alone. A level that count includes can therefore still answer none when
 * it is loaded.
 */
#include "board/screen/ShippedLevels.h"

#include <filesystem>
#include <set>
#include <string>

#include "board/model/LevelInfoLoader.h"
#include "engine/core/Log.h"

namespace {

// Folders whose gaps have been reported, so each is told once.
std::set<std::string>& reportedFolders() {
  static std::set<std::string> folders;
  return folders;
}

}  // namespace

std::shared_ptr<const LevelInfo> ShippedLevels::getLevelInfo(int number) {
  if (number < 1) return nullptr;
  if (auto it = cache_.find(number); it != cache_.end()) return it->second;
  std::shared_ptr<const LevelInfo> info;
  if (auto loaded = LevelInfoLoader::loadFile(LevelInfoLoader::shippedLevelPath(number), nullptr, number))
    info = std::make_shared<const LevelInfo>(std::move(*loaded));
  // A failed load is stored as null too, so a missing or rejected file is not read again by this
  // object.
  cache_[number] = info;
  return info;
}

int ShippedLevels::count() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(LevelInfoLoader::shippedLevelPath(1)).parent_path();
  std::set<int> numbers;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    // Only names the game gives its files count ("level_007.json", not "level_7.json").
    const std::string name = e.path().filename().string();
    if (name.size() < 14 || name.rfind("level_", 0) != 0 || name.substr(name.size() - 5) != ".json") continue;
    const std::string digits = name.substr(6, name.size() - 11);
    // At most six digits keeps std::stoi within the range of an int.
    if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const int n = std::stoi(digits);
    if (n >= 1 && fs::path(LevelInfoLoader::shippedLevelPath(n)).filename() == name) numbers.insert(n);
  }
  if (numbers.empty()) return 0;
  const int highest = *numbers.rbegin();
  // Files 1, 2 and 4 give highest 4 but size 3, so one is missing and the search below stops at 3.
  // The folder is recorded only when there is a gap, because the size test comes first.
  if (static_cast<int>(numbers.size()) < highest && reportedFolders().insert(folder.string()).second) {
    int first = 1;
    while (numbers.count(first)) ++first;
    engine::log::warn("Levels: {} of levels 1 to {} have no file in {} (the first: {}); the others are played",
                      highest - static_cast<int>(numbers.size()), highest, folder.string(),
                      fs::path(LevelInfoLoader::shippedLevelPath(first)).filename().string());
  }
  return highest;
}
