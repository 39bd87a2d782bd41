#pragma once
// What changed between two frames' draw lists, as rectangles to redraw.
//
// Items are matched by identity (the drawable that emitted them and their
// index among its items; content for items without a source). An item that
// appeared, vanished, moved or changed how it draws damages its old and its
// new bounds; an item drawn in a different order relative to the others
// damages its bounds too. Rectangles are merged, and when they cover most of
// the screen the answer is a full redraw. Pure: no backend involved.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace engine {

struct Damage {
  bool full = false;
  std::vector<RectF> rects;  ///< logical screen pixels, disjoint after merging
  bool none() const { return !full && rects.empty(); }
  static Damage everything() { return {true, {}}; }
};

/// Rectangles of `screen` that differ between `before` and `after` (both
/// sorted and sealed). Past `fullShare` of the screen's area, a full redraw.
Damage diffFrames(const DrawList& before, const DrawList& after, Vec2 screen, float fullShare = 0.6f);

/// Merges overlapping or nearly touching rectangles (within `slack` pixels)
/// while the union wastes little area; the result has no overlaps.
std::vector<RectF> mergeRects(std::vector<RectF> rects, float slack = 8);

/// Area covered by the union of disjoint rectangles.
float totalArea(const std::vector<RectF>& rects);

}  // namespace engine
