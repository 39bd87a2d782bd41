#pragma once
// Small boards drawn as text for LevelUtils tests.
//   R G B P Y   colour bubbles      r g b   chameleons of that colour
//   I           iron blocker        W       spider-web cell
//   S           special bubble      C       collectable
//   F           colour bubble (red) with wings      .  empty
// One string per row; spaces are ignored, so odd rows can be indented.
#include <memory>
#include <string>
#include <vector>

#include "board/model/BlockerBubble.h"
#include "board/model/BlockerChameleonBubble.h"
#include "board/model/BlockerFlyingBubble.h"
#include "board/model/BlockerSpiderWeb.h"
#include "board/model/CollectableBubble.h"
#include "board/model/ColorBubble.h"
#include "board/model/Level.h"
#include "board/model/LevelUtils.h"
#include "board/model/SpecialBubble.h"
#include "engine/testing/FrameDriver.h"

namespace boardtest {

struct Cell {
  int row, column;
  bool operator==(const Cell&) const = default;
};

inline std::vector<Cell> cellsOf(const std::vector<Bubble*>& list) {
  std::vector<Cell> out;
  for (const Bubble* b : list) out.push_back({b->Row, b->Column});
  return out;
}
template <class T>
std::vector<Cell> cellsOf(const std::vector<T*>& list) {
  std::vector<Cell> out;
  for (const T* b : list) out.push_back({b->Row, b->Column});
  return out;
}

inline ColorBubbleType colourOf(char c) {
  switch (c) {
    case 'G':
    case 'g': return ColorBubbleType::Green;
    case 'B':
    case 'b': return ColorBubbleType::Blue;
    case 'P': return ColorBubbleType::Purple;
    case 'Y': return ColorBubbleType::Yellow;
    default: return ColorBubbleType::Red;
  }
}

/// A runtime, a board and its bubbles, each bubble on its own object at its cell's position.
class Board {
 public:
  static constexpr float kTile = 0.63f;

  explicit Board(std::vector<std::string> rows, int columns = 11, int extraRows = 0)
      : level(static_cast<int>(rows.size()) + extraRows, columns),
        layout(ScreenLayoutInfo::forBoard(kTile, kTile, level.Rows, columns)) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      int c = 0;
      for (char ch : rows[r]) {
        if (ch == ' ') continue;
        if (ch != '.') place(static_cast<int>(r), c, ch);
        ++c;
      }
    }
  }

  Bubble* place(int row, int column, char ch) {
    auto& obj = t.runtime.createObject(std::string(1, ch));
    Bubble* b = nullptr;
    switch (ch) {
      case 'r':
      case 'g':
      case 'b': {
        auto& cb = obj.addComponent<BlockerChameleonBubble>();
        cb.Type = colourOf(ch);
        b = &cb;
        break;
      }
      case 'I': b = &obj.addComponent<BlockerBubble>(); break;
      case 'W': b = &obj.addComponent<BlockerSpiderWeb>(); break;
      case 'S': b = &obj.addComponent<SpecialBubble>(); break;
      case 'C': b = &obj.addComponent<CollectableBubble>(); break;
      case 'F': {
        auto& cb = obj.addComponent<ColorBubble>();
        auto& wingsObj = t.runtime.createObject("wings", &obj);
        auto& w = wingsObj.addComponent<BlockerFlyingBubble>();
        w.attachedBubble = &cb;
        cb.isFlyingBubble = true;
        cb.wings = &w;
        b = &cb;
        break;
      }
      default: {
        auto& cb = obj.addComponent<ColorBubble>();
        cb.Type = colourOf(ch);
        b = &cb;
      }
    }
    b->Row = row;
    b->Column = column;
    obj.transform().localPosition = LevelUtils::getGamePositionFromGridPosition(row, column, layout, level.topLineY());
    level.SetTile(row, column, b);
    return b;
  }

  Bubble* at(int row, int column) const { return level.GetTile(row, column); }
  template <class T>
  T& as(int row, int column) const {
    return *dynamic_cast<T*>(at(row, column));
  }

  engine::testing::TestRuntime t;
  Level level;
  ScreenLayoutInfo layout;
};

/// Every cell of a rows × columns board filled with red colour bubbles.
inline std::vector<std::string> fullRows(int rows, int columns) {
  std::vector<std::string> out;
  for (int r = 0; r < rows; ++r) out.emplace_back(static_cast<std::size_t>(r % 2 ? columns - 1 : columns), 'R');
  return out;
}

}  // namespace boardtest

namespace boardtest {
inline void PrintTo(const Cell& c, std::ostream* os) { *os << "(" << c.row << "," << c.column << ")"; }
}  // namespace boardtest
