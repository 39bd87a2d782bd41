/*
 * Builds full-screen panels and the canvas that carries overlays. createOverlay starts from
 * createBlockingPanel, then adds a colour texture and a canvas group. The alpha setters work on
 * whichever component the object has, so an overlay instantiated from a template can be faded too.
 */
#include "foundation/ui/UiPanels.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"

namespace ui_panels {

namespace {
// Drawn above every scene canvas.
constexpr int kOverlaySortingOrder = 32000;
}  // namespace

engine::GameObject& createBlockingPanel(const std::string& name, engine::GameObject& parent, engine::Color color) {
  engine::GameObject& g = engine::ui::createUiObject(name, parent);
  auto& rect = engine::ui::rectOf(g);
  rect.stretchToParent();
  rect.pivot = {0.5f, 0.5f};
  auto& img = g.addComponent<engine::ui::Image>();
  img.color = color;
  img.raycastTarget = true;
  g.setAsLastSibling();
  return g;
}

void setPanelAlpha(engine::GameObject& panel, float alpha) {
  if (auto* img = panel.getComponent<engine::ui::Image>()) img->setAlpha(alpha);
}

void makeOverlayCanvas(engine::GameObject& obj) {
  engine::ui::rectOf(obj);
  auto& c = obj.addComponent<engine::ui::Canvas>();
  c.renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
  // Stays below the 32500 used by ToastView, so toasts remain visible during a fade.
  c.sortingOrder = kOverlaySortingOrder;
}

engine::GameObject& createOverlay(const std::string& name, engine::GameObject& parent, engine::Color color) {
  // The image is tinted white because the texture already carries the colour; tinting with it as
  // well would apply it twice.
  engine::GameObject& g = createBlockingPanel(name, parent, engine::Color::white());
  auto* img = g.getComponent<engine::ui::Image>();
  // A 1 x 1 texture of the colour, stretched over the screen.
  auto tex = std::make_shared<const engine::Texture>(engine::Image(1, 1, engine::Image::pack(color)), "fade_colour");
  img->sprite = engine::Sprite::fromTexture(tex, 100, "fade_colour");
  auto& group = g.addComponent<engine::ui::CanvasGroup>();
  // The overlay offers nothing to press, yet still stops touches from reaching the controls
  // beneath it.
  group.interactable = false;
  group.blocksRaycasts = true;
  return g;
}

void setOverlayAlpha(engine::GameObject& overlay, float alpha) {
  // The group is preferred because its alpha covers the children too; without a group, the fade
  // falls back to the object's own image.
  if (auto* group = overlay.getComponent<engine::ui::CanvasGroup>())
    group->alpha = alpha;
  else
    setPanelAlpha(overlay, alpha);
}

}  // namespace ui_panels
