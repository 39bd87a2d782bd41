/*
 * Plays a caption animation as one tween sequence, started by onEnable and ended either by its
 * last callback or by onDisable. Both ends go through rest(), which restores the scale, height and
 * alpha that the next run starts from. awake must have stored the resting height before rest() is
 * first used.
 */
#include "board/screen/AlmostThere.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace tw = engine::tween;

void AlmostThere::awake() {
  if (!canvas) return;
  canvas->transform().localScale = {0, 0, 1};
  position = canvas->transform().localPosition.y;
}

void AlmostThere::onEnable() {
  engine::GameObject* c = canvas.get();
  if (!c) return;
  auto* group = c->getComponent<engine::ui::CanvasGroup>();
  // The fades need a group, so one is added when the caption has none.
  if (!group) group = &c->addComponent<engine::ui::CanvasGroup>();
  engine::Transform& tr = c->transform();
  const auto linear = tw::Ease::Linear;
  // The callback goes through a Ref, which yields null once the component is gone.
  engine::Ref<AlmostThere> self(this);
  sequence_ = tw::sequence(*this)
                  .append(tw::fade(*group, 1, 0.2f))
                  .join(tw::scaleTo(tr, engine::Vec3{1, 1, 1}, 0.2f).setEase(linear))
                  .append(tw::localMoveY(tr, kRiseToY, 0.6f))
                  .appendInterval(0.04f)
                  .append(tw::scaleTo(tr, engine::Vec3{1.5f, 1.5f, 1}, 0.6f).setEase(linear))
                  .appendInterval(0.2f)
                  .append(tw::fade(*group, 0, 0.4f))
                  .appendCallback([self] {
                    if (AlmostThere* a = self.get()) a->rest();
                  });
}

void AlmostThere::onDisable() {
  // Switched off half-way: the next time starts from rest.
  sequence_.kill();
  // Reset only after the kill, or a running tween could overwrite the resting values.
  rest();
}

void AlmostThere::rest() {
  engine::GameObject* c = canvas.get();
  if (!c) return;
  engine::Transform& t = c->transform();
  t.localScale = {0, 0, 1};
  t.localPosition.y = position;
  if (auto* group = c->getComponent<engine::ui::CanvasGroup>()) group->alpha = 0;
}
