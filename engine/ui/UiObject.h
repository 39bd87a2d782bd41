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

}  // namespace engine::ui
