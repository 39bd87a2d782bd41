/*
 * Pins down the geometry that BoardLayout::compute derives from tile size, grid size, screen size
 * and camera height: cell spacing, board size, camera size and starting height. Each test computes
 * fresh layouts and shares nothing with the others. The last one ties the result to the separate
 * grid formula in LevelUtils, so a change to the spacing on one side alone fails there.
 */
#include <gtest/gtest.h>

#include "board/model/BubbleArt.h"
#include "board/model/LevelUtils.h"
#include "board/screen/BoardLayout.h"

namespace {

TEST(BoardLayout, CellsStepAcrossAndDownWithOddRowsHalfATileRight) {
  const BoardLayout l = BoardLayout::compute(1.f, 1.f, 4, 11, 1000, 2000, 0);
  ASSERT_EQ(l.tilePositions.size(), 4u);
  EXPECT_EQ(l.tilePositions[0].size(), 11u);
  EXPECT_EQ(l.tilePositions[1].size(), 10u);
  EXPECT_NEAR(l.tilePositions[0][1].x - l.tilePositions[0][0].x, 0.91f, 1e-5);
  // The shift is half of the full tile (0.5), not half of the 0.91 column step, which would be
  // 0.455.
  EXPECT_NEAR(l.tilePositions[1][0].x - l.tilePositions[0][0].x, 0.5f, 1e-5);
  EXPECT_NEAR(l.tilePositions[0][0].y - l.tilePositions[1][0].y, 0.85f, 1e-5);
  EXPECT_NEAR(l.tilePositions[0][0].y - l.tilePositions[3][0].y, 3 * 0.85f, 1e-5);
}

TEST(BoardLayout, SizesAndCameraFollowTheBoardAndTheScreenShape) {
  // Totals are counts times steps: 12 columns × 0.91 = 10.92 and 3 rows × 0.85 = 2.55. The camera
  // size is width × 1.02 × height/width × 0.5, and on the 1000 by 2000 screen the last two factors
  // cancel out.
  struct Case {
    float tile;
    int rows, columns;
    float w, h;
    float totalW, totalH, ortho;
  } cases[] = {
      // 12 columns on a screen twice as high as wide: totalWidth × 1.02.
      {1.f, 3, 12, 1000, 2000, 10.92f, 2.55f, 10.92f * 1.02f},
      {1.f, 10, 11, 1080, 1920, 10.01f, 8.5f, 10.01f * 1.02f * (1920.f / 1080.f) * 0.5f},
      {0.5f, 2, 8, 800, 800, 3.64f, 0.85f, 3.64f * 1.02f * 0.5f},
  };
  for (const Case& c : cases) {
    const BoardLayout l = BoardLayout::compute(c.tile, c.tile, c.rows, c.columns, c.w, c.h, 0);
    EXPECT_NEAR(l.sizes.TotalWidth, c.totalW, 1e-4) << c.columns;
    EXPECT_NEAR(l.sizes.TotalHeight, c.totalH, 1e-4) << c.columns;
    EXPECT_NEAR(l.orthographicSize, c.ortho, 1e-4) << c.columns;
  }
}

TEST(BoardLayout, TheBoardIsCentredAndStartsWhollyAboveTheScreen) {
  for (float cameraY : {0.f, 2.5f}) {
    const BoardLayout l = BoardLayout::compute(0.63f, 0.63f, 9, 11, 1080, 1920, cameraY);
    const auto& row0 = l.tilePositions[0];
    EXPECT_NEAR(row0.front().x, -row0.back().x, 1e-5);
    // An orthographic size is half the visible height, so this is the screen's upper edge.
    const float top = cameraY + l.orthographicSize;
    for (const auto& row : l.tilePositions)
      for (engine::Vec2 p : row) EXPECT_GT(p.y, top);
    // The lowest row waits one row step above the edge, here 0.85 × 0.63 = 0.5355.
    EXPECT_NEAR(l.tilePositions.back().front().y, top + 0.85f * 0.63f, 1e-4);
  }
}

TEST(BoardLayout, TopLineStandsAboveRowZero) {
  const BoardLayout l = BoardLayout::compute(0.8f, 0.8f, 5, 9, 1080, 1920, 0);
  EXPECT_NEAR(l.topLineY(), l.tilePositions[0][0].y + 0.6f * 0.8f, 1e-5);
}

TEST(BoardLayout, AgreesWithTheGridFormulaForTheBubbleArt) {
  // The shot resolution and the scroll find cells from the top line; the
  // laid-out board must put every bubble exactly there.
  const float tile = BubbleArt::kWorldSize;
  // Odd and even column counts are both tried, since centring puts x = 0 on a bubble in one case
  // and between two in the other.
  for (int columns : {7, 10, 11}) {
    const BoardLayout l = BoardLayout::compute(tile, tile, 12, columns, 1080, 1920, 0);
    const float top = l.topLineY();
    for (int r = 0; r < 12; ++r)
      for (int c = 0; c < static_cast<int>(l.tilePositions[static_cast<std::size_t>(r)].size()); ++c) {
        const engine::Vec3 want = LevelUtils::getGamePositionFromGridPosition(r, c, l.sizes, top);
        const engine::Vec2 got = l.tilePositions[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        EXPECT_NEAR(got.x, want.x, 1e-4) << r << "," << c;
        EXPECT_NEAR(got.y, want.y, 1e-4) << r << "," << c;
      }
  }
}

}  // namespace
