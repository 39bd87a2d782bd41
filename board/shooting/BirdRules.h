#pragma once
// The bird's rules as pure functions: its search for the highest reachable
// empty cell, the tilt of a step, when a step pulls the board down, and its
// parents' hops. The board is given as its size and an occupancy test, so the
// search runs without a scene.
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/Vec.h"

namespace bird_rules {

struct Cell {
  int row = 0;
  int column = 0;
  bool operator==(const Cell&) const = default;
};

struct Board {
  /// Row lists of the board (its playable rows and the spare row below).
  int rowLists = 0;
  /// Cells in even and odd rows.
  int evenWidth = 11;
  int oddWidth = 10;
  /// Lowest occupied row index, −1 on an empty board.
  int ground = -1;
  /// True for a cell inside the row lists that holds a bubble; cells below the
  /// board count as empty.
  std::function<bool(int row, int column)> occupied;

  int widthOfRow(int row) const { return (row % 2 != 0) ? oddWidth : evenWidth; }
  bool inside(int row) const { return row >= 0 && row < rowLists; }
  bool holdsBubble(int row, int column) const { return inside(row) && occupied && occupied(row, column); }
};

/// The cell the bird starts from: three rows under the lowest bubble, column 5
/// (or the row's last column on narrower boards).
Cell startCell(const Board& board);

/// Neighbours of (row, column) in the order the search adds them, bounded by
/// the board's row widths. Cells below are listed only while row ≤ ground.
std::vector<Cell> neighbours(const Board& board, Cell c);

/// The path from the bird's cell to the reachable empty cell of the smallest
/// row (then the smaller distance; the first popped wins a tie), found depth
/// first. The path begins with the bird's own cell. Empty when there is no
/// empty cell to go to: the bird stays.
std::vector<Cell> escapePath(const Board& board, Cell bird);

/// Degrees about the viewer's axis for a step from `from` to `to`: right and up
/// −30, right −90, right and down −150, left and up 30, left 90, left and down
/// 150, straight up or down 0.
float stepTilt(engine::Vec2 from, engine::Vec2 to);

/// Whether a step to `newRow` pulls the board down one row: the bird is more
/// than 4 rows above the lowest bubble's row while that bubble lies above 0.85
/// tile heights, else more than 5.
bool stepPullsBoard(bool lowestExists, int ground, int newRow, float lowestY, float tileHeight);

/// Rounds halves to the even neighbour (2.5 → 2, 3.5 → 4).
double roundHalfEven(double v);
/// To hundredths, halves to even.
double roundHundredths(double v);

/// A parent's hopping range on a screen `screenWorldWidth` wide.
struct ParentRange {
  float minX = 0;
  float maxX = 0;
};
/// Half the width rounded to hundredths; the mother keeps 1.4 inside the right
/// limit and the father 1.4 inside the left one.
ParentRange parentRange(bool mother, float screenWorldWidth);

/// Hops that bring a parent from `current` to its place beside the bird:
/// 0.7 left (mother) or right (father) of the bird's x rounded to hundredths,
/// clamped to the range. Nothing when the parent already stands there; one hop
/// for a move shorter than one step; otherwise round-half-even(steps) hops at
/// equal spacing.
std::vector<float> parentHops(bool mother, float current, float birdX, ParentRange range, float stepSize = 0.5f);

/// Where the parents stand for the celebration: {mother x, father x}.
std::pair<float, float> celebrationPlaces(float birdX);

}  // namespace bird_rules
