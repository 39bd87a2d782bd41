/*
 * Checks how the game configuration is read from JSON text and from the shipped asset. The integer
 * fields come from one ordered table, which also drives the reports of missing fields. A field
 * that is absent or unusable keeps its built-in value and loading goes on, while text that is not
 * valid JSON gives no configuration at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/events/GameConfiguration.h"

TEST(GameConfiguration, FieldOrderAndSpellingsAreTheAssetFormat) {
  std::vector<std::string> names;
  for (auto& f : GameConfiguration::IntFields()) names.push_back(f.name);
  // The names below are sampled along the table, so a field inserted, removed or moved shifts at
  // least one of them or the count.
  ASSERT_EQ(names.size(), 78u);  // plus IapItems: 79 fields
  EXPECT_EQ(names[0], "DefaultBubbleScore");
  EXPECT_EQ(names[5], "ScoreChargedShotBubble");
  EXPECT_EQ(names[6], "MaxLives");
  EXPECT_EQ(names[12], "RewardAdCoins");
  EXPECT_EQ(names[13], "ColorBombBoosterAmountGold");
  EXPECT_EQ(names[16], "ColorBombBoosterPriceAd");
  EXPECT_EQ(names[48], "ChargeFillBoosterPriceAd");
  EXPECT_EQ(names[49], "NumExtraBubblesGold");
  EXPECT_EQ(names[53], "tutorialShootLevel");
  EXPECT_EQ(names[73], "tutorialBlockerStone");
  EXPECT_EQ(names[77], "tutorialTimer");
}

TEST(GameConfiguration, AFileLeavingOutFieldsKeepsTheBuiltInValuesAndNamesEachOnce) {
  engine::log::Capture cap;
  auto cfg = GameConfiguration::FromJsonText(R"({"MaxLives": 4, "ScoreDroppedBubble": 70})");
  ASSERT_TRUE(cfg);
  EXPECT_EQ(cfg->MaxLives, 4);
  EXPECT_EQ(cfg->ScoreDroppedBubble, 70);
  // A default-constructed object supplies the expected values, so changing a default does not
  // break this test.
  const GameConfiguration builtIn;
  EXPECT_EQ(cfg->DefaultBubbleMultiplier, builtIn.DefaultBubbleMultiplier);
  EXPECT_GT(cfg->DefaultBubbleMultiplier, 0) << "a zero multiplier would score nothing";
  EXPECT_EQ(cfg->ScoreIGBBubble, builtIn.ScoreIGBBubble);
  EXPECT_EQ(cap.count("DefaultBubbleMultiplier missing"), 1);
  EXPECT_EQ(cap.count("MaxLives missing"), 0);
  // Two of the 78 integer fields are given, which leaves 76 reports; the absent IapItems adds
  // none.
  EXPECT_EQ(cap.count("missing"), static_cast<int>(GameConfiguration::IntFields().size()) - 2);
}

TEST(GameConfiguration, ShippedAssetHasEveryField) {
  engine::log::Capture cap;
  auto cfg = GameConfiguration::Load(QM_SOURCE_DIR "/assets/config/GameConfiguration.json");
  ASSERT_TRUE(cfg);
  EXPECT_FALSE(cap.contains("missing"));
  EXPECT_GT(cfg->InitialGoldCoins, 0);
  EXPECT_GT(cfg->MaxLives, 0);
  EXPECT_FALSE(cfg->IapItems.empty());
}

TEST(GameConfiguration, BadValuesKeepDefaultsAndLog) {
  engine::log::Capture cap;
  auto cfg = GameConfiguration::FromJsonText(
      R"({"ScoreDroppedBubble": "lots", "MaxLives": 99999999999, "IapItems": [{"productID": 3}, {"productID": "p", "rewardCoins": 10}]})");
  ASSERT_TRUE(cfg);
  EXPECT_EQ(cfg->ScoreDroppedBubble, 50);
  // 99999999999 does not fit a 32-bit int, so the field stays at its built-in 0 instead of taking
  // a truncated number.
  EXPECT_EQ(cfg->MaxLives, 0);
  // The item with a numeric productID is dropped alone; the valid one after it is kept.
  ASSERT_EQ(cfg->IapItems.size(), 1u);
  EXPECT_EQ(cfg->IapItems[0].rewardCoins, 10);
  EXPECT_TRUE(cap.contains("ScoreDroppedBubble"));
  EXPECT_FALSE(GameConfiguration::FromJsonText("[1,2"));
}
