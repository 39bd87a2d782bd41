#pragma once
// The game's logical screen and how it maps into the window.
//
// The game lays out and draws in a fixed portrait space of reference pixels
// (1080x1920 by default, origin top-left, y down). Backends fit that space into
// their output with uniform scale, centred, with bars on the longer side
// (letterbox), so the game keeps its 9:16 aspect at any window size.
#include "engine/core/Runtime.h"
#include "engine/math/Vec.h"
#include "engine/render/Image.h"

namespace engine {

/// Uniform fit of a logical rectangle into an output rectangle. Pure value.
struct Letterbox {
  float scale = 1;  ///< output pixels per logical pixel
  Vec2 offset{};    ///< output position of the logical origin
  Vec2 logical{1080, 1920};

  /// Largest centred fit of `logicalSize` into `outputSize` (both positive).
  static Letterbox fit(Vec2 logicalSize, Vec2 outputSize);
  Vec2 toOutput(Vec2 p) const { return {p.x * scale + offset.x, p.y * scale + offset.y}; }
  Vec2 toLogical(Vec2 p) const { return {(p.x - offset.x) / scale, (p.y - offset.y) / scale}; }
  /// The letterboxed viewport in output pixels.
  RectF viewport() const { return {offset.x, offset.y, logical.x * scale, logical.y * scale}; }
};

/// Screen size and window mapping; kept current by the render service.
class Screen : public Service {
 public:
  static constexpr Vec2 kReferenceSize{1080, 1920};

  /// Logical size in reference pixels (what Drawables and layout use).
  Vec2 size() const { return logical_; }
  float width() const { return logical_.x; }
  float height() const { return logical_.y; }
  void setSize(Vec2 logical) {
    logical_ = logical;
    refit();
  }

  /// Window size in event units (points) and render-target size in pixels;
  /// they differ on high-DPI displays.
  void setOutput(Vec2 windowPoints, Vec2 outputPixels) {
    window_ = windowPoints;
    output_ = outputPixels;
    refit();
  }
  Vec2 windowSize() const { return window_; }
  Vec2 outputSize() const { return output_; }
  const Letterbox& letterbox() const { return box_; }

  /// Window point (mouse/touch event position) to logical screen pixels.
  Vec2 windowToScreen(Vec2 windowPoint) const { return box_.toLogical(pointsToPixels(windowPoint)); }
  Vec2 screenToWindow(Vec2 screenPoint) const {
    Vec2 px = box_.toOutput(screenPoint);
    return {px.x / pixelsPerPoint().x, px.y / pixelsPerPoint().y};
  }

 private:
  Vec2 pixelsPerPoint() const {
    return {window_.x > 0 ? output_.x / window_.x : 1.f, window_.y > 0 ? output_.y / window_.y : 1.f};
  }
  Vec2 pointsToPixels(Vec2 p) const { return {p.x * pixelsPerPoint().x, p.y * pixelsPerPoint().y}; }
  void refit() { box_ = Letterbox::fit(logical_, output_); }

  Vec2 logical_ = kReferenceSize;
  Vec2 window_ = kReferenceSize;
  Vec2 output_ = kReferenceSize;
  Letterbox box_ = Letterbox::fit(kReferenceSize, kReferenceSize);
};

inline Letterbox Letterbox::fit(Vec2 logicalSize, Vec2 outputSize) {
  Letterbox b;
  b.logical = logicalSize;
  if (logicalSize.x <= 0 || logicalSize.y <= 0 || outputSize.x <= 0 || outputSize.y <= 0) return b;
  b.scale = std::min(outputSize.x / logicalSize.x, outputSize.y / logicalSize.y);
  b.offset = {(outputSize.x - logicalSize.x * b.scale) * 0.5f, (outputSize.y - logicalSize.y * b.scale) * 0.5f};
  return b;
}

}  // namespace engine
