#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
  Runtime* rt = Runtime::currentOrNull();
  return rt ? main(*rt) : nullptr;
}

Camera* Camera::main(const Runtime& rt) {
  for (Camera* c : rt.findAll<Camera>())
    if (c->enabled()) return c;
  return nullptr;
}

Vec2 Camera::screenSize() const {
  if (override_.x > 0 && override_.y > 0) return override_;
  if (auto* s = gameObject().runtime().findService<Screen>()) return s->size();
  return Screen::kReferenceSize;
}

Vec2 Camera::center() const { return transform().position().xy(); }

Vec2 Camera::worldToScreen(Vec3 world) const {
  Vec2 s = screenSize();
  float ppu = s.y / (2 * orthographicSize);
  Vec2 c = center();
  return {(world.x - c.x) * ppu + s.x * 0.5f, s.y * 0.5f - (world.y - c.y) * ppu};
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
  Vec2 s = screenSize();
  float upp = (2 * orthographicSize) / s.y;
  Vec2 c = center();
  return {c.x + (screen.x - s.x * 0.5f) * upp, c.y + (s.y * 0.5f - screen.y) * upp, transform().position().z};
}

Camera::WorldRect Camera::viewRect() const {
  float h = 2 * orthographicSize, w = h * aspect();
  Vec2 c = center();
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

}  // namespace engine
