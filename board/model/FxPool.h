#pragma once
// The pools of effects: explosions by kind, and single pools for the charged
// shot's landing, colour-bomb trails, praise, the win effect and the charge
// particles. The pools are children of this object.
#include "board/model/PoolDirectory.h"

class FxPool : public engine::Component {
 public:
  PoolList ColorBubbleParticlePools;        ///< by ColorBubbleType
  PoolList BlockerBubbleParticlePools;      ///< by BlockerBubbleType
  PoolList BoosterBubbleParticlePools;      ///< by SpecialBubbleType
  PoolList CollectableBubbleParticlePools;  ///< by CollectableBubbleType
  PoolList CoverParticlePools;              ///< by CoverType
  /// The effect where a charged shot lands (not the charged-shot bubble itself).
  engine::Ref<ObjectPool> EnergyBubblePool;
  engine::Ref<ObjectPool> ColorBombTrailBubblePool;
  engine::Ref<ObjectPool> Gratification1, Gratification2, Gratification3;
  engine::Ref<ObjectPool> WinFX;
  /// Particles that fly from each destroyed bubble to the charge orb.
  engine::Ref<ObjectPool> ExplosionFX;

  ObjectPool* GetColorBubbleParticlePool(ColorBubbleType t) const {
    return poolAt(ColorBubbleParticlePools, t, "FxPool colour");
  }
  ObjectPool* GetBlockerBubbleParticlePool(BlockerBubbleType t) const {
    return poolAt(BlockerBubbleParticlePools, t, "FxPool blocker");
  }
  ObjectPool* GetBoosterBubbleParticlePool(SpecialBubbleType t) const {
    return poolAt(BoosterBubbleParticlePools, t, "FxPool special");
  }
  ObjectPool* GetCollectableBubbleParticlePool(CollectableBubbleType t) const {
    return poolAt(CollectableBubbleParticlePools, t, "FxPool collectable");
  }
  ObjectPool* GetCoverParticlePool(CoverType t) const { return poolAt(CoverParticlePools, t, "FxPool cover"); }

  /// Takes an effect from `pool` and puts it at `position`; null without a pool.
  static engine::GameObject* spawnAt(ObjectPool* pool, engine::Vec3 position) {
    if (!pool) return nullptr;
    engine::GameObject* fx = pool->GetObject();
    if (fx) fx->transform().setPosition(position);
    return fx;
  }

  void InitializeAll() {
    initializePools({&ColorBubbleParticlePools, &BlockerBubbleParticlePools, &BoosterBubbleParticlePools,
                     &CollectableBubbleParticlePools, &CoverParticlePools});
    for (ObjectPool* p : {EnergyBubblePool.get(), ColorBombTrailBubblePool.get(), Gratification1.get(),
                          Gratification2.get(), Gratification3.get(), WinFX.get(), ExplosionFX.get()})
      if (p) p->Initialize();
  }
};
