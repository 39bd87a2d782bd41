/*
 * Checks how recipe unlocks, chapter chests and cuisine rewards change the store, raise events and
 * ask for uploads. RewardEvents listens to the reward signals and writes them into one list, so
 * the tests can compare their order as well as their content. Writers ending in PP prepare state,
 * while the plain ones are the subject of the event and upload checks. The last tests cover chests
 * as a list of chapter:tier texts.
 */
#include <string>
#include <vector>

#include "DataFixture.h"
#include "foundation/data/PPChapterData.h"
#include "foundation/data/PPRewardData.h"
#include "foundation/data/PlayerPrefsManager.h"

namespace {

/// Records every reward event in order.
struct RewardEvents {
  std::vector<std::string> seen;
  // The lambdas hold this, so the object has to stay where it was created. Being declared after
  // seen, the connections are destroyed before the vector they write to.
  engine::ScopedConnection c[5] = {
      PPRewardData::onCuisineRewardReceived.connect([this] { seen.push_back("cuisineReward"); }),
      PPRewardData::onNotReadChanged.connect([this] { seen.push_back("notRead"); }),
      PPRewardData::CollectionCompleted.connect(
          [this](const std::string& name) { seen.push_back("completed " + name); }),
      PPRewardData::RewardChestOpened.connect(
          [this](int ch, const std::string& tier) { seen.push_back("chest " + std::to_string(ch) + " " + tier); }),
      PPRewardData::RecipeUnlocked.connect([this](const std::string& r) { seen.push_back("unlocked " + r); }),
  };
};

bool uploadPending() { return PlayerPrefsManager::Instance()->uploadPending(); }

}  // namespace

using Rewards = DataTest;

TEST_F(Rewards, NotReadListLifeCycle) {
  RewardEvents ev;
  PPRewardData::SetRecipeUnlock("Pizza", true);
  // An entry is a semicolon followed by the name, and that includes the first entry.
  EXPECT_EQ(store().getString("RecipeRead"), ";Pizza");
  EXPECT_TRUE(PPRewardData::GetAnyRecipeNotRead());
  EXPECT_TRUE(PPRewardData::GetRecipeNotRead("Pizza"));
  EXPECT_TRUE(PPRewardData::GetCuisineNotRead("Italian"));
  EXPECT_FALSE(PPRewardData::GetCuisineNotRead("Indian"));

  PPRewardData::SetRecipeNotRead("Pizza", false);
  EXPECT_EQ(store().getString("RecipeRead"), "");
  EXPECT_FALSE(PPRewardData::GetAnyRecipeNotRead());
  EXPECT_FALSE(PPRewardData::GetCuisineNotRead("Italian"));
  // The change of the not-read list is announced before the unlock itself; the last entry comes
  // from marking the recipe as read.
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"notRead", "unlocked Pizza", "notRead"}));
}

TEST_F(Rewards, NotReadListKeepsOrderAndRemovesOnlyTheName) {
  PPRewardData::SetRecipeNotRead("Pizza", true);
  PPRewardData::SetRecipeNotRead("Curry", true);
  PPRewardData::SetRecipeNotRead("Pasta", true);
  EXPECT_EQ(store().getString("RecipeRead"), ";Pizza;Curry;Pasta");
  // Removal takes the separator along with the name, so cutting Curry from the middle leaves one
  // semicolon between its neighbours.
  PPRewardData::SetRecipeNotRead("Curry", false);
  EXPECT_EQ(store().getString("RecipeRead"), ";Pizza;Pasta");
  RewardEvents ev;
  PPRewardData::SetRecipeNotRead("Unknown", false);
  EXPECT_EQ(store().getString("RecipeRead"), ";Pizza;Pasta");
  EXPECT_EQ(ev.seen, std::vector<std::string>{"notRead"}) << "still raised";
  PPRewardData::SetRecipeNotRead("", false);
  EXPECT_EQ(store().getString("RecipeRead"), ";Pizza;Pasta") << "an empty name cannot eat the leading separator";
}

// The second unlock adds no second entry but raises the same events again, completion included, so
// a listener must cope with repeats.
TEST_F(Rewards, UnlockingTwiceKeepsOneEntryButRaisesTwice) {
  RewardEvents ev;
  PPRewardData::SetRecipeUnlock("Curry", true);
  PPRewardData::SetRecipeUnlock("Curry", true);
  EXPECT_EQ(store().getString("RecipeRead"), ";Curry");
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"notRead", "unlocked Curry", "completed Indian", "notRead",
                                               "unlocked Curry", "completed Indian"}));
}

TEST_F(Rewards, CollectionCompletedFollowsTheCompletingUnlock) {
  RewardEvents ev;
  PPRewardData::SetRecipeUnlock("Pizza", true);
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"notRead", "unlocked Pizza"})) << "cuisine not complete yet";
  ev.seen.clear();
  // The fixture lists Pizza and Pasta as the whole of Italian, so this second unlock completes the
  // cuisine.
  PPRewardData::SetRecipeUnlock("Pasta", true);
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"notRead", "unlocked Pasta", "completed Italian"}));
  EXPECT_TRUE(uploadPending());
}

TEST_F(Rewards, LockingStoresTheFlagOnly) {
  // The PP writer sets the flag before the listeners are connected, so the empty event list speaks
  // for the locking call alone.
  PPRewardData::SetRecipeUnlockPP("Pizza", true);
  RewardEvents ev;
  PPRewardData::SetRecipeUnlock("Pizza", false);
  EXPECT_FALSE(PPRewardData::GetRecipeUnlock("Pizza"));
  EXPECT_TRUE(ev.seen.empty());
  EXPECT_FALSE(uploadPending());
}

TEST_F(Rewards, ChestTierOpenedRaisesOnlyWhenOpenedButAlwaysUploads) {
  RewardEvents ev;
  PPRewardData::SetChestTierOpened(4, ChapterRewards::ChestTier::SilverChest, false);
  EXPECT_TRUE(ev.seen.empty());
  EXPECT_TRUE(uploadPending());
  // Lets the first upload go out. Without this the last check could be answered by the request
  // from the first call.
  t.driver.runFor(1.0);
  EXPECT_EQ(uploader.count(), 1);
  PPRewardData::SetChestTierOpened(4, ChapterRewards::ChestTier::SilverChest, true);
  EXPECT_EQ(ev.seen, std::vector<std::string>{"chest 4 SilverChest"});
  EXPECT_TRUE(PPRewardData::GetChestTierOpened(4, ChapterRewards::ChestTier::SilverChest));
  EXPECT_TRUE(uploadPending());
}

TEST_F(Rewards, CuisineRewardStoresUploadsAndRaises) {
  RewardEvents ev;
  PPRewardData::setCuisineRewardReceived("Italian", true);
  EXPECT_TRUE(PPRewardData::getCuisineRewardReceived("Italian"));
  EXPECT_EQ(ev.seen, std::vector<std::string>{"cuisineReward"});
  EXPECT_TRUE(uploadPending());
}

TEST_F(Rewards, UnlockedChapterRewardsInChapterThenTierOrder) {
  PPChapterData::SetChapterCount(11);
  PPRewardData::SetChapterRewardPP(3, ChapterRewards::ChestTier::GoldenChest, true);
  PPRewardData::SetChapterRewardPP(2, ChapterRewards::ChestTier::SilverChest, true);
  PPRewardData::SetChapterRewardPP(3, ChapterRewards::ChestTier::WoodenChest, true);
  PPRewardData::SetChapterRewardPP(12, ChapterRewards::ChestTier::WoodenChest, true);  // above the chapter count
  PPRewardData::SetChapterRewardPP(5, ChapterRewards::ChestTier::GoldenChest, false);
  // Tiers are numbered 0 for wooden, 1 for silver and 2 for golden. Chapter 3 gives 3:0 before 3:2
  // although the golden chest was stored first, chapter 12 lies above the count of 11, and the
  // flag of chapter 5 is stored as false.
  EXPECT_EQ(PPRewardData::GetUnlockedChapterRewards(), nlohmann::json({"2:1", "3:0", "3:2"}));
  // A negative count has to end in an empty array and not in a null value.
  PPChapterData::SetChapterCount(-4);
  EXPECT_EQ(PPRewardData::GetUnlockedChapterRewards(), nlohmann::json::array());
}

TEST_F(Rewards, UpdateUnlockedChapterRewardsSkipsWhatIsNotChapterColonTier) {
  struct Case {
    const char* entry;
    const char* key;  // null: skipped, nothing stored
  };
  // An entry needs a chapter of at least 1 and a tier from 0 to 2, with one colon and no spaces.
  // 3:7 fails on the tier, 0:1 on the chapter, and 99999999999:1 because the chapter does not fit
  // an int.
  const Case cases[] = {
      {"3:2", "ChapterRewards3:GoldenChest"},
      {"1:0", "ChapterRewards1:WoodenChest"},
      {"11:1", "ChapterRewards11:SilverChest"},
      {"3:7", nullptr},
      {"3:-1", nullptr},
      {"x", nullptr},
      {"a:b", nullptr},
      {"0:1", nullptr},
      {"-2:1", nullptr},
      {"3", nullptr},
      {"3:", nullptr},
      {":2", nullptr},
      {"3:2:1", nullptr},
      {"3: 2", nullptr},
      {"", nullptr},
      {"99999999999:1", nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.entry);
    store().deleteAll();
    RewardEvents ev;
    const int stored = PPRewardData::UpdateUnlockedChapterRewards({c.entry});
    if (c.key) {
      EXPECT_EQ(stored, 1);
      EXPECT_EQ(store().keys(), std::vector<std::string>{c.key});
      EXPECT_EQ(store().getInt(c.key), 1);
    } else {
      EXPECT_EQ(stored, 0);
      EXPECT_TRUE(store().keys().empty());
    }
    // Unlike SetChestTierOpened, this call raises no event and asks for no upload.
    EXPECT_TRUE(ev.seen.empty());
    EXPECT_FALSE(uploadPending());
  }
}

// The list only adds flags: the chest of chapter 1 is not listed and stays open. A bad entry does
// not stop the good one beside it.
TEST_F(Rewards, UpdateUnlockedChapterRewardsLeavesUnlistedFlags) {
  PPRewardData::SetChapterRewardPP(1, ChapterRewards::ChestTier::WoodenChest, true);
  PPRewardData::UpdateUnlockedChapterRewards({"2:2", "junk"});
  EXPECT_TRUE(PPRewardData::GetChestTierOpened(1, ChapterRewards::ChestTier::WoodenChest));
  EXPECT_TRUE(PPRewardData::GetChestTierOpened(2, ChapterRewards::ChestTier::GoldenChest));
}
