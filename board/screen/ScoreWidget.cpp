/*
 * Keeps a score bar, its three stars and their markers in step with one score and the thresholds
 * in star1 to star3. Fill sets the thresholds and resets everything, and UpdateProgressBar then
 * starts a fly-in for each threshold met while its achieved flag is still down. An achieved flag
 * goes up when the fly-in starts, com1 and com2 only when it lands, and flyInDelay uses that
 * difference to space the stars out. The sequences are kept in flyIns_ so that a reset or
 * destruction can kill them.
 */
#include "board/screen/ScoreWidget.h"

#include <algorithm>
#include <limits>
#include <string>

#include "board/model/BoardSounds.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "foundation/ui/CanvasUtils.h"

namespace tw = engine::tween;

ScoreWidget::Star ScoreWidget::star(int k) const {
  switch (k) {
    case 1: return {star1, animSprite1.get(), star1Image.get(), star1Particles.get()};
    case 2: return {star2, animSprite2.get(), star2Image.get(), star2Particles.get()};
    default: return {star3, animSprite3.get(), star3Image.get(), star3Particles.get()};
  }
}

bool ScoreWidget::achieved(int k) const { return k == 1 ? star1Achieved : k == 2 ? star2Achieved : star3Achieved; }

// The division drops the fraction: 1250 of 3000 gives 125000 / 3000 = 41. The bar's fill and the
// markers both use this value, so the fill meets a marker in the same whole percent.
int ScoreWidget::GetProgressValue(int value) const {
  if (star3 <= 0) return 0;
  // In 64 bits: a long game's score times 100 leaves an int.
  const long long percent = static_cast<long long>(value) * 100 / star3;
  return static_cast<int>(
      std::clamp<long long>(percent, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Read once, when the fly-in starts. If one update passes all three thresholds, the waits are 0, 1
// and 2 s; a flight takes 0.8 s, so each star lands 0.2 s before the next sets off.
float ScoreWidget::flyInDelay(int k) const {
  if (k == 2) return com1 ? 0.f : 1.f;
  if (k == 3) return !com1 ? 2.f : !com2 ? 1.f : 0.f;
  return 0.f;
}

void ScoreWidget::stopFlyIns() {
  for (auto& s : flyIns_) s.kill();
}

void ScoreWidget::Fill(int score1, int score2, int score3) {
  // This comes first because a running fly-in could still move a star after it is parked below, or
  // raise com1 or com2 after they are cleared.
  stopFlyIns();
  if (engine::ui::Image* bar = progressBarImage.get()) bar->fillAmount = 0;
  star1 = score1;
  star2 = score2;
  star3 = score3 > 0 ? score3 : 1;
  for (int k = 1; k <= 3; ++k)
    if (ScoreStarWidget* m = star(k).marker) m->Deactivate();
  // With positive thresholds a score of 0 starts no star, so this resets the text and fill and
  // places the markers for the new thresholds. startFlyIn later aims at those positions.
  UpdateProgressBar(0);
  star1Achieved = star2Achieved = star3Achieved = false;
  for (int k = 1; k <= 3; ++k)
    if (engine::GameObject* f = star(k).flyer) {
      f->setActive(false);
      f->transform().localPosition = {0, 0, 0};
      f->transform().localScale = {0, 0, 1};
      f->transform().localEulerAngles = {0, 0, 0};
    }
  com1 = com2 = false;
}

void ScoreWidget::UpdateProgressBar(int score) {
  if (engine::ui::Text* t = scoreText.get()) t->text = std::to_string(score);
  if (engine::ui::Image* bar = progressBarImage.get())
    bar->fillAmount = std::min(1.f, static_cast<float>(GetProgressValue(score)) / 100.f);
  for (int k = 1; k <= 3; ++k)
    if (score >= star(k).threshold && !achieved(k)) startFlyIn(k);
  placeMarkers();
}

void ScoreWidget::startFlyIn(int k) {
  const Star s = star(k);
  (k == 1 ? star1Achieved : k == 2 ? star2Achieved : star3Achieved) = true;
  if (s.particles) {
    // The particles are world objects: they burst where the star's marker is drawn.
    if (s.marker) {
      const engine::Vec2 at = CanvasUtils::CanvasToWorldPoint(engine::ui::rectOf(s.marker->gameObject()));
      s.particles->transform().setPosition({at.x, at.y, 0});
    }
    s.particles->play();
  }
  BoardSounds::Play(runtime(), "StarProgressBar");
  engine::GameObject* flyer = s.flyer;
  if (!flyer) return;
  const float wait = flyInDelay(k);
  engine::Vec3 target{0, 0, 0};
  if (s.marker) {
    engine::ui::rectOf(s.marker->gameObject()).applyLayout();
    target = s.marker->transform().localPosition;
  }
  engine::Transform& tr = flyer->transform();
  engine::Ref<engine::GameObject> keep(flyer);
  tw::Sequence seq = tw::sequence(*this);
  if (wait > 0) seq.appendInterval(wait);
  // The flyer may be gone once the wait is over, so the callback holds a Ref and tests it when it
  // runs.
  seq.appendCallback([keep] {
    if (engine::GameObject* f = keep.get()) f->setActive(true);
  });
  seq.append(tw::scaleTo(tr, kFlyScale, kFlySeconds).setEase(tw::Ease::Linear));
  seq.join(tw::rotateBy(tr, 360, kFlySeconds).setEase(tw::Ease::Linear));
  seq.append(tw::localMoveTo(tr, target, kFlySeconds).setEase(tw::Ease::Linear));
  seq.join(tw::scaleTo(tr, 1.f, kFlySeconds).setEase(tw::Ease::Linear));
  seq.appendCallback([this, k] {
    if (k == 1) com1 = true;
    if (k == 2) com2 = true;
  });
  flyIns_[static_cast<std::size_t>(k - 1)] = seq;
}

// Example: with star1 = 1000, star3 = 3000, a bar at x 0 and width 400, marker 1 gets 33 percent,
// so x = 132 - 165 = -33.
void ScoreWidget::placeMarkers() {
  engine::ui::Image* bar = progressBarImage.get();
  if (!bar) return;
  engine::ui::RectTransform& barRect = engine::ui::rectOf(bar->gameObject());
  const engine::Vec2 at = barRect.anchoredPosition();
  const float width = barRect.size().x;
  for (int k = 1; k <= 3; ++k) {
    ScoreStarWidget* m = star(k).marker;
    if (!m) continue;
    const float f = static_cast<float>(GetProgressValue(star(k).threshold)) / 100.f;
    engine::ui::rectOf(m->gameObject()).setAnchoredPosition({at.x + width * f - kMarkerOffset, at.y});
  }
}

void ScoreWidget::onDestroy() { stopFlyIns(); }
