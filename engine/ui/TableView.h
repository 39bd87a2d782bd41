#pragma once
// TableView: a vertical list over a ScrollRect that only keeps cells for the
// rows in view. Cells are made from `cellTemplate` under the ScrollRect's
// content; a cell whose row scrolls out of view is hidden and reused for the
// next row that comes into view, and the data source fills it again.
//
// Rows run from the top of the content down; the content's height is set to
// fit every row. Call reloadData() after the data changes; scrolling is
// followed every update.
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

class TableView;

/// Supplies the rows. Owned elsewhere; must outlive its use by the table.
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfRows(TableView& table) = 0;
  /// Height of a row in canvas units (default: the table's rowHeight).
  virtual float heightOfRow(TableView& table, int row);
  /// Shows `row` in `cell` (a fresh or a reused cell).
  virtual void fillCell(TableView& table, GameObject& cell, int row) = 0;
};

class TableView : public Component {
 public:
  TableViewDataSource* dataSource = nullptr;
  Template cellTemplate;
  float rowHeight = 100;
  float spacing = 0;
  /// The scroll view; defaults to a ScrollRect on this object.
  Ref<ScrollRect> scrollRect;

  /// Re-reads the row count and refills every visible cell.
  void reloadData();
  /// Rows that have a cell now, top first.
  std::vector<int> visibleRows() const;
  /// The cell showing `row`, or null when it is out of view.
  GameObject* cellForRow(int row) const;
  /// Cells made so far (shown and waiting for reuse).
  int cellCount() const { return static_cast<int>(visible_.size() + spare_.size()); }
  /// Top of `row` below the content's top edge.
  float rowOffset(int row) const;
  /// Scrolls so that `row` is at the top of the view (clamped to the ends).
  void scrollToRow(int row);

 protected:
  void awake() override;
  void update(float dt) override;

 private:
  void refresh(bool refill);
  ScrollRect* scroller();

  int rows_ = 0;
  std::vector<float> offsets_;  // top of each row; one past the end = total height
  std::map<int, Ref<GameObject>> visible_;
  std::vector<Ref<GameObject>> spare_;
};

}  // namespace engine::ui
