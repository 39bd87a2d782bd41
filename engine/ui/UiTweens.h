#pragma once
// Tweens of UI values: graphic alpha and colour (images, texts), canvas-group
// alpha, image fill, anchored position, anchors, scroll position. Each tween
// is bound to the component it drives and stops, without callbacks, when that
// component is destroyed.
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::tween {

/// Fades an image's or a text's alpha.
inline Tween fade(ui::Graphic& g, float alpha, float seconds) {
  ui::Graphic* p = &g;
  return to<float>(
      TweenTarget(g), [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, seconds);
}

/// Tints an image or a text (alpha included).
inline Tween colorTo(ui::Graphic& g, Color color, float seconds) {
  ui::Graphic* p = &g;
  return to<Color>(
      TweenTarget(g), [p] { return p->color; }, [p](Color c) { p->color = c; }, color, seconds);
}

/// Fades a whole subtree through its canvas group.
inline Tween fade(ui::CanvasGroup& g, float alpha, float seconds) {
  ui::CanvasGroup* p = &g;
  return to<float>(
      TweenTarget(g), [p] { return p->alpha; }, [p](float a) { p->alpha = a; }, alpha, seconds);
}

/// Moves a filled image's fill amount.
inline Tween fillTo(ui::Image& img, float amount, float seconds) {
  ui::Image* p = &img;
  return to<float>(
      TweenTarget(img), [p] { return p->fillAmount; }, [p](float v) { p->fillAmount = v; }, amount, seconds);
}

/// Moves a rectangle's anchored position.
inline Tween anchorPosTo(ui::RectTransform& rt, Vec2 pos, float seconds) {
  ui::RectTransform* p = &rt;
  return to<Vec2>(
      TweenTarget(rt), [p] { return p->anchoredPosition(); }, [p](Vec2 v) { p->setAnchoredPosition(v); }, pos, seconds);
}

/// Moves both anchors by the same offset (fractions of the parent), keeping the span.
inline Tween anchorsBy(ui::RectTransform& rt, Vec2 offset, float seconds) {
  ui::RectTransform* p = &rt;
  return by<Vec2>(
      TweenTarget(rt), [p] { return p->anchorMin; },
      [p](Vec2 v) {
        Vec2 span = p->anchorMax - p->anchorMin;
        p->setAnchors(v, v + span);
      },
      offset, seconds);
}

/// Scrolls a scroll view to a normalised position.
inline Tween scrollTo(ui::ScrollRect& s, Vec2 normalized, float seconds) {
  ui::ScrollRect* p = &s;
  return to<Vec2>(
      TweenTarget(s), [p] { return p->normalizedPosition(); }, [p](Vec2 v) { p->setNormalizedPosition(v); }, normalized,
      seconds);
}

}  // namespace engine::tween
