/*
 * Each operation reads the stored amount, works out the new one, writes it back and then reads
 * both amounts again for the subscribers, so no balance is cached here. Credits go through
 * PlayerPrefsManager when it has an instance and straight into PPEconomyData otherwise.
 */
#include "meta/economy/CoinsSystem.h"

#include <limits>

#include "engine/core/Log.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PlayerPrefsManager.h"

namespace {

// A refused amount becomes 0 and does not end the operation: the caller still stores its result
// and notifies.
int checked(int amount, const char* what) {
  if (amount >= 0) return amount;
  engine::log::warn("Economy: {} of {} coins refused", what, amount);
  return 0;
}

int addSaturating(int a, int b) {
  // Widened before adding because int overflow is undefined: 2147483647 + 1 comes out as
  // 2147483647. Only the top is clamped, as b comes from checked() and is at least 0.
  const long long sum = static_cast<long long>(a) + b;
  return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

int spend(int have, int amount) { return have > amount ? have - amount : 0; }

}  // namespace

CoinsSystem::CoinsSystem(engine::Runtime& rt) : rt_(rt) { rt_.provide<PurchaseCredit>(*this); }
CoinsSystem::~CoinsSystem() { rt_.withdraw<PurchaseCredit>(*this); }

int CoinsSystem::gold() { return PPEconomyData::getGoldCoinsAmount(); }
int CoinsSystem::ad() { return PPEconomyData::getAdCoinsAmount(); }

void CoinsSystem::addGoldCoins(int amount) {
  const int n = addSaturating(gold(), checked(amount, "A gold credit"));
  if (auto* m = PlayerPrefsManager::Instance())
    m->updateGoldCoins(n);
  else
    PPEconomyData::setGoldCoinsAmount(n);
  notify();
}

void CoinsSystem::AddAdCoins(int amount) {
  const int n = addSaturating(ad(), checked(amount, "An ad-coin credit"));
  if (auto* m = PlayerPrefsManager::Instance())
    m->updateAdCoins(n);
  else
    PPEconomyData::setAdCoinsAmount(n);
  notify();
}

void CoinsSystem::SpendGoldCoins(int amount) {
  PPEconomyData::setGoldCoinsAmount(spend(gold(), checked(amount, "A gold spend")));
  notify();
}

void CoinsSystem::SpendAdCoins(int amount) {
  PPEconomyData::setAdCoinsAmount(spend(ad(), checked(amount, "An ad-coin spend")));
  notify();
}

engine::Connection CoinsSystem::Subscribe(std::function<void(int, int)> callback) {
  return onGoldCoinsUpdated.connect(std::move(callback));
}

void CoinsSystem::notify() { onGoldCoinsUpdated.emit(gold(), ad()); }
