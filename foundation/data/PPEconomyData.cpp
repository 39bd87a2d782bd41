/*
 * Keeps the coin amounts, the first-expenditure state and the piggy bank in the preference store.
 * Setters write one key each, except setPiggyCoinsAmount, which also drives the full-popup flag,
 * the timer, the upload request and both signals. The timer is just a stored start time, and the
 * time elapsed is worked out from the wall clock at each call.
 */
#include "foundation/data/PPEconomyData.h"

#include "engine/store/Store.h"
#include "foundation/data/DateEncoding.h"
#include "foundation/data/PPConstants.h"
#include "foundation/data/PiggyBankLimits.h"
#include "foundation/data/PlayerPrefsManager.h"
#include "foundation/data/StoredAmounts.h"

namespace {
using K = PPConstants;
}

int PPEconomyData::getGoldCoinsAmount() { return stored_amounts::read(K::numGoldCoins, stored_amounts::kCount); }
void PPEconomyData::setGoldCoinsAmount(int n) { engine::prefs().setInt(K::numGoldCoins, n); }
int PPEconomyData::getAdCoinsAmount() { return stored_amounts::read(K::numAdCoins, stored_amounts::kCount); }
void PPEconomyData::setAdCoinsAmount(int n) { engine::prefs().setInt(K::numAdCoins, n); }
int PPEconomyData::getFirstExpenditureTrackingEnabled() {
  return engine::prefs().getInt(K::firstExpenditureTrackingState);
}
void PPEconomyData::setFirstExpenditureTrackingState(int state) {
  engine::prefs().setInt(K::firstExpenditureTrackingState, state);
}

int PPEconomyData::getPiggyCoinsAmount() { return stored_amounts::read(K::numPiggyCoins, stored_amounts::kPiggyCoins); }

void PPEconomyData::setPiggyCoinsAmount(int n) {
  constexpr int limit = PiggyBankLimits::PiggyCoinLimitMax;
  const int old = getPiggyCoinsAmount();
  // Without this, another deposit into a full bank would announce the update again although
  // nothing can change.
  if (n >= limit && old >= limit) return;
  if (n > limit) n = limit;
  engine::prefs().setInt(K::numPiggyCoins, n);
  // Uses the amount read before the write, so it holds only on the crossing: from limit - 1, a
  // call with limit + 5 is cut to limit and enters. Flag and timer are stored before PiggyFull, so
  // its listeners already see the new state.
  if (old < limit && n == limit) {
    setPiggyFullPopupShown(false);
    startPiggyTimer();
    PiggyFull();
  }
  PlayerPrefsManager::requestUpload();
  onPiggyCoinsUpdated();
}

void PPEconomyData::setPiggyCoinsAmountPP(int n) { engine::prefs().setInt(K::numPiggyCoins, n); }

bool PPEconomyData::getPiggyFullPopupShown() { return engine::prefs().getInt(K::popupPiggyBankFullShown) == 1; }
void PPEconomyData::setPiggyFullPopupShown(bool on) { engine::prefs().setInt(K::popupPiggyBankFullShown, on ? 1 : 0); }

void PPEconomyData::startPiggyTimer() {
  engine::prefs().setString(K::piggyTimerStartTimestamp, DateEncoding::formatUnixSeconds(SecondsSinceEpoc()));
}
std::int64_t PPEconomyData::getPiggyStartTime() {
  return DateEncoding::parseUnixSeconds(engine::prefs().getString(K::piggyTimerStartTimestamp, "0")).value_or(0);
}
// With no readable start this is the full Unix time, which makes the timer over for any ordinary
// limit.
std::int64_t PPEconomyData::GetPiggyTimeElapsedInSecs() { return SecondsSinceEpoc() - getPiggyStartTime(); }
bool PPEconomyData::IsPiggyTimerOver(std::int64_t limitInSeconds) {
  // The limit itself counts as over: start 1000 and limit 60 give true from 1060.
  return GetPiggyTimeElapsedInSecs() >= limitInSeconds;
}
bool PPEconomyData::isPiggyUnlocked() { return engine::prefs().getInt(K::piggyUnlocked) == 1; }
void PPEconomyData::setPiggyBankUnlocked() { engine::prefs().setInt(K::piggyUnlocked, 1); }

std::int64_t PPEconomyData::SecondsSinceEpoc() { return engine::Runtime::current().clock().unixSeconds(); }
