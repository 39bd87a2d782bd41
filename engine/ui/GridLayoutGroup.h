#pragma once
// GridLayoutGroup: places the active children in a grid from the top-left,
// row by row in sibling order, and (optionally) sets its own height to fit
// the rows. Laid out every update and on layout().
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/Font.h"

namespace engine::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public Component {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Padding padding;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  /// Where the block of columns sits when narrower than the rect.
  TextAlign childAlignment = TextAlign::Left;
  /// Sets this rect's height (at its current anchors) to fit every row.
  bool fitContentHeight = true;

  /// Positions the children now.
  void layout();
  int columnCount() const { return columns_; }
  int rowCount() const { return rows_; }

 protected:
  void onEnable() override { layout(); }
  void update(float) override { layout(); }

 private:
  int columns_ = 0, rows_ = 0;
};

}  // namespace engine::ui
