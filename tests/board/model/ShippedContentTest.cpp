// The game's content as the level tool writes it (tools/levels/): the 200
// level files of the eleven chapters and their chapter records. Each board
// mechanic first shows on the level whose lesson teaches it and then comes
// back mixed with the others; the chapters get harder one after another; the
// records put the pins where the chapter's background draws its road and
// give the chests the stars the chest lessons expect.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "board/model/LevelInfoLoader.h"
#include "engine/files/Assets.h"
#include "engine/json/Json.h"
#include "foundation/art/ChapterBackgrounds.h"
#include "foundation/data/PPChapterData.h"
#include "foundation/events/GameConfiguration.h"

namespace {

constexpr int kChapters = 11;

int firstLevelOf(int chapter) {
  int first = 1;
  for (int c = 1; c < chapter; ++c) first += PPChapterData::GetChapterLevelsCount(c);
  return first;
}

int chapterOf(int level) {
  int chapter = 1;
  while (firstLevelOf(chapter + 1) <= level) ++chapter;
  return chapter;
}

/// Every level of the eleven chapters, loaded once.
const std::map<int, LevelInfo>& allLevels() {
  static const std::map<int, LevelInfo> levels = [] {
    std::map<int, LevelInfo> out;
    for (int n = 1; n < firstLevelOf(kChapters + 1); ++n)
      if (auto info = LevelInfoLoader::loadFile(LevelInfoLoader::shippedLevelPath(n))) out.emplace(n, *info);
    return out;
  }();
  return levels;
}

bool anyTile(const LevelInfo& l, const std::function<bool(const TileInfo&)>& pred) {
  for (const LevelRow& row : l.Tiles)
    for (const auto& t : row.Tiles)
      if (t && pred(*t)) return true;
  return false;
}

template <class Tile>
std::function<bool(const LevelInfo&)> tile(std::function<bool(const Tile&)> pred) {
  return [pred](const LevelInfo& l) {
    return anyTile(l, [&](const TileInfo& t) {
      auto* typed = dynamic_cast<const Tile*>(&t);
      return typed && pred(*typed);
    });
  };
}

std::function<bool(const LevelInfo&)> special(SpecialBubbleType type) {
  return tile<BoosterTileInfo>([type](const BoosterTileInfo& t) { return t.BubbleType == type; });
}

std::function<bool(const LevelInfo&)> blocker(BlockerBubbleType type) {
  return tile<BlockerTileInfo>([type](const BlockerTileInfo& t) { return t.BubbleType == type; });
}

std::function<bool(const LevelInfo&)> cover(CoverType type) {
  return [type](const LevelInfo& l) {
    return anyTile(l, [type](const TileInfo& t) {
      if (auto* b = dynamic_cast<const BubbleTileInfo*>(&t)) return b->CoverType == type;
      if (auto* r = dynamic_cast<const RandomBubbleTileInfo*>(&t)) return r->CoverType == type;
      return false;
    });
  };
}

std::function<bool(const LevelInfo&)> kind(LevelObjectiveType type) {
  return [type](const LevelInfo& l) {
    for (const auto& g : l.Goals)
      if (g->GetLevelType() == type) return true;
    return false;
  };
}

bool chameleon(const LevelInfo& l) {
  return blocker(BlockerBubbleType::Chameleon)(l) || anyTile(l, [](const TileInfo& t) {
           auto* b = dynamic_cast<const BubbleTileInfo*>(&t);
           auto* r = dynamic_cast<const RandomBubbleTileInfo*>(&t);
           return (b && b->hasChameleon) || (r && r->hasChameleon);
         });
}

bool web(const LevelInfo& l) {
  return blocker(BlockerBubbleType::SpiderWeb)(l) || anyTile(l, [](const TileInfo& t) { return t.hasSpiderWeb; });
}

int blockersOn(const LevelInfo& l) {
  int n = 0;
  for (const LevelRow& row : l.Tiles)
    for (const auto& t : row.Tiles) {
      if (!t) continue;
      const auto* b = dynamic_cast<const BubbleTileInfo*>(t.get());
      const auto* r = dynamic_cast<const RandomBubbleTileInfo*>(t.get());
      n += dynamic_cast<const BlockerTileInfo*>(t.get()) != nullptr || t->hasSpiderWeb || t->isFlyingBubble ||
           (b && (b->CoverType != CoverType::None || b->hasChameleon)) ||
           (r && (r->CoverType != CoverType::None || r->hasChameleon));
    }
  return n;
}

TEST(ShippedContent, EveryLevelOfTheElevenChaptersLoadsUnderItsOwnNumber) {
  const int count = firstLevelOf(kChapters + 1) - 1;
  EXPECT_EQ(count, 200);
  EXPECT_EQ(static_cast<int>(allLevels().size()), count) << "a level file is missing or rejected";
  for (const auto& [n, info] : allLevels()) EXPECT_EQ(info.Number, n);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(engine::assetPath("levels")))
    files += entry.path().extension() == ".json";
  EXPECT_EQ(files, count) << "no level files beyond the chapters";
}

TEST(ShippedContent, EachMechanicFirstShowsOnTheLevelThatTeachesItThenComesBackMixed) {
  const GameConfiguration& config = GameConfiguration::Shipped();
  struct Mechanic {
    const char* name;
    int lesson;  // 0: taught by no lesson
    std::function<bool(const LevelInfo&)> on;
  } mechanics[] = {
      {"colour bomb special", config.tutorialSBColorBomb, special(SpecialBubbleType::ColorBomb)},
      {"directional blast", config.tutorialSBDirectionalBlast, special(SpecialBubbleType::DirectionalLineBlast)},
      {"horizontal bomb special", config.tutorialSBHorizontalBomb, special(SpecialBubbleType::HorizontalBomb)},
      {"tint bomb", config.tutorialSBTintBomb, special(SpecialBubbleType::TintBomb)},
      {"bomb", config.tutorialSBSmallBomb, special(SpecialBubbleType::Bomb)},
      {"fire crackers", config.tutorialSBFirecrackers, special(SpecialBubbleType::FireCrackers)},
      {"spider web", config.tutorialBlockerWeb, web},
      {"iron", config.tutorialBlockerStone, blocker(BlockerBubbleType::IronBubble)},
      {"wings", config.tutorialBlockerFlying,
       [](const LevelInfo& l) { return anyTile(l, [](const TileInfo& t) { return t.isFlyingBubble; }); }},
      {"chameleon", config.tutorialBlockerChameleon, chameleon},
      {"bird escape", config.tutorialBird, kind(LevelObjectiveType::BirdEscape)},
      {"timer", config.tutorialTimer, kind(LevelObjectiveType::Timer)},
      {"ice", 0, cover(CoverType::Ice)},
      {"cloud", 0, cover(CoverType::Cloud)},
      {"recipes to collect", 0, kind(LevelObjectiveType::CollectObjects)},
      {"colour classes", 0, tile<RandomBubbleTileInfo>([](const RandomBubbleTileInfo&) { return true; })},
  };
  for (const Mechanic& m : mechanics) {
    int first = 0, later = 0;
    std::set<int> chapters;
    for (const auto& [n, info] : allLevels()) {
      if (!m.on(info)) continue;
      if (!first) first = n;
      if (n > first) ++later;
      if (chapterOf(n) > chapterOf(first)) chapters.insert(chapterOf(n));
    }
    if (m.lesson) {
      EXPECT_EQ(first, m.lesson) << m.name << " first shows on level " << first;
    }
    EXPECT_GE(later, 8) << m.name << " comes back on later levels";
    EXPECT_GE(chapters.size(), 4u) << m.name << " comes back in later chapters";
  }
  // The booster lessons fall on shipped levels; extra bubbles mean nothing where shots are not counted.
  const int shipped = firstLevelOf(PPChapterData::localChapterCount + 1) - 1;
  for (int lesson : {config.tutorialIGBColorBomb, config.tutorialIGBRainbowBubble, config.tutorialIGBHorizontalBomb,
                     config.tutorialIGBTapAndBlast, config.tutorialIGBBeam, config.tutorialIGBHook,
                     config.tutorialPGBExtraBubbles, config.tutorialPGBSuperSwap, config.tutorialPGBChargeFill})
    EXPECT_TRUE(lesson >= 1 && lesson <= shipped) << lesson;
  ASSERT_TRUE(allLevels().count(config.tutorialPGBExtraBubbles));
  EXPECT_NE(allLevels().at(config.tutorialPGBExtraBubbles).levelType(), LevelObjectiveType::Timer);
}

TEST(ShippedContent, ChaptersGetHarderOneAfterAnother) {
  struct Mean {
    double colours = 0, blockers = 0, rows = 0;
    int levels = 0;
  };
  std::map<int, Mean> chapters;
  for (const auto& [n, info] : allLevels()) {
    Mean& m = chapters[chapterOf(n)];
    m.colours += static_cast<double>(info.AvailableColors.size());
    m.blockers += blockersOn(info);
    m.rows += info.Rows;
    ++m.levels;
  }
  for (int c = 2; c <= kChapters; ++c) {
    const Mean &a = chapters[c - 1], &b = chapters[c];
    EXPECT_GE(b.colours / b.levels + 0.05, a.colours / a.levels) << "chapter " << c << " has fewer colours";
    EXPECT_GE(b.blockers / b.levels + 0.5, a.blockers / a.levels) << "chapter " << c << " has fewer blockers";
    EXPECT_GE(b.rows / b.levels + 0.3, a.rows / a.levels) << "chapter " << c << " has smaller boards";
  }
  const Mean &first = chapters[1], &last = chapters[kChapters];
  EXPECT_GT(last.colours / last.levels, first.colours / first.levels + 1);
  EXPECT_GT(last.blockers / last.levels, first.blockers / first.levels + 6);
}

std::optional<engine::Json> readRecord(int chapter) {
  std::ifstream in(engine::assetPath("chapters/chapter_" + std::to_string(chapter) + ".json"));
  std::stringstream ss;
  ss << in.rdbuf();
  return engine::json::parse(ss.str());
}

TEST(ShippedContent, ChapterRecordsHoldTheirLevelsPinsOnTheRoadAndChests) {
  const std::set<std::string> keys = {"chapterNumber",   "spriteBG",      "startLevel",
                                      "rewardChestData", "pinTransforms", "levels"};
  const GameConfiguration& config = GameConfiguration::Shipped();
  const int pgbLessons[] = {config.tutorialPGBExtraBubbles, config.tutorialPGBSuperSwap, config.tutorialPGBChargeFill};
  for (int c = 1; c <= kChapters; ++c) {
    SCOPED_TRACE("chapter " + std::to_string(c));
    const auto doc = readRecord(c);
    ASSERT_TRUE(doc && doc->is_object());
    std::set<std::string> seen;
    for (const auto& [k, v] : doc->items()) seen.insert(k);
    EXPECT_EQ(seen, keys);
    const int count = PPChapterData::GetChapterLevelsCount(c);
    EXPECT_EQ(engine::json::readInt(*doc, "chapterNumber"), c);
    EXPECT_EQ(engine::json::readInt(*doc, "startLevel"), firstLevelOf(c));
    const std::string sprite = engine::json::readString(*doc, "spriteBG").value_or("");
    EXPECT_FALSE(sprite.empty());
    EXPECT_EQ(sprite.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-"),
              std::string::npos);
    const auto* levels = engine::json::readArray(*doc, "levels");
    ASSERT_TRUE(levels);
    ASSERT_EQ(static_cast<int>(levels->size()), count);
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(engine::json::readInt((*levels)[static_cast<std::size_t>(i)]), firstLevelOf(c) + i);
    // The pins stand on the road the background paints.
    const auto* pins = engine::json::readArray(*doc, "pinTransforms");
    ASSERT_TRUE(pins);
    ASSERT_EQ(static_cast<int>(pins->size()), count);
    const auto road = chapter_backgrounds::pinAnchors(c, count);
    for (int i = 0; i < count; ++i) {
      const auto& p = (*pins)[static_cast<std::size_t>(i)];
      ASSERT_TRUE(p.is_array() && p.size() == 2);
      EXPECT_NEAR(engine::json::readFloat(p[0]).value_or(-1), road[static_cast<std::size_t>(i)].x, 2e-3) << i;
      EXPECT_NEAR(engine::json::readFloat(p[1]).value_or(-1), road[static_cast<std::size_t>(i)].y, 2e-3) << i;
    }
    // Chests: tiers in order, fewer stars than the chapter has, boosters and no invented recipes.
    const auto* chests = engine::json::readObject(*doc, "rewardChestData");
    ASSERT_TRUE(chests);
    const auto* anchor = engine::json::readArray(*chests, "AnchorLocation");
    ASSERT_TRUE(anchor && anchor->size() == 2);
    EXPECT_NEAR(engine::json::readFloat((*anchor)[1]).value_or(0), chapter_backgrounds::kChestAnchor.y, 1e-4);
    int previous = 0, tier = 0;
    for (const char* name : {"woodenChest", "silverChest", "goldenChest"}) {
      const auto* chest = engine::json::readObject(*chests, name);
      ASSERT_TRUE(chest) << name;
      EXPECT_EQ(engine::json::readInt(*chest, "type"), tier++) << name;
      const int stars = engine::json::readInt(*chest, "starsRequired").value_or(-1);
      EXPECT_GT(stars, previous) << name;
      EXPECT_LE(stars, 3 * count) << name;
      previous = stars;
      EXPECT_EQ(engine::json::readBool(*chest, "noRecipeChance"), false) << name << ": silver and golden draw recipes";
      const auto* rewards = engine::json::readArray(*chest, "rewards");
      ASSERT_TRUE(rewards && !rewards->empty()) << name;
      for (const auto& r : *rewards) {
        const int type = engine::json::readInt(r, "rewardType").value_or(-1);
        EXPECT_TRUE(type >= 2 && type <= 5) << name << ": boosters, lives, piggy coins or coins";
        EXPECT_GT(engine::json::readInt(r, "quantity").value_or(0), 0) << name;
        EXPECT_EQ(engine::json::readString(r, "recipeName"), "") << name;
        if (type != 2) continue;
        const int booster = engine::json::readInt(r, "boosterType").value_or(0);
        EXPECT_TRUE(booster >= 1 && booster <= 3) << name;
        // A chest opens once its chapter is played; a pre-game booster given before its lesson
        // would skip the lesson, which shows only while the booster is locked.
        if (booster == 2) {
          EXPECT_LT(pgbLessons[static_cast<std::size_t>(engine::json::readInt(r, "pgbBooster").value_or(0) % 3)],
                    firstLevelOf(c + 1))
              << name;
        }
      }
    }
  }
  // After one pass of chapter 1 (a won level earns a star) its wooden and silver chests open: the
  // chest lesson after level 10 finds a chest to open, and the silver one draws the first recipe.
  const auto one = readRecord(1);
  ASSERT_TRUE(one);
  const auto& chests = (*one)["rewardChestData"];
  EXPECT_LE(engine::json::readInt(chests["woodenChest"], "starsRequired").value_or(99), 10);
  EXPECT_LE(engine::json::readInt(chests["silverChest"], "starsRequired").value_or(99), 10);
}

}  // namespace
