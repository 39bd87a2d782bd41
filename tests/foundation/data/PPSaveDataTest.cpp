/*
 * Tests the save record that travels between the local store and the server. getSavedData builds
 * it from the stored keys, updateSavedData writes a reply's record over them, and replaceSavedData
 * resets the store to its first-launch contents before writing. Applying is all or nothing: a
 * reply is checked in full before a key changes, and if the store cannot save the result, the
 * earlier contents stay. ESaveDataUpdated is raised once for an applied record and not for a
 * refused one, so many tests count it next to the store contents.
 */
#include <functional>
#include <limits>
#include <map>

#include "DataFixture.h"
#include "engine/core/Log.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/data/PPRewardData.h"
#include "foundation/data/PlayerPrefsManager.h"
#include "foundation/events/OnlineEvents.h"
#include "tests/support/RefusingBackend.h"

using nlohmann::json;

namespace {

// Copies each entry as stored, so two equal snapshots show that an operation left the store as it
// was. The dereference relies on each key coming straight from keys().
std::map<std::string, engine::StoreValue> snapshot() {
  std::map<std::string, engine::StoreValue> out;
  for (auto& k : engine::prefs().keys()) out[k] = *engine::prefs().raw(k);
  return out;
}

/// A small valid record: two levels, some boosters, a recipe, a chest, a cuisine.
json validRecord() {
  // Two levels make level 3 the next one. In chapterReward, "1:0" means chapter 1 and tier index
  // 0, the wooden chest. Each booster count is different, so a value that lands under the wrong
  // key shows up.
  return json::parse(R"({
    "goldCoins": 250, "adCoins": 12, "numPiggyCoins": 30,
    "levels": [{"stars": 3, "score": 5000, "goldenPin": true}, {"stars": 1, "score": 800, "goldenPin": false}],
    "powerUps": {"colorBomb": 1, "rainbowBubble": 2, "horizontalBomb": 3, "TapAndBlast": 4, "beam": 5, "hook": 6,
                 "superSwap": 7, "extraBubbles": 8, "chargeFill": 9},
    "lives": {"count": 4, "timeToNextLife": "-8586032189287672718"},
    "recipeUnlocked": ["Pizza"], "chapterReward": ["1:0"], "collectionReward": ["Indian"]
  })");
}

json reply(json data) { return json{{"data", std::move(data)}}; }

// Listens for as long as the object lives. The handler captures this, so an instance must stay
// where it was built. The payload is null: listeners learn that the data changed and read it
// through the accessors.
struct SaveEvents {
  int count = 0;
  engine::ScopedConnection c = OnlineEvents::ESaveDataUpdated.connect([this](const json& payload) {
    ++count;
    EXPECT_TRUE(payload.is_null());
  });
};

}  // namespace

using SaveRecord = DataTest;

TEST_F(SaveRecord, FreshStoreBuildsTheStartingRecordInMemberOrder) {
  GameConfiguration cfg;
  cfg.InitialGoldCoins = 100;
  cfg.InitialAdCoins = 5;
  PPSaveData::initializeSaveData(cfg);
  // Compares text and not parsed values, because the text also shows the member order.
  EXPECT_EQ(PPSaveData::getSavedData().dump(),
            R"({"goldCoins":100,"adCoins":5,"numPiggyCoins":0,"levels":[],)"
            R"("powerUps":{"colorBomb":0,"rainbowBubble":0,"horizontalBomb":0,"TapAndBlast":0,"beam":0,"hook":0,)"
            R"("superSwap":0,"extraBubbles":0,"chargeFill":0},)"
            R"("lives":{"count":0,"timeToNextLife":"-8586032189287672718"},)"
            R"("recipeUnlocked":[],"chapterReward":[],"collectionReward":[]})");
}

TEST_F(SaveRecord, BuildApplyBuildGivesTheSameRecord) {
  PPEconomyData::setGoldCoinsAmount(1234);
  PPEconomyData::setAdCoinsAmount(56);
  PPEconomyData::setPiggyCoinsAmountPP(42);
  // The record lists the levels below the next one, so 4 gives entries for levels 1 to 3.
  PPLevelData::setNextLevel(4);
  const int stars[] = {3, 0, 2};
  for (int level = 1; level <= 3; ++level) {
    PPLevelData::setLevelStars(level, stars[level - 1]);
    PPLevelData::setLevelScore(level, level * 1000 + 7);
  }
  PPLevelData::setGoldenPinStatusForLevel(2);
  // Counts from 10 up and from 20 up are all different, which would expose two boosters swapped on
  // the way through.
  for (int i = 0; i < EnumInfo<IGBBubbleType>::count; ++i) PPBoosterData::setIGBCount(IGBBubbleType(i), 10 + i);
  for (int i = 0; i < EnumInfo<PGBType>::count; ++i) PPBoosterData::setPGBCount(PGBType(i), 20 + i);
  PPLivesData::setLivesCount(3);
  PPLivesData::setNextLifeInstant(t.clock->utcNow() + std::chrono::minutes{25});
  PPRewardData::SetRecipeUnlockPP("Pasta", true);
  PPRewardData::SetRecipeUnlockPP("Curry", true);
  // Chapter 2 is stored before chapter 1, yet the record lists "1:1" first: chest entries do not
  // follow the order in which they were opened.
  PPRewardData::SetChapterRewardPP(2, ChapterRewards::ChestTier::GoldenChest, true);
  PPRewardData::SetChapterRewardPP(1, ChapterRewards::ChestTier::SilverChest, true);
  PPRewardData::setCuisineRewardReceivedPP("Italian", true);

  const auto first = PPSaveData::getSavedData();
  // Emptying the store makes sure that the second record is built from what was applied, not from
  // leftovers.
  store().deleteAll();
  ASSERT_TRUE(PPSaveData::updateSavedData(reply(json(first))));
  EXPECT_EQ(PPSaveData::getSavedData().dump(), first.dump());
  EXPECT_EQ(PPLevelData::getNextLevel(), 4);
  // The last played level is not a member of the record. Applying sets it to the next level, which
  // is the number of level entries plus one.
  EXPECT_EQ(PPLevelData::getLastPlayedLevel(), 4);
  EXPECT_EQ(first["levels"].size(), 3u);
  EXPECT_EQ(first["chapterReward"], nlohmann::ordered_json({"1:1", "2:2"}));
}

// A damaged next level must not drive a huge loop, so the largest int gives maxLevels entries.
// Zero and the smallest int give none; for the latter, computing next - 1 directly would overflow.
TEST_F(SaveRecord, AStoredNextLevelOutOfRangeBuildsABoundedLevelList) {
  const std::pair<int, std::size_t> cases[] = {
      {std::numeric_limits<int>::max(), SDIUpdatedSaveData::maxLevels}, {std::numeric_limits<int>::min(), 0}, {0, 0}};
  for (auto [next, entries] : cases) {
    PPLevelData::setNextLevel(next);
    EXPECT_EQ(PPSaveData::getSavedData()["levels"].size(), entries) << next;
  }
}

TEST_F(SaveRecord, ApplyingRaisesOnceSchedulesNoUploadAndKeepsUncoveredKeys) {
  SaveEvents ev;
  store().setInt("sound_enabled", 0);
  store().setString("fb_id", "fb1");
  PPLevelData::setLevelStars(9, 2);  // beyond the record's levels
  // Set to true so that the reset to 0 by the apply can be seen below.
  PPLevelData::setUnlockedNextLevel(true);
  // Not listed in the record, and still open afterwards: applying opens the listed chests and does
  // not close others.
  PPRewardData::SetChapterRewardPP(4, ChapterRewards::ChestTier::WoodenChest, true);

  ASSERT_TRUE(PPSaveData::updateSavedData(reply(validRecord())));

  EXPECT_EQ(ev.count, 1);
  EXPECT_FALSE(PlayerPrefsManager::Instance()->uploadPending());
  // Frames run on so that an upload scheduled for later would show up too, not just one that is
  // already pending.
  t.driver.runFor(2);
  EXPECT_EQ(uploader.count(), 0);
  EXPECT_EQ(store().getInt("sound_enabled", -1), 0);
  EXPECT_EQ(store().getString("fb_id"), "fb1");
  EXPECT_EQ(PPLevelData::getLevelStars(9), 2);
  EXPECT_TRUE(PPRewardData::GetChestTierOpened(4, ChapterRewards::ChestTier::WoodenChest));
  EXPECT_EQ(store().raw("unlocked_next_level"), std::optional<engine::StoreValue>(0));

  EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), 250);
  EXPECT_EQ(PPEconomyData::getPiggyCoinsAmount(), 30);
  EXPECT_EQ(PPLevelData::getNextLevel(), 3);
  EXPECT_EQ(PPLevelData::getLastPlayedLevel(), 3);
  EXPECT_TRUE(PPLevelData::getGoldenPinStatusForLevel(1));
  EXPECT_EQ(PPLevelData::getLevelScore(2), 800);
  EXPECT_EQ(PPBoosterData::getIGBCount(IGBBubbleType::TapAndBlast), 4);
  EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::SuperSwap), 7);
  EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::ExtraBubbles), 8);
  EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::ChargeFill), 9);
  EXPECT_EQ(PPLivesData::getLivesCount(), 4);
  EXPECT_TRUE(PPRewardData::GetRecipeUnlock("Pizza"));
  EXPECT_TRUE(PPRewardData::GetChestTierOpened(1, ChapterRewards::ChestTier::WoodenChest));
  EXPECT_TRUE(PPRewardData::getCuisineRewardReceived("Indian"));
  EXPECT_EQ(store().getString("RecipeRead"), "") << "applied unlocks are not news";
}

TEST_F(SaveRecord, HowAcceptedRecordsAreRead) {
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"no chargeFill zeroes the pre-game boosters", [](json& r) { r["powerUps"].erase("chargeFill"); },
       [] {
         // chargeFill decides for all three pre-game boosters. Without it the record is still
         // accepted, but superSwap and extraBubbles count as 0 even though they are present.
         EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::SuperSwap), 0);
         EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::ExtraBubbles), 0);
         EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::ChargeFill), 0);
       }},
      {"no numPiggyCoins empties the bank", [](json& r) { r.erase("numPiggyCoins"); },
       [] { EXPECT_EQ(PPEconomyData::getPiggyCoinsAmount(), 0); }},
      {"null numPiggyCoins empties the bank", [](json& r) { r["numPiggyCoins"] = nullptr; },
       [] { EXPECT_EQ(PPEconomyData::getPiggyCoinsAmount(), 0); }},
      {"null and absent lists are empty",
       [](json& r) {
         r["recipeUnlocked"] = nullptr;
         r.erase("chapterReward");
         r["collectionReward"] = nullptr;
       },
       [] {
         EXPECT_FALSE(PPRewardData::GetRecipeUnlock("Pizza"));
         EXPECT_FALSE(PPRewardData::GetChestTierOpened(1, ChapterRewards::ChestTier::WoodenChest));
       }},
      {"fractions are dropped, toward zero",
       [](json& r) {
         // Dropping the fraction turns -12.5 into -12, where rounding down would give -13. A score
         // may be negative; coins may not, as a later case shows.
         r["goldCoins"] = 99.9;
         r["adCoins"] = 3.7;
         r["levels"][0]["score"] = -12.5;
       },
       [] {
         EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), 99);
         EXPECT_EQ(PPEconomyData::getAdCoinsAmount(), 3);
         EXPECT_EQ(PPLevelData::getLevelScore(1), -12);
       }},
      {"stars are clamped to 0-3",
       [](json& r) {
         r["levels"][0]["stars"] = 9;
         r["levels"][1]["stars"] = -2;
       },
       [] {
         EXPECT_EQ(PPLevelData::getLevelStars(1), 3);
         EXPECT_EQ(PPLevelData::getLevelStars(2), 0);
       }},
      {"goldenPin false or absent keeps a stored pin",
       [](json& r) {
         // A record can add a pin but not take one away: both levels were pinned before the apply
         // and stay so.
         r["levels"][0]["goldenPin"] = false;
         r["levels"][1].erase("goldenPin");
       },
       [] {
         EXPECT_TRUE(PPLevelData::getGoldenPinStatusForLevel(1));
         EXPECT_TRUE(PPLevelData::getGoldenPinStatusForLevel(2));
       }},
      {"counts below zero are stored as 0",
       [](json& r) {
         r["powerUps"]["beam"] = -4;
         r["adCoins"] = -3.7;
       },
       [] {
         EXPECT_EQ(PPBoosterData::getIGBCount(IGBBubbleType::Beam), 0);
         EXPECT_EQ(PPEconomyData::getAdCoinsAmount(), 0);
       }},
      {"bad chest texts are skipped, good ones kept",
       [](json& r) { r["chapterReward"] = {"3:7", "3:-1", "x", "a:b", "0:1", "2:2"}; },
       [] {
         // One bad chest text does not refuse the record. Tier 7, tier -1, chapter 0 and texts
         // that are not two numbers are passed over, and "2:2" still opens the golden chest of
         // chapter 2.
         EXPECT_TRUE(PPRewardData::GetChestTierOpened(2, ChapterRewards::ChestTier::GoldenChest));
         EXPECT_FALSE(engine::prefs().hasKey("ChapterRewards0:SilverChest"));
       }},
      {"unknown recipe and cuisine names store nothing",
       [](json& r) {
         r["recipeUnlocked"] = {"NoSuchDish"};
         r["collectionReward"] = {"NoSuchCuisine"};
       },
       [] {
         EXPECT_FALSE(engine::prefs().hasKey("RecipeUnlockedNoSuchDish"));
         EXPECT_FALSE(engine::prefs().hasKey("cuisine_reward_NoSuchCuisine"));
       }},
      {"an unreadable next-life text reads as due now", [](json& r) { r["lives"]["timeToNextLife"] = "soon"; },
       [] { EXPECT_EQ(PPLivesData::getNextLifeTime(), "-8586032189287672718"); }},
      {"an empty levels list restarts at level 1", [](json& r) { r["levels"] = json::array(); },
       [] { EXPECT_EQ(PPLevelData::getNextLevel(), 1); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The pins, the 77 beams and the 50 piggy coins are there to be kept or overwritten. On an
    // empty store, a count that the apply forgot to write would read as 0 and look right.
    store().deleteAll();
    PPLevelData::setGoldenPinStatusForLevel(1);
    PPLevelData::setGoldenPinStatusForLevel(2);
    PPBoosterData::setIGBCount(IGBBubbleType::Beam, 77);
    PPEconomyData::setPiggyCoinsAmountPP(50);
    json r = validRecord();
    c.edit(r);
    SaveEvents ev;
    ASSERT_TRUE(PPSaveData::updateSavedData(reply(r)));
    EXPECT_EQ(ev.count, 1);
    c.check();
  }
}

// Each edit spoils a valid record in one respect, and the whole record must then be refused.
// Storing members while still checking would leave the ones before the bad member applied, so the
// parse has to finish first.
TEST_F(SaveRecord, MalformedRecordsStoreNothingAndRaiseNothing) {
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
  };
  const Case cases[] = {
      {"missing goldCoins", [](json& r) { r.erase("goldCoins"); }},
      {"missing adCoins", [](json& r) { r.erase("adCoins"); }},
      {"missing levels", [](json& r) { r.erase("levels"); }},
      {"missing stars", [](json& r) { r["levels"][1].erase("stars"); }},
      {"missing score", [](json& r) { r["levels"][0].erase("score"); }},
      {"missing powerUps", [](json& r) { r.erase("powerUps"); }},
      {"missing TapAndBlast", [](json& r) { r["powerUps"].erase("TapAndBlast"); }},
      {"lower-case tapAndBlast only",
       [](json& r) {
         // Member names are matched with their case, so tapAndBlast does not stand in for
         // TapAndBlast.
         r["powerUps"].erase("TapAndBlast");
         r["powerUps"]["tapAndBlast"] = 1;
       }},
      {"missing hook", [](json& r) { r["powerUps"].erase("hook"); }},
      {"chargeFill without superSwap", [](json& r) { r["powerUps"].erase("superSwap"); }},
      {"chargeFill without extraBubbles", [](json& r) { r["powerUps"].erase("extraBubbles"); }},
      {"missing lives", [](json& r) { r.erase("lives"); }},
      {"missing lives count", [](json& r) { r["lives"].erase("count"); }},
      {"missing timeToNextLife", [](json& r) { r["lives"].erase("timeToNextLife"); }},
      {"record not an object",
       [](json& r) {
         r = json::array({1, 2});
       }},
      {"record null", [](json& r) { r = nullptr; }},
      {"goldCoins as text", [](json& r) { r["goldCoins"] = "250"; }},
      {"goldCoins as bool", [](json& r) { r["goldCoins"] = true; }},
      {"goldCoins null", [](json& r) { r["goldCoins"] = nullptr; }},
      {"levels null", [](json& r) { r["levels"] = nullptr; }},
      {"levels an object", [](json& r) { r["levels"] = json::object(); }},
      {"level entry a number", [](json& r) { r["levels"][1] = 3; }},
      {"stars as text", [](json& r) { r["levels"][0]["stars"] = "3"; }},
      {"goldenPin as a number", [](json& r) { r["levels"][0]["goldenPin"] = 1; }},
      {"powerUps an array", [](json& r) { r["powerUps"] = json::array(); }},
      {"chargeFill null", [](json& r) { r["powerUps"]["chargeFill"] = nullptr; }},
      {"lives a number", [](json& r) { r["lives"] = 5; }},
      {"timeToNextLife a number", [](json& r) { r["lives"]["timeToNextLife"] = -8586032189287672718LL; }},
      {"huge gold", [](json& r) { r["goldCoins"] = 1e300; }},
      {"gold above int", [](json& r) { r["goldCoins"] = 2147483648LL; }},
      {"gold below int", [](json& r) { r["goldCoins"] = -2147483649LL; }},
      {"unsigned huge", [](json& r) { r["adCoins"] = 18446744073709551615ULL; }},
      {"huge score", [](json& r) { r["levels"][0]["score"] = 9.9e18; }},
      {"huge booster count", [](json& r) { r["powerUps"]["beam"] = 4294967296LL; }},
      {"huge piggy", [](json& r) { r["numPiggyCoins"] = 3e9; }},
      {"piggy as text", [](json& r) { r["numPiggyCoins"] = "30"; }},
      {"recipe list a string", [](json& r) { r["recipeUnlocked"] = "Pizza"; }},
      {"recipe entry a number",
       [](json& r) {
         // One entry of the wrong type among good ones refuses everything, unlike an unknown
         // recipe name, which is passed over.
         r["recipeUnlocked"] = {"Pizza", 3};
       }},
      {"chest tier a number", [](json& r) { r["chapterReward"] = {32}; }},
      {"chest tier null", [](json& r) { r["chapterReward"] = {nullptr}; }},
      {"chest list an object",
       [](json& r) {
         r["chapterReward"] = {{"3", 2}};
       }},
      {"cuisine entry an object", [](json& r) { r["collectionReward"] = {json::object()}; }},
      {"too many levels",
       [](json& r) {
         r["levels"] = json::array();
         // Runs up to and including maxLevels, which makes one entry too many.
         for (std::size_t i = 0; i <= SDIUpdatedSaveData::maxLevels; ++i)
           r["levels"].push_back({{"stars", 1}, {"score", 1}});
       }},
      {"a very long name", [](json& r) { r["recipeUnlocked"] = {std::string(5000, 'a')}; }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    store().deleteAll();
    // These values differ from the record's 250 coins and next level 3, so even a partial write
    // would change the snapshot.
    PPEconomyData::setGoldCoinsAmount(7);
    PPLevelData::setNextLevel(20);
    PPLevelData::setUnlockedNextLevel(true);
    const auto before = snapshot();
    json r = validRecord();
    c.edit(r);
    SaveEvents ev;
    engine::log::Capture log;
    EXPECT_FALSE(PPSaveData::updateSavedData(reply(r)));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(ev.count, 0);
    EXPECT_TRUE(log.contains("Save record not applied"));
  }
}

TEST_F(SaveRecord, RepliesWithoutDataAreRejected) {
  SaveEvents ev;
  for (const json& r : {json(nullptr), json::array(), json{{"status", "failed"}}, json{{"data", nullptr}}})
    EXPECT_FALSE(PPSaveData::updateSavedData(r)) << r.dump();
  EXPECT_EQ(ev.count, 0);
  EXPECT_TRUE(store().keys().empty());
}

TEST_F(SaveRecord, OrderedRepliesAreAcceptedToo) {
  nlohmann::ordered_json r;
  // nlohmann::ordered_json is a different type from json, so the apply has to take both.
  r["data"] = nlohmann::ordered_json(validRecord());
  EXPECT_TRUE(PPSaveData::updateSavedData(r));
  EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), 250);
}

TEST_F(SaveRecord, TheUpdateIsAnnouncedBeforeItIsLogged) {
  GameConfiguration cfg;
  engine::log::Capture log;
  // The listener notes at the moment of the event whether the log line is already there. False
  // twice means that the event came first both times.
  std::vector<bool> loggedFirst;
  engine::ScopedConnection c = OnlineEvents::ESaveDataUpdated.connect(
      [&](const json&) { loggedFirst.push_back(log.contains("Updated saved data")); });
  ASSERT_TRUE(PPSaveData::updateSavedData(reply(validRecord())));
  EXPECT_EQ(log.count("Updated saved data"), 1);
  // Without this, the line from the first apply would still be in the capture and the listener
  // would note true on the second.
  log.clear();
  ASSERT_TRUE(PPSaveData::replaceSavedData(reply(validRecord()), cfg));
  EXPECT_EQ(log.count("Updated saved data"), 1);
  EXPECT_EQ(loggedFirst, (std::vector<bool>{false, false}));
}

// The record carries 4 lives. The freeze on the count during unlimited lives holds for an applied
// record too, so the stored 1 stays.
TEST_F(SaveRecord, DuringUnlimitedLivesTheAppliedCountIsNotStored) {
  PPLivesData::setLivesCount(1);
  PPLivesData::AddOrSetUnlimitedLife(3600);
  ASSERT_TRUE(PPSaveData::updateSavedData(reply(validRecord())));
  EXPECT_EQ(PPLivesData::getLivesCount(), 1);
}

TEST_F(SaveRecord, InitialisationSwitchesSoundOnAndStoresTheStartingCoins) {
  GameConfiguration cfg;
  cfg.InitialGoldCoins = 300;
  cfg.InitialAdCoins = 10;
  EXPECT_FALSE(PPSaveData::isSaveDataInitialized());
  PPSaveData::initializeSaveData(cfg);
  EXPECT_TRUE(PPSaveData::isSaveDataInitialized());
  EXPECT_EQ(store().getInt("sound_enabled"), 1);
  EXPECT_EQ(store().getInt("music_enabled"), 1);
  // Storing the two flags is not enough: the sound switches have to be told as well, sound first
  // and then music.
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"sound on", "music on"}));
  EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), 300);
  EXPECT_EQ(PPEconomyData::getAdCoinsAmount(), 10);
  EXPECT_FALSE(PlayerPrefsManager::Instance()->uploadPending());
  store().setInt("save_data_initialization_status", 2);
  EXPECT_TRUE(PPSaveData::isSaveDataInitialized()) << "any non-zero value counts";
}

TEST_F(SaveRecord, ResetKeepsOnlyTheFirstLaunchContents) {
  GameConfiguration cfg;
  cfg.InitialGoldCoins = 300;
  store().setString("guest_id", "g1");
  PPLevelData::setNextLevel(40);
  PPSaveData::resetSavedData(cfg);
  // The complete key list is compared, which shows that the guest id and the next level are gone.
  // The ad coins key is written even though this test sets no amount for it.
  EXPECT_EQ(store().keys(), (std::vector<std::string>{"music_enabled", "num_ad_coins", "num_gold_coins",
                                                      "save_data_initialization_status", "sound_enabled"}));
}

TEST_F(SaveRecord, ReplacingResetsOnlyAfterTheRecordParses) {
  GameConfiguration cfg;
  cfg.InitialGoldCoins = 300;
  store().setString("guest_id", "g1");
  PPLevelData::setNextLevel(40);

  json bad = validRecord();
  // With lives missing the parse fails, and the reset must not have run by then. Resetting first
  // would lose the guest id and level 40 with nothing to put in their place.
  bad.erase("lives");
  EXPECT_FALSE(PPSaveData::replaceSavedData(reply(bad), cfg));
  EXPECT_EQ(store().getString("guest_id"), "g1") << "a bad record must not wipe the local progress";
  EXPECT_EQ(PPLevelData::getNextLevel(), 40);

  SaveEvents ev;
  EXPECT_TRUE(PPSaveData::replaceSavedData(reply(validRecord()), cfg));
  EXPECT_EQ(ev.count, 1);
  EXPECT_FALSE(store().hasKey("guest_id"));
  EXPECT_EQ(PPLevelData::getNextLevel(), 3);
  // The reset starts from 300 coins and the record's 250 must win, so the record has to be written
  // after the first-launch contents.
  EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), 250);
  EXPECT_EQ(store().getInt("sound_enabled"), 1);
}

namespace {

// The store sits on a backend that refuses writes on demand (a locked file, a full disk).
struct UnsavedSaveRecord : DataTest {
  // What has reached the backend, as opposed to what the store holds in memory.
  qmtest::RefusingBackend::Map disk;
  qmtest::RefusingBackend* backend = nullptr;
  UnsavedSaveRecord() {
    auto b = std::make_unique<qmtest::RefusingBackend>(disk);
    // Taken before the move, because the store owns the backend afterwards and the tests still
    // have to switch refusal on and off.
    backend = b.get();
    t.runtime.addService<engine::Store>(std::move(b));
  }
};

}  // namespace

TEST_F(UnsavedSaveRecord, AnApplyThatCannotBeSavedAnswersFalseRaisesNothingAndKeepsTheStore) {
  GameConfiguration cfg;
  struct Case {
    const char* name;
    std::function<bool()> apply;
  } cases[] = {
      {"updateSavedData", [] { return PPSaveData::updateSavedData(reply(validRecord())); }},
      {"updateSavedData, ordered",
       [] {
         nlohmann::ordered_json r;
         r["data"] = nlohmann::ordered_json(validRecord());
         return PPSaveData::updateSavedData(r);
       }},
      {"replaceSavedData", [&] { return PPSaveData::replaceSavedData(reply(validRecord()), cfg); }},
  };
  // Written while the backend still accepts, so the 40 coins are on disk before the first refusal.
  PPEconomyData::setGoldCoinsAmount(40);
  PPLevelData::setNextLevel(7);
  store().setString("guest_id", "g1");
  const auto before = snapshot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveEvents ev;
    engine::log::Capture log;
    backend->refuse = true;
    EXPECT_FALSE(c.apply());
    EXPECT_EQ(ev.count, 0);
    EXPECT_EQ(snapshot(), before) << "what the game shows is what it has saved";
    EXPECT_TRUE(log.contains("Save record not applied: the store could not save it"));
    EXPECT_FALSE(log.contains("Updated saved data"));
    backend->refuse = false;
    // Saving again must bring out nothing of the refused record. Had its 250 coins stayed queued,
    // they would now replace the 40.
    EXPECT_TRUE(store().retry());
    EXPECT_EQ(disk.at("num_gold_coins"), engine::StoreValue(40)) << "the taken-back record is not written later";
  }
  SaveEvents ev;
  EXPECT_TRUE(PPSaveData::updateSavedData(reply(validRecord())));
  EXPECT_EQ(ev.count, 1);
  EXPECT_EQ(disk.at("num_gold_coins"), engine::StoreValue(250));
}

// Here the rule is the opposite of applying a record: the new contents stay in memory although the
// save failed, and the false answer tells that they are not on disk yet. Once the backend accepts
// again, the 300 coins are written without a second initialisation.
TEST_F(UnsavedSaveRecord, FirstLaunchContentsThatCannotBeSavedStayAndAreWrittenLater) {
  GameConfiguration cfg;
  cfg.InitialGoldCoins = 300;
  backend->refuse = true;
  EXPECT_FALSE(PPSaveData::initializeSaveData(cfg));
  EXPECT_TRUE(PPSaveData::isSaveDataInitialized()) << "the game plays on with them";
  EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), 300);
  backend->refuse = false;
  t.driver.step();
  EXPECT_TRUE(store().retry());
  EXPECT_EQ(disk.at("num_gold_coins"), engine::StoreValue(300));
  EXPECT_TRUE(PPSaveData::resetSavedData(cfg));
}

TEST_F(SaveRecord, ADeepOrderedReplyIsReadInPlace) {
  // Built by hand, not by engine::json::parse, so no depth limit applies; a
  // recursive copy of it would overflow the stack.
  auto deep = [] {
    // Grows from the inside out and moves the value at each step, so building needs neither
    // recursion nor deep copies.
    nlohmann::ordered_json v = nlohmann::ordered_json::array();
    for (int i = 0; i < 200000; ++i) {
      nlohmann::ordered_json outer = nlohmann::ordered_json::array();
      outer.push_back(std::move(v));
      v = std::move(outer);
    }
    return v;
  };
  nlohmann::ordered_json r;
  r["data"] = nlohmann::ordered_json(validRecord());
  r["data"]["extra"] = deep();
  EXPECT_TRUE(PPSaveData::updateSavedData(r)) << "members the record does not know are not read";
  EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), 250);

  // Now the nesting sits in a member that is read. Its first entry is an array and not a level
  // object, so the record is refused without going deeper.
  r["data"]["levels"] = deep();
  SaveEvents ev;
  EXPECT_FALSE(PPSaveData::updateSavedData(r));
  EXPECT_EQ(ev.count, 0);
  nlohmann::ordered_json whole;
  // Here data itself is an array and not an object, so the reply is turned down at the top.
  whole["data"] = deep();
  EXPECT_FALSE(PPSaveData::updateSavedData(whole));
}
