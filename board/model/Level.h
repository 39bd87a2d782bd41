#pragma once
// The run-time board: rows of hexagonally packed cells hanging from the top line.
//
// Even rows (0, 2, ...) hold `Columns` cells; odd rows hold `Columns` − 1 and sit
// half a tile to the right. A new board holds `Rows` playable rows plus one
// spare row of `Columns` empty cells below them. A bubble's own Row/Column
// fields say where it is; the operations never infer them from `Tiles`.
// Main thread only. The board does not own its bubbles (their pools do).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Bubble;
class BoardEvents;

class Level {
 public:
  /// `columns` ≥ 2 (an odd row holds `columns` − 1 cells); `rows` ≥ 0.
  Level(int rows, int columns);

  /// Cell contents, row 0 at the top; null is an empty cell.
  std::vector<std::vector<Bubble*>> Tiles;
  /// The top line; the world y of its position anchors every cell position.
  engine::Ref<engine::GameObject> topLine;
  int Rows = 0;
  int Columns = 0;
  int evenWidth = 0;
  int oddWidth = 0;
  /// Set when a bubble with flying wings is placed on the board.
  bool containsFlyingBubbles = false;

  /// Cells in a row of this parity.
  int widthOfRow(int row) const { return (row % 2 != 0) ? oddWidth : evenWidth; }
  /// The bubble in a playable cell; null when empty or outside the playable rows.
  Bubble* GetTile(int row, int column) const;
  /// True for a playable cell (0 ≤ row < Rows, 0 ≤ column < the row's width).
  bool IsValidTile(int row, int column) const;
  /// Stores `b` in any held cell (spare row included); false outside `Tiles`.
  bool SetTile(int row, int column, Bubble* b);
  /// Clears the cell (b->Row, b->Column) when it still holds `b`.
  void ClearCellIfHolds(const Bubble* b);
  /// Appends a row of `Columns` empty cells; `Rows` becomes the number of rows held.
  void AddBottomRow();
  /// The lowest bubble (the leftmost of the lowest row); bubbles whose wings are
  /// carrying them to a new cell are skipped. Null on an empty board.
  Bubble* GetGroundBubble() const;
  /// Row of GetGroundBubble(), or −1.
  int GetGround() const;
  /// Rows among 0 … Rows − 1 holding a bubble whose world y less 0.425 ×
  /// `tileHeight` is below `cameraOrthoSize`.
  int getVisibleRowCount(float tileHeight, float cameraOrthoSize) const;
  /// World y of the top line (0 without one).
  float topLineY() const;
  /// "X" per occupied cell, "O" per empty one, "\n" after each held row.
  std::string ToString() const;
  /// Clears the board at a win: every bubble shows its explosion, is scored as
  /// dropped, goes back to its pool, leaves its cell and is reported as exploded.
  void destroyGridBubblesGameEnd(BoardEvents& logic);
};
