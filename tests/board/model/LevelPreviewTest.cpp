/*
 * Checks that a board built from level data has the right bubble in each cell, at the right place
 * and size, and that clearing it reports every bubble. buildLevelPreview turns a loaded LevelInfo
 * into a live Level, whose cells are compared with the tile records and with the grid formula in
 * LevelUtils. The last test repeats the comparison in pixels, on the level that richestLevel
 * picks. Tests that need a runtime make their own, so no scene state passes between them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "board/model/BlockerFlyingBubble.h"
#include "board/model/BlockerSpiderWeb.h"
#include "board/model/BoardEvents.h"
#include "board/model/BubbleArt.h"
#include "board/model/ColorBubble.h"
#include "board/model/LevelInfoLoader.h"
#include "board/model/LevelPreview.h"
#include "board/model/LevelUtils.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/Screenshot.h"
#include "foundation/art/GameArt.h"

TEST(LevelPreview, TopLineMeetsTheFirstRowWithBubbleSizedArt) {
  const auto layout = ScreenLayoutInfo::forBoard(BubbleArt::kWorldSize, BubbleArt::kWorldSize, 10, 11);
  // With the top line at y 0, row 0 lies below it at a negative y, so the sign is turned for the
  // comparison.
  const float row0 = LevelUtils::getGamePositionFromGridPosition(0, 0, layout, 0).y;
  EXPECT_NEAR(-row0, BubbleArt::kTopLineToRow0, 1e-5);
  GameArt art;
  EXPECT_NEAR(art.sprite("bubble_red")->worldSize().y, BubbleArt::kWorldSize, 1e-6);
  EXPECT_NEAR(BubbleArt::kWorldSize, 0.63f, 0.002f);
}

TEST(LevelPreview, EveryShippedLevelLaysOutEachTileInItsCell) {
  for (int n = 1; n <= 10; ++n) {
    const auto info = LevelInfoLoader::loadFile(LevelInfoLoader::shippedLevelPath(n));
    ASSERT_TRUE(info) << n;
    engine::testing::TestRuntime t;
    // The 4.6 goes into the position formula below as well. The two must stay equal, or every
    // expected y is off by the difference.
    auto& preview = buildLevelPreview(t.runtime, *info, 4.6f);
    t.driver.step();
    const Level& level = *preview.level;
    for (int r = 0; r < info->Rows; ++r)
      for (int c = 0; c < level.widthOfRow(r); ++c) {
        const TileInfo* tile = info->tileAt(r, c);
        // An empty cell is a null record or a plain TileInfo; a filled one holds a derived class.
        // Only an exact typeid comparison tells them apart, as a dynamic_cast to TileInfo would
        // match both.
        const bool filled = tile && typeid(*tile) != typeid(TileInfo);
        Bubble* b = level.GetTile(r, c);
        ASSERT_EQ(b != nullptr, filled) << "level " << n << " cell " << r << "," << c;
        // Past this line tile is non-null too, because the assertion above ties a non-null bubble
        // to a filled record. The dereferences below rely on that.
        if (!b) continue;
        const auto want = LevelUtils::getGamePositionFromGridPosition(r, c, preview.layout, 4.6f);
        EXPECT_NEAR(b->worldPosition().x, want.x, 1e-4);
        EXPECT_NEAR(b->worldPosition().y, want.y, 1e-4);
        EXPECT_NEAR(b->spriteRenderer->worldBounds().size().y, BubbleArt::kWorldSize, 1e-4);
        if (tile->hasSpiderWeb && !dynamic_cast<const BlockerTileInfo*>(tile) &&
            !dynamic_cast<const CollectableTileInfo*>(tile)) {
          EXPECT_NE(b->gameObject().getComponentInChildren<BlockerSpiderWeb>(), nullptr);
        }
        if (tile->isFlyingBubble) {
          EXPECT_TRUE(b->wings) << n;
        }
        // Bubbles with a chameleon are skipped, so their Type may differ from the record.
        if (auto* bt = dynamic_cast<const BubbleTileInfo*>(tile); bt && !bt->hasChameleon) {
          EXPECT_EQ(dynamic_cast<ColorBubble*>(b)->Type, bt->Type);
          EXPECT_EQ(dynamic_cast<ColorBubble*>(b)->CoverType, bt->CoverType);
        }
      }
  }
}

namespace {
// Writes a score of 50 into each dropped bubble and remembers the exploded ones, so that both
// callbacks can be matched against the board afterwards. It holds bare pointers and owns no
// bubble.
class CountingLogic : public BoardEvents {
 public:
  int dropped = 0;
  std::vector<Bubble*> exploded;
  void setBubbleDroppedScore(Bubble* b) override {
    ++dropped;
    b->score = 50;
  }
  void OnBubbleExploded(Bubble* b) override { exploded.push_back(b); }
};
}  // namespace

TEST(LevelPreview, ClearingTheBoardAtAWinScoresReturnsAndReportsEveryBubble) {
  const auto info = LevelInfoLoader::loadFile(LevelInfoLoader::shippedLevelPath(5));
  ASSERT_TRUE(info);
  engine::testing::TestRuntime t;
  auto& preview = buildLevelPreview(t.runtime, *info);
  auto& logic = t.runtime.createObject("logic").addComponent<CountingLogic>();
  // Counted before the clearing, which is expected to leave no bubble to count.
  int before = 0;
  for (const auto& row : preview.level->Tiles)
    for (Bubble* b : row) before += b != nullptr;
  preview.level->destroyGridBubblesGameEnd(logic);
  EXPECT_EQ(logic.dropped, before);
  ASSERT_EQ(static_cast<int>(logic.exploded.size()), before);
  for (Bubble* b : logic.exploded) {
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(b->score, 50);  // scored before it was returned
  }
  EXPECT_EQ(preview.level->GetGroundBubble(), nullptr);
}

namespace {
/// Kinds of cell a level holds: tile records by class, covers and overlays.
int kindsOfCell(const LevelInfo& info) {
  // A set, so repeats add nothing: one webbed bubble gives three entries (class name, "web", its
  // cover), and a second one like it gives none.
  std::set<std::string> kinds;
  for (const auto& row : info.Tiles)
    for (const auto& t : row.Tiles) {
      if (!t) continue;
      kinds.insert(typeid(*t).name());
      if (t->hasSpiderWeb) kinds.insert("web");
      if (t->isFlyingBubble) kinds.insert("wings");
      if (auto* b = dynamic_cast<const BubbleTileInfo*>(t.get()))
        kinds.insert("cover " + std::to_string(static_cast<int>(b->CoverType)));
    }
  return static_cast<int>(kinds.size());
}

/// The shipped level with the most kinds of cell among those with over 100 bubbles and an empty cell.
std::optional<LevelInfo> richestLevel() {
  std::optional<LevelInfo> best;
  // The first number that fails to load ends the search, so levels after a gap in the numbering
  // are not considered.
  for (int n = 1;; ++n) {
    auto info = LevelInfoLoader::loadFile(LevelInfoLoader::shippedLevelPath(n));
    if (!info) return best;
    int occupied = 0, cells = 0;
    for (int r = 0; r < info->Rows; ++r)
      for (int c = 0; c < (r % 2 ? info->Columns - 1 : info->Columns); ++c) {
        const TileInfo* t = info->tileAt(r, c);
        ++cells;
        occupied += t && typeid(*t) != typeid(TileInfo);
      }
    // The strict comparison keeps the lower-numbered level on a tie. A level with exactly 100
    // occupied cells is passed over.
    if (occupied > 100 && occupied < cells && (!best || kindsOfCell(*info) > kindsOfCell(*best))) best = info;
  }
}
}  // namespace

// The richest shipped level, drawn headless: each occupied cell shows art at
// its centre and the empty cells show the clear colour.
TEST(LevelPreview, ScreenshotShowsEveryCellOfTheRichestLevelInPlace) {
  const auto info = richestLevel();
  ASSERT_TRUE(info);
  engine::testing::TestRuntime t;
  auto& camObj = t.runtime.createObject("Main Camera");
  auto& cam = camObj.addComponent<engine::Camera>();
  cam.orthographicSize = 6.f;
  cam.backgroundColor = engine::Color::hex(0x2B3F73);
  camObj.transform().localPosition = {0, 1.f, -10};
  const engine::Vec2 size{540, 960};
  auto& preview = buildLevelPreview(t.runtime, *info, 4.6f);
  t.driver.step();
  const auto shot = engine::testing::takeScreenshot(t.runtime, "board_richest_level", size);
  ASSERT_TRUE(shot.ok());
  EXPECT_TRUE(engine::testing::looksDrawn(shot.image));
  const std::uint32_t clear = engine::Image::pack(cam.backgroundColor);
  ASSERT_EQ(shot.image.width, 540);
  // Logical screen pixels to picture pixels (same aspect).
  const float scale = 540.f / cam.screenSize().x;
  ASSERT_NEAR(cam.screenSize().y * scale, 960.f, 0.5f);
  int occupied = 0, empty = 0;
  for (int r = 0; r < info->Rows; ++r)
    for (int c = 0; c < preview.level->widthOfRow(r); ++c) {
      const auto world = LevelUtils::getGamePositionFromGridPosition(r, c, preview.layout, 4.6f);
      const auto px = cam.worldToScreen(world) * scale;
      const std::uint32_t at = shot.image.at(static_cast<int>(px.x), static_cast<int>(px.y));
      if (preview.level->GetTile(r, c)) {
        ++occupied;
        EXPECT_NE(at, clear) << "cell " << r << "," << c;
      } else {
        ++empty;
        EXPECT_EQ(at, clear) << "cell " << r << "," << c;
      }
    }
  // These repeat the conditions of richestLevel on the built board, so neither branch above can
  // pass by never running.
  EXPECT_GT(occupied, 100);
  EXPECT_GT(empty, 0);
}
