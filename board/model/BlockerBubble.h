#pragma once
// A blocker in a cell: an iron bubble is a plain BlockerBubble of type IronBubble.
#include "board/model/Bubble.h"
#include "foundation/events/GameTypes.h"

class BlockerBubble : public Bubble {
 public:
  BlockerBubbleType Type = BlockerBubbleType::IronBubble;

  void ShowExplosionFx(FxPool& fx) override;
};
