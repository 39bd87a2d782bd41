#pragma once
// Tile and board sizes that every cell-position formula uses, in world units.

/// Sizes of one bubble and of the whole board, measured when the level is built.
struct ScreenLayoutInfo {
  float TileWidth = 0;    ///< rendered width of one bubble
  float TileHeight = 0;   ///< rendered height of one bubble
  float TotalWidth = 0;   ///< TileWidth × Columns × 0.91
  float TotalHeight = 0;  ///< TileHeight × Rows × 0.85

  /// The four values for a board of `rows` × `columns` bubbles of the given size.
  static ScreenLayoutInfo forBoard(float tileWidth, float tileHeight, int rows, int columns) {
    return {tileWidth, tileHeight, tileWidth * static_cast<float>(columns) * 0.91f,
            tileHeight * static_cast<float>(rows) * 0.85f};
  }
};
