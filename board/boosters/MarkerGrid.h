#pragma once
// The slots of the area-preview markers: one per board cell, at most one
// marker per slot. Rows of 11 and 10 slots (area_cells::rowCells) whatever the
// level's column count; a cell outside the grid has no slot, so nothing ever
// indexes past a row. The grid does not own its markers: `clear` hands each
// one back to the caller. Main thread only.
#include <cstddef>
#include <vector>

#include "board/boosters/AreaCells.h"

template <class Marker>
class MarkerGrid {
 public:
  /// Rows kept below the board's own rows, for cells under a board that grows.
  static constexpr int kSpareRows = 100;

  /// Empty slots for a board of `boardRows` rows (plus the spare rows).
  void build(int boardRows) {
    rows_.clear();
    const int n = (boardRows > 0 ? boardRows : 0) + kSpareRows;
    rows_.reserve(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) rows_.emplace_back(static_cast<std::size_t>(area_cells::rowCells(r)), nullptr);
  }

  int rowCount() const { return static_cast<int>(rows_.size()); }
  bool hasSlot(int row, int column) const {
    return row >= 0 && row < rowCount() && column >= 0 &&
           static_cast<std::size_t>(column) < rows_[static_cast<std::size_t>(row)].size();
  }
  /// The marker in the slot; null when empty or when there is no such slot.
  Marker* at(int row, int column) const { return hasSlot(row, column) ? cell(row, column) : nullptr; }
  /// True when the slot exists and is free (a marker placed there would be kept).
  bool isFree(int row, int column) const { return hasSlot(row, column) && !cell(row, column); }
  /// Stores `m` in a free slot; false (nothing stored) when taken or missing.
  bool place(int row, int column, Marker* m) {
    if (!isFree(row, column)) return false;
    cell(row, column) = m;
    return true;
  }
  /// Empties the slot and answers what it held.
  Marker* take(int row, int column) {
    if (!hasSlot(row, column)) return nullptr;
    Marker* m = cell(row, column);
    cell(row, column) = nullptr;
    return m;
  }
  /// Empties every slot, handing each marker to `giveBack` (row-major order).
  template <class GiveBack>
  void clear(GiveBack&& giveBack) {
    for (auto& row : rows_)
      for (Marker*& m : row)
        if (m) {
          Marker* held = m;
          m = nullptr;
          giveBack(held);
        }
  }
  /// Calls `fn(row, column, marker)` for every placed marker, row-major.
  template <class Fn>
  void forEach(Fn&& fn) const {
    for (std::size_t r = 0; r < rows_.size(); ++r)
      for (std::size_t c = 0; c < rows_[r].size(); ++c)
        if (Marker* m = rows_[r][c]) fn(static_cast<int>(r), static_cast<int>(c), m);
  }
  /// Markers placed.
  int count() const {
    int n = 0;
    for (const auto& row : rows_)
      for (const Marker* m : row) n += m ? 1 : 0;
    return n;
  }

 private:
  Marker*& cell(int row, int column) { return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }
  Marker* cell(int row, int column) const {
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }

  std::vector<std::vector<Marker*>> rows_;
};
