#pragma once
// A recipe bubble the player collects by cutting it loose or popping it.
#include "board/model/Bubble.h"
#include "foundation/events/GameTypes.h"

class CollectableBubble : public Bubble {
 public:
  CollectableBubbleType Type = CollectableBubbleType::Recipe;

  void ShowExplosionFx(FxPool& fx) override;
};
