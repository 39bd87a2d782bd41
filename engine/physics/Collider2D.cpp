/*
 * Ties a collider's enabled state to its place in the Physics2D list and guards its layer index,
 * which stays within 0 to kLayerCount - 1. Queries read the layer afresh, so changing it needs no
 * new registration.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics2D.h"

namespace engine {

void Collider2D::setLayer(int index) {
  if (index < 0 || index >= kLayerCount) {
    log::warn("Physics: layer index {} out of range on {}", index, name());
    return;
  }
  layer_ = index;
}

void Collider2D::setLayer(std::string_view layerNameText) {
  int i = layerFromName(layerNameText);
  if (i < 0) {
    log::warn("Physics: unknown layer \"{}\" on {}", layerNameText, name());
    return;
  }
  layer_ = i;
}

void Collider2D::onEnable() { runtime().service<Physics2D>().add(*this); }
void Collider2D::onDisable() {
  if (auto* p = runtime().findService<Physics2D>()) p->remove(*this);
}

}  // namespace engine
