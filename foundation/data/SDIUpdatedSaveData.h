#pragma once
// The parsed form of a save record received from the game server.
//
// The record is untrusted: parse() checks every member's JSON type and range
// before anything is stored, so a record either parses whole or not at all.
//   required: "goldCoins", "adCoins", "levels" (each entry "stars" and "score"),
//             "powerUps" with the six in-game counts, "lives" with "count" and
//             "timeToNextLife" (a string);
//   optional: a level's "goldenPin" (a bool, false when absent); the pre-game
//             trio, read only when "powerUps" has "chargeFill" (then "extraBubbles"
//             and "superSwap" are required too), else all 0; "recipeUnlocked",
//             "chapterReward", "collectionReward" (arrays of strings; absent or
//             null: empty); "numPiggyCoins" (absent or null: 0).
// Numbers must be JSON numbers within the int range; a fraction is dropped.
// Stars are clamped to 0-3. At most maxLevels level entries and maxListEntries
// strings per list (of at most maxNameLength bytes) are accepted.
// Pure: no store, no runtime.
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

struct SDILevelData {
  int stars = 0;
  int score = 0;
  bool goldenPin = false;
  bool operator==(const SDILevelData&) const = default;
};

struct SDIinGameBoosters {
  int colorBomb = 0, rainbowBubble = 0, horizontalBomb = 0, tapAndBlast = 0, beam = 0, hook = 0;
  bool operator==(const SDIinGameBoosters&) const = default;
};

struct SDIpreGameBoosters {
  int chargefill = 0, extrabubbles = 0, superswap = 0;
  bool operator==(const SDIpreGameBoosters&) const = default;
};

struct SDILives {
  int count = 0;
  std::string timeToNextLife;
  bool operator==(const SDILives&) const = default;
};

struct SDIUpdatedSaveData {
  /// More level entries than any chapter map holds; a longer list is not a record this game wrote.
  static constexpr std::size_t maxLevels = 10000;
  static constexpr std::size_t maxListEntries = 10000;
  static constexpr std::size_t maxNameLength = 1024;

  int goldCoins = 0;
  int adCoins = 0;
  std::vector<SDILevelData> levels;
  SDIinGameBoosters inGameBoosters;
  SDIpreGameBoosters preGameBoosters;
  SDILives lives;
  std::vector<std::string> recipeNames;
  std::vector<std::string> collectionReward;
  std::vector<std::string> chapterRewards;
  int piggyCoins = 0;

  bool operator==(const SDIUpdatedSaveData&) const = default;

  /// The record (the reply's "data" member), or none with `error` naming the
  /// first member that was missing or wrong. Never throws.
  static std::optional<SDIUpdatedSaveData> parse(const engine::Json& record, std::string* error = nullptr);
  static std::optional<SDIUpdatedSaveData> parse(const engine::OrderedJson& record, std::string* error = nullptr);
};
