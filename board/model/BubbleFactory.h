#pragma once
// Turns tile records into bubble objects taken from the pools, maps the random
// colour classes onto the stored shuffled colour order, and supplies colour
// bubbles to the player's queue. Main thread only.
#include <vector>

#include "board/model/BubblePool.h"
#include "board/model/LevelInfo.h"
#include "engine/core/Component.h"

class Bubble;
class BoardEvents;
class Level;

class BubbleFactory : public engine::Component {
 public:
  /// Set on every bubble it hands out.
  engine::Ref<BoardEvents> GameLogic;
  engine::Ref<::BubblePool> BubblePool;
  const LevelInfo* levelInfo = nullptr;
  /// Colour pools in the stored shuffled order; indexed by random colour class.
  std::vector<ObjectPool*> RandomizedColorBubblePrefabs;
  /// Colour pools of the colours the player may be given.
  std::vector<ObjectPool*> ShootingColorBubblePrefabs;
  std::vector<FixedBubbleTileInfo> currentPlayerBubbles;
  int previousPlayerBubbleIndex = -1;

  /// Once per attempt: stores a shuffled colour order when none is stored yet,
  /// then reads the stored order into RandomizedColorBubblePrefabs. `info` must
  /// outlive the attempt.
  void PreLevelInitialize(const LevelInfo& info);
  /// The object for a cell, or null for an empty cell (or a pool that is missing).
  engine::GameObject* CreateBubble(const TileInfo* tile);
  /// Gives a colour bubble its cover, a child at local position zero.
  void AddCover(engine::GameObject& bubble, CoverType type);
  void AddSpiderWeb(Bubble& bubble);
  void AddFlyingWings(Bubble& bubble);
  engine::GameObject* GetChameleonBubble();
  /// Shooting colours: the colours on the board in row-major order of first sight.
  void PostTurnSetup(const Level& level);
  /// Shooting colours: every colour of the level, in its order.
  void ResetAvailableShootingBubbles(const LevelInfo& info);
  /// A bubble of a shooting colour chosen at random (Blue when there is none).
  engine::GameObject* CreateRandomColorBubble();
  engine::GameObject* CreateBubbleWithColor(ColorBubbleType colour);
  /// Forgets both colour lists (on a restart).
  void Reset();

 private:
  engine::GameObject* take(ObjectPool* pool);
  engine::GameObject* colourBubble(ObjectPool* pool, ::CoverType cover, bool chameleon, const TileInfo& tile);
};
