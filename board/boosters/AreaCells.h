#pragma once
// Cell lists of the booster areas and of the charged shot, on rows of 11 cells
// (even rows) and 10 cells (odd rows) whatever the level's column count. Pure
// functions: no board, no engine objects.
#include <array>
#include <vector>

#include "board/model/LevelUtils.h"
#include "board/model/ScreenLayoutInfo.h"

namespace area_cells {

/// Cells in a row of the area lists and of the preview-marker grid.
constexpr int kEvenRowCells = 11;
constexpr int kOddRowCells = 10;
constexpr int rowCells(int row) { return (row % 2 != 0) ? kOddRowCells : kEvenRowCells; }
/// True when (row, column) lies in a row of the fixed widths (any row ≥ 0).
constexpr bool inFixedRow(int row, int column) { return row >= 0 && column >= 0 && column < rowCells(row); }

struct Cell {
  int row = 0;
  int column = 0;
  bool operator==(const Cell&) const = default;
};

/// The 18 cells of the charged shot, in the order it takes them.
enum class ChargedShotCell {
  left = 0,
  leftLeft,
  topLeft,
  topLeftLeft,
  topTopLeft,
  topTop,
  topRight,
  topRightRight,
  topTopRight,
  right,
  rightRight,
  bottomRight,
  bottomRightRight,
  bottomBottomRight,
  bottomBottom,
  bottomLeft,
  bottomLeftLeft,
  bottomBottomLeft,
};
constexpr int kChargedShotCells = 18;

/// The 18 cells around (row, column) in ChargedShotCell order: the six
/// neighbours and the twelve cells two steps away. Cells may lie off any board.
std::array<Cell, kChargedShotCells> chargedShotCells(int row, int column);

/// chargedShotCells without the cells of negative rows or columns and those past
/// the fixed row widths; rows below the board stay.
std::vector<Cell> chargedShotArea(int row, int column);

/// Every cell of `row` in the fixed widths: (row, 0) … (row, 10) or (row, 9).
std::vector<Cell> horizontalBombRow(int row);

/// The cells with their world positions (cell centres under the top line at `topLineY`).
std::vector<LevelUtils::EmptyTileInfo> withPositions(const std::vector<Cell>& cells, const ScreenLayoutInfo& layout,
                                                     float topLineY);

}  // namespace area_cells
