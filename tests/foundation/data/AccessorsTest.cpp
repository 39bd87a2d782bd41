/*
 * Pins the player-data accessors to the exact keys, value types, defaults and limits they use in
 * the key-value store. The tests work from both ends: some write through an accessor and look at
 * the raw entry, others plant a raw entry and read it through the accessor. Time-dependent tests
 * set the fixture's fake clock by hand, so an expected time is a plain sum. Several tables empty
 * the store before each case, because the cases share one fixture and leftovers would leak into
 * the next.
 */
#include <algorithm>
#include <functional>
#include <limits>

#include "DataFixture.h"
#include "engine/core/Log.h"
#include "foundation/data/DateEncoding.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPChapterData.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPFirstLaunchAnalytics.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/data/PPRewardData.h"
#include "foundation/data/PPSocialData.h"
#include "foundation/data/PiggyBankLimits.h"
#include "foundation/data/PlayerPrefsManager.h"

using Accessors = DataTest;

// The expected keys are written out as literals instead of being built from a shared format, so a
// changed prefix, separator or enum text fails here. Stored progress is found again only under the
// same key.
TEST_F(Accessors, WritersUseTheKeyAndSuffixFormats) {
  struct Case {
    const char* what;
    std::function<void()> write;
    const char* key;
    engine::StoreValue value;
  };
  const Case cases[] = {
      {"stars", [] { PPLevelData::setLevelStars(12, 3); }, "level_stars_12", 3},
      {"score", [] { PPLevelData::setLevelScore(7, 1200); }, "level_score_7", 1200},
      {"golden pin", [] { PPLevelData::setGoldenPinStatusForLevel(105); }, "level_golden_pin_status_105", 1},
      {"attempt", [] { PPLevelData::setLevelAttemptStatus(1); }, "level_attempt_status_1", 1},
      {"igb count", [] { PPBoosterData::setIGBCount(IGBBubbleType::TapAndBlast, 4); }, "igb_count_TapAndBlast", 4},
      {"igb lock", [] { PPBoosterData::setIGBUnlocked(IGBBubbleType::ColorBomb); }, "igb_lock_status_ColorBomb", 1},
      {"pgb count", [] { PPBoosterData::setPGBCount(PGBType::SuperSwap, 2); }, "pgb_count_SuperSwap", 2},
      {"pgb lock", [] { PPBoosterData::setPGBUnlocked(PGBType::ChargeFill); }, "pgb_lock_status_ChargeFill", 1},
      {"chapter download", [] { PPChapterData::SetChapterDownloadStatus(7, true); }, "chapter_download_status_number_7",
       1},
      {"total stars", [] { PPChapterData::setTotalStarsCount(14); }, "previous_total_stars", 14},
      {"previous stars", [] { PPLevelData::setTemporaryPreviousLevelStar(2); }, "temporaryPreviousLevelStarCount", 2},
      {"picture time", [] { PPSocialData::setFBImageTime("42", "t"); }, "time_fb_image_42", std::string("t")},
      {"first launch", [] { PPFirstLaunchAnalytics::PlayPressed(true); }, "FirstLaunchPlayPressed", 1},
      {"first launch off", [] { PPFirstLaunchAnalytics::TutorialDismissed(false); }, "FirstLaunchTutorialDismissed", 0},
      {"chest", [] { PPRewardData::SetChapterRewardPP(3, ChapterRewards::ChestTier::GoldenChest, true); },
       "ChapterRewards3:GoldenChest", 1},
      {"recipe", [] { PPRewardData::SetRecipeUnlockPP("Pizza", true); }, "RecipeUnlockedPizza", 1},
      {"cuisine", [] { PPRewardData::setCuisineRewardReceivedPP("Italian", true); }, "cuisine_reward_Italian", 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    store().deleteAll();
    c.write();
    // Comparing the whole key list, not just looking up one key, also catches a setter that writes
    // a second entry on the side.
    EXPECT_EQ(store().keys(), std::vector<std::string>{c.key}) << "exactly one key";
    EXPECT_EQ(store().raw(c.key), std::optional(c.value));
  }
}

// A flag counts as set only for the int 1. A getter that took any non-zero number as true would
// pass the last check but fail on 2 and -1.
TEST_F(Accessors, FlagsCountOnlyWhenStoredAsExactlyOne) {
  struct Case {
    const char* key;
    std::function<bool()> read;
  };
  const Case cases[] = {
      {"level_golden_pin_status_4", [] { return PPLevelData::getGoldenPinStatusForLevel(4); }},
      {"unlocked_next_level", [] { return PPLevelData::getUnlockedNextLevel(); }},
      {"last_level_star_animation", [] { return PPLevelData::getLastLevelStarAnimationCompleted(); }},
      {"coming_soon_popup_status", [] { return PPLevelData::getComingSoonPopupStatus(); }},
      {"igb_lock_status_Hook", [] { return PPBoosterData::isIGBUnlocked(IGBBubbleType::Hook); }},
      {"pgb_lock_status_ExtraBubbles", [] { return PPBoosterData::isPGBUnlocked(PGBType::ExtraBubbles); }},
      {"popup_piggy_bank_full_shown", [] { return PPEconomyData::getPiggyFullPopupShown(); }},
      {"piggy_unlocked", [] { return PPEconomyData::isPiggyUnlocked(); }},
      {"chapter_download_status_number_6", [] { return PPChapterData::GetChapterDownloadStatus(6); }},
      {"FirstLaunchLoadedToLevel1", [] { return PPFirstLaunchAnalytics::LoadedToLevel1(); }},
      {"ChapterRewards2:SilverChest",
       [] { return PPRewardData::GetChestTierOpened(2, ChapterRewards::ChestTier::SilverChest); }},
      {"RecipeUnlockedCurry", [] { return PPRewardData::GetRecipeUnlock("Curry"); }},
      {"cuisine_reward_Indian", [] { return PPRewardData::getCuisineRewardReceived("Indian"); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.key);
    store().deleteAll();
    EXPECT_FALSE(c.read()) << "absent";
    store().setInt(c.key, 2);
    EXPECT_FALSE(c.read()) << "2";
    store().setInt(c.key, -1);
    EXPECT_FALSE(c.read()) << "-1";
    // Text is not converted to a number. The write after it replaces the text under the same key
    // with an int, and the flag must then read true.
    store().setString(c.key, "1");
    EXPECT_FALSE(c.read()) << "text \"1\"";
    store().setInt(c.key, 1);
    EXPECT_TRUE(c.read()) << "1";
  }
}

// Nothing is written before these reads, so each value is the getter's own default. The next-life
// text is an encoded instant in 2020, so on a later clock a life is already due.
TEST_F(Accessors, AbsentKeysReadAsTheirDefaults) {
  EXPECT_EQ(PPLevelData::getNextLevel(), 1);
  EXPECT_EQ(PPLevelData::getLastPlayedLevel(), 1);
  EXPECT_EQ(PPChapterData::GetChapterCount(), 11);
  EXPECT_EQ(PPLivesData::getNextLifeTime(), "-8586032189287672718");
  EXPECT_EQ(PPEconomyData::getPiggyStartTime(), 0);
  EXPECT_EQ(PPLivesData::getUnlimitedLifeEndTime(), 0);
  EXPECT_EQ(PPSocialData::getGoogleID(), "");
  EXPECT_FALSE(PPSocialData::isLoggedInGuest());
  EXPECT_TRUE(store().keys().empty()) << "reading writes nothing";
}

// The getter's sense is inverted: the setter stores 1 under the level's key, and the getter
// answers true as long as that has not happened. Level 10 stays true because each level has its
// own key.
TEST_F(Accessors, AttemptStatusIsTrueUntilTheLevelIsAttempted) {
  engine::log::Capture log;
  EXPECT_TRUE(PPLevelData::getLevelAttemptStatus(9));
  EXPECT_TRUE(log.contains("First attempt status key is level_attempt_status_9"));
  PPLevelData::setLevelAttemptStatus(9);
  EXPECT_FALSE(PPLevelData::getLevelAttemptStatus(9));
  EXPECT_TRUE(PPLevelData::getLevelAttemptStatus(10));
}

// The two setters treat a negative count differently: the in-game one drops it and keeps the
// stored 3, the pre-game one stores -1 and leaves it to the getter to answer 0. Code that reads
// the raw pgb_count entry must expect negatives.
TEST_F(Accessors, NegativeInGameBoosterCountsAreIgnoredPreGameOnesStored) {
  PPBoosterData::setIGBCount(IGBBubbleType::Beam, 3);
  PPBoosterData::setIGBCount(IGBBubbleType::Beam, -1);
  EXPECT_EQ(PPBoosterData::getIGBCount(IGBBubbleType::Beam), 3);
  PPBoosterData::setPGBCount(PGBType::ChargeFill, -1);
  EXPECT_EQ(store().raw("pgb_count_ChargeFill"), std::optional<engine::StoreValue>(-1)) << "stored as given";
  EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::ChargeFill), 0) << "and read within the valid range";
}

// Each case plants a raw value outside its range, and the getter must answer the nearest bound: 9
// stars read as 3, -7 gold coins as 0. No wipe is needed in between because each case has its own
// key.
TEST_F(Accessors, OutOfRangeStoredAmountsAreReadClampedWithOneLineEach) {
  struct Case {
    const char* key;
    int stored;
    std::function<int()> read;
    int want;
  };
  const Case cases[] = {
      {"num_ad_coins", std::numeric_limits<int>::min(), [] { return PPEconomyData::getAdCoinsAmount(); }, 0},
      {"num_gold_coins", -7, [] { return PPEconomyData::getGoldCoinsAmount(); }, 0},
      {"num_piggy_coins", 500, [] { return PPEconomyData::getPiggyCoinsAmount(); }, PiggyBankLimits::PiggyCoinLimitMax},
      {"num_lives", -1, [] { return PPLivesData::getLivesCount(); }, 0},
      {"igb_count_Hook", -2, [] { return PPBoosterData::getIGBCount(IGBBubbleType::Hook); }, 0},
      {"pgb_count_SuperSwap", -3, [] { return PPBoosterData::getPGBCount(PGBType::SuperSwap); }, 0},
      {"level_stars_4", 9, [] { return PPLevelData::getLevelStars(4); }, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    store().setInt(c.key, c.stored);
    engine::log::Capture cap;
    EXPECT_EQ(c.read(), c.want);
    EXPECT_EQ(c.read(), c.want);
    EXPECT_EQ(cap.count(c.key), 1) << "one line, however often it is read";
    EXPECT_TRUE(cap.contains(std::string(c.key) + " holds " + std::to_string(c.stored)));
  }
  // These three keys were logged above with bad values. Good values written over them must read
  // back unchanged, and the piggy limit itself counts as in range.
  engine::log::Capture cap;
  store().setInt("num_gold_coins", std::numeric_limits<int>::max());  // coins have no upper limit
  store().setInt("num_lives", 5);
  store().setInt("num_piggy_coins", PiggyBankLimits::PiggyCoinLimitMax);
  EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), std::numeric_limits<int>::max());
  EXPECT_EQ(PPLivesData::getLivesCount(), 5);
  EXPECT_EQ(PPEconomyData::getPiggyCoinsAmount(), PiggyBankLimits::PiggyCoinLimitMax);
  EXPECT_TRUE(cap.lines().empty()) << "amounts in range say nothing";
}

// Storing an id also decides who is logged in, and the last call wins: the guest id ends the
// Facebook login set before it.
TEST_F(Accessors, SocialIdsSetTheLoginStatus) {
  PPSocialData::setFBID("fb7");
  EXPECT_TRUE(PPSocialData::isFacebookLoggedIn());
  EXPECT_TRUE(PPSocialData::isLoggedInSocial());
  EXPECT_EQ(PPSocialData::getFBID(), "fb7");
  PPSocialData::setGuestID("g9");
  EXPECT_FALSE(PPSocialData::isLoggedInSocial());
  EXPECT_FALSE(PPSocialData::isFacebookLoggedIn());
  EXPECT_TRUE(PPSocialData::isLoggedInGuest());
  EXPECT_EQ(store().getString("login_status", "unset"), "");
}

// 01:00 UTC plus the two-hour offset is 03:00 local time on 1 January, and one day less gives
// 12/31/2026 03:00:00. Once a text is stored for the id, it is returned as it stands.
TEST_F(Accessors, PictureTimeDefaultsToOneDayAgoInLocalTime) {
  t.clock->setUnixSeconds(1798761600 + 3600);  // 2027-01-01 01:00 UTC
  t.clock->setLocalOffset(std::chrono::hours{2});
  EXPECT_EQ(PPSocialData::getFBImageTime("someone"), "12/31/2026 03:00:00");
  PPSocialData::setFBImageTime("someone", "01/01/2027 03:00:00");
  EXPECT_EQ(PPSocialData::getFBImageTime("someone"), "01/01/2027 03:00:00");
}

TEST_F(Accessors, ChapterLevelCounts) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 10}, {2, 15}, {3, 15}, {4, 20}, {5, 20}, {40, 20}, {-1, 20}};
  for (auto [chapter, levels] : cases) EXPECT_EQ(PPChapterData::GetChapterLevelsCount(chapter), levels) << chapter;
}

// Chapters 1 to 5 count as present without a flag, and counting goes on from 6 until a flag is
// missing. With 6, 7 and 9 flagged the answer is 7, because 8 is the gap; with 7 and 8 flagged it
// stays 5.
TEST_F(Accessors, DownloadedChaptersCountUpToTheFirstGap) {
  struct Case {
    std::vector<int> downloaded;
    int expected;
  };
  const Case cases[] = {{{}, 5}, {{6, 7, 9}, 7}, {{7, 8}, 5}, {{1, 2, 6}, 6}, {{6, 7, 8, 9, 10, 11, 12}, 12}};
  for (auto& c : cases) {
    store().deleteAll();
    for (int ch : c.downloaded) PPChapterData::SetChapterDownloadStatus(ch, true);
    EXPECT_EQ(PPChapterData::GetDownloadedChapterCount(), c.expected) << ::testing::PrintToString(c.downloaded);
  }
}

// The flags from 6 to 1005 are all set, so no gap would end the count before 1005. The answer 999
// shows that the search has an upper bound of its own.
TEST_F(Accessors, DownloadedChapterCountStopsBelowOneThousand) {
  for (int ch = 6; ch <= 1005; ++ch) PPChapterData::SetChapterDownloadStatus(ch, true);
  EXPECT_EQ(PPChapterData::GetDownloadedChapterCount(), 999);
}

// ---- piggy bank ---------------------------------------------------------------

TEST_F(Accessors, PiggyBankRules) {
  constexpr int limit = PiggyBankLimits::PiggyCoinLimitMax;
  // The table below is worked out for this number: "fills past the limit" goes from 69 to a
  // requested 80 and stores 70. If the constant changes, compilation stops here.
  static_assert(limit == 70);
  struct Case {
    const char* what;
    int before;
    int set;
    int stored;
    bool full;     // PiggyFull raised, timer started, full-popup flag cleared
    bool updated;  // onPiggyCoinsUpdated raised and an upload asked for
  };
  const Case cases[] = {
      {"fills past the limit", limit - 1, limit + 10, limit, true, true},
      {"fills exactly", 10, limit, limit, true, true},
      {"at the limit again", limit, limit, limit, false, false},
      {"above the limit while full", limit, limit + 5, limit, false, false},
      {"below the limit", 10, 30, 30, false, true},
      {"emptied while full", limit, 0, 0, false, true},
      {"negative stored as is", 10, -5, -5, false, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    store().deleteAll();
    // Puts the starting amount in place without the rules under test: even 70 starts no timer and
    // asks for no upload, which the cases that begin full rely on.
    PPEconomyData::setPiggyCoinsAmountPP(c.before);
    PPEconomyData::setPiggyFullPopupShown(true);
    std::vector<std::string> events;
    // Both connections end with the loop pass. They capture the local event list and are declared
    // after it, so they are cut before it is destroyed.
    engine::ScopedConnection a = PPEconomyData::PiggyFull.connect([&] { events.push_back("full"); });
    engine::ScopedConnection b = PPEconomyData::onPiggyCoinsUpdated.connect([&] { events.push_back("updated"); });
    t.clock->setUnixSeconds(1900000000);

    PPEconomyData::setPiggyCoinsAmount(c.set);

    EXPECT_EQ(store().getInt("num_piggy_coins"), c.stored);
    EXPECT_EQ(PPEconomyData::getPiggyCoinsAmount(), std::max(c.stored, 0)) << "read within the valid range";
    std::vector<std::string> expected;
    if (c.full) expected.push_back("full");
    if (c.updated) expected.push_back("updated");
    EXPECT_EQ(events, expected);
    // The timer starts on the step from below the limit up to it. Setting 70 on a bank that
    // already holds 70 leaves the start time at 0, so the countdown of a full bank is not
    // restarted.
    EXPECT_EQ(PPEconomyData::getPiggyStartTime(), c.full ? 1900000000 : 0);
    EXPECT_EQ(PPEconomyData::getPiggyFullPopupShown(), !c.full);
    EXPECT_EQ(PlayerPrefsManager::Instance()->uploadPending(), c.updated);
    // Lets a requested upload go out. Otherwise the request would still be pending in the next
    // case, and "at the limit again" expects none.
    t.driver.runFor(1.1);
  }
}

// A signed 32-bit second count ends at 2147483647, so the start time is kept as text and not as a
// store int. The timer is over at exactly resetTime seconds; at resetTime - 1 it still runs.
TEST_F(Accessors, PiggyTimerUsesSixtyFourBitSeconds) {
  t.clock->setUnixSeconds(4102444800);  // 2100-01-01, past the 32-bit range
  PPEconomyData::startPiggyTimer();
  EXPECT_EQ(store().getString("piggy_timer_start_timestamp"), "4102444800");
  t.clock->setUnixSeconds(4102444800 + PiggyBankLimits::resetTime - 1);
  EXPECT_FALSE(PPEconomyData::IsPiggyTimerOver(PiggyBankLimits::resetTime));
  t.clock->setUnixSeconds(4102444800 + PiggyBankLimits::resetTime);
  EXPECT_TRUE(PPEconomyData::IsPiggyTimerOver(PiggyBankLimits::resetTime));
  EXPECT_EQ(PPEconomyData::GetPiggyTimeElapsedInSecs(), PiggyBankLimits::resetTime);
}

// A text must be a number from its first to its last character and fit 64 bits. Reading "12x" as
// 12 would give a made-up start time, so it counts as a missing key.
TEST_F(Accessors, UnparsableStoredSecondsReadAsAbsent) {
  for (const char* text : {"", "abc", "12x", " 5", "99999999999999999999"}) {
    store().setString("piggy_timer_start_timestamp", text);
    store().setString("unlimitedLifeEndTime", text);
    EXPECT_EQ(PPEconomyData::getPiggyStartTime(), 0) << text;
    EXPECT_FALSE(PPLivesData::isUnlimitedLifeActive()) << text;
  }
}

// ---- unlimited lives ----------------------------------------------------------

TEST_F(Accessors, UnlimitedLivesGrantsExtendWhileActive) {
  // The first grant ends at t0 + 3600. The second comes 100 seconds later but is added to that
  // end, not to the current time, which gives t0 + 7200 and leaves 7200 - 100 = 7100 seconds.
  const auto t0 = now();
  EXPECT_FALSE(PPLivesData::isUnlimitedLifeActive()) << "absent key";
  PPLivesData::AddOrSetUnlimitedLife(3600);
  EXPECT_EQ(PPLivesData::getUnlimitedLifeEndTime(), t0 + 3600);
  t.clock->advance(std::chrono::seconds{100});
  PPLivesData::AddOrSetUnlimitedLife(3600);
  EXPECT_EQ(PPLivesData::getUnlimitedLifeEndTime(), t0 + 7200);
  EXPECT_EQ(PPLivesData::remainingTime(), 7100);
  EXPECT_TRUE(PPLivesData::isUnlimitedLifeActive());

  // The end second still belongs to the grant. One second later the remaining time is -1 and not
  // 0, so callers must expect a negative number.
  t.clock->setUnixSeconds(t0 + 7200);
  EXPECT_TRUE(PPLivesData::isUnlimitedLifeActive()) << "active at the end second";
  t.clock->setUnixSeconds(t0 + 7201);
  EXPECT_FALSE(PPLivesData::isUnlimitedLifeActive());
  EXPECT_EQ(PPLivesData::remainingTime(), -1);
  PPLivesData::AddOrSetUnlimitedLife(60);
  EXPECT_EQ(PPLivesData::getUnlimitedLifeEndTime(), t0 + 7201 + 60) << "a grant after the end starts from now";
}

// While unlimited lives run, setLivesCount drops the new count and does not keep it for later, so
// the 5 has to be set again. The clock moves 601 seconds because a grant of 600 is still active at
// its end second.
TEST_F(Accessors, LivesCountIsFrozenDuringUnlimitedLives) {
  PPLivesData::setLivesCount(3);
  PPLivesData::AddOrSetUnlimitedLife(600);
  PPLivesData::setLivesCount(5);
  EXPECT_EQ(PPLivesData::getLivesCount(), 3);
  t.clock->advance(std::chrono::seconds{601});
  PPLivesData::setLivesCount(5);
  EXPECT_EQ(PPLivesData::getLivesCount(), 5);
}

TEST_F(Accessors, NextLifeInstantRoundTripsThroughTheStore) {
  const auto due = t.clock->utcNow() + std::chrono::minutes{20};
  PPLivesData::setNextLifeInstant(due);
  EXPECT_EQ(PPLivesData::getNextLifeInstant(), due);
  PPLivesData::setNextLifeTime("garbage");
  EXPECT_EQ(PPLivesData::getNextLifeInstant(), *DateEncoding::decodeNextLifeTime(DateEncoding::kAbsentNextLifeTime));
}
