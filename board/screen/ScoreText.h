#pragma once
// ScoreText: a floating score over a bubble that left the board, taken from
// the score-text pool. It shows for `textDuration` seconds while it rises,
// fades out over `fadeDuration` and goes back to its pool. Each take from the
// pool starts it afresh (fully opaque, the display time from 0).
#include "board/logic/FloatingScore.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"

class ScoreText : public engine::Component, public FloatingScore {
 public:
  float textDuration = 1.0f;
  float fadeDuration = 0.2f;
  /// World units per second the text rises while it shows.
  float riseSpeed = 0.35f;
  engine::Ref<engine::TextMesh> scoreText;
  /// Seconds shown so far in this use.
  float accTime = 0;

  void Initialize(int score) override;
  bool fading() const { return fading_; }

 protected:
  void onEnable() override;
  void update(float dt) override;

 private:
  void backToPool();
  bool fading_ = false;
  engine::tween::Tween fade_;
};
