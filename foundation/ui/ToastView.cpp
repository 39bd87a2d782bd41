/*
 * Builds a hidden strip with a label, then polls the OS toast service each frame and mirrors what
 * it finds. It keeps no timer or queue: the strip shows exactly while the service reports a
 * current toast.
 */
#include "foundation/ui/ToastView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/os/Toast.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/ui/LayoutKit.h"

namespace lk = layout_kit;

void ToastView::Ensure(engine::Runtime& rt) {
  if (rt.findFirst<ToastView>(true)) return;
  engine::GameObject& g = rt.createObject("ToastCanvas");
  g.dontDestroyOnLoad();
  g.addComponent<ToastView>();
}

void ToastView::awake() {
  engine::ui::rectOf(gameObject());
  auto& c = gameObject().addComponent<engine::ui::Canvas>();
  c.sortingOrder = 32500;  // above the scene-change fade
  c.matchWidthOrHeight = 0.5f;
  engine::ui::Image& strip = lk::image(gameObject(), "Toast", "", {0, -700}, {860, 120});
  strip.color = engine::Color(0.1f, 0.08f, 0.12f, 0.85f);
  // Lets touches through to whatever lies beneath the strip.
  strip.raycastTarget = false;
  text_ = engine::Ref<engine::ui::Text>(
      &lk::label(strip.gameObject(), "Text", "", {0, 0}, {820, 100}, {.fontSize = 42, .color = engine::Color::white()}));
  strip_ = engine::Ref<engine::GameObject>(&strip.gameObject());
  // Hides the strip and not this object, whose update has to keep running to show it again.
  strip.gameObject().setActive(false);
}

void ToastView::update(float) {
  auto* toast = runtime().findService<engine::os::Toast>();
  // A missing toast service counts as having nothing to show.
  const bool show = toast && toast->current().has_value();
  if (engine::GameObject* s = strip_.get())
    if (s->activeSelf() != show) s->setActive(show);
  // Written every frame while visible, so a toast that directly replaces another appears without
  // the strip hiding in between.
  if (show)
    if (engine::ui::Text* t = text_.get()) t->text = toast->current()->text;
}
