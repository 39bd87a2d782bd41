#pragma once
// Coins, the piggy bank and the first-expenditure state in the store.
#include <cstdint>

#include "engine/core/Signal.h"

/// The first-expenditure analytics state stored under "first_expenditure_tracking_state".
enum class EnFirstExpenditureTrackingStatus { DoNotTrack = 0, ShouldTrack = 1, Tracked = 2 };

struct PPEconomyData {
  static int getGoldCoinsAmount();
  static void setGoldCoinsAmount(int n);
  static int getAdCoinsAmount();
  static void setAdCoinsAmount(int n);
  /// The stored int state (0, 1 or 2; see EnFirstExpenditureTrackingStatus), not a flag.
  static int getFirstExpenditureTrackingEnabled();
  static void setFirstExpenditureTrackingState(int state);

  static int getPiggyCoinsAmount();
  /// The bank's rules: capped at PiggyCoinLimitMax; a call while both the stored
  /// and the new amount are at the limit does nothing at all. Reaching the limit
  /// from below clears the full-popup flag, starts the timer and raises PiggyFull;
  /// every other call asks for the upload and raises onPiggyCoinsUpdated.
  /// Amounts below zero are stored as they are.
  static void setPiggyCoinsAmount(int n);
  /// Stores n unchanged: no event, no upload.
  static void setPiggyCoinsAmountPP(int n);
  static bool getPiggyFullPopupShown();
  static void setPiggyFullPopupShown(bool flag);
  /// Stores now (Unix seconds) as the start of the piggy-bank window.
  static void startPiggyTimer();
  /// The stored start in Unix seconds (absent or unparsable: 0).
  static std::int64_t getPiggyStartTime();
  static std::int64_t GetPiggyTimeElapsedInSecs();
  static bool IsPiggyTimerOver(std::int64_t limitInSeconds);
  static bool isPiggyUnlocked();
  /// Writes 1.
  static void setPiggyBankUnlocked();
  /// Unix seconds of now, from the runtime's wall clock.
  static std::int64_t SecondsSinceEpoc();

  /// The bank has just become full.
  static inline engine::Signal<> PiggyFull;
  /// The bank's amount was set through setPiggyCoinsAmount.
  static inline engine::Signal<> onPiggyCoinsUpdated;
};
