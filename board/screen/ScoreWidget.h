#pragma once
// ScoreWidget: the score bar of the head-up display: the score, the bar's fill
// toward the third star threshold and the three stars that fly in as the
// score passes each threshold.
//
//   Fill(s1, s2, s3)        at every attempt: bar empty, stars off, fly-ins
//                           stopped and parked hidden at the centre, score 0
//   UpdateProgressBar(s)    text := s; fill := (s × 100 / s3) / 100 (whole
//                           percents, clamped by the image); each threshold
//                           reached for the first time starts its star's
//                           fly-in (sound "StarProgressBar" and particles at
//                           the start); the markers are placed along the bar
//
// A fly-in: a first wait (star 2: 1 s unless star 1 has landed; star 3: 2 s
// unless star 1 has landed, else 1 s unless star 2 has), then the star grows
// to scale 10 while turning once (0.4 s), then moves to its marker while
// shrinking to scale 1 (0.4 s), and stays there over its marker.
//
// Markers: star k's marker stands at the bar's local x + the bar's width ×
// (sk × 100 / s3) / 100 − kMarkerOffset, at the bar's y. The markers' parent
// sits kMarkerOffset to the right of the bar's parent, so star 3 marks the
// bar's right end. Fly-in stars are children of the markers' parent.
// The thresholds must be positive and rising (the level loader checks them).
// Main thread only.
#include <array>

#include "board/screen/ScoreStarWidget.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ScoreWidget : public engine::Component {
 public:
  static constexpr float kMarkerOffset = 165;
  static constexpr float kFlyScale = 10;
  static constexpr float kFlySeconds = 0.4f;

  engine::Ref<engine::ui::Text> scoreText;
  engine::Ref<engine::ui::Image> progressBarImage;
  engine::Ref<ScoreStarWidget> star1Image, star2Image, star3Image;
  engine::Ref<engine::ParticleSystem> star1Particles, star2Particles, star3Particles;
  engine::Ref<engine::GameObject> animSprite1, animSprite2, animSprite3;

  /// The fly-in of star 1 (star 2) has landed.
  bool com1 = false, com2 = false;
  int star1 = 0, star2 = 0, star3 = 1;
  bool star1Achieved = false, star2Achieved = false, star3Achieved = false;

  void Fill(int score1, int score2, int score3);
  void UpdateProgressBar(int score);
  /// value × 100 / star3 (whole percents).
  int GetProgressValue(int value) const;

  /// The seconds star k (1 … 3) waits before its fly-in, given what has landed.
  float flyInDelay(int k) const;
  bool achieved(int k) const;

 protected:
  void onDestroy() override;

 private:
  struct Star {
    int threshold;
    engine::GameObject* flyer;
    ScoreStarWidget* marker;
    engine::ParticleSystem* particles;
  };
  Star star(int k) const;
  void startFlyIn(int k);
  void placeMarkers();
  void stopFlyIns();

  std::array<engine::tween::Sequence, 3> flyIns_;
};
