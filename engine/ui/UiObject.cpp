/*
 * Moves a UI object to another parent without a visible jump: its world place is read under the
 * old parent, then converted to local values under the new one.
 */
#include "engine/ui/UiObject.h"

#include <cmath>

namespace engine::ui {

namespace {

Affine2 worldOf(GameObject& g) {
  if (auto* rt = g.getComponent<RectTransform>()) return rt->localToWorld();
  return g.transform().localToWorld();
}

}  // namespace

void setParentKeepingPlace(GameObject& g, GameObject& parent) {
  const Affine2 before = worldOf(g);
  const Vec2 place = before.apply({0, 0});
  const float turn = g.transform().rotationZ();
  const Vec3 scale = g.transform().lossyScale();
  g.setParent(&parent, false);
  // Settles the rectangle under its new parent before it is moved there.
  if (auto* rt = g.getComponent<RectTransform>()) rt->anchoredPosition();
  const Affine2 parentWorld = worldOf(parent);
  const Vec2 local = parentWorld.inverse().apply(place);
  Transform& tr = g.transform();
  // Writing the Transform directly is enough for a rectangle, whose next layout read turns the
  // move into a new anchoredPosition.
  tr.localPosition.x = local.x;
  tr.localPosition.y = local.y;
  tr.setRotationZ(turn);
  const Vec3 ps = parent.transform().lossyScale();
  auto div = [](float a, float b) { return std::fabs(b) > 1e-20f ? a / b : a; };
  // World scale 2 under a parent of scale 4 gives 0.5; a parent axis near zero keeps the world
  // value instead of dividing.
  tr.localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
}

}  // namespace engine::ui
