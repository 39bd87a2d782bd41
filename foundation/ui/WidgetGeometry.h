#pragma once
// The arithmetic of the layout widgets, free of engine types beyond vectors so
// it can be checked by tables: panel scaling, the background aspect fit, the
// fit of a rectangle to its text, and the centre of a rectangle's corners.
#include <array>
#include <limits>

#include "engine/math/Vec.h"

/// How PanelScaler derives its scale from the root rectangle.
enum class PanelScaleMode { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

/// Axis flags of ResizeToText.
enum class ResizeMode { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

constexpr bool hasAxis(ResizeMode m, ResizeMode axis) { return (static_cast<int>(m) & static_cast<int>(axis)) != 0; }

namespace widget_geometry {

/// Scale of a panel under a root of `rootSize`: w / width for Horizontal,
/// h / height for Vertical, the smaller of the two for Both, 1 for None.
float panelScale(PanelScaleMode mode, engine::Vec2 rootSize, float widthParameter = 1080, float heightParameter = 1920);

/// What ImageAspectMaintainer sets on a screen of `screen` pixels.
struct AspectFit {
  engine::Vec2 imageSize;    ///< (max(H / aspect, W), H)
  engine::Vec3 bottomScale;  ///< (1, H / 1920, 1)
  engine::Vec3 textScale;    ///< (H / 1920, 1, 1)
};
AspectFit aspectFit(engine::Vec2 screen, float aspectRatio);

/// Inputs of one ResizeToText pass.
struct TextFit {
  engine::Vec2 ownSize;
  engine::Vec2 padding;
  engine::Vec2 minSize{0, 0};
  engine::Vec2 maxSize{1000, std::numeric_limits<float>::infinity()};
  ResizeMode axes = ResizeMode::Both;

  float minX() const { return hasAxis(axes, ResizeMode::Horizontal) ? minSize.x : ownSize.x - padding.x; }
  float maxX() const { return hasAxis(axes, ResizeMode::Horizontal) ? maxSize.x : ownSize.x - padding.x; }
  float minY() const { return hasAxis(axes, ResizeMode::Vertical) ? minSize.y : ownSize.y - padding.y; }
  float maxY() const { return hasAxis(axes, ResizeMode::Vertical) ? maxSize.y : ownSize.y - padding.y; }
};
/// The rectangle's new size for a text that prefers `preferred` in the box
/// (maxX, maxY): each controlled axis clamps the preference to [min, max] and
/// adds the padding; an uncontrolled axis keeps the own size.
engine::Vec2 fitToText(const TextFit& fit, engine::Vec2 preferred);

/// Centre of a rectangle from its world corners (bottom-left, top-left,
/// top-right, bottom-right).
engine::Vec2 cornersCentre(const std::array<engine::Vec3, 4>& corners);

}  // namespace widget_geometry
