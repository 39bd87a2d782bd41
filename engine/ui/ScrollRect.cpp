/*
 * Scrolls a content rectangle behind a view by drag, inertia and edge correction. A press clears
 * the velocity, a drag places the content relative to where it began, and update() then glides it
 * or springs it back. Limits come from offsetFor(), which compares contentBounds() with
 * viewBounds() in the view's space. update() also measures velocity during a drag and reports
 * movement, so onValueChanged comes from there and not from the drag handlers or setters.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObject.h"

namespace engine::ui {

namespace {

float& at(Vec2& v, int a) { return a == 0 ? v.x : v.y; }
float at(const Vec2& v, int a) { return a == 0 ? v.x : v.y; }

// Damps an overshoot so that it approaches, but never reaches, the view size: 100 past the edge of
// a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The sign is kept.
float rubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return overStretching;
  float s = std::fabs(overStretching);
  return (1 - 1 / (s * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

/// Critically damped spring toward `target` (velocity carried in `vel`).
float smoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Polynomial approximation of exp(-x), which stays stable for large time steps.
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (vel + omega * change) * dt;
  vel = (vel - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Stops at the target when the step would pass it, so the spring does not swing back.
  if ((target - current > 0) == (out > target)) {
    out = target;
    vel = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::view() {
  if (RectTransform* v = viewport.get()) return v;
  return &rectOf(gameObject());
}

RectF ScrollRect::viewBounds() { return view()->rect(); }

RectF ScrollRect::contentBounds() {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c) return viewBounds();
  // Both maps go through world space, so scale and rotation of the content count; the corners then
  // give an axis-aligned box in view space.
  Affine2 toView = v->localToWorld().inverse() * c->localToWorld();
  RectF r = c->rect();
  const Vec2 pts[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vec2 p : pts) {
    Vec2 q = toView.apply(p);
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  RectF vb = viewBounds();
  Vec2 size = hi - lo;
  // Content smaller than the view is padded around its pivot.
  for (int a = 0; a < 2; ++a) {
    // Makes small content as large as the view, so it has one resting place. With view height 300,
    // content 200 and pivot y 1, the extra 100 goes below and the content rests at the top.
    float excess = at(Vec2{vb.w, vb.h}, a) - at(size, a);
    if (excess > 0) {
      at(lo, a) -= excess * at(c->pivot, a);
      at(hi, a) += excess * (1 - at(c->pivot, a));
    }
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Returns the correction that closes a gap at the view's edges after moving by delta. A content
// minimum 20 above the view's minimum gives -20; an axis without a gap, or with scrolling off,
// gives 0.
Vec2 ScrollRect::offsetFor(Vec2 delta) {
  Vec2 off{};
  if (movementType == MovementType::Unrestricted) return off;
  RectF cb = contentBounds(), vb = viewBounds();
  for (int a = 0; a < 2; ++a) {
    if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
    float cmin = (a == 0 ? cb.x : cb.y) + at(delta, a), cmax = cmin + (a == 0 ? cb.w : cb.h);
    float vmin = a == 0 ? vb.x : vb.y, vmax = vmin + (a == 0 ? vb.w : vb.h);
    if (cmin > vmin + 1e-4f)
      at(off, a) = vmin - cmin;
    else if (cmax < vmax - 1e-4f)
      at(off, a) = vmax - cmax;
  }
  return off;
}

void ScrollRect::setContentPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  // Skips the write when nothing changes; a disabled axis keeps its current value.
  if (p != cur) c->setAnchoredPosition(p);
}

bool ScrollRect::pointerLocal(Vec2 screen, Vec2& out) {
  Canvas* cv = getComponentInParent<Canvas>();
  if (!cv) return false;
  out = cv->screenToLocal(screen, *view());
  return true;
}

void ScrollRect::onInitializePotentialDrag(PointerEventData& e) {
  // Pressing stops a glide at once, before any drag begins.
  if (e.button == PointerButton::Primary) velocity_ = {};
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Primary || !isActiveAndEnabled() || !content) return;
  // From the press point, so the content follows the finger from the start.
  if (!pointerLocal(e.pressPosition, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
  dragStarted.emit();
}

void ScrollRect::onDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  Vec2 local;
  if (!pointerLocal(e.position, local)) return;
  // Measured from the drag's start rather than added up per event, so rounding and edge damping do
  // not accumulate.
  Vec2 pos = contentStart_ + (local - pointerStart_);
  Vec2 cur = content->anchoredPosition();
  if (!horizontal) pos.x = cur.x;
  if (!vertical) pos.y = cur.y;
  Vec2 off = offsetFor(pos - cur);
  // Puts the content exactly at the edge; Elastic then gives back a damped part. An overshoot of
  // 100 in a view of 100 has off -100 and ends about 35.5 past the edge, while Clamped stays at
  // the edge.
  pos += off;
  if (movementType == MovementType::Elastic) {
    RectF vb = viewBounds();
    if (off.x != 0) pos.x -= rubberDelta(off.x, vb.w);
    if (off.y != 0) pos.y -= rubberDelta(off.y, vb.h);
  }
  setContentPosition(pos);
}

void ScrollRect::onEndDrag(PointerEventData& e) {
  if (e.button != PointerButton::Primary || !dragging_) return;
  dragging_ = false;
  dragEnded.emit();
}

void ScrollRect::onDisable() {
  // Ends a drag cut short by disabling, so listeners still get a dragEnded for their dragStarted.
  if (!dragging_) return;
  dragging_ = false;
  dragEnded.emit();
}

void ScrollRect::update(float dt) {
  RectTransform* c = content.get();
  // A zero step is refused because the drag velocity below divides by dt.
  if (!c || dt <= 0) return;
  Vec2 off = offsetFor({});
  if (!dragging_ && (off != Vec2{} || velocity_ != Vec2{})) {
    Vec2 pos = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if ((a == 0 && !horizontal) || (a == 1 && !vertical)) {
        at(velocity_, a) = 0;
        continue;
      }
      if (movementType == MovementType::Elastic && at(off, a) != 0) {
        float speed = at(velocity_, a);
        // The spring takes over the glide's velocity, so content thrown past an edge slows down
        // and returns smoothly.
        at(pos, a) = smoothDamp(at(pos, a), at(pos, a) + at(off, a), speed, elasticity, dt);
        // Near the edge the spring has almost no speed left: snap the rest.
        if (std::fabs(at(off, a)) < 0.01f && std::fabs(speed) < 1) {
          at(pos, a) = at(c->anchoredPosition(), a) + at(off, a);
          speed = 0;
        }
        at(velocity_, a) = speed;
      } else if (inertia) {
        // The rate is what remains after one second, whatever the frame rate: at 0.1, a speed of
        // 1000 falls to 100 in a second. Below 1 it is set to zero so that the glide ends.
        at(velocity_, a) *= std::pow(decelerationRate, dt);
        if (std::fabs(at(velocity_, a)) < 1) at(velocity_, a) = 0;
        at(pos, a) += at(velocity_, a) * dt;
      } else {
        at(velocity_, a) = 0;
      }
    }
    // Corrects the planned step before it is written, so clamped content is not placed past the
    // edge.
    if (movementType == MovementType::Clamped) pos += offsetFor(pos - c->anchoredPosition());
    setContentPosition(pos);
  }
  Vec2 now = c->anchoredPosition();
  if (dragging_ && inertia && hasPrev_) {
    Vec2 v = (now - prevPosition_) / dt;
    // Blends in the newest speed by dt * 10, about 0.16 at 16 ms, so one jerky frame before
    // release does not decide the throw.
    velocity_ = math::lerp(velocity_, v, std::min(1.f, dt * 10));
  }
  if (!hasPrev_ || now != prevPosition_) {
    // The first update only records the position; a signal needs an earlier one to compare with.
    if (hasPrev_) onValueChanged.emit(normalizedPosition());
    prevPosition_ = now;
    hasPrev_ = true;
  }
}

float ScrollRect::normalizedAxis(int a) {
  RectF cb = contentBounds(), vb = viewBounds();
  float cmin = a == 0 ? cb.x : cb.y, csize = a == 0 ? cb.w : cb.h;
  float vmin = a == 0 ? vb.x : vb.y, vsize = a == 0 ? vb.w : vb.h;
  float hidden = csize - vsize;
  // Nothing is hidden, so there is no range to divide by; the answer is just one end or the other.
  if (hidden <= 1e-4f) return vmin > cmin + 1e-4f ? 1.f : 0.f;
  return (vmin - cmin) / hidden;
}

void ScrollRect::setNormalizedAxis(int a, float v) {
  RectTransform* c = content.get();
  if (!c) return;
  RectF cb = contentBounds(), vb = viewBounds();
  float cmin = a == 0 ? cb.x : cb.y, csize = a == 0 ? cb.w : cb.h;
  float vmin = a == 0 ? vb.x : vb.y, vsize = a == 0 ? vb.w : vb.h;
  float hidden = csize - vsize;
  // Inverse of normalizedAxis(): with 500 hidden, v = 1 puts the content's minimum 500 before the
  // view's, showing its top or right end. Values outside 0..1 are not clamped here.
  float target = vmin - v * hidden;
  Vec2 pos = c->anchoredPosition();
  at(pos, a) += target - cmin;
  // Writes directly rather than through setContentPosition(), so it also moves an axis on which
  // dragging is turned off.
  if (pos != c->anchoredPosition()) c->setAnchoredPosition(pos);
}

Vec2 ScrollRect::normalizedPosition() { return {normalizedAxis(0), normalizedAxis(1)}; }
void ScrollRect::setNormalizedPosition(Vec2 p) {
  setNormalizedAxis(0, p.x);
  setNormalizedAxis(1, p.y);
}
void ScrollRect::setHorizontalNormalizedPosition(float v) { setNormalizedAxis(0, v); }
void ScrollRect::setVerticalNormalizedPosition(float v) { setNormalizedAxis(1, v); }

}  // namespace engine::ui
