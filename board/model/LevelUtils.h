#pragma once
// Hexagonal geometry of the board: neighbours, same-colour groups, rings,
// islands, and the conversion between cells and world positions.
//
// Neighbours always come in the order upper-left, upper-right, left, right,
// lower-left, lower-right. Every list is built fresh per call; the functions
// read only a bubble's Row, Column, kind, colour, wings state and world position.
#include <vector>

#include "board/model/ScreenLayoutInfo.h"
#include "engine/math/Vec.h"

class Bubble;
class ColorBubble;
class Level;

class LevelUtils {
 public:
  /// A board cell (empty or about to be filled) with the world position of its centre.
  struct EmptyTileInfo {
    int Row = 0;
    int Column = 0;
    engine::Vec2 Position{};
  };

  enum class RelativePostion {
    center = 0,
    topLeft = 1,
    topRight = 2,
    left = 3,
    right = 4,
    bottomLeft = 5,
    bottomRight = 6
  };

  /// (row, column) of the six neighbour cells of (row, column), in neighbour
  /// order; cells may lie outside the board.
  struct Cell {
    int row, column;
  };
  static std::vector<Cell> neighbourCells(int row, int column);

  /// Occupied neighbours of the bubble's cell.
  static std::vector<Bubble*> GetNeighbours(const Level& level, const Bubble& bubble);
  /// Occupied neighbours of (row, column).
  static std::vector<Bubble*> GetNeighboursPosition(const Level& level, int row, int column);

  /// The bubble's connected same-colour group, depth-first from the bubble,
  /// which is always included. Only colour bubbles (chameleons too) carry a group.
  static std::vector<ColorBubble*> GetMatches(const Level& level, ColorBubble& bubble);
  static void GetMatchesRecursive(const Level& level, ColorBubble& bubble, std::vector<ColorBubble*>& matches);

  /// Occupied cells at exactly hex distance `radius` from the bubble's cell.
  static std::vector<Bubble*> GetRing(const Level& level, const Bubble& bubble, int radius);

  /// The connected group of occupied cells holding `start`; every member is
  /// added to `processed`. A null start yields an empty island.
  static std::vector<Bubble*> FindIsland(const Level& level, Bubble* start, std::vector<Bubble*>& processed);
  /// Every connected group with no member in row 0, in order of its first cell
  /// in a row-major walk of `Tiles` (spare row included).
  static std::vector<std::vector<Bubble*>> FindFloatingIslands(const Level& level);

  /// World position (x, y, 0) of the centre of (row, column).
  static engine::Vec3 getGamePositionFromGridPosition(int row, int column, const ScreenLayoutInfo& layout,
                                                      float topLineY);
  /// The row-0 cell nearest in x to `position` (halves to the even column,
  /// clamped to the board).
  static EmptyTileInfo getEmptyTileInfoFromGamePosition(engine::Vec2 position, const ScreenLayoutInfo& layout,
                                                        float topLineY);
  /// The cell itself when it is empty and valid, then its empty neighbours, each
  /// with a position offset from the occupant's (or the empty cell's) position.
  /// Cells just under the last playable row are listed.
  static std::vector<EmptyTileInfo> GetEmptyNeighboursRelative(const Level& level, int row, int column,
                                                               const ScreenLayoutInfo& layout);
  /// World x, y of the neighbour of `reference` at `where` (fixed offsets; the
  /// vertical one uses the tile width); `center` gives the reference cell's grid position.
  static engine::Vec2 CalculateRelativePosition(const EmptyTileInfo& reference, RelativePostion where,
                                                const ScreenLayoutInfo& layout, float topLineY);
  static EmptyTileInfo GenerateEmptyTileInfoRelative(const ScreenLayoutInfo& layout, int row, int column,
                                                     const EmptyTileInfo& reference, RelativePostion where,
                                                     float topLineY);
};
