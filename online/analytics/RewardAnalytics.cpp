/*
 * Listens to economy and reward signals and sends each as an event with the level, chapter or item
 * it concerns. Four signals are connected in awake, while the piggy unlock and purchase handlers
 * wait to be called from outside. Level numbers are read when the event arrives, not carried by
 * the signal.
 */
#include "online/analytics/RewardAnalytics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PPRewardData.h"
#include "foundation/data/PiggyBankLimits.h"
#include "online/analytics/Analytics.h"

void RewardAnalytics::awake() {
  gameObject().dontDestroyOnLoad();
  own(PPEconomyData::PiggyFull.connect([this] { onPiggyFull(); }));
  own(PPRewardData::CollectionCompleted.connect([this](const std::string& n) { onCollectionCompleted(n); }));
  own(PPRewardData::RewardChestOpened.connect(
      [this](int chapter, const std::string& tier) { onRewardChestOpened(chapter, tier); }));
  own(PPRewardData::RecipeUnlocked.connect([this](const std::string& n) { onRecipeUnlocked(n); }));
}

// Multiplying before dividing keeps the percentage in integer arithmetic: with a limit of 70, 35
// gives 3500 / 70 = 50 and 69 gives 6900 / 70 = 98, whereas 35 / 70 first would give 0. Nothing is
// clamped, so 84 gives 120.
int RewardAnalytics::piggyFill(int amount) { return amount * 100 / PiggyBankLimits::PiggyCoinLimitMax; }

void RewardAnalytics::onPiggyUnlocked() { Analytics::trackFacebookEvent("qe_piggy_unlocked"); }

void RewardAnalytics::onPiggyFull() {
  Analytics::trackFacebookEvent("qe_piggy_full", {{"level_number", PPLevelData::getNextLevel()}});
}

void RewardAnalytics::onPiggyOpened(int amount) {
  Analytics::trackFacebookEvent("qe_piggy_opened",
                                {{"level_number", PPLevelData::getNextLevel()}, {"piggy_fill", piggyFill(amount)}});
}

void RewardAnalytics::onCollectionCompleted(const std::string& collectionName) {
  Analytics::trackFacebookEvent("qe_collection_completed",
                                {{"level_number", PPLevelData::getNextLevel()}, {"collection_name", collectionName}});
}

void RewardAnalytics::onRewardChestOpened(int chapterNumber, const std::string& chestType) {
  Analytics::trackFacebookEvent("qe_chapter_reward_opened",
                                {{"chapter_number", chapterNumber}, {"chest_type", chestType}});
}

void RewardAnalytics::onRecipeUnlocked(const std::string& recipeName) {
  // Calling an empty std::function throws, so it is tested first; an unset callback and one that
  // returns no chapter then take the same path.
  const std::optional<int> chapter = shownChapterNumber ? shownChapterNumber() : std::nullopt;
  if (!chapter) {
    engine::log::debug("Analytics: no chapter view on screen; qe_recipe_received not sent");
    return;
  }
  Analytics::trackFacebookEvent("qe_recipe_received", {{"chapter_number", *chapter}, {"recipe_name", recipeName}});
}
