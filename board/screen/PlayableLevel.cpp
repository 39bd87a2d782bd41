/*
 * Tests a level definition and reports the first problem as text. The order matters: the row count
 * is checked against the tile list before the loop indexes it, and the column range before row
 * widths are derived from it.
 */
#include "board/screen/PlayableLevel.h"

#include "board/model/LevelInfo.h"
#include "board/model/LevelInfoLoader.h"

namespace playable_level {

std::string problem(const LevelInfo& info) {
  const auto n = [](int v) { return std::to_string(v); };
  if (info.Rows < 1 || info.Rows > LevelInfoLoader::kMaxRows)
    return "Rows is " + n(info.Rows) + ", needs 1 to " + n(LevelInfoLoader::kMaxRows);
  if (info.Columns < LevelInfoLoader::kMinColumns || info.Columns > LevelInfoLoader::kMaxColumns)
    return "Columns is " + n(info.Columns) + ", needs " + n(LevelInfoLoader::kMinColumns) + " to " +
           n(LevelInfoLoader::kMaxColumns);
  // Must match exactly, since the loop below indexes Tiles by every row up to Rows.
  if (info.Tiles.size() != static_cast<std::size_t>(info.Rows))
    return "Tiles has " + n(static_cast<int>(info.Tiles.size())) + " rows, needs " + n(info.Rows);
  for (int r = 0; r < info.Rows; ++r) {
    // Odd rows hold one cell fewer: with 11 columns, row 0 needs 11 and row 1 needs 10. Extra
    // cells are accepted.
    const int need = r % 2 ? info.Columns - 1 : info.Columns;
    const int have = static_cast<int>(info.Tiles[static_cast<std::size_t>(r)].Tiles.size());
    if (have < need) return "Tiles[" + n(r) + "] has " + n(have) + " cells, needs " + n(need);
  }
  // 100, 200, 300 passes; 100, 100, 300 fails because equal scores do not rise.
  if (info.Star1Score <= 0 || info.Star2Score <= info.Star1Score || info.Star3Score <= info.Star2Score)
    return "star scores " + n(info.Star1Score) + ", " + n(info.Star2Score) + ", " + n(info.Star3Score) +
           " are not positive and rising";
  if (info.AvailableColors.empty()) return "AvailableColors is empty";
  if (info.Goals.empty()) return "Goals is empty";
  for (const auto& g : info.Goals)
    if (!g) return "Goals holds an empty entry";
  return {};
}

}  // namespace playable_level
