#pragma once
// Names of the stored keys. These spellings are a persisted format: stores on
// players' phones and other builds read them, so they never change.
//
// Conventions: flags are ints where only 1 means yes; a key that ends in a
// number is the prefix and the number's decimal digits (no leading zeros); a
// key that ends in a booster is the prefix and the enumeration value's name.
// A few keys are spelled by their owners (the level score, the sound flags,
// the daily-bonus time...) and are not listed here.
#include <string>
#include <string_view>

struct PPConstants {
  static constexpr std::string_view saveDataInitializationStatus = "save_data_initialization_status";

  static constexpr std::string_view pgbExtraBubblesState = "pgb_extra_bubbles_state";
  static constexpr std::string_view pgbSuperSwapState = "pgb_super_swap_state";
  static constexpr std::string_view pgbChargeFillState = "pgb_charge_fill_state";

  static constexpr std::string_view levelAttemptStatusPrefix = "level_attempt_status_";
  static constexpr std::string_view levelGoldenPinStatusPrefix = "level_golden_pin_status_";
  static constexpr std::string_view lastPlayedLevel = "last_played_level";
  static constexpr std::string_view unlockedNextLevel = "unlocked_next_level";
  static constexpr std::string_view lastLevelStarAnimation = "last_level_star_animation";
  static constexpr std::string_view lastLevelFailed = "last_level_failed";
  static constexpr std::string_view nextLevel = "next_level";
  static constexpr std::string_view levelStarsPrefix = "level_stars_";
  static constexpr std::string_view comingSoonPopupStatus = "coming_soon_popup_status";

  static constexpr std::string_view igbCountPrefix = "igb_count_";
  static constexpr std::string_view igbLockStatusPrefix = "igb_lock_status_";
  static constexpr std::string_view pgbCountPrefix = "pgb_count_";
  static constexpr std::string_view pgbLockStatusPrefix = "pgb_lock_status_";

  static constexpr std::string_view numLives = "num_lives";
  static constexpr std::string_view nextLifeTime = "next_life_time";

  static constexpr std::string_view numGoldCoins = "num_gold_coins";
  static constexpr std::string_view numAdCoins = "num_ad_coins";
  static constexpr std::string_view firstExpenditureTrackingState = "first_expenditure_tracking_state";
  static constexpr std::string_view numPiggyCoins = "num_piggy_coins";
  static constexpr std::string_view popupPiggyBankFullShown = "popup_piggy_bank_full_shown";
  static constexpr std::string_view piggyTimerStartTimestamp = "piggy_timer_start_timestamp";
  static constexpr std::string_view piggyUnlocked = "piggy_unlocked";

  static constexpr std::string_view loginStatus = "login_status";
  static constexpr std::string_view guestId = "guest_id";
  static constexpr std::string_view fbId = "fb_id";
  static constexpr std::string_view fbName = "fb_name";
  static constexpr std::string_view googleId = "google_id";
  static constexpr std::string_view timeFbImagePrefix = "time_fb_image_";

  static constexpr std::string_view chapterCount = "chapter_count";
  static constexpr std::string_view chapterDownloadStatusNumberPrefix = "chapter_download_status_number_";

  /// `prefix` followed by the decimal digits of `number` ("level_stars_12").
  static std::string withNumber(std::string_view prefix, long long number) {
    return std::string(prefix) + std::to_string(number);
  }
  /// `prefix` followed by `suffix` ("igb_count_TapAndBlast").
  static std::string withName(std::string_view prefix, std::string_view suffix) {
    std::string k(prefix);
    k += suffix;
    return k;
  }
};
