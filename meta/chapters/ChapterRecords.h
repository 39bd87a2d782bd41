#pragma once
// Reading and checking the JSON records of chapter content. Content comes
// from the network, so every record is checked like a level file: a record
// that breaks a rule is refused whole, with the first fault in `error`
// ("chapter 7: pinTransforms has 19 entries, needs 20"); nothing throws.
//
// Chapter record (assets/chapters/chapter_<N>.json, and "chapter<N>.json" in
// the package): one object whose keys are the record's field names:
//   chapterNumber  N itself
//   spriteBG       the background picture's name in the package (letters,
//                  digits, '_', '-'; at most 64)
//   startLevel     the chapter's first level (ChapterManager)
//   rewardChestData {AnchorLocation [x, y], woodenChest, silverChest,
//                  goldenChest}: each chest {type (its own tier), starsRequired
//                  (0 … 3 × the chapter's levels), rewards (at most 16
//                  {rewardType, boosterType, igbBooster, pgbBooster, quantity
//                  0 … 100000, recipeName}), noRecipeChance}
//   pinTransforms  [[x, y], ...]: exactly the chapter's level count, 0 … 1
//   levels         level numbers in pin order, at most one per pin; entry i is
//                  startLevel + i, or null / 0 for a pin without a level yet
// Enumerations are written as their integer values; numbers must be whole
// where the record holds an int.
//
// Chapter count (RemoteChaptersData): {"chapterCount": n}. Manifest: the
// count's companion, {"chapterCount": n, "chapters": {"6": "<sha-256 hex>",
// ...}}, one hash for each chapter the store offers.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "meta/chapters/ChapterData.h"

namespace chapter_records {

/// Chapters the game can know of (the level arithmetic stops at 200).
inline constexpr int kMaxChapterCount = 200;
inline constexpr int kMaxRewardsPerChest = 16;
inline constexpr int kMaxRewardQuantity = 100000;
inline constexpr std::size_t kMaxNameLength = 64;

/// A chapter record as read: the level numbers and picture name not yet resolved.
struct ChapterRecord {
  ChapterData data;  ///< without levels and spriteBG
  std::string spriteName;
  std::vector<int> levelNumbers;  ///< 0 where the pin has no level
};

/// The record of chapter `chapterNumber` from its text, checked.
std::optional<ChapterRecord> parseChapter(std::string_view text, int chapterNumber, std::string* error = nullptr);

/// The count record, checked for shape (the count itself is clamped by the caller).
std::optional<ChaptersData> parseChapterCount(std::string_view text, std::string* error = nullptr);
/// The count moved into localChapterCount … kMaxChapterCount.
int clampChapterCount(int count);

struct Manifest {
  int chapterCount = 0;
  std::map<int, std::string> packageSha256;  ///< chapter → lowercase hex
};
std::optional<Manifest> parseManifest(std::string_view text, std::string* error = nullptr);

}  // namespace chapter_records
