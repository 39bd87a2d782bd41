/*
 * Places a root canvas over its view, then walks the object tree into a flat list of graphics,
 * each with its screen transform, alpha, clip and raycast flag. draw() turns that list into
 * triangles, while collect() hands the same kind of list to callers such as the EventSystem, so
 * hit-testing and drawing use the same order and matrices. Points go from local space through the
 * canvas world to screen pixels with y down. layout() has to run before matrices are built,
 * because they depend on the root's placement.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiObject.h"

namespace engine::ui {

namespace {

// State inherited down the tree. visit() takes it by value, so a group or mask affects its own
// subtree and not its siblings.
struct WalkState {
  float alpha = 1;
  bool blocks = true;
  std::optional<RectI> clip;
};

// No clip means unlimited, so the first mask becomes the clip. Disjoint rectangles give a
// zero-sized clip that hides everything, not an absent one: x ranges 0..10 and 20..30 yield x0 =
// 20 and width 0.
std::optional<RectI> intersect(std::optional<RectI> a, RectI b) {
  if (!a) return b;
  int x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  int x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  return RectI{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rotation and the y flip can make any corner the extreme one, so all four are transformed. A
// rotated mask therefore clips to its screen-aligned bounding box.
RectF boundsOf(const Affine2& m, RectF r) {
  const Vec2 pts[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 p : pts) {
    Vec2 s = m.apply(p);
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rounds outwards to cover partly touched pixels, with a small tolerance so float noise adds no
// extra one: a right edge at 20.0004 ends at 20, not 21.
RectI toPixels(RectF r) {
  int x0 = static_cast<int>(std::floor(r.x + 0.001f)), y0 = static_cast<int>(std::floor(r.y + 0.001f));
  int x1 = static_cast<int>(std::ceil(r.x + r.w - 0.001f)), y1 = static_cast<int>(std::ceil(r.y + r.h - 0.001f));
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 screenSize(const Runtime& rt) {
  auto* s = rt.findService<Screen>();
  return s ? s->size() : Screen::kReferenceSize;
}

/// The orthographic view a camera-mode canvas covers.
struct View {
  Vec2 center{0, 0};
  float halfHeight = 5;
  Vec2 screen;
  Affine2 worldToScreen() const {
    // k is pixels per world unit: half-height 5 on a screen 1920 high gives 192. The negative k
    // turns y downwards, and the offsets put the view centre in mid-screen.
    float k = screen.y / (2 * halfHeight);
    return {k, 0, 0, -k, screen.x * 0.5f - center.x * k, screen.y * 0.5f + center.y * k};
  }
};

View viewOf(const Canvas& c) {
  const Camera* cam = c.worldCamera.get();
  if (!cam) cam = Camera::main(c.runtime());
  // A size of zero or less counts as having no camera, which keeps worldToScreen() from dividing
  // by zero.
  if (cam && cam->orthographicSize > 0) return {cam->center(), cam->orthographicSize, cam->screenSize()};
  return {{0, 0}, 5, screenSize(c.runtime())};
}

void applyGroup(GameObject& g, WalkState& st) {
  g.forEachComponent<CanvasGroup>([&st](CanvasGroup& grp) {
    if (!grp.enabled()) return;
    // Ignoring parents replaces the inherited values instead of combining them. Under a group of
    // alpha 0.5, an own alpha of 0.8 gives 0.4 normally and 0.8 here.
    if (grp.ignoreParentGroups) {
      st.alpha = grp.alpha;
      st.blocks = grp.blocksRaycasts;
    } else {
      st.alpha *= grp.alpha;
      st.blocks = st.blocks && grp.blocksRaycasts;
    }
  });
}

void applyMask(GameObject& g, const Affine2& toScreen, RectTransform& rt, WalkState& st) {
  auto* mask = g.getComponent<RectMask2D>();
  if (mask && mask->enabled()) st.clip = intersect(st.clip, toPixels(boundsOf(toScreen, rt.rect())));
}

void visit(GameObject& g, const Affine2& parentToScreen, WalkState st, bool isSelf, std::vector<CanvasEntry>& out) {
  // The starting canvas skips these tests; otherwise one with overrideSorting would reject itself.
  if (!isSelf) {
    if (!g.activeSelf()) return;
    if (auto* c = g.getComponent<Canvas>()) {
      // An overriding canvas is left out with its whole subtree because its own draw() handles it.
      if (!c->enabled() || c->overrideSorting) return;
    }
  }
  auto* rt = g.getComponent<RectTransform>();
  Affine2 m = parentToScreen;
  // Must precede reading the transform, so that m uses the laid-out placement.
  if (rt) rt->applyLayout();
  const Transform& t = g.transform();
  m = parentToScreen * Affine2::trs(t.localPosition.xy(), t.localEulerAngles.z, t.localScale.xy());
  // Group and mask come before the object's own graphics, so they affect those as well as the
  // children.
  applyGroup(g, st);
  if (rt) applyMask(g, m, *rt, st);
  g.forEachComponent<Graphic>([&](Graphic& gr) {
    if (gr.enabled()) out.push_back({&gr, m, st.alpha, st.clip, st.blocks});
  });
  // Children follow their parent in the list and so draw over it.
  for (std::size_t i = 0; i < g.childCount(); ++i) visit(*g.child(i), m, st, false, out);
}

}  // namespace

void Canvas::awake() {
  rectOf(gameObject());
  runtime().service<EventSystem>();
  layout();
}

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // The search goes on to the top, so the outermost canvas wins; sortingCanvas() stops at the
  // nearest one that draws itself.
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (auto* c = p->getComponent<Canvas>()) root = c;
  return root;
}

Canvas& Canvas::sortingCanvas() {
  if (drawsItself()) return *this;
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (auto* c = p->getComponent<Canvas>(); c && c->drawsItself()) return *c;
  return *this;
}

SortKey Canvas::sortKey() {
  Canvas& c = sortingCanvas();
  return {SortingLayers::value(c.sortingLayerName), c.sortingOrder};
}

float Canvas::scaleFactor() const {
  if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor();
  if (renderMode == RenderMode::WorldSpace) return 1;
  Vec2 screen = screenSize(runtime());
  // Guards the divisions and logarithms below against zero and negative sizes.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  ScaleInputs in{screen, referenceResolution, screenMatchMode, matchWidthOrHeight};
  // The key holds every input of the calculation, so changing a public field invalidates the
  // stored factor by itself.
  if (scaleMemo_ && scaleMemo_->first == in) return scaleMemo_->second;
  float rw = screen.x / referenceResolution.x, rh = screen.y / referenceResolution.y, s = 1;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: s = std::min(rw, rh); break;
    case ScreenMatchMode::Shrink: s = std::max(rw, rh); break;
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      float m = math::clamp01(matchWidthOrHeight);
      // Blending logarithms balances opposite ratios: rw = 2 and rh = 0.5 at m = 0.5 give 1, where
      // a plain average would give 1.25.
      s = std::pow(2.f, math::lerp(std::log2(rw), std::log2(rh), m));
    }
  }
  scaleMemo_ = {in, s};
  return s;
}

Vec2 Canvas::rootSize() const {
  Vec2 screen = screenSize(runtime());
  float s = scaleFactor();
  return {screen.x / s, screen.y / s};
}

void Canvas::layout() {
  // Nested canvases keep their own rectangle.
  if (!isRootCanvas()) return;
  RectTransform& rt = rectOf(gameObject());
  Transform& t = transform();
  if (renderMode == RenderMode::WorldSpace) {
    t.localScale = {worldUnitsPerPixel, worldUnitsPerPixel, 1};
    return;
  }
  Vec2 screen = screenSize(runtime());
  float s = scaleFactor();
  rt.sizeDelta = rootSize();
  rt.pivot = {0.5f, 0.5f};
  t.localEulerAngles = {};
  if (renderMode == RenderMode::ScreenSpaceOverlay) {
    // The pivot is central, so the position is the middle of the screen.
    t.localPosition = {screen.x * 0.5f, screen.y * 0.5f, 0};
    t.localScale = {s, s, 1};
  } else {
    View v = viewOf(*this);
    // World units per pixel times pixels per canvas unit. With half-height 5, screen height 1920
    // and s = 1, k is about 0.0052; the max avoids dividing by zero.
    float k = 2 * v.halfHeight / std::max(screen.y, 1.f) * s;
    t.localPosition = {v.center.x, v.center.y, t.localPosition.z};
    t.localScale = {k, k, 1};
  }
  // Comes last so that it works from the size and pivot set above.
  rt.applyLayout();
}

Affine2 Canvas::worldToScreen() {
  // The root's mode and camera decide the mapping, even when a nested canvas has other settings.
  Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return {1, 0, 0, -1, 0, screenSize(runtime()).y};
  return viewOf(*root).worldToScreen();
}

Vec2 Canvas::screenToLocal(Vec2 screen, RectTransform& rt) {
  rootCanvas()->layout();
  Vec2 world = screenToWorldPoint(screen);
  return rt.localToWorld().inverse().apply(world);
}

RectF Canvas::screenRect(RectTransform& rt) {
  rootCanvas()->layout();
  return boundsOf(worldToScreen() * rt.localToWorld(), rt.rect());
}

std::vector<CanvasEntry> Canvas::collect() {
  std::vector<CanvasEntry> out;
  collectInto(out);
  return out;
}

void Canvas::collectInto(std::vector<CanvasEntry>& out) {
  out.clear();
  rootCanvas()->layout();
  Affine2 w2s = worldToScreen();
  // Groups and masks above a nested canvas still apply to it.
  WalkState st;
  std::vector<GameObject*> chain;
  for (GameObject* p = gameObject().parent(); p; p = p->parent()) chain.push_back(p);
  // Groups must be applied from the outermost inwards, since ignoreParentGroups discards what came
  // before it.
  std::reverse(chain.begin(), chain.end());
  for (GameObject* p : chain) {
    applyGroup(*p, st);
    if (auto* prt = p->getComponent<RectTransform>()) applyMask(*p, w2s * prt->localToWorld(), *prt, st);
  }
  // A canvas without a parent sits directly in world space, so the view matrix alone is enough.
  Affine2 parentToScreen = w2s;
  if (GameObject* p = gameObject().parent()) {
    if (auto* prt = p->getComponent<RectTransform>())
      parentToScreen = w2s * prt->localToWorld();
    else
      parentToScreen = w2s * p->transform().localToWorld();
  }
  visit(gameObject(), parentToScreen, st, true, out);
}

void Canvas::draw(DrawContext& ctx) {
  if (!drawsItself()) return;
  const LayoutPass pass;  // graphics draw without changing a layout
  SortKey key = sortKey();
  collectInto(entries_);
  UiMesh& mesh = mesh_;
  for (auto& e : entries_) {
    // Skipped here and not while collecting, so fully transparent graphics can still be hit.
    if (e.alpha <= 0) continue;
    mesh.clear();
    ctx.list.setSource(e.graphic);
    const Affine2& m = e.localToScreen;
    // The determinant is the area scale and its square root an average length scale: scaling by 2
    // and 8 gives 4. An output scale of zero or less counts as 1.
    MeshContext mc{std::sqrt(std::fabs(m.a * m.d - m.b * m.c)) * (ctx.outputScale > 0 ? ctx.outputScale : 1.f)};
    e.graphic->populateMesh(mesh, mc);
    for (auto& b : mesh.batches) {
      if (b.vertices.empty()) continue;
      for (auto& v : b.vertices) {
        v.pos = m.apply(v.pos);
        v.color.a *= e.alpha;
      }
      ctx.list.copyTriangles(key, b.texture, b.vertices, e.clip);
    }
  }
  mesh.clear();
  // Drops the raw Graphic pointers, which could dangle by the next frame, while the vector keeps
  // its capacity.
  entries_.clear();
  ctx.list.setSource(this);
}

}  // namespace engine::ui
