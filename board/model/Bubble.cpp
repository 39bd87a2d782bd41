#include "board/model/Bubble.h"

#include "board/logic/GameLogic.h"
#include "board/model/BlockerFlyingBubble.h"
#include "board/model/Level.h"
#include "engine/core/GameObject.h"

void Bubble::awake() { onCreated(); }

void Bubble::onEnable() {
  SetColliderEnabled(true);
  IsBeingDestroyed = false;
  score = 0;
  CollidingWithAnotherBubble = false;
  onEnabled();
}

void Bubble::onDisable() {
  if (GameLogic* logic = gameLogic.get(); logic && logic->level) logic->level->ClearCellIfHolds(this);
  onDisabled();
}

void Bubble::SetColliderEnabled(bool on) { colliderOn_ = on; }

engine::Vec3 Bubble::worldPosition() const { return transform().position(); }

bool Bubble::wingsInFlight() const {
  const BlockerFlyingBubble* w = wings.get();
  return w && w->isFlyingToNewLocation;
}
