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
  /// True while the wings carry their bubble to a new cell.
  bool isFlyingToNewLocation = false;

  /// Starts the relocation of the attached bubble (the bubble has left its cell).
  /// The base marks the flight; the blockers' behaviour moves it.
  virtual void enableFlyToNewLocation() { isFlyingToNewLocation = true; }

 protected:
  void onEnabled() override {
    attachedBubble = nullptr;
    isFlyingToNewLocation = false;
  }
};
