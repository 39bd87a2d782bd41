#pragma once
// The pools of board and queue bubbles, overlays and covers, each list indexed
// by its enumeration's value. The pools are children of this object.
#include "board/model/PoolDirectory.h"

class BubblePool : public engine::Component {
 public:
  PoolList ColorBubblePools;          ///< by ColorBubbleType
  PoolList BoosterBubblePools;        ///< by SpecialBubbleType
  PoolList BlockerBubblePools;        ///< by BlockerBubbleType: iron, web overlay, chameleon, wings
  PoolList CollectableBubblePools;    ///< by CollectableBubbleType
  PoolList CoverPools;                ///< by CoverType; entry 0 (None) is never taken
  PoolList InGameBoosterBubblePools;  ///< by IGBBubbleType
  /// The charged-shot bubble the queue equips.
  engine::Ref<ObjectPool> EnergyBubblePool;

  ObjectPool* GetColorBubblePool(ColorBubbleType t) const { return poolAt(ColorBubblePools, t, "BubblePool colour"); }
  ObjectPool* GetBoosterBubblePool(SpecialBubbleType t) const {
    return poolAt(BoosterBubblePools, t, "BubblePool special");
  }
  ObjectPool* GetBlockerBubblePool(BlockerBubbleType t) const {
    return poolAt(BlockerBubblePools, t, "BubblePool blocker");
  }
  ObjectPool* GetCollectableBubblePool(CollectableBubbleType t) const {
    return poolAt(CollectableBubblePools, t, "BubblePool collectable");
  }
  ObjectPool* GetCoverPool(CoverType t) const { return poolAt(CoverPools, t, "BubblePool cover"); }
  ObjectPool* GetPurchasableBoosterBubblePool(IGBBubbleType t) const {
    return poolAt(InGameBoosterBubblePools, t, "BubblePool in-game booster");
  }

  /// Pre-creates every pool's instances (the game screen, once per scene).
  void InitializeAll() {
    initializePools({&ColorBubblePools, &BoosterBubblePools, &BlockerBubblePools, &CollectableBubblePools, &CoverPools,
                     &InGameBoosterBubblePools});
    if (EnergyBubblePool) EnergyBubblePool->Initialize();
  }
};
