/*
 * Computes scales, sizes and centres from the arguments alone, with no stored state.
 */
#include "foundation/ui/WidgetGeometry.h"

#include <algorithm>

namespace widget_geometry {

float panelScale(PanelScaleMode mode, engine::Vec2 rootSize, float widthParameter, float heightParameter) {
  switch (mode) {
    case PanelScaleMode::Horizontal: return rootSize.x / widthParameter;
    case PanelScaleMode::Vertical: return rootSize.y / heightParameter;
    // A 1080 x 2400 root with parameters 1080 and 1920 gives min(1, 1.25) = 1, so the panel fits
    // both ways.
    case PanelScaleMode::Both: return std::min(rootSize.x / widthParameter, rootSize.y / heightParameter);
    case PanelScaleMode::None: break;
  }
  return 1;
}

AspectFit aspectFit(engine::Vec2 screen, float aspectRatio) {
  const float h = screen.y;
  // The ratio is height over width: at 1080 x 1920, 1.5 gives width 1280, while 2 gives 960,
  // raised to 1080.
  const float width = std::max(h / aspectRatio, screen.x);
  return {{width, h}, {1, h / 1920.f, 1}, {h / 1920.f, 1, 1}};
}

engine::Vec2 fitToText(const TextFit& fit, engine::Vec2 preferred) {
  engine::Vec2 out = fit.ownSize;
  // std::clamp needs low <= high, so a maximum below the minimum is raised to it. Preferring 350
  // with maximum 300 and padding 20 gives 320.
  if (hasAxis(fit.axes, ResizeMode::Horizontal))
    out.x = std::clamp(preferred.x, fit.minX(), std::max(fit.minX(), fit.maxX())) + fit.padding.x;
  if (hasAxis(fit.axes, ResizeMode::Vertical))
    out.y = std::clamp(preferred.y, fit.minY(), std::max(fit.minY(), fit.maxY())) + fit.padding.y;
  return out;
}

engine::Vec2 cornersCentre(const std::array<engine::Vec3, 4>& c) {
  const engine::Vec3 bl = c[0], tr = c[2], br = c[3];
  return {bl.x + (br.x - bl.x) / 2, bl.y + (tr.y - br.y) / 2};
}

}  // namespace widget_geometry
