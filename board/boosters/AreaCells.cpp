#include "board/boosters/AreaCells.h"

namespace area_cells {

std::array<Cell, kChargedShotCells> chargedShotCells(int r, int c) {
  // k is the column of the upper-left-left cell: the row above an odd row is
  // shifted half a cell to the left of it, the row above an even row to the right.
  const int k = (r % 2 != 0) ? c - 1 : c - 2;
  return {{
      {r, c - 1},      // left
      {r, c - 2},      // leftLeft
      {r - 1, k + 1},  // topLeft
      {r - 1, k},      // topLeftLeft
      {r - 2, c - 1},  // topTopLeft
      {r - 2, c},      // topTop
      {r - 1, k + 2},  // topRight
      {r - 1, k + 3},  // topRightRight
      {r - 2, c + 1},  // topTopRight
      {r, c + 1},      // right
      {r, c + 2},      // rightRight
      {r + 1, k + 2},  // bottomRight
      {r + 1, k + 3},  // bottomRightRight
      {r + 2, c + 1},  // bottomBottomRight
      {r + 2, c},      // bottomBottom
      {r + 1, k + 1},  // bottomLeft
      {r + 1, k},      // bottomLeftLeft
      {r + 2, c - 1},  // bottomBottomLeft
  }};
}

std::vector<Cell> chargedShotArea(int row, int column) {
  std::vector<Cell> out;
  out.reserve(kChargedShotCells);
  for (const Cell& cell : chargedShotCells(row, column))
    if (inFixedRow(cell.row, cell.column)) out.push_back(cell);
  return out;
}

std::vector<Cell> horizontalBombRow(int row) {
  std::vector<Cell> out;
  if (row < 0) return out;
  for (int c = 0; c < rowCells(row); ++c) out.push_back({row, c});
  return out;
}

std::vector<LevelUtils::EmptyTileInfo> withPositions(const std::vector<Cell>& cells, const ScreenLayoutInfo& layout,
                                                     float topLineY) {
  std::vector<LevelUtils::EmptyTileInfo> out;
  out.reserve(cells.size());
  for (const Cell& c : cells)
    out.push_back(
        {c.row, c.column, LevelUtils::getGamePositionFromGridPosition(c.row, c.column, layout, topLineY).xy()});
  return out;
}

}  // namespace area_cells
