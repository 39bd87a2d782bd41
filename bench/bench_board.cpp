// Board searches on a full 11-column board of 20 rows.
#include <benchmark/benchmark.h>

#include <vector>

#include "board/model/ColorBubble.h"
#include "board/model/Level.h"
#include "board/model/LevelUtils.h"
#include "engine/testing/FrameDriver.h"

namespace {

// Fills each cell of a 20 by 11 level with a bubble owned by the runtime; the level itself holds
// pointers to them. Row widths come from widthOfRow, as they need not all be 11.
struct FullBoard {
  engine::testing::TestRuntime t;
  Level level{20, 11};

  // colours(row, column) picks each bubble's colour.
  template <class F>
  explicit FullBoard(F colours) {
    const auto layout = ScreenLayoutInfo::forBoard(0.63f, 0.63f, 20, 11);
    for (int r = 0; r < level.Rows; ++r)
      for (int c = 0; c < level.widthOfRow(r); ++c) {
        auto& obj = t.runtime.createObject("b");
        auto& b = obj.addComponent<ColorBubble>();
        b.Type = colours(r, c);
        b.Row = r;
        b.Column = c;
        obj.transform().localPosition = LevelUtils::getGamePositionFromGridPosition(r, c, layout, 0);
        level.SetTile(r, c, &b);
      }
  }
};

ColorBubbleType oneColour(int, int) { return ColorBubbleType::Red; }
// Blocks of 2 rows by 3 columns share a colour: cell (19, 5) gives (9 + 1) % 5 = 0, as do rows 18
// and 19 in columns 3 to 5.
ColorBubbleType bands(int r, int c) { return static_cast<ColorBubbleType>((r / 2 + c / 3) % 5); }

// With no gaps each bubble still hangs from the top row, so this times a search that finds no
// island.
void FindFloatingIslands_Attached(benchmark::State& state) {
  FullBoard b(bands);
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::FindFloatingIslands(b.level));
}
BENCHMARK(FindFloatingIslands_Attached);

void FindFloatingIslands_RowOneCleared(benchmark::State& state) {
  FullBoard b(bands);
  // Only the grid cells are emptied, once and before timing; the bubble objects stay in the
  // runtime.
  for (auto& cell : b.level.Tiles[1]) cell = nullptr;  // everything below row 1 floats
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::FindFloatingIslands(b.level));
}
BENCHMARK(FindFloatingIslands_RowOneCleared);

void GetMatches_WholeBoardOneColour(benchmark::State& state) {
  FullBoard b(oneColour);
  // The cell must be filled, and the reference cast throws if it holds another kind of bubble.
  auto& start = dynamic_cast<ColorBubble&>(*b.level.GetTile(19, 5));
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::GetMatches(b.level, start));
}
BENCHMARK(GetMatches_WholeBoardOneColour);

// Same start cell as the one-colour case, but the colour bands stop the match from spreading over
// the whole board.
void GetMatches_Bands(benchmark::State& state) {
  FullBoard b(bands);
  auto& start = dynamic_cast<ColorBubble&>(*b.level.GetTile(19, 5));
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::GetMatches(b.level, start));
}
BENCHMARK(GetMatches_Bands);

}  // namespace
