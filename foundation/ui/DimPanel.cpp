/*
 * Fades a panel by writing its alpha once per frame from a single replaceable routine. alpha_
 * keeps the last value written, so a new fade continues from where the old one stood.
 */
#include "foundation/ui/DimPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vec.h"
#include "engine/ui/Image.h"
#include "foundation/ui/UiPanels.h"

void DimPanel::setAlpha(float a) {
  alpha_ = a;
  ui_panels::setPanelAlpha(gameObject(), a);
}

void DimPanel::fadeTo(float target, float seconds, std::function<void()> done) {
  fade_.stop();
  fade_ = startRoutine(fadeRoutine(alpha_, target, seconds, std::move(done)));
}

void DimPanel::fadeOutAndDestroy() {
  // Its popup has closed: what lies beneath takes touches again while it fades.
  if (auto* img = getComponent<engine::ui::Image>()) img->raycastTarget = false;
  engine::Ref<engine::GameObject> self(&gameObject());
  fadeTo(0, kFadeSeconds, [self] {
    if (auto* g = self.get()) g->runtime().destroy(*g);
  });
}

engine::Routine DimPanel::fadeRoutine(float from, float target, float seconds, std::function<void()> done) {
  float t = 0;
  // With zero seconds the loop is skipped, which avoids the division, and the target applies at
  // once. Halfway through a 0.2 s fade from 0 to 0.86 the alpha is 0.43.
  while (t < seconds) {
    co_await engine::NextFrame{};
    t += runtime().time().deltaTime;
    setAlpha(engine::math::lerp(from, target, engine::math::clamp01(t / seconds)));
  }
  setAlpha(target);
  if (done) done();
}
