#pragma once
// Where a level's board goes on the screen, from the bubble size and the
// screen's shape. Plain maths; the game screen applies it to the camera, the
// bubbles and the top line.
//
//   raw cell      x = (odd row ? 0.5 tw : 0) + 0.91 tw c,  y = −0.85 th r
//   board size    totalWidth = 0.91 tw Columns, totalHeight = 0.85 th Rows
//   camera        orthographic size = totalWidth × 1.02 × (H / W) / 2: the
//                 board's width fills the screen with 2 % to spare
//   placed cell   (x − totalWidth / 2 + 0.455 tw, top + totalHeight + y), top
//                 being the world y of the screen's top edge: the board is
//                 centred and lies wholly above the screen until the start
//                 scroll brings it in
//   top line      0.6 th above row 0 (at 0.6 th when row 0 is empty)
#include <vector>

#include "board/model/ScreenLayoutInfo.h"
#include "engine/math/Vec.h"

struct BoardLayout {
  ScreenLayoutInfo sizes{};
  float orthographicSize = 0;
  /// One row per board row, one position per cell (Columns on even rows, Columns − 1 on odd).
  std::vector<std::vector<engine::Vec2>> tilePositions;

  /// `tileWidth` × `tileHeight` bubbles, a `rows` × `columns` board, a screen of
  /// `screenWidth` × `screenHeight` pixels and a camera centred at `cameraY`.
  static BoardLayout compute(float tileWidth, float tileHeight, int rows, int columns, float screenWidth,
                             float screenHeight, float cameraY);
  /// The top line's y: 0.6 tile heights above row 0's cells, whether or not
  /// they hold bubbles (every cell is found from it).
  float topLineY() const;
};
