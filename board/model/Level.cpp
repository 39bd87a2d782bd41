/*
 * Stores the board's bubble pointers and answers questions about them. Two limits are in use:
 * GetTile and IsValidTile stop at Rows, while SetTile and ClearCellIfHolds reach every row in
 * Tiles, the spare one included. The caller keeps a bubble's Row and Column in step with its cell,
 * since SetTile does not write them and the ground search reads them.
 */
#include "board/model/Level.h"

#include <cassert>

#include "board/model/Bubble.h"

Level::Level(int rows, int columns) : Rows(rows), Columns(columns), evenWidth(columns), oddWidth(columns - 1) {
  assert(columns >= 2 && rows >= 0);
  Tiles.reserve(static_cast<std::size_t>(rows) + 1);
  for (int r = 0; r < rows; ++r) Tiles.emplace_back(static_cast<std::size_t>(widthOfRow(r)), nullptr);
  // The spare row has full width whatever its parity: Level(3, 11) holds rows of 11, 10, 11 and 11
  // cells.
  Tiles.emplace_back(static_cast<std::size_t>(Columns), nullptr);
}

Bubble* Level::GetTile(int row, int column) const {
  if (!IsValidTile(row, column)) return nullptr;
  const auto& cells = Tiles[static_cast<std::size_t>(row)];
  return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : nullptr;
}

bool Level::IsValidTile(int row, int column) const {
  return row >= 0 && column >= 0 && row < Rows && column < widthOfRow(row);
}

bool Level::SetTile(int row, int column, Bubble* b) {
  if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= Tiles.size()) return false;
  auto& cells = Tiles[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(column) >= cells.size()) return false;
  cells[static_cast<std::size_t>(column)] = b;
  return true;
}

void Level::ClearCellIfHolds(const Bubble* b) {
  if (!b || b->Row < 0 || b->Column < 0 || static_cast<std::size_t>(b->Row) >= Tiles.size()) return;
  auto& cells = Tiles[static_cast<std::size_t>(b->Row)];
  // The comparison protects a cell that has since been given to another bubble.
  if (static_cast<std::size_t>(b->Column) < cells.size() && cells[static_cast<std::size_t>(b->Column)] == b)
    cells[static_cast<std::size_t>(b->Column)] = nullptr;
}

void Level::AddBottomRow() {
  Tiles.emplace_back(static_cast<std::size_t>(Columns), nullptr);
  // Counts the former spare row as playable too: 3 playable rows and a spare become Rows = 5.
  Rows = static_cast<int>(Tiles.size());
}

Bubble* Level::GetGroundBubble() const {
  Bubble* best = nullptr;
  int bestRow = -1;
  for (const auto& row : Tiles)
    for (Bubble* b : row) {
      if (!b) continue;
      if (b->isFlyingBubble && b->wingsInFlight()) continue;
      // Strictly greater, so the first bubble met in a row wins over later ones in it.
      if (b->Row > bestRow) {
        best = b;
        bestRow = b->Row;
      }
    }
  return best;
}

int Level::GetGround() const {
  const Bubble* b = GetGroundBubble();
  return b ? b->Row : -1;
}

int Level::getVisibleRowCount(float tileHeight, float cameraOrthoSize) const {
  int count = 0;
  for (int r = 0; r < Rows && static_cast<std::size_t>(r) < Tiles.size(); ++r)
    for (Bubble* b : Tiles[static_cast<std::size_t>(r)])
      if (b && b->worldPosition().y - 0.425f * tileHeight < cameraOrthoSize) {
        ++count;
        // One bubble low enough is sufficient; the break keeps a row from being counted twice.
        break;
      }
  return count;
}

float Level::topLineY() const {
  auto* line = topLine.get();
  return line ? line->transform().position().y : 0.f;
}

std::string Level::ToString() const {
  std::string out;
  for (const auto& row : Tiles) {
    for (const Bubble* b : row) out += b ? 'X' : 'O';
    out += '\n';
  }
  return out;
}
