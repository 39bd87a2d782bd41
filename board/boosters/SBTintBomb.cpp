/*
 * Swaps the bomb's neighbours on the board for pooled bubbles of one colour and returns the list
 * to destroy. The swap happens inside Resolve, so the group search already sees the new colour.
 * GameLogic scores and pops the list afterwards.
 */
#include "board/boosters/SBTintBomb.h"

#include <algorithm>

#include "board/boosters/BlastTargets.h"
#include "board/model/BoardEvents.h"
#include "board/model/BoardSounds.h"
#include "board/model/BubblePool.h"
#include "board/model/CollectableBubble.h"
#include "board/model/ColorBubble.h"
#include "board/model/Level.h"
#include "board/model/LevelUtils.h"
#include "board/model/PoolReturn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

// One draw over bubbles, not colours: with six red and two blue, red comes up three times in four.
std::optional<ColorBubbleType> SBTintBomb::getRandomAvailableColor(const Level& level, engine::Random& rng) {
  const auto colours = BlastTargets::colourBubbles(level);
  if (colours.empty()) return std::nullopt;
  const auto* pick =
      dynamic_cast<const ColorBubble*>(colours[static_cast<std::size_t>(rng.next(static_cast<int>(colours.size())))]);
  return pick->Type;
}

// Pools above the bomb in the scene come first, then those of the game logic; null when neither
// has any.
BubblePool* SBTintBomb::bubblePool() const {
  if (auto* pools = gameObject().getComponentInParent<BubblePool>()) return pools;
  const BoardEvents* logic = gameLogic.get();
  return logic ? logic->bubblePools() : nullptr;
}

std::vector<Bubble*> SBTintBomb::Resolve(Level& level, Bubble* shot) {
  isResolved = true;
  auto neighbours = LevelUtils::GetNeighbours(level, *this);
  // The shot keeps its place; a colour shot already has the tint and can join through the group.
  std::erase(neighbours, shot);
  std::optional<ColorBubbleType> tint;
  if (const auto* colour = dynamic_cast<const ColorBubble*>(shot))
    tint = colour->Type;
  else
    tint = getRandomAvailableColor(level, runtime().service<engine::Random>());
  if (!tint) return {this};

  BubblePool* pools = bubblePool();
  ObjectPool* pool = pools ? pools->GetColorBubblePool(*tint) : nullptr;
  std::vector<Bubble*> list;
  for (Bubble* n : neighbours) {
    // A skipped neighbour stays on the board as it is.
    if (!n || n->IsBeingDestroyed || dynamic_cast<CollectableBubble*>(n)) continue;
    // Taken before the old bubble goes back, so a bubble never replaces itself.
    engine::GameObject* obj = pool ? pool->GetObject() : nullptr;
    Bubble* fresh = obj ? obj->getComponent<Bubble>() : nullptr;
    if (!fresh) {
      engine::log::error("Tint bomb: no {} bubble to put at ({}, {})", EnumName(*tint), n->Row, n->Column);
      continue;
    }
    fresh->gameLogic = gameLogic;  // taken straight from its pool, not through the factory
    fresh->transform().setPosition(n->worldPosition());
    fresh->Row = n->Row;
    fresh->Column = n->Column;
    list.push_back(fresh);
    n->removeWebAndWings();
    returnToPool(&n->gameObject());
    level.SetTile(fresh->Row, fresh->Column, fresh);
  }
  // The group can repeat bubbles already listed; GameLogic's marking passes over the second entry.
  if (!list.empty())
    if (auto* first = dynamic_cast<ColorBubble*>(list.front()))
      for (ColorBubble* m : LevelUtils::GetMatches(level, *first)) list.push_back(m);
  list.push_back(this);
  return list;
}

void SBTintBomb::playExplosionSound() { BoardSounds::Play(runtime(), "TintBomb"); }
