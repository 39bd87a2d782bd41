#pragma once
// Text: a UTF-8 string drawn with the Fonts service inside its rectangle.
//
// Sizes are canvas units; the glyphs are rasterised at the on-screen pixel
// size so they stay sharp under canvas scaling. With `wrap` the lines break
// at the rect's width; "\n" always breaks; rich text honours <b>...</b>.
// Text that overflows the rect is still drawn, aligned as set.
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 32;  ///< canvas units
  TextAlign alignment = TextAlign::Center;
  VerticalAlign verticalAlignment = VerticalAlign::Middle;
  bool bold = false;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1;

  /// Width of the text on one line per "\n" (no wrapping).
  float preferredWidth();
  /// Height of the text wrapped at the current rect width (when `wrap`).
  float preferredHeight();
  /// Size of the text laid out in a box of `box.x` width: the width is the
  /// unwrapped width capped at box.x (wrapping there when `wrap`).
  Vec2 preferredSize(Vec2 box);

  /// The style at `pixelScale` screen pixels per unit, wrapping at `wrapUnits`.
  TextStyle style(float pixelScale, float wrapUnits) const;

  void populateMesh(UiMesh& mesh, const MeshContext& ctx) override;

 private:
  /// What the texture and its quad were laid out from; the same inputs give
  /// the same picture, so an unchanged text skips the font service.
  struct Layout {
    std::string text;
    float fontSize = 0;
    TextAlign alignment = TextAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool bold = false, richText = true, wrap = true;
    float lineSpacing = 1;
    RectF rect;
    float pixelScale = 0;
  };
  Layout layoutInputs(const RectF& rect, float pixelScale) const;
  bool laidOutFrom(const RectF& rect, float pixelScale) const;

  Fonts& fonts();
  std::shared_ptr<const Texture> texture_;  // kept alive while it is drawn
  std::optional<Layout> laidOut_;           // inputs of texture_ and quad_
  RectF quad_;                              // in local units
};

}  // namespace engine::ui
