/*
 * Turns a data source's row heights into cumulative offsets, then keeps pooled cells only for rows
 * that overlap the view. reloadData builds the offsets and refills everything; update and
 * scrollToRow reuse them and fill only rows that newly appear. Cells move between the visible_ map
 * and the spare_ stack, hidden while spare.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiObject.h"

namespace engine::ui {

float TableViewDataSource::heightOfRow(TableView& table, int) { return table.rowHeight; }

void TableView::awake() {
  if (!scrollRect) scrollRect = getComponent<ScrollRect>();
}

ScrollRect* TableView::scroller() { return scrollRect.get(); }

void TableView::reloadData() {
  rows_ = dataSource ? std::max(0, dataSource->numberOfRows(*this)) : 0;
  offsets_.assign(static_cast<std::size_t>(rows_) + 1, 0);
  // Spacing goes between rows but not after the last: three rows of 100 with spacing 10 give
  // offsets 0, 110, 220 and a total of 320.
  for (int i = 0; i < rows_; ++i)
    offsets_[i + 1] = offsets_[i] + dataSource->heightOfRow(*this, i) + (i + 1 < rows_ ? spacing : 0);
  if (ScrollRect* s = scroller())
    if (RectTransform* c = s->content.get()) c->setSizeWithCurrentAnchors(Axis::Vertical, offsets_.back());
  refresh(true);
}

// Rows outside the range are clamped: negative gives the first top, too large gives the total
// height. Before the first reload it is 0.
float TableView::rowOffset(int row) const {
  if (offsets_.empty()) return 0;
  return offsets_[std::clamp<std::size_t>(static_cast<std::size_t>(std::max(row, 0)), 0, offsets_.size() - 1)];
}

std::vector<int> TableView::visibleRows() const {
  std::vector<int> out;
  for (auto& [row, cell] : visible_) out.push_back(row);
  return out;
}

GameObject* TableView::cellForRow(int row) const {
  auto it = visible_.find(row);
  return it == visible_.end() ? nullptr : it->second.get();
}

void TableView::scrollToRow(int row) {
  ScrollRect* s = scroller();
  if (!s || rows_ == 0) return;
  RectF cb = s->contentBounds(), vb = s->viewBounds();
  float hidden = cb.h - vb.h;
  if (hidden <= 0) return;
  s->stopMovement();
  // Normalized 1 shows the top, hence the inversion. With content 1000 and view 400, hidden is
  // 600: a row at 300 gives 0.5, and one at 800 clamps to 0, the bottom end.
  s->setVerticalNormalizedPosition(std::clamp(1 - rowOffset(row) / hidden, 0.f, 1.f));
  refresh(false);
}

void TableView::update(float) { refresh(false); }

void TableView::refresh(bool refill) {
  ScrollRect* s = scroller();
  RectTransform* content = s ? s->content.get() : nullptr;
  if (!content || !dataSource || !cellTemplate) return;
  // The view's vertical span measured down from the content's top edge.
  RectF cb = s->contentBounds(), vb = s->viewBounds();
  float contentTop = cb.y + cb.h;
  float viewTop = contentTop - (vb.y + vb.h), viewBottom = contentTop - vb.y;
  // An empty range to start with: if no row overlaps the view, every cell is recycled and the fill
  // loop does not run.
  int first = rows_, last = -1;
  for (int i = 0; i < rows_; ++i) {
    // The height is asked for again while the offset is cached, so a changed height needs
    // reloadData to keep the two in step.
    float top = offsets_[i], bottom = offsets_[i] + dataSource->heightOfRow(*this, i);
    if (bottom > viewTop && top < viewBottom) {
      first = std::min(first, i);
      last = std::max(last, i);
    }
  }
  // Recycle cells whose rows left the view.
  for (auto it = visible_.begin(); it != visible_.end();) {
    GameObject* cell = it->second.get();
    // The cell object is gone, so its entry is dropped rather than pooled.
    if (!cell) {
      it = visible_.erase(it);
      continue;
    }
    if (it->first < first || it->first > last || refill) {
      cell->setActive(false);
      spare_.push_back(it->second);
      it = visible_.erase(it);
    } else {
      ++it;
    }
  }
  for (int row = first; row <= last; ++row) {
    if (visible_.count(row)) continue;
    GameObject* cell = nullptr;
    // Spares whose object no longer exists are discarded on the way; a new cell is instantiated
    // only when none is left.
    while (!spare_.empty() && !cell) {
      cell = spare_.back().get();
      spare_.pop_back();
    }
    if (!cell) cell = &runtime().instantiate(cellTemplate, &content->gameObject());
    auto& rt = rectOf(*cell);
    // Anchored across the content's top edge with a top pivot, so the width follows the content
    // and the row offset is simply a negative y.
    rt.setAnchors({0, 1}, {1, 1});
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, dataSource->heightOfRow(*this, row)};
    rt.setAnchoredPosition({0, -offsets_[row]});
    cell->setActive(true);
    visible_[row] = cell;
    dataSource->fillCell(*this, *cell, row);
  }
}

}  // namespace engine::ui
