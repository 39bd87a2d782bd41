#pragma once
// Reads a level definition from its JSON document and checks everything a
// downloaded file could get wrong. A bad level is rejected with one log line
// naming the level and the field ("Level 12: Tiles[3] has 9 cells, needs 10");
// nothing throws.
//
// Document: one object with a field per LevelInfo field, under the same names.
// Enumerations are written by value name ("Red") or number (0). Tiles is a list
// of rows {"Tiles": [cell, ...]}; a cell is null (empty) or an object tagged by
// "kind": "Empty", "Bubble", "RandomBubble", "Blocker", "Booster" or
// "Collectable", with its record's fields. Goals are objects tagged by "kind":
// "ClearAllBubbles", "Timer" {Speed}, "CollectObjects" {collectibleType, Amount}
// or "BirdEscape".
#include <optional>
#include <string>
#include <string_view>

#include "board/model/LevelInfo.h"

class LevelInfoLoader {
 public:
  static constexpr int kMinColumns = 2;
  /// Booster areas and preview markers cover rows of 11 and 10 cells.
  static constexpr int kMaxColumns = 11;
  static constexpr int kMaxRows = 200;
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  /// The level in `text`, or nothing (the reason is logged and put in `error`;
  /// not logged without `logFault`, for a caller that logs it with more).
  /// `source` names the document in the log until its Number is read.
  static std::optional<LevelInfo> parse(std::string_view text, std::string_view source, std::string* error = nullptr,
                                        bool logFault = true);
  /// The level stored in the file at `path`, or nothing (logged). With
  /// `number`, the level the file stands for by its name or place: a file
  /// holding another Number is refused, so its stars never land on that level.
  static std::optional<LevelInfo> loadFile(const std::string& path, std::string* error = nullptr,
                                           std::optional<int> number = std::nullopt);
  /// Path of a level shipped with the game ("levels/level_007.json" under the assets).
  static std::string shippedLevelPath(int number);
};
