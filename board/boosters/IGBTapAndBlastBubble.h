#pragma once
// The tap-and-blast booster (the hammer): its flight pops what it lands on;
// this kind adds the hammer's blast.
#include "board/model/IGBBubble.h"

class HammerAnim;

class IGBTapAndBlastBubble : public IGBBubble {
 public:
  engine::Ref<HammerAnim> hammer;

  IGBTapAndBlastBubble() { Type = IGBBubbleType::TapAndBlast; }
  /// The hammer's blast, then back to the pool.
  void destroyPostAnimation() override;
  void playExplosionSound() override;

 protected:
  void onCreated() override;
};
