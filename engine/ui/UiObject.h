#pragma once
// Helpers to build UI objects in code.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// The object's RectTransform, added when missing.
inline RectTransform& rectOf(GameObject& g) {
  if (auto* rt = g.getComponent<RectTransform>()) return *rt;
  return g.addComponent<RectTransform>();
}

/// A new active object with a RectTransform under `parent`.
inline GameObject& createUiObject(std::string name, GameObject& parent) {
  GameObject& g = parent.runtime().createObject(std::move(name), &parent);
  rectOf(g);
  return g;
}

/// Moves `g` under `parent` (the last child) so that it stays where it is on
/// screen, at the same size and turn: its anchored position is worked out
/// again for the new parent's rectangle. GameObject::setParent keeps the
/// transform's world values only, which a rectangle's anchors then move.
void setParentKeepingPlace(GameObject& g, GameObject& parent);

}  // namespace engine::ui
