// The eleven chapter records the level tool writes (assets/chapters/), read
// as the game reads a package's record: the pins stand where the chapter's
// background paints its road, the chests give what the chest lessons expect,
// and every chapter packs into a package the game opens with all its levels.
#include <gtest/gtest.h>

#include "engine/files/Assets.h"
#include "engine/files/Paths.h"
#include "foundation/art/ChapterBackgrounds.h"
#include "foundation/data/PPChapterData.h"
#include "foundation/events/GameConfiguration.h"
#include "meta/chapters/ChapterManager.h"
#include "meta/chapters/ChapterRecords.h"
#include "meta/chapters/ContentPackage.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kChapters = 11;

std::optional<chapter_records::ChapterRecord> record(int chapter, std::string* error) {
  const auto text = engine::files::readFile(engine::assetPath("chapters/chapter_" + std::to_string(chapter) + ".json"));
  if (!text) {
    *error = "no record file";
    return std::nullopt;
  }
  return chapter_records::parseChapter(*text, chapter, error);
}

TEST(ShippedChapters, EachRecordHoldsItsLevelsWithThePinsOnThePaintedRoad) {
  for (int c = 1; c <= kChapters; ++c) {
    SCOPED_TRACE("chapter " + std::to_string(c));
    std::string error;
    const auto r = record(c, &error);
    ASSERT_TRUE(r) << error;
    const int count = PPChapterData::GetChapterLevelsCount(c);
    const int first = ChapterManager{}.getFirstLevelForChapter(c);
    ASSERT_EQ(static_cast<int>(r->levelNumbers.size()), count);
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(r->levelNumbers[static_cast<std::size_t>(i)], first + i) << "every pin has its level";
    EXPECT_FALSE(r->spriteName.empty());
    const auto road = chapter_backgrounds::pinAnchors(c, count);
    ASSERT_EQ(r->data.pinTransforms.size(), road.size());
    for (std::size_t i = 0; i < road.size(); ++i) {
      EXPECT_NEAR(r->data.pinTransforms[i].x, road[i].x, 2e-3) << "pin " << i;
      EXPECT_NEAR(r->data.pinTransforms[i].y, road[i].y, 2e-3) << "pin " << i;
    }
    EXPECT_NEAR(r->data.rewardChestData.AnchorLocation.y, chapter_backgrounds::kChestAnchor.y, 1e-4)
        << "the road ends at the chest bar";
  }
}

TEST(ShippedChapters, ChestsRiseTierByTierAndGiveWhatTheLessonsExpect) {
  const GameConfiguration& config = GameConfiguration::Shipped();
  const int pgbLessons[] = {config.tutorialPGBExtraBubbles, config.tutorialPGBSuperSwap, config.tutorialPGBChargeFill};
  using Reward = ChapterData::Reward;
  for (int c = 1; c <= kChapters; ++c) {
    SCOPED_TRACE("chapter " + std::to_string(c));
    std::string error;
    const auto r = record(c, &error);
    ASSERT_TRUE(r) << error;
    const auto& chests = r->data.rewardChestData;
    EXPECT_LT(chests.woodenChest.starsRequired, chests.silverChest.starsRequired);
    EXPECT_LT(chests.silverChest.starsRequired, chests.goldenChest.starsRequired);
    for (const ChapterData::Chest* chest : {&chests.woodenChest, &chests.silverChest, &chests.goldenChest}) {
      EXPECT_GT(chest->starsRequired, 0);
      EXPECT_FALSE(chest->noRecipeChance) << "silver and golden chests draw a recipe; wooden ones draw none anyway";
      ASSERT_FALSE(chest->rewards.empty());
      for (const Reward& reward : chest->rewards) {
        EXPECT_NE(reward.rewardType, ChapterData::RewardType::None);
        EXPECT_NE(reward.rewardType, ChapterData::RewardType::Recipe) << "recipes come from the catalogue's draw";
        EXPECT_TRUE(reward.recipeName.empty());
        EXPECT_GT(reward.quantity, 0);
        if (reward.rewardType != ChapterData::RewardType::Booster) continue;
        EXPECT_NE(reward.boosterType, ChapterData::BoosterType::None);
        // A chest opens once its chapter is played through; a pre-game booster given before its
        // lesson would skip the lesson, which shows only while the booster is locked.
        if (reward.boosterType == ChapterData::BoosterType::PreGameBooster) {
          EXPECT_LE(pgbLessons[static_cast<int>(reward.pgbBooster)], ChapterManager{}.getLastLevelForChapter(c));
        }
      }
    }
  }
  // One pass of chapter 1 earns at least a star a level: its wooden and silver chests open, so
  // the chest lesson after level 10 finds a chest, and the silver one draws the first recipe.
  std::string error;
  const auto one = record(1, &error);
  ASSERT_TRUE(one) << error;
  const int pass = PPChapterData::GetChapterLevelsCount(1);
  EXPECT_LE(one->data.rewardChestData.woodenChest.starsRequired, pass);
  EXPECT_LE(one->data.rewardChestData.silverChest.starsRequired, pass);
}

TEST(ShippedChapters, EveryChapterPacksIntoAPackageTheGameOpensWithAllItsLevels) {
  qmtest::TempDir tmp;
  const auto out = tmp.path() / "out", key = tmp.path() / "content.key";
  const std::string assets = engine::assetRoot();
  // Backgrounds 24 pixels wide: the full size is the packer's own test.
  const auto pack = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--width", "24"});
    return qmtest::runProgram(tmp.path(), QM_PACKER_BINARY, std::move(args));
  };
  ASSERT_EQ(pack({"keygen", key.string()}).status, 0);
  std::vector<std::string> shipped = {"shipped", assets, out.string()},
                           store = {"store", assets, out.string(), key.string()};
  for (int c = 1; c <= kChapters; ++c)
    (c <= PPChapterData::localChapterCount ? shipped : store).push_back(std::to_string(c));
  for (const auto& args : {shipped, store}) {
    const qmtest::Ran ran = pack(args);
    ASSERT_EQ(ran.status, 0) << ran.err << ran.out;
  }
  for (int c = 1; c <= kChapters; ++c) {
    SCOPED_TRACE("chapter " + std::to_string(c));
    const auto file = c <= PPChapterData::localChapterCount ? out / "AssetBundles" / ("chapter" + std::to_string(c))
                                                            : out / "v0.3_b20" / ("chapter" + std::to_string(c));
    const auto bytes = engine::files::readFile(file);
    ASSERT_TRUE(bytes);
    std::string error;
    const auto package = ContentPackage::openChapter(*bytes, c, PackageLimits{}, &error);
    ASSERT_TRUE(package) << error;
    const auto data = package->loadChapterData(ContentPackage::chapterAssetName(c));
    ASSERT_TRUE(data);
    ASSERT_EQ(static_cast<int>(data->levels.size()), PPChapterData::GetChapterLevelsCount(c));
    for (std::size_t i = 0; i < data->levels.size(); ++i) {
      ASSERT_TRUE(data->levels[i]) << i;
      EXPECT_EQ(data->levels[i]->Number, data->startLevel + static_cast<int>(i));
    }
    EXPECT_TRUE(data->spriteBG);
  }
}

}  // namespace
