#pragma once
// The collected recipe's flight to the goal counter, on the collectable effect
// object: each time the effect is taken, its animSprite appears at the
// effect's position, grows to 1.5 in 0.3 s, then flies straight through
// (2, −0.25) to (2, 4.35) in 0.7 s while shrinking to 0.5.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class CollectableAnimation : public engine::Component {
 public:
  engine::Ref<engine::GameObject> animSprite;

 protected:
  void onEnable() override;
  void onDisable() override;
};
