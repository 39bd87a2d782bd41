#pragma once
// RectTransform: a rectangle laid out inside its parent's rectangle.
//
// Units are canvas units (reference pixels), y up. The parent's rectangle gives
// two anchor points (anchorMin, anchorMax as fractions of it); the rectangle's
// size is the anchors' span plus sizeDelta, and anchoredPosition places the
// pivot relative to the anchor point lerp(anchorMin, anchorMax, pivot).
//
// The GameObject's Transform carries the resulting local position, plus the
// local scale and z rotation. Layout is written into Transform::localPosition
// whenever a position is read (anchoredPosition(), localToWorld(), corners);
// moving the Transform directly (tweens, setPosition) is picked up at that
// point as a new anchoredPosition. Sibling order is draw order: later siblings
// draw on top.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec.h"
#include "engine/render/Image.h"

namespace engine::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };

/// While one is alive on a thread (a canvas drawing its graphics), nothing
/// changes a layout: each rectangle is worked out once and remembered until
/// the pass ends. Nested passes join the outer one.
class LayoutPass {
 public:
  LayoutPass();
  ~LayoutPass();
  LayoutPass(const LayoutPass&) = delete;
  LayoutPass& operator=(const LayoutPass&) = delete;

 private:
  bool owner_ = false;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};  ///< fractions of the parent rect, (0,0) bottom-left
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};    ///< fractions of this rect; the Transform's origin
  Vec2 sizeDelta{100, 100};  ///< size minus the anchors' span

  /// Pivot relative to the anchor reference point.
  Vec2 anchoredPosition();
  void setAnchoredPosition(Vec2 p);
  /// Both anchors at once (anchors "moved together").
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  /// Anchors (0,0)-(1,1), no offsets, pivot centred: fills the parent.
  void stretchToParent();

  /// Bottom-left corner relative to the bottom-left anchor, and the top-right
  /// corner relative to the top-right anchor. Setting keeps the other one.
  Vec2 offsetMin();
  Vec2 offsetMax();
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);

  /// The rectangle in this object's own space (the pivot is the origin).
  RectF rect() const;
  Vec2 size() const {
    RectF r = rect();
    return {r.w, r.h};
  }
  /// Sets the size along one axis, keeping anchors, pivot and anchoredPosition.
  void setSizeWithCurrentAnchors(Axis axis, float size);

  /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
  /// Under a screen-space overlay canvas the world is screen pixels with the
  /// origin at the bottom-left (y up); under a camera or world canvas it is the
  /// game world in units.
  std::array<Vec3, 4> worldCorners();
  /// Local-to-world map, with this object's and its ancestors' layout applied.
  Affine2 localToWorld();

  /// The nearest ancestor's RectTransform, or null at a canvas root.
  RectTransform* parentRect() const;
  /// Writes the layout into the Transform (see the header note).
  void applyLayout();

 private:
  Vec2 anchorReference() const;

  mutable RectF rect_;  // rect() as of layout pass rectPass_
  mutable std::uint64_t rectPass_ = 0;
  Vec2 anchored_{0, 0};
  Vec2 lastWritten_{0, 0};
  Vec2 lastReference_{0, 0};
};

}  // namespace engine::ui
