/*
 * Computes a rectangle's size from its parent chain and keeps its position in step with the
 * Transform. Sizes depend on anchors, sizeDelta and the ancestors' sizes, not on positions, and
 * are cached during a LayoutPass. Positions are synchronised by applyLayout(), which first adopts
 * outside moves and then writes the layout back, so the position accessors go through it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {
float& axisOf(Vec2& v, Axis a) { return a == Axis::Horizontal ? v.x : v.y; }
float axisOf(const Vec2& v, Axis a) { return a == Axis::Horizontal ? v.x : v.y; }
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

thread_local std::uint64_t g_passes = 0;   // layout passes begun
thread_local std::uint64_t g_current = 0;  // the pass under way, 0: none
}  // namespace

LayoutPass::LayoutPass() {
  if (g_current != 0) return;  // within an outer pass
  // Pass numbers start at 1, so a rectangle never cached, with rectPass_ 0, cannot match a running
  // pass.
  g_current = ++g_passes;
  owner_ = true;
}

LayoutPass::~LayoutPass() {
  if (owner_) g_current = 0;
}

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject().parent();
  return p ? p->getComponent<RectTransform>() : nullptr;
}

RectF RectTransform::rect() const {
  // Changes to anchors, pivot or size after the first call in a pass stay unseen until the pass
  // ends.
  if (g_current != 0 && rectPass_ == g_current) return rect_;
  Vec2 size = sizeDelta;
  if (RectTransform* p = parentRect()) {
    RectF pr = p->rect();
    size = size + mul(anchorMax - anchorMin, {pr.w, pr.h});
  } else if (auto* c = getComponent<Canvas>(); c && c->renderMode != RenderMode::WorldSpace) {
    size = c->rootSize();  // a screen-space canvas root covers the screen
  }
  // The pivot is the origin: 200x100 with a centred pivot gives x -100, y -50.
  const RectF r{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  if (g_current != 0) {
    rectPass_ = g_current;
    rect_ = r;
  }
  return r;
}

Vec2 RectTransform::anchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {0, 0};
  RectF pr = p->rect();
  Vec2 a{math::lerp(anchorMin.x, anchorMax.x, pivot.x), math::lerp(anchorMin.y, anchorMax.y, pivot.y)};
  return {pr.x + a.x * pr.w, pr.y + a.y * pr.h};
}

void RectTransform::applyLayout() {
  Vec3& lp = transform().localPosition;
  // A position other than the last one written means something else moved the Transform. With
  // reference 100 and anchored 20, 120 was written; a tween to 150 makes anchored 50. The old
  // reference must be used here, before it is replaced, or a parent resize would distort the
  // result.
  if (lp.xy() != lastWritten_) anchored_ = lp.xy() - lastReference_;
  lastReference_ = anchorReference();
  lastWritten_ = lastReference_ + anchored_;
  lp.x = lastWritten_.x;
  lp.y = lastWritten_.y;
}

Vec2 RectTransform::anchoredPosition() {
  applyLayout();
  return anchored_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  // Absorbs any outside move first; otherwise the second call would take that move for a new
  // position and overwrite p.
  applyLayout();
  anchored_ = p;
  applyLayout();
}

void RectTransform::stretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {0, 0};
  setAnchoredPosition({0, 0});
}

Vec2 RectTransform::offsetMin() { return anchoredPosition() - mul(sizeDelta, pivot); }
Vec2 RectTransform::offsetMax() { return anchoredPosition() + mul(sizeDelta, Vec2{1, 1} - pivot); }

void RectTransform::setOffsetMin(Vec2 v) {
  // Read before sizeDelta changes, because the opposite corner is computed from it and has to stay
  // fixed.
  Vec2 max = offsetMax();
  sizeDelta = max - v;
  setAnchoredPosition(v + mul(sizeDelta, pivot));
}

void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 min = offsetMin();
  sizeDelta = v - min;
  setAnchoredPosition(min + mul(sizeDelta, pivot));
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
  float parentSpan = 0;
  if (RectTransform* p = parentRect()) {
    RectF pr = p->rect();
    parentSpan = axisOf(Vec2{pr.w, pr.h}, axis) * (axisOf(anchorMax, axis) - axisOf(anchorMin, axis));
  }
  // With a parent 400 wide and anchors 0 to 0.5 the span is 200, so a size of 300 stores 100.
  axisOf(sizeDelta, axis) = size - parentSpan;
}

Affine2 RectTransform::localToWorld() {
  GameObject* top = &gameObject();
  while (top->parent()) top = top->parent();
  if (auto* c = top->getComponent<Canvas>()) c->layout();
  // Going from child to root is fine, since each reference point needs only the parent's size, not
  // its position.
  for (GameObject* g = &gameObject(); g; g = g->parent())
    if (auto* rt = g->getComponent<RectTransform>()) rt->applyLayout();
  return transform().localToWorld();
}

std::array<Vec3, 4> RectTransform::worldCorners() {
  Affine2 m = localToWorld();
  RectF r = rect();
  const Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
  std::array<Vec3, 4> out;
  float z = transform().position().z;
  for (int i = 0; i < 4; ++i) out[i] = Vec3(m.apply(local[i]), z);
  return out;
}

}  // namespace engine::ui
