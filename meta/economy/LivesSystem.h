#pragma once
// LivesSystem: adds, removes and refills the stored lives.
//
//   AddLife     lives = min(lives + 1, MaxLives)
//   RemoveLife  nothing while unlimited lives last; else lives = max(lives - 1, 0)
//   Refill      lives = MaxLives
//
// Each asks for the save-record upload. Unlimited lives keep the count from
// falling, never from rising: a life earned or received while they last is
// stored, so the player keeps it when they end. Main thread only.
#include "foundation/events/GameConfiguration.h"

struct LivesSystem {
  static void AddLife(const GameConfiguration& config);
  static void RemoveLife(const GameConfiguration& config);
  static void Refill(const GameConfiguration& config);
  /// Stores `n` lives earned by a recount (also while unlimited lives last) and asks for the upload.
  static void StoreEarned(int n);

  /// A level may start: a life to spend, or unlimited lives (whatever the count).
  static bool CanPlay();
};
