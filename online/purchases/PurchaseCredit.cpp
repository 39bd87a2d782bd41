/*
 * Keeps bought gold in the stored coin count: a credit is checked, added without passing the int
 * maximum, and followed by an upload request.
 */
#include "online/purchases/PurchaseCredit.h"

#include <limits>

#include "engine/core/Log.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PlayerPrefsManager.h"

namespace {

class StoredGold final : public PurchaseCredit {
 public:
  void addGoldCoins(int amount) override {
    if (amount < 0) {
      engine::log::warn("Purchasing: a credit of {} gold coins refused", amount);
      return;
    }
    // Added as long long because the int sum could overflow: with a 32-bit int, 2147483647 stored
    // plus 20 stays 2147483647.
    const long long sum = static_cast<long long>(PPEconomyData::getGoldCoinsAmount()) + amount;
    const int n = sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
    PPEconomyData::setGoldCoinsAmount(n);
    PlayerPrefsManager::requestUpload();
  }
};

}  // namespace

std::unique_ptr<PurchaseCredit> PurchaseCredit::makeDefault(engine::Runtime&) { return std::make_unique<StoredGold>(); }
