#pragma once
// Flying wings: an overlay child of the bubble they carry. When the bubble is
// cut loose the wings carry it to a free cell instead of letting it fall; the
// relocation itself is driven by the blockers' turn behaviour.
#include "board/model/BlockerBubble.h"

class BlockerFlyingBubble : public BlockerBubble {
 public:
  BlockerFlyingBubble() { Type = BlockerBubbleType::FlyingBubble; }

  /// The bubble the wings are attached to.
  engine::Ref<Bubble> attachedBubble;
  /// The bubble has been cut loose during a turn and waits for the turn's end to fly.
  bool shouldFlyToNewLocation = false;
  /// True while the wings carry their bubble to a new cell.
  bool isFlyingToNewLocation = false;

  /// Starts the relocation of the attached bubble (the bubble has left its cell).
  /// The base marks the flight; the blockers' behaviour moves it.
  virtual void enableFlyToNewLocation() { isFlyingToNewLocation = true; }
  /// Sends a waiting bubble to its new cell (the turn controller, at the turn's end).
  virtual void flyToNewLocation() {}

 protected:
  void onEnabled() override {
    attachedBubble = nullptr;
    shouldFlyToNewLocation = false;
    isFlyingToNewLocation = false;
  }
};
