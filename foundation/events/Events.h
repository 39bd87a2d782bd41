#pragma once
// Event records of the board's typed event bus. Small values, copied into
// every HandleEvent call.
#include "foundation/events/GameTypes.h"

/// Colour bubbles destroyed or dropped, for goal counting.
struct BubblesCollectedEvent {
  ColorBubbleType Type;
  int Amount;
  BubblesCollectedEvent(ColorBubbleType type, int amount) : Type(type), Amount(amount) {}
};

/// Collectable bubbles gone from the board, for goal counting.
struct CollectablesCollectedEvent {
  CollectableBubbleType Type;
  int Amount;
  CollectablesCollectedEvent(CollectableBubbleType type, int amount) : Type(type), Amount(amount) {}
};

/// Declared and listened for; nothing raises it.
struct LeavesCollectedEvent {
  int Amount;
  explicit LeavesCollectedEvent(int amount) : Amount(amount) {}
};

/// A turn has ended.
struct ETurnCompletedEvent {};

/// The board has scrolled.
struct EGameScrolledEvent {};

/// An in-game booster was activated, shot, used or cancelled. The shot and used
/// statuses always carry Beam; listeners read the type only on activated/cancelled.
struct EIGBStatusEvent {
  EnumIGBEventType currentIGBEvent;
  IGBBubbleType boosterType;
  EIGBStatusEvent(EnumIGBEventType ev, IGBBubbleType type) : currentIGBEvent(ev), boosterType(type) {}
};
