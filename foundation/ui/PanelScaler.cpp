/*
 * Scales a panel evenly from its topmost ancestor's rectangle, on enabling and after a change of
 * root.
 */
#include "foundation/ui/PanelScaler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

// Climbs to the topmost ancestor; an object without a parent is its own root.
engine::GameObject& PanelScaler::root() const {
  engine::GameObject* g = &gameObject();
  while (g->parent()) g = g->parent();
  return *g;
}

void PanelScaler::awake() {
  panel = engine::Ref<engine::ui::RectTransform>(&engine::ui::rectOf(gameObject()));
  rootName = root().name();
}

void PanelScaler::onEnable() { Apply(); }

void PanelScaler::update(float) {
  // Roots are compared by name, so a move between equally named roots does not rescale.
  if (root().name() != rootName) {
    rootName = root().name();
    Apply();
  }
}

void PanelScaler::Apply() {
  engine::GameObject& r = root();
  engine::GameObject* parent = gameObject().parent();
  if (!parent || parent->name() == r.name()) return;
  auto* rootRect = r.getComponent<engine::ui::RectTransform>();
  if (!rootRect || !panel) return;
  const float s = widget_geometry::panelScale(scaleMode, rootRect->size(), widthParameter, heightParameter);
  panel->transform().localScale = {s, s, s};
}
