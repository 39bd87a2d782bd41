#pragma once
// The charged-shot bubble the queue equips; its targets are chosen by the
// charged-shot behaviour, which overrides getBubblesToExplode.
#include <vector>

#include "board/model/Bubble.h"

class Level;

class ChargedShot : public Bubble {
 public:
  /// The bubbles the charged shot takes when it lands; none in the base.
  virtual std::vector<Bubble*> getBubblesToExplode(Level& /*level*/) { return {}; }
};
