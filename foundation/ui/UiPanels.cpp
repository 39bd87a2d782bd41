#include "foundation/ui/UiPanels.h"

#include "engine/core/Runtime.h"

#if __has_include("engine/ui/Image.h")
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"
#define QM_HAS_UI_IMAGE 1
#endif

namespace ui_panels {

engine::GameObject& createBlockingPanel(const std::string& name, engine::GameObject& parent, engine::Color color) {
  engine::GameObject& g = parent.runtime().createObject(name, &parent);
#ifdef QM_HAS_UI_IMAGE
  engine::ui::rectOf(g).stretchToParent();
  auto& img = g.addComponent<engine::ui::Image>();
  img.color = color;
  img.raycastTarget = true;
#else
  (void)color;
#endif
  g.setAsLastSibling();
  return g;
}

void setPanelAlpha(engine::GameObject& panel, float alpha) {
#ifdef QM_HAS_UI_IMAGE
  if (auto* img = panel.getComponent<engine::ui::Image>()) img->setAlpha(alpha);
#else
  (void)panel;
  (void)alpha;
#endif
}

void makeOverlayCanvas(engine::GameObject& obj) { (void)obj; }

engine::GameObject& createOverlay(const std::string& name, engine::GameObject& parent, engine::Color color) {
  return createBlockingPanel(name, parent, color);
}

void setOverlayAlpha(engine::GameObject& overlay, float alpha) { setPanelAlpha(overlay, alpha); }

}  // namespace ui_panels
