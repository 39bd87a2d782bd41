/*
 * Computes sizes first, then the camera and the offsets, then every cell, because each step uses
 * the one before. Cells are stored by row and column, and the top line is later derived from the
 * first of them.
 */
#include "board/screen/BoardLayout.h"

BoardLayout BoardLayout::compute(float tileWidth, float tileHeight, int rows, int columns, float screenWidth,
                                 float screenHeight, float cameraY) {
  BoardLayout out;
  out.sizes = ScreenLayoutInfo::forBoard(tileWidth, tileHeight, rows, columns);
  const float aspect = screenWidth > 0 ? screenHeight / screenWidth : 1.f;
  out.orthographicSize = out.sizes.TotalWidth * 1.02f * aspect * 0.5f;
  const float top = cameraY + out.orthographicSize;
  const float left = -out.sizes.TotalWidth * 0.5f + tileWidth * 0.91f * 0.5f;
  out.tilePositions.resize(static_cast<std::size_t>(rows > 0 ? rows : 0));
  for (int r = 0; r < rows; ++r) {
    const bool odd = r % 2 != 0;
    const int cells = odd ? columns - 1 : columns;
    auto& row = out.tilePositions[static_cast<std::size_t>(r)];
    for (int c = 0; c < cells; ++c) {
      const float x = (odd ? 0.5f * tileWidth : 0.f) + tileWidth * static_cast<float>(c) * 0.91f;
      const float y = -static_cast<float>(r) * 0.85f * tileHeight;
      // The last row is (rows − 1) × 0.85 tile heights below row 0, so its centres lie 0.85 tile
      // heights above the screen's top edge. Horizontally, 10 columns of width 1 give a total of
      // 9.1 and a left of −4.095, so an even row runs from −4.095 to 4.095.
      row.push_back({x + left, top + out.sizes.TotalHeight + y});
    }
  }
  return out;
}

float BoardLayout::topLineY() const {
  const float row0 = !tilePositions.empty() && !tilePositions[0].empty() ? tilePositions[0][0].y : 0.f;
  return row0 + 0.6f * sizes.TileHeight;
}
