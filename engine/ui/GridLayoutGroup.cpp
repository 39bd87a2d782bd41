/*
 * Collects the active children that have a RectTransform, derives a column count from the
 * constraint, optionally resizes its own height, then writes anchors, size and position into each
 * child. It runs on enable and on every update, so changes made to those child values by hand are
 * overwritten.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiObject.h"

namespace engine::ui {

void GridLayoutGroup::layout() {
  RectTransform& self = rectOf(gameObject());
  std::vector<RectTransform*> kids;
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
    GameObject* ch = gameObject().child(i);
    if (!ch->activeSelf()) continue;
    if (auto* rt = ch->getComponent<RectTransform>()) kids.push_back(rt);
  }
  const int n = static_cast<int>(kids.size());
  RectF r = self.rect();
  const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
  int cols = 1;
  switch (constraint) {
    case GridConstraint::FixedColumnCount: cols = std::max(1, constraintCount); break;
    case GridConstraint::FixedRowCount:
      // Division rounded up: 7 children in 3 fixed rows give (7 + 2) / 3 = 3 columns.
      cols = std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
      break;
    case GridConstraint::Flexible:
      // A row has one gap fewer than cells, so one spacing is added back: width 320, no padding,
      // cell 100 and spacing 10 give 330 / 110 = 3. The small term absorbs rounding on an exact
      // fit.
      cols = stepX > 0 ? std::max(1, static_cast<int>(
                                         std::floor((r.w - padding.left - padding.right + spacing.x + 1e-3f) / stepX)))
                       : 1;
      break;
  }
  const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  columns_ = cols;
  rows_ = rows;
  if (fitContentHeight) {
    const float rowCount = static_cast<float>(rows), gaps = static_cast<float>(std::max(0, rows - 1));
    float h = padding.top + padding.bottom + rowCount * cellSize.y + gaps * spacing.y;
    self.setSizeWithCurrentAnchors(Axis::Vertical, h);
  }
  const int usedCols = std::min(cols, std::max(1, n));
  const float blockW = static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x;
  // Negative when the block is wider than the padded width; centred columns then stick out equally
  // on both sides.
  const float free = self.rect().w - padding.left - padding.right - blockW;
  const float startX = padding.left + (childAlignment == TextAlign::Center  ? free * 0.5f
                                       : childAlignment == TextAlign::Right ? free
                                                                            : 0.f);
  for (int i = 0; i < n; ++i) {
    RectTransform& k = *kids[i];
    const float col = static_cast<float>(i % cols), row = static_cast<float>(i / cols);
    k.setAnchors({0, 1}, {0, 1});
    k.sizeDelta = cellSize;
    // The anchor is the parent's top-left corner and y points up, so rows go negative; the pivot
    // terms convert a cell corner to the child's pivot.
    k.setAnchoredPosition(
        {startX + col * stepX + cellSize.x * k.pivot.x, -(padding.top + row * stepY) - cellSize.y * (1 - k.pivot.y)});
  }
}

}  // namespace engine::ui
