/*
 * Collects bubbles from a level's tiles for blasts to act on. One walk gathers the non-null cells
 * and the others filter its result, so each list keeps board order. Callers get a new vector of
 * plain pointers, and the level itself is not changed.
 */
#include "board/boosters/BlastTargets.h"

#include "board/model/BlockerBubble.h"
#include "board/model/ColorBubble.h"
#include "board/model/Level.h"
#include "board/model/SpecialBubble.h"

std::vector<Bubble*> BlastTargets::present(const Level& level) {
  std::vector<Bubble*> out;
  for (const auto& row : level.Tiles)
    for (Bubble* b : row)
      if (b) out.push_back(b);
  return out;
}

// Unlike ofColour, this does not test visibility, so colour bubbles that are off screen are
// included.
std::vector<Bubble*> BlastTargets::colourBubbles(const Level& level) {
  std::vector<Bubble*> out;
  for (Bubble* b : present(level))
    if (dynamic_cast<ColorBubble*>(b) && !b->IsBeingDestroyed) out.push_back(b);
  return out;
}

std::vector<Bubble*> BlastTargets::ofColour(const Level& level, ColorBubbleType colour) {
  std::vector<Bubble*> out;
  for (Bubble* b : present(level))
    if (auto* cb = dynamic_cast<ColorBubble*>(b); cb && cb->Type == colour && !b->IsBeingDestroyed && b->isVisible())
      out.push_back(b);
  return out;
}

// The cast that succeeds decides the kind; when none does, the list stays empty.
std::vector<Bubble*> BlastTargets::sameKindAs(const Level& level, const Bubble& touched, const Bubble* except) {
  std::vector<Bubble*> out;
  auto keep = [&](Bubble* b) { return b != except && !b->IsBeingDestroyed && b->isVisible(); };
  if (const auto* colour = dynamic_cast<const ColorBubble*>(&touched)) {
    // ofColour has already checked destruction and visibility, so only the exception is left to
    // test here.
    for (Bubble* b : ofColour(level, colour->Type))
      if (b != except) out.push_back(b);
  } else if (const auto* special = dynamic_cast<const SpecialBubble*>(&touched)) {
    for (Bubble* b : present(level))
      if (auto* s = dynamic_cast<SpecialBubble*>(b); s && s->Type == special->Type && keep(b)) out.push_back(b);
  } else if (const auto* blocker = dynamic_cast<const BlockerBubble*>(&touched)) {
    for (Bubble* b : present(level))
      if (auto* k = dynamic_cast<BlockerBubble*>(b); k && k->Type == blocker->Type && keep(b)) out.push_back(b);
  }
  return out;
}
