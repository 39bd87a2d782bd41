#pragma once
// A special bubble placed on the board; each kind resolves its own effect.
#include <vector>

#include "board/model/Bubble.h"
#include "foundation/events/GameTypes.h"

class Level;

class SpecialBubble : public Bubble {
 public:
  SpecialBubbleType Type = SpecialBubbleType::Bomb;
  bool isResolved = false;

  void ShowExplosionFx(FxPool& fx) override;
  /// The bubbles this special bubble takes with it when it goes off; the base takes none.
  virtual std::vector<Bubble*> Resolve(Level& /*level*/, Bubble* /*shot*/) { return {}; }

 protected:
  void onEnabled() override { isResolved = false; }
};
