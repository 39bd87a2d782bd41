// Board searches on full 11-column boards: 20 rows, and 200 rows (the level
// loader's largest) where each search must stay linear in the board's size.
#include <benchmark/benchmark.h>

#include <vector>

#include "board/logic/RingOrder.h"
#include "board/model/ColorBubble.h"
#include "board/model/Level.h"
#include "board/model/LevelUtils.h"
#include "engine/testing/FrameDriver.h"

namespace {

// A board with a bubble in every cell. The level holds plain pointers to components that live in
// the runtime, so both are kept together; the level is declared last and is therefore destroyed
// first.
struct FullBoard {
  engine::testing::TestRuntime t;
  Level level;

  // colours(row, column) picks each bubble's colour.
  template <class F>
  explicit FullBoard(F colours, int rows = 20) : level(rows, 11) {
    const auto layout = ScreenLayoutInfo::forBoard(0.63f, 0.63f, rows, 11);
    // Rows can differ in width, so the row is asked for its own instead of assuming 11.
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
// Blocks of two rows by three columns share a colour: r = 4, c = 7 gives (2 + 2) % 5 = 4. Match
// searches therefore stop at block edges where the colour changes.
ColorBubbleType bands(int r, int c) { return static_cast<ColorBubbleType>((r / 2 + c / 3) % 5); }

void FindFloatingIslands_Attached(benchmark::State& state) {
  FullBoard b(bands);
  // The board is built before the loop, so only the search is timed. DoNotOptimize keeps the
  // compiler from dropping a result that nobody reads.
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::FindFloatingIslands(b.level));
}
BENCHMARK(FindFloatingIslands_Attached);

void FindFloatingIslands_RowOneCleared(benchmark::State& state) {
  FullBoard b(bands);
  // Clears only the board's pointers; the bubble objects stay in the runtime. Row 0 remains
  // attached and rows 2 to 19 float.
  for (auto& cell : b.level.Tiles[1]) cell = nullptr;  // everything below row 1 floats
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::FindFloatingIslands(b.level));
}
BENCHMARK(FindFloatingIslands_RowOneCleared);

void GetMatches_WholeBoardOneColour(benchmark::State& state) {
  FullBoard b(oneColour);
  auto& start = dynamic_cast<ColorBubble&>(*b.level.GetTile(19, 5));
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::GetMatches(b.level, start));
}
BENCHMARK(GetMatches_WholeBoardOneColour);

void GetMatches_Bands(benchmark::State& state) {
  FullBoard b(bands);
  // The same start cell as in the one-colour case, in the last row near the middle, so the two
  // timings differ by the colours alone.
  auto& start = dynamic_cast<ColorBubble&>(*b.level.GetTile(19, 5));
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::GetMatches(b.level, start));
}
BENCHMARK(GetMatches_Bands);

// ---- a 200-row board of one colour --------------------------------------------------

constexpr int kTallRows = 200;

// Has ten times the rows of GetMatches_WholeBoardOneColour, so a linear search should take roughly
// ten times as long.
void GetMatches_TallBoardOneColour(benchmark::State& state) {
  FullBoard b(oneColour, kTallRows);
  auto& start = dynamic_cast<ColorBubble&>(*b.level.GetTile(kTallRows - 1, 5));
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::GetMatches(b.level, start));
  // Runs once more outside the timed loop and reports the size of the group, so the time can be
  // related to the number of bubbles.
  state.counters["bubbles"] = static_cast<double>(LevelUtils::GetMatches(b.level, start).size());
}
BENCHMARK(GetMatches_TallBoardOneColour)->Unit(benchmark::kMicrosecond);

void FindIsland_TallBoardOneColour(benchmark::State& state) {
  FullBoard b(oneColour, kTallRows);
  for (auto _ : state) {
    // Created anew in each pass, so that no search starts with bubbles an earlier one has already
    // marked as processed.
    std::vector<Bubble*> processed;
    benchmark::DoNotOptimize(LevelUtils::FindIsland(b.level, b.level.GetTile(kTallRows - 1, 5), processed));
  }
}
BENCHMARK(FindIsland_TallBoardOneColour)->Unit(benchmark::kMicrosecond);

void FindFloatingIslands_TallBoardRowOneCleared(benchmark::State& state) {
  FullBoard b(oneColour, kTallRows);
  for (auto& cell : b.level.Tiles[1]) cell = nullptr;  // everything below row 1 floats
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::FindFloatingIslands(b.level));
}
BENCHMARK(FindFloatingIslands_TallBoardRowOneCleared)->Unit(benchmark::kMicrosecond);

// The wave of a shot at the bottom: the whole board, ordered by rings around it.
void RingOrder_TallBoardOneColour(benchmark::State& state) {
  FullBoard b(oneColour, kTallRows);
  const Bubble& centre = *b.level.GetTile(kTallRows - 1, 5);
  const auto group = LevelUtils::GetMatches(b.level, dynamic_cast<ColorBubble&>(*b.level.GetTile(kTallRows - 1, 5)));
  // The group is found and copied into a list of Bubble pointers before the loop, which leaves
  // only the ordering to be timed.
  const std::vector<Bubble*> wave(group.begin(), group.end());
  for (auto _ : state) benchmark::DoNotOptimize(RingOrder::around(b.level, centre, wave));
}
BENCHMARK(RingOrder_TallBoardOneColour)->Unit(benchmark::kMicrosecond);

}  // namespace
