/*
 * Carries one pooled score label through its rise, wait and fade, with a per-frame timer for the
 * wait and a tween for the fade. Enabling the object resets the timer, the flag and the alpha, so
 * a reused label must be disabled and enabled again between uses. The end of the fade hands it
 * back.
 */
#include "board/screen/ScoreText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/events/ObjectPool.h"

void ScoreText::Initialize(int score) {
  if (engine::TextMesh* t = scoreText.get()) t->text = std::to_string(score);
}

void ScoreText::onEnable() {
  // A fade left from the previous use would go on lowering the alpha and return the label early.
  fade_.kill();
  fading_ = false;
  accTime = 0;
  if (engine::TextMesh* t = scoreText.get()) t->color.a = 1;
}

void ScoreText::update(float dt) {
  transform().localPosition.y += riseSpeed * dt;
  // The rise above goes on during the fade; only the timer stops, so one use starts one fade.
  if (fading_) return;
  accTime += dt;
  if (accTime < textDuration) {
    runtime().requestFrameIn(textDuration - accTime);  // a sleeping loop still starts the fade on time
    return;
  }
  fading_ = true;
  engine::TextMesh* t = scoreText.get();
  if (!t) {
    backToPool();
    return;
  }
  fade_ = engine::tween::to<float>(
              engine::tween::TweenTarget(*this), [t] { return t->color.a; }, [t](float a) { t->color.a = a; }, 0.f,
              fadeDuration)
              .setEase(engine::tween::Ease::Linear)
              .onComplete([this] { backToPool(); });
}

void ScoreText::backToPool() {
  if (auto* pooled = getComponent<PooledObject>(); pooled && pooled->Pool)
    pooled->Pool->ReturnObject(&gameObject());
  else
    gameObject().setActive(false);
}
