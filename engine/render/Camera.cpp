/*
 * Converts between world units and logical screen pixels, and finds the main camera. Cameras add
 * themselves to a list held by a runtime service when enabled and leave it when disabled; main()
 * picks from that list by tree position. The conversions read the screen size, transform and
 * orthographicSize afresh on each call, so changes apply at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

/// The cameras that are enabled on active objects.
class EnabledCameras : public Service {
 public:
  // Not owned, and in order of enabling, not tree order; onDisable() must run before a camera
  // dies.
  std::vector<Camera*> cameras;
  const char* name() const override { return "cameras"; }
};

/// Where a camera comes in a walk of the tree (loaded scene, then the kept
/// objects; an object's components before its children), as a key that
/// sorts in that order.
std::vector<std::size_t> treeOrderKey(const Camera& cam) {
  // Built from the component up to the root, then reversed. Component 2 on the second child of the
  // first scene root gives 0,1,2,0,2; component 1 on that root gives 0,1,0,1 and sorts first, as
  // sibling numbers start at 1, above the 0 marker.
  std::vector<std::size_t> key;
  const GameObject& owner = cam.gameObject();
  const auto& comps = owner.components();
  std::size_t index = 0;
  while (index < comps.size() && comps[index].get() != &cam) ++index;
  key.push_back(index);
  key.push_back(0);  // before every child
  for (const GameObject* g = &owner; g; g = g->parent()) key.push_back(g->siblingIndex() + 1);
  key.push_back(owner.isKeptAlive() ? 1 : 0);
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

Camera* Camera::main() {
  Runtime* rt = Runtime::currentOrNull();
  return rt ? main(*rt) : nullptr;
}

Camera* Camera::main(const Runtime& rt) {
  const EnabledCameras* enabled = rt.findService<EnabledCameras>();
  if (!enabled || enabled->cameras.empty()) return nullptr;
  if (enabled->cameras.size() == 1) return enabled->cameras.front();
  Camera* first = nullptr;
  std::vector<std::size_t> firstKey;
  for (Camera* c : enabled->cameras) {
    std::vector<std::size_t> key = treeOrderKey(*c);
    // The first camera needs its own test, because no key sorts below the empty firstKey.
    if (!first || key < firstKey) {
      first = c;
      firstKey = std::move(key);
    }
  }
  return first;
}

void Camera::onEnable() { runtime().service<EnabledCameras>().cameras.push_back(this); }

void Camera::onDisable() {
  if (auto* enabled = runtime().findService<EnabledCameras>()) std::erase(enabled->cameras, this);
}

Vec2 Camera::screenSize() const {
  // A zero or negative side turns the override off.
  if (override_.x > 0 && override_.y > 0) return override_;
  if (auto* s = gameObject().runtime().findService<Screen>()) return s->size();
  return Screen::kReferenceSize;
}

Vec2 Camera::center() const { return transform().position().xy(); }

Vec2 Camera::worldToScreen(Vec3 world) const {
  Vec2 s = screenSize();
  // With size 5 on a 540x960 screen this is 96, so a point 1 right of and 2 above the centre lands
  // at (366, 288).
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
