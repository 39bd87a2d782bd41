#pragma once
// The record of one level attempt: score, first-attempt flag, the bird's
// row and the collectables gathered. It counts CollectablesCollectedEvent
// from its creation until it is destroyed (the next attempt's state replaces
// it). Main thread only.
#include <map>

#include "foundation/events/EventManager.h"
#include "foundation/events/Events.h"
#include "foundation/events/GameTypes.h"

class Level;

class GameState : public IEventListener<CollectablesCollectedEvent> {
 public:
  explicit GameState(Level* board);
  ~GameState() override;
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  int Score = 0;
  bool isFirstAttempt = false;
  /// The bird's current row, set by the bird after each move; −1 until the
  /// bird has reported one (a bird that never moved has not escaped).
  int birdRow = -1;
  Level* level = nullptr;
  std::map<CollectableBubbleType, int> CollectedCollectables;

  /// Score 0 and every collectable count 0.
  void Reset();
  int collected(CollectableBubbleType type) const;
  void HandleEvent(CollectablesCollectedEvent evt) override;
};
