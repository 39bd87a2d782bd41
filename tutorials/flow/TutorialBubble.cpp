/*
 * Swaps the sprite of a mock bubble's image and runs the spin of the charged shot. The two setup
 * methods share the tween in seq: setupForChargedShot starts it and setupForColor kills it.
 */
#include "tutorials/flow/TutorialBubble.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

void TutorialBubble::start() { setupForColor(color); }

void TutorialBubble::setupForColor(ColorBubbleType c) {
  if (seq.isActive()) {
    seq.kill();
    // The angle is cleared only after a running spin, which may have stopped in mid-turn.
    if (engine::ui::Image* img = imgBubble.get()) img->transform().localEulerAngles.z = 0;
  }
  color = c;
  engine::SpritePtr s;
  switch (c) {
    case ColorBubbleType::Red: s = spriteRedBubble; break;
    case ColorBubbleType::Green: s = spriteGreenBubble; break;
    case ColorBubbleType::Blue: s = spriteBlueBubble; break;
    case ColorBubbleType::Purple: s = spriteOtherBubble; break;
    case ColorBubbleType::Yellow: s = spriteYellowBubble; break;
  }
  if (s)
    if (engine::ui::Image* img = imgBubble.get()) img->sprite = std::move(s);
}

void TutorialBubble::setupForChargedShot() {
  engine::ui::Image* img = imgBubble.get();
  if (!img) return;
  if (spriteChargedShot) img->sprite = spriteChargedShot;
  // A spin already running is kept, so a repeated call refreshes the sprite without restarting the
  // turn.
  if (seq.isActive()) return;
  seq = engine::tween::rotateBy(img->transform(), -360, kSpinSeconds)
            .setEase(engine::tween::Ease::Linear)
            .setLoops(engine::tween::kInfiniteLoops, engine::tween::LoopType::Incremental);
}
