/*
 * Reduces a rectangle to its world centre, which depends on its corners and not on its pivot.
 */
#include "foundation/ui/CanvasUtils.h"

#include "engine/ui/RectTransform.h"
#include "foundation/ui/WidgetGeometry.h"

engine::Vec2 CanvasUtils::CanvasToWorldPoint(engine::ui::RectTransform& rect) {
  return widget_geometry::cornersCentre(rect.worldCorners());
}
