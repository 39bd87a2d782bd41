#pragma once
// Boards drawn as text for the scene fixtures (real pools and factory); see
// BoardFixture.h for bare bubbles without a scene.
// One string per row, cells separated by spaces (odd rows may be indented).
// A cell is a kind character and optional modifiers:
//   R G B P Y        colour bubbles           r g b p y   chameleons
//   I  iron          W  web cell              C  recipe (collectable)
//   *  bomb          =  horizontal bomb       >  directional line blast
//   !  fire crackers T  tint bomb             @  colour bomb
//   .  empty
//   modifiers: i ice, c cloud, w spider web overlay, f wings
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/BlockerBubble.h"
#include "board/model/BlockerChameleonBubble.h"
#include "board/model/BoardEvents.h"
#include "board/model/Bubble.h"
#include "board/model/BubbleFactory.h"
#include "board/model/BubblePool.h"
#include "board/model/CollectableBubble.h"
#include "board/model/Level.h"
#include "board/model/SpecialBubble.h"

namespace board_text {

inline ColorBubbleType colourOf(char c) {
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'G': return ColorBubbleType::Green;
    case 'B': return ColorBubbleType::Blue;
    case 'P': return ColorBubbleType::Purple;
    case 'Y': return ColorBubbleType::Yellow;
    default: return ColorBubbleType::Red;
  }
}

inline bool isSpecial(char c) { return std::string_view("*=>!T@").find(c) != std::string_view::npos; }

inline SpecialBubbleType specialOf(char c) {
  switch (c) {
    case '=': return SpecialBubbleType::HorizontalBomb;
    case '>': return SpecialBubbleType::DirectionalLineBlast;
    case '!': return SpecialBubbleType::FireCrackers;
    case 'T': return SpecialBubbleType::TintBomb;
    case '@': return SpecialBubbleType::ColorBomb;
    default: return SpecialBubbleType::Bomb;
  }
}

/// Calls `put(row, column, token)` for every cell of `rows` that is not ".".
template <class Put>
void forEachCell(const std::vector<std::string>& rows, Put&& put) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::istringstream cells(rows[r]);
    std::string token;
    int c = 0;
    while (cells >> token) {
      if (token != ".") put(static_cast<int>(r), c, token);
      ++c;
    }
  }
}

/// A bubble for `token` from the factory and pools, not placed; null (and a
/// test failure) for an unknown kind.
inline Bubble* make(const std::string& token, BubbleFactory& factory, BubblePool& pools, BoardEvents* logic,
                    Level& level) {
  const char k = token[0];
  auto take = [logic](ObjectPool* pool) {
    engine::GameObject* o = pool ? pool->GetObject() : nullptr;
    if (auto* b = o ? o->getComponent<Bubble>() : nullptr) b->gameLogic = logic;
    return o;
  };
  engine::GameObject* obj = nullptr;
  if (std::string_view("RGBPY").find(k) != std::string_view::npos) {
    obj = factory.CreateBubbleWithColor(colourOf(k));
  } else if (std::string_view("rgbpy").find(k) != std::string_view::npos) {
    obj = factory.GetChameleonBubble();
    obj->getComponent<BlockerChameleonBubble>()->setColour(colourOf(k));
  } else if (k == 'I') {
    obj = take(pools.GetBlockerBubblePool(BlockerBubbleType::IronBubble));
  } else if (k == 'W') {
    obj = take(pools.GetBlockerBubblePool(BlockerBubbleType::SpiderWeb));
  } else if (k == 'C') {
    obj = take(pools.GetCollectableBubblePool(CollectableBubbleType::Recipe));
  } else if (isSpecial(k)) {
    obj = take(pools.GetBoosterBubblePool(specialOf(k)));
  }
  Bubble* b = obj ? obj->getComponent<Bubble>() : nullptr;
  if (!b) {
    ADD_FAILURE() << "no bubble for " << token;
    return nullptr;
  }
  for (char m : token.substr(1)) {
    if (m == 'i') factory.AddCover(*obj, CoverType::Ice);
    if (m == 'c') factory.AddCover(*obj, CoverType::Cloud);
    if (m == 'w') {
      b->hasSpiderWeb = true;
      factory.AddSpiderWeb(*b);
    }
    if (m == 'f') {
      b->isFlyingBubble = true;
      factory.AddFlyingWings(*b);
      level.containsFlyingBubbles = true;
    }
  }
  return b;
}

}  // namespace board_text
