#pragma once
// Tweens of a SpriteRenderer's colour and alpha. Each tween is bound to the
// renderer: it stops, without callbacks, when the renderer is destroyed.
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

/// Fades the sprite's alpha to `alpha` over `seconds`.
inline Tween fade(SpriteRenderer& r, float alpha, float seconds) {
  SpriteRenderer* p = &r;
  return to<float>(
      TweenTarget(r), [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, seconds);
}

/// Tints the sprite to `color` (alpha included) over `seconds`.
inline Tween colorTo(SpriteRenderer& r, Color color, float seconds) {
  SpriteRenderer* p = &r;
  return to<Color>(
      TweenTarget(r), [p] { return p->color; }, [p](Color c) { p->color = c; }, color, seconds);
}

}  // namespace engine::tween
