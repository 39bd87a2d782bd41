#pragma once
// An in-game booster bubble. Each booster overrides its flight (flyBooster) and
// its effect (Resolve); the base flies like a plain bubble and takes nothing.
#include <vector>

#include "board/model/Bubble.h"
#include "foundation/events/GameTypes.h"

class Level;

class IGBBubble : public Bubble {
 public:
  IGBBubbleType Type = IGBBubbleType::ColorBomb;
  virtual std::vector<Bubble*> Resolve(Level& /*level*/, Bubble* /*touched*/) { return {}; }
};
