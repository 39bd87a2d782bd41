// The stored key spellings are a persisted format: this table is the format.
#include <gtest/gtest.h>

#include "foundation/data/PPChapterData.h"
#include "foundation/data/PPConstants.h"
#include "foundation/data/PPFirstLaunchAnalytics.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/data/PPRewardData.h"

// Compares the constants with spellings written out a second time by hand. Stored values are found
// by these strings, so after a changed spelling the value saved under the old key would read as
// absent. A failure here means existing data is affected, and editing the table to match does not
// cure that.
TEST(KeyTable, SpellingsAreThePersistedFormat) {
  using K = PPConstants;
  // Entries come in three shapes: whole keys such as num_lives, prefixes that get a suffix
  // (level_stars_ gives level_stars_12, FirstLaunch gives FirstLaunchPlayPressed), and patterns
  // with numbered places, where ChapterRewards{0}:{1} gives ChapterRewards3:GoldenChest. A new key
  // has to be added by hand, as nothing here notices one that is left out.
  const std::pair<std::string_view, std::string_view> table[] = {
      {K::saveDataInitializationStatus, "save_data_initialization_status"},
      {K::pgbExtraBubblesState, "pgb_extra_bubbles_state"},
      {K::pgbSuperSwapState, "pgb_super_swap_state"},
      {K::pgbChargeFillState, "pgb_charge_fill_state"},
      {K::levelAttemptStatusPrefix, "level_attempt_status_"},
      {K::levelGoldenPinStatusPrefix, "level_golden_pin_status_"},
      {K::lastPlayedLevel, "last_played_level"},
      {K::unlockedNextLevel, "unlocked_next_level"},
      {K::lastLevelStarAnimation, "last_level_star_animation"},
      {K::lastLevelFailed, "last_level_failed"},
      {K::nextLevel, "next_level"},
      {K::levelStarsPrefix, "level_stars_"},
      {K::comingSoonPopupStatus, "coming_soon_popup_status"},
      {K::igbCountPrefix, "igb_count_"},
      {K::igbLockStatusPrefix, "igb_lock_status_"},
      {K::pgbCountPrefix, "pgb_count_"},
      {K::pgbLockStatusPrefix, "pgb_lock_status_"},
      {K::numLives, "num_lives"},
      {K::nextLifeTime, "next_life_time"},
      {K::numGoldCoins, "num_gold_coins"},
      {K::numAdCoins, "num_ad_coins"},
      {K::firstExpenditureTrackingState, "first_expenditure_tracking_state"},
      {K::numPiggyCoins, "num_piggy_coins"},
      {K::popupPiggyBankFullShown, "popup_piggy_bank_full_shown"},
      {K::piggyTimerStartTimestamp, "piggy_timer_start_timestamp"},
      {K::piggyUnlocked, "piggy_unlocked"},
      {K::loginStatus, "login_status"},
      {K::guestId, "guest_id"},
      {K::fbId, "fb_id"},
      {K::fbName, "fb_name"},
      {K::googleId, "google_id"},
      {K::timeFbImagePrefix, "time_fb_image_"},
      {K::chapterCount, "chapter_count"},
      {K::chapterDownloadStatusNumberPrefix, "chapter_download_status_number_"},
      // Spelled by their accessor classes.
      {PPLevelData::levelScorePrefix, "level_score_"},
      {PPLevelData::temporaryPreviousLevelStarCount, "temporaryPreviousLevelStarCount"},
      {PPChapterData::previousTotalStars, "previous_total_stars"},
      {PPLivesData::unlimitedLifeEndTime, "unlimitedLifeEndTime"},
      {PPFirstLaunchAnalytics::prefKey, "FirstLaunch"},
      {PPRewardData::chapterRewardKey, "ChapterRewards{0}:{1}"},
      {PPRewardData::recipeUnlockKey, "RecipeUnlocked{0}"},
      {PPRewardData::recipeReadKey, "RecipeRead"},
      {PPRewardData::CuisineRewardReceived, "cuisine_reward_{0}"},
  };
  // Both columns are string views, so characters are compared and not pointers. EXPECT_EQ lets the
  // loop go on after a mismatch and report the others in the same run.
  for (auto& [actual, expected] : table) EXPECT_EQ(actual, expected);
}
