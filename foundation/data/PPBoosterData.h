#pragma once
// Booster counts and unlocks in the store, keyed by the booster's value name.
#include "foundation/events/GameTypes.h"

struct PPBoosterData {
  /// In-game boosters owned (absent 0).
  static int getIGBCount(IGBBubbleType type);
  /// Ignores a negative count (nothing is stored).
  static void setIGBCount(IGBBubbleType type, int count);
  static bool isIGBUnlocked(IGBBubbleType type);
  /// Writes 1.
  static void setIGBUnlocked(IGBBubbleType type);
  /// Pre-game boosters owned (absent 0).
  static int getPGBCount(PGBType type);
  /// Stores any count, negative ones included.
  static void setPGBCount(PGBType type, int count);
  static bool isPGBUnlocked(PGBType type);
  /// Writes 1.
  static void setPGBUnlocked(PGBType type);
};
