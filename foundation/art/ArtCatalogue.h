#pragma once
// The painting catalogue: every sprite of the game by name, with the code that
// paints it and the canvas it paints on. GameArt (GameArt.h) paints from it,
// keeps the pictures and caches them; nothing here keeps state.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Image.h"

namespace art_catalogue {

/// A painted sprite: its picture and how it is placed.
struct Made {
  engine::Image image;
  float ppu = 100;  ///< pixels per world unit
  engine::Vec2 pivot{0.5f, 0.5f};
  float border = 0;  ///< 9-slice border on all sides, pixels
};

/// Canvas size in pixels.
struct Canvas {
  int width = 128;
  int height = 128;
};

struct Entry {
  std::string name;
  std::function<Made()> paint;
  /// The size of the picture `paint` makes (bubble-sized unless given).
  Canvas canvas{};
};

/// Every sprite, in a stable order (the five bubble colours first).
const std::vector<Entry>& entries();
/// The entry called `name`; null when there is none.
const Entry* find(std::string_view name);

}  // namespace art_catalogue
