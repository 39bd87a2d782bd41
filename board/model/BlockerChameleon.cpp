/*
 * Recolours a bubble after completed turns: the turn event, heard only between onEnabled and
 * onDisabled, picks a colour through blocker_rules, and setColour writes Type and sprite together
 * so that matching and picture agree.
 */
#include "board/model/BlockerBubble.h"
#include "board/model/BlockerChameleonBubble.h"
#include "board/model/BlockerRules.h"
#include "board/model/BoardEvents.h"
#include "board/model/BubbleTemplates.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/art/GameArt.h"

void BlockerChameleonBubble::onEnabled() {
  ColorBubble::onEnabled();
  // The pooled object keeps the colour of its last use: its picture follows.
  setColour(Type);
  EventManager::RegisterListener<ETurnCompletedEvent>(this);
}

void BlockerChameleonBubble::onDisabled() {
  EventManager::UnregisterListener<ETurnCompletedEvent>(this);
  ColorBubble::onDisabled();
}

// The bubble's own sprite wins when its slot exists and is filled; with two entries, colour value
// 2 fails the size test and falls back to the game art.
std::shared_ptr<const engine::Sprite> BlockerChameleonBubble::spriteFor(ColorBubbleType colour) {
  const auto i = static_cast<std::size_t>(colour);
  if (i < bubbleSprites.size() && bubbleSprites[i]) return bubbleSprites[i];
  return runtime().service<GameArt>().sprite(BubbleTemplates::chameleonSprite(colour));
}

void BlockerChameleonBubble::setColour(ColorBubbleType colour) {
  Type = colour;
  if (engine::SpriteRenderer* sr = spriteRenderer.get()) sr->sprite = spriteFor(colour);
}

// While there is a bird, turnCount 1 returns early and 2 recolours. When the level has no other
// colour the result is empty and the bubble stays as it is.
void BlockerChameleonBubble::HandleEvent(ETurnCompletedEvent) {
  const BoardEvents* logic = gameLogic.get();
  if (!logic) return;
  if (logic->birdCell() && logic->turnCount() < 2) return;  // a bird level's first turn keeps the colours
  engine::Random& rng = runtime().service<engine::Random>();
  if (const auto next =
          blocker_rules::nextChameleonColour(logic->availableColours(), Type, [&rng](int n) { return rng.next(n); }))
    setColour(*next);
}
