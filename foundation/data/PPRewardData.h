#pragma once
// Meta-game rewards in the store, and their events: the opened chest tiers of
// each chapter, the unlocked recipes and those not looked at yet, and the
// claimed cuisine collection rewards.
//
// Keys: "ChapterRewards" + chapter + ":" + tier name, "RecipeUnlocked" + recipe,
// "cuisine_reward_" + cuisine (flags), and "RecipeRead": "" or ";" followed by
// the not-read recipe names joined by ";". Recipe and cuisine names come from
// the catalogue (the RecipeCatalogue slot) and never contain ';'.
// Operations ending in PP store a flag and nothing else (no event, no upload).
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/json/Json.h"
#include "foundation/events/GameTypes.h"

struct PPRewardData {
  static constexpr std::string_view chapterRewardKey = "ChapterRewards{0}:{1}";
  static constexpr std::string_view recipeUnlockKey = "RecipeUnlocked{0}";
  static constexpr std::string_view recipeReadKey = "RecipeRead";
  static constexpr std::string_view CuisineRewardReceived = "cuisine_reward_{0}";
  /// Chapters scanned at most when listing opened chests (the stored count comes from the content server).
  static constexpr int maxChapters = 1000;

  /// Stores the flag; raises RewardChestOpened when `status`; asks for the upload either way.
  static void SetChestTierOpened(int chapter, ChapterRewards::ChestTier tier, bool status);
  static bool GetChestTierOpened(int chapter, ChapterRewards::ChestTier tier);
  static void SetChapterRewardPP(int chapter, ChapterRewards::ChestTier tier, bool status);

  /// Stores the flag; when `status`: adds the recipe to the not-read list, raises
  /// RecipeUnlocked, then CollectionCompleted if its cuisine is now complete, and
  /// asks for the upload. Unlocking again repeats the events.
  static void SetRecipeUnlock(const std::string& recipeName, bool status);
  static bool GetRecipeUnlock(std::string_view recipeName);
  static void SetRecipeUnlockPP(std::string_view recipeName, bool status);

  /// Adds (`value`) or removes the name in the not-read list; raises onNotReadChanged; no upload.
  static void SetRecipeNotRead(const std::string& recipeName, bool value);
  static bool GetRecipeNotRead(std::string_view recipeName);
  /// Some recipe of the cuisine is not read.
  static bool GetCuisineNotRead(std::string_view cuisineName);
  static bool GetAnyRecipeNotRead();

  /// Stores the flag, asks for the upload, raises onCuisineRewardReceived.
  static void setCuisineRewardReceived(std::string_view cuisineName, bool status);
  static bool getCuisineRewardReceived(std::string_view cuisineName);
  static void setCuisineRewardReceivedPP(std::string_view cuisineName, bool status);

  /// The opened tiers as "chapter:tierNumber" texts ("3:2" is chapter 3's golden
  /// chest), chapters 1 to the stored chapter count (at most maxChapters), tiers in order.
  static engine::Json GetUnlockedChapterRewards();
  /// Marks each listed "chapter:tierNumber" opened (flags only). Entries that are
  /// not two integers joined by ':', tiers outside 0-2 and chapters below 1 are
  /// skipped with a log line. Answers how many entries were stored.
  static int UpdateUnlockedChapterRewards(const std::vector<std::string>& entries);

  static inline engine::Signal<> onCuisineRewardReceived;
  static inline engine::Signal<> onNotReadChanged;
  /// Cuisine name.
  static inline engine::Signal<const std::string&> CollectionCompleted;
  /// Chapter number, tier name.
  static inline engine::Signal<int, const std::string&> RewardChestOpened;
  /// Recipe name.
  static inline engine::Signal<const std::string&> RecipeUnlocked;
};
