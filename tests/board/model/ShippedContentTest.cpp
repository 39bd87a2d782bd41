// The game's levels as the level tool writes them (tools/levels/): the 200
// level files of the eleven chapters. Each board mechanic first shows on the
// level whose lesson teaches it and then comes back mixed with the others;
// the chapters get harder one after another. (The chapter records are
// tests/meta/chapters/ShippedChaptersTest.cpp.)
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "board/model/LevelInfoLoader.h"
#include "engine/files/Assets.h"
#include "foundation/data/PPChapterData.h"
#include "foundation/events/GameConfiguration.h"

namespace {

constexpr int kChapters = 11;

// Adds up the sizes of the chapters before this one. If chapters 1 and 2 had 10 and 15 levels,
// chapter 3 would start at 1 + 10 + 15 = 26. Passing kChapters + 1 gives the number just past the
// last level, which the callers use as an end bound.
int firstLevelOf(int chapter) {
  int first = 1;
  for (int c = 1; c < chapter; ++c) first += PPChapterData::GetChapterLevelsCount(c);
  return first;
}

// Steps forward while the next chapter starts at or before the level. With a first chapter of 10
// levels, level 10 stays in chapter 1 and level 11 moves to chapter 2.
int chapterOf(int level) {
  int chapter = 1;
  while (firstLevelOf(chapter + 1) <= level) ++chapter;
  return chapter;
}

/// Every level of the eleven chapters, loaded once.
const std::map<int, LevelInfo>& allLevels() {
  // Filled on the first call and shared by all the tests, which only read it. The map's ascending
  // order matters: the mechanics test takes the first match it meets as the lowest level number.
  static const std::map<int, LevelInfo> levels = [] {
    std::map<int, LevelInfo> out;
    // A level that fails to load is left out without a word here; the size check in the first test
    // is what reports it.
    for (int n = 1; n < firstLevelOf(kChapters + 1); ++n)
      if (auto info = LevelInfoLoader::loadFile(LevelInfoLoader::shippedLevelPath(n))) out.emplace(n, *info);
    return out;
  }();
  return levels;
}

// Null records are skipped, so predicates can take a reference. The search stops at the first
// match.
bool anyTile(const LevelInfo& l, const std::function<bool(const TileInfo&)>& pred) {
  for (const LevelRow& row : l.Tiles)
    for (const auto& t : row.Tiles)
      if (t && pred(*t)) return true;
  return false;
}

// Lifts a predicate on one record class to a predicate on a whole level; records of other classes
// never reach pred. The outer lambda copies pred because it outlives this call, while the inner
// one may refer to it, since anyTile finishes before returning.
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

// Not built on tile<>, because two record classes each carry their own CoverType. Any other record
// counts as uncovered.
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

// A chameleon can be a blocker record of its own or a flag on a coloured or random bubble, so both
// forms are looked for.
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

// Counts cells, not obstacles: the whole chain of conditions is one bool, so a bubble with a
// cover, a web and wings still adds 1.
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
  // The loader is asked only for numbers inside the chapters, so a stray file for level 201 would
  // go unnoticed without counting the directory.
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
    // For a mechanic on levels 12, 15 and 31, first is 12 and later is 2. The set takes only
    // chapters after the one holding level 12. A mechanic found nowhere leaves all three empty or
    // zero and fails the minimums below.
    int first = 0, later = 0;
    std::set<int> chapters;
    for (const auto& [n, info] : allLevels()) {
      if (!m.on(info)) continue;
      if (!first) first = n;
      // Must follow the assignment above: on the first match n equals first, so that level is not
      // counted as a return.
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
  // Asserted first because at() throws for a level that did not load.
  ASSERT_TRUE(allLevels().count(config.tutorialPGBExtraBubbles));
  EXPECT_NE(allLevels().at(config.tutorialPGBExtraBubbles).levelType(), LevelObjectiveType::Timer);
}

TEST(ShippedContent, ChaptersGetHarderOneAfterAnother) {
  // Holds running sums; they become means only when divided by levels in the checks below.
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
  // Each chapter may fall slightly below the one before. With a mean of 5.00 colours, a following
  // 4.96 passes (5.01 with the slack) and 4.90 fails (4.95).
  for (int c = 2; c <= kChapters; ++c) {
    const Mean &a = chapters[c - 1], &b = chapters[c];
    EXPECT_GE(b.colours / b.levels + 0.05, a.colours / a.levels) << "chapter " << c << " has fewer colours";
    EXPECT_GE(b.blockers / b.levels + 0.5, a.blockers / a.levels) << "chapter " << c << " has fewer blockers";
    EXPECT_GE(b.rows / b.levels + 0.3, a.rows / a.levels) << "chapter " << c << " has smaller boards";
  }
  // Small drops allowed at each of the ten steps could add up to 0.5 colours or 5 blockers, so the
  // ends are compared as well and must show a real rise.
  const Mean &first = chapters[1], &last = chapters[kChapters];
  EXPECT_GT(last.colours / last.levels, first.colours / first.levels + 1);
  EXPECT_GT(last.blockers / last.levels, first.blockers / first.levels + 6);
}

}  // namespace
