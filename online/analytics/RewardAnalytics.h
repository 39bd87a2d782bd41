#pragma once
// RewardAnalytics: turns the meta economy's events into social app events. A
// scene object that keeps itself across scene loads; it listens from its
// creation to its destruction.
//
//   piggy bank unlocked          "qe_piggy_unlocked"
//   PPEconomyData::PiggyFull     "qe_piggy_full" {level_number}
//   piggy bank bought (amount)   "qe_piggy_opened" {level_number, piggy_fill = amount * 100 / 70}
//   CollectionCompleted (name)   "qe_collection_completed" {level_number, collection_name}
//   RewardChestOpened (ch, tier) "qe_chapter_reward_opened" {chapter_number, chest_type}
//   RecipeUnlocked (name)        "qe_recipe_received" {chapter_number, recipe_name}
// level_number is the stored next level; the recipe's chapter_number is the
// chapter the level map shows, and without a map on screen nothing is sent.
// The piggy bank's unlock and purchase belong to the map button and the
// purchase handler: their owners connect them to onPiggyUnlocked and
// onPiggyOpened (hold the connection with own()).
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"

class RewardAnalytics : public engine::Component {
 public:
  /// The number of the chapter shown on the level map, none without a map.
  /// The map sets it; by default there is none.
  std::function<std::optional<int>()> shownChapterNumber;

  void onPiggyUnlocked();
  void onPiggyFull();
  void onPiggyOpened(int amount);
  void onCollectionCompleted(const std::string& collectionName);
  void onRewardChestOpened(int chapterNumber, const std::string& chestType);
  void onRecipeUnlocked(const std::string& recipeName);

  /// amount * 100 / PiggyCoinLimitMax, truncated.
  static int piggyFill(int amount);

 protected:
  void awake() override;
};
