/*
 * Keeps one attempt's tallies and adds to them from events; it listens from construction to
 * destruction, and Reset zeroes the counts without ending that.
 */
#include "board/logic/GameState.h"

GameState::GameState(Level* board) : level(board) {
  Reset();
  EventManager::RegisterListener<CollectablesCollectedEvent>(this);
}

GameState::~GameState() { EventManager::UnregisterListener<CollectablesCollectedEvent>(this); }

void GameState::Reset() {
  Score = 0;
  // Writes an entry for each type, so the map lists them even at zero.
  for (int i = 0; i < EnumInfo<CollectableBubbleType>::count; ++i)
    CollectedCollectables[static_cast<CollectableBubbleType>(i)] = 0;
}

int GameState::collected(CollectableBubbleType type) const {
  auto it = CollectedCollectables.find(type);
  return it == CollectedCollectables.end() ? 0 : it->second;
}

void GameState::HandleEvent(CollectablesCollectedEvent evt) { CollectedCollectables[evt.Type] += evt.Amount; }
