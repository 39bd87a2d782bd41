#pragma once
// Canvas: the root of a UI tree; lays itself out over the screen and draws
// the Graphics below it, in hierarchy order, into the frame's DrawList.
//
// Render modes:
//   ScreenSpaceOverlay: the canvas covers the screen; its world is screen
//     pixels with the origin at the bottom-left, y up.
//   ScreenSpaceCamera: the canvas covers the camera's view (worldCamera, else
//     the main camera; with none, a view of half-height 5 at the origin); its
//     world is the game world, so UI corners line up with sprites.
//   WorldSpace: a RectTransform placed in the world by its Transform; each
//     canvas unit is `worldUnitsPerPixel` world units.
// The screen is the Screen service's logical size (reference pixels, origin
// top-left). In both screen modes the canvas measures referenceResolution units scaled
// to the screen: scale = 2^lerp(log2(W/refW), log2(H/refH), matchWidthOrHeight)
// (0 matches the width, 1 the height); Expand takes the smaller of the two
// ratios (the whole reference fits), Shrink the larger.
//
// A nested Canvas is drawn by its parent canvas unless it overrides sorting;
// then it is drawn on its own with its own sortingLayer/sortingOrder (its
// parents' CanvasGroup alpha and masks still apply).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

/// One visible graphic as a canvas sees it this frame.
struct CanvasEntry {
  Graphic* graphic = nullptr;
  Affine2 localToScreen;       ///< graphic local space to screen pixels
  float alpha = 1;             ///< product of the CanvasGroup alphas above it
  std::optional<RectI> clip;   ///< RectMask2D bounds in screen pixels
  bool blocksRaycasts = true;  ///< no CanvasGroup above turns raycasts off
};

class Canvas : public Drawable {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Vec2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  /// World units per canvas unit in WorldSpace mode (applied as the local scale).
  float worldUnitsPerPixel = 0.01f;
  /// Camera for ScreenSpaceCamera and WorldSpace; null: the main camera.
  Ref<Camera> worldCamera;

  /// For a nested canvas: draw separately with the sorting below.
  bool overrideSorting = false;
  std::string sortingLayerName = "UI";
  int sortingOrder = 0;

  /// Screen pixels per canvas unit (screen modes); 1 in WorldSpace.
  float scaleFactor() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  /// Draws on its own (root, or nested with overrideSorting).
  bool drawsItself() const { return isRootCanvas() || overrideSorting; }
  /// The canvas whose sorting this one's graphics use.
  Canvas& sortingCanvas();
  SortKey sortKey();

  /// Canvas-world to screen pixels (origin top-left, y down), and back.
  Affine2 worldToScreen();
  Vec2 worldToScreenPoint(Vec2 world) { return worldToScreen().apply(world); }
  Vec2 screenToWorldPoint(Vec2 screen) { return worldToScreen().inverse().apply(screen); }
  /// A screen point in the local space of `rt` (which must be under this canvas).
  Vec2 screenToLocal(Vec2 screen, RectTransform& rt);
  /// Screen-aligned bounds of `rt` in screen pixels.
  RectF screenRect(RectTransform& rt);

  /// Places the root rectangle over the screen (screen modes). Cheap; called
  /// before every draw, hit-test and root rect query.
  void layout();
  /// Size of the root rectangle in canvas units (screen size / scaleFactor).
  Vec2 rootSize() const;

  /// Visible graphics of this canvas in draw order (nested override canvases
  /// excluded: they list their own).
  std::vector<CanvasEntry> collect();
  /// collect() into `out` (cleared first), reusing its storage.
  void collectInto(std::vector<CanvasEntry>& out);

  void draw(DrawContext& ctx) override;
  /// A nested canvas drawn by its parent is skipped by the render pass.
  bool isCanvasGraphic() const override { return !drawsItself(); }

 protected:
  void awake() override;

 private:
  /// What the scale factor was computed from, and the factor.
  struct ScaleInputs {
    Vec2 screen, reference;
    ScreenMatchMode mode;
    float match;
    bool operator==(const ScaleInputs&) const = default;
  };
  mutable std::optional<std::pair<ScaleInputs, float>> scaleMemo_;
  // Storage kept between frames.
  std::vector<CanvasEntry> entries_;
  UiMesh mesh_;
};

}  // namespace engine::ui
