#pragma once
// Text rasterisation with SDL2_ttf, shared by UI texts and world-space text.
// Fonts come from the rounded font the game ships with (Debian's Comfortaa);
// the bold variant serves "<b>" runs.
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  float sizePx = 32;  ///< font size in pixels at scale 1
  Color color = Color::white();
  TextAlign align = TextAlign::Center;
  bool bold = false;
  float lineSpacing = 1.0f;
  /// Wrap width in pixels; 0 = no wrapping (explicit "\n" still breaks).
  float wrapWidthPx = 0;
  bool richText = true;  ///< honour <b>...</b>
};

/// Font files: the primary faces, and the faces that supply glyphs the
/// primary ones lack (looked up glyph by glyph).
struct FontFiles {
  std::string regular, bold, fallback, fallbackBold;
  /// Comfortaa from /usr/share/fonts/truetype/comfortaa, DejaVu Sans as fallback.
  static FontFiles system();
};

/// Font service: measures and rasterises UTF-8 text (glyphs such as "•" and "∞"
/// included). Results are cached by text and style.
class Fonts : public Service {
 public:
  /// Uses FontFiles::system(). A missing primary font file is logged once;
  /// then every measure is zero and every render null.
  Fonts();
  explicit Fonts(FontFiles files);
  ~Fonts() override;
  /// False when the primary font could not be opened.
  bool available() const;
  /// Number of cached textures and measures (they are dropped together past a cap).
  std::size_t cacheSize() const;
  /// Size in pixels of `text` laid out with `style`.
  Vec2 measure(const std::string& text, const TextStyle& style);
  /// White-on-transparent texture of the laid-out text, tinted at draw time
  /// (colour in the style is ignored here). Empty text gives null.
  std::shared_ptr<const Texture> render(const std::string& text, const TextStyle& style);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
