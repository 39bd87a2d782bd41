#pragma once
// A runtime on a fake clock with the economy's links replaced by recording
// fakes, a screen on a canvas, and helpers to set the stored lives.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Resources.h"
#include "foundation/data/PPConstants.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/data/SaveUploader.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/FoundationLayouts.h"
#include "foundation/ui/FoundationScenes.h"
#include "meta/economy/CheckForFreeLives.h"
#include "meta/economy/CoinsSystem.h"
#include "meta/economy/CurrencyBar.h"
#include "meta/economy/EconomyAnalytics.h"
#include "meta/economy/EconomyLayouts.h"
#include "meta/economy/EconomyScenes.h"
#include "meta/economy/LivesNotifications.h"
#include "meta/economy/RewardedAds.h"
#include "online/purchases/PurchaseReport.h"
#include "online/purchases/ScriptedPurchasingService.h"

namespace economy_test {

struct CountingUploader final : ISaveUploader {
  int count = 0;
  void saveDataOnServer() override { ++count; }
};

struct FakeNotifications final : ILivesNotifications {
  int initialized = 0;
  int cancelled = 0;
  void Initialize(const GameConfiguration&) override { ++initialized; }
  void CancelNotification() override { ++cancelled; }
};

struct FakeAnalytics final : IEconomyAnalytics {
  std::vector<std::string> items;
  void trackFirstExpenditure(const std::string& item) override {
    items.push_back(item);
    PPEconomyData::setFirstExpenditureTrackingState(static_cast<int>(EnFirstExpenditureTrackingStatus::Tracked));
  }
};

struct FakeAds final : IRewardedAds {
  CoinsSystem* coins = nullptr;
  int calls = 0;
  void setCoinsSystem(CoinsSystem* c) override {
    coins = c;
    ++calls;
  }
};

/// The purchase reports, kept here instead of reaching analytics and the server.
struct FakePurchaseReport final : PurchaseReport {
  std::vector<std::string> reported;
  void trackInAppPurchase(const StoreProduct& p) override { reported.push_back("analytics " + p.storeId); }
  void updatePurchases(const StoreProduct& p, int coins) override {
    reported.push_back("server " + p.storeId + " " + std::to_string(coins));
  }
};

/// A store that answers only when told, selling the two packs of the store popup.
inline ScriptedPurchasingService::Script storeScript() {
  return {.catalogue = {ScriptedPurchasingService::product("com.quillmoor.coins.small", "$0.99"),
                        ScriptedPurchasingService::product("com.quillmoor.coins.large", "\u20B979.00")}};
}

inline GameConfiguration testConfig() {
  GameConfiguration c;
  c.MaxLives = 5;
  c.TimeToNextLife = 1800;
  c.LivesRefillCostGold = 120;
  c.LivesRefillCostAd = 60;
  c.RewardAdCoins = 10;
  c.IapItems = {{"com.quillmoor.coins.small", 500}, {"com.quillmoor.coins.large", 2600}};
  return c;
}

class EconomyTest : public ::testing::Test {
 protected:
  EconomyTest() {
    rt().provide<ISaveUploader>(uploader);
    rt().provide<ILivesNotifications>(notifications);
    rt().provide<IEconomyAnalytics>(analytics);
    rt().provide<IRewardedAds>(ads);
    rt().provide<PurchasingService>(store);
    rt().provide<PurchaseReport>(purchaseReport);
  }
  /// The scene goes while the fakes it talks to still exist.
  ~EconomyTest() override { t.runtime.shutdown(); }

  engine::Runtime& rt() { return t.runtime; }
  engine::Store& prefs() { return engine::prefs(); }
  engine::SystemTime now() const { return t.clock->utcNow(); }

  void setLives(int n) { prefs().setInt(PPConstants::numLives, n); }
  int lives() { return PPLivesData::getLivesCount(); }
  /// Stores the next life as due `fromNow` from now (negative: in the past).
  /// The fake clock first moves on to a whole second, so the stored text
  /// (kept to 100 ns) is exactly `fromNow` away.
  void setDueIn(std::chrono::seconds fromNow) {
    t.clock->set(std::chrono::ceil<std::chrono::seconds>(now()));
    PPLivesData::setNextLifeInstant(now() + fromNow);
  }
  /// Seconds from now to the stored next-life time, to the nearest.
  std::int64_t storedDueInSeconds() {
    return std::chrono::round<std::chrono::seconds>(PPLivesData::getNextLifeInstant() - now()).count();
  }
  void setUnlimitedFor(std::int64_t seconds) { PPLivesData::setUnlimitedLifeEndTime(seconds); }
  void setCoins(int gold, int ad) {
    PPEconomyData::setGoldCoinsAmount(gold);
    PPEconomyData::setAdCoinsAmount(ad);
  }

  /// The lives service, created now with the test configuration.
  CheckForFreeLives& makeLives() { return economy_scenes::addLivesService(rt(), config); }

  /// A screen on a canvas, the economy's layouts, a lives service and a
  /// currency bar; steps the first frame.
  void makeScene(bool withBar = true) {
    registerFoundationLayouts(rt());
    economy_layouts::registerEconomyLayouts(rt());
    canvas = &foundation_scenes::createCanvas(rt());
    screen = &foundation_scenes::addScreen(rt(), "HomeScreen", *canvas);
    livesService = &makeLives();
    if (withBar) {
      bar = economy_scenes::addCurrencyBar(rt());
      bar->GameConfig = &config;
    }
    t.driver.step();
  }

  /// Takes down what makeScene made, for the next case of a table.
  void clearScene() {
    rt().destroy(*canvas);
    rt().destroy(screen->gameObject());
    rt().destroy(livesService->gameObject());
    t.driver.step();
    bar = nullptr;
  }

  /// Uploads sent once the pending one has had its second.
  int uploadsAfterWait() {
    t.driver.runFor(1.1);
    return uploader.count;
  }

  template <class P = Popup>
  P* topPopup() {
    auto popups = screen->CurrentPopups();
    return popups.empty() ? nullptr : dynamic_cast<P*>(popups.back());
  }
  /// Steps until a popup of type P is on top, at most `seconds`.
  template <class P>
  P* waitForPopup(double seconds = 1.0) {
    t.driver.runUntil([&] { return topPopup<P>() != nullptr; }, seconds);
    return topPopup<P>();
  }

  engine::testing::TestRuntime t;
  GameConfiguration config = testConfig();
  CountingUploader uploader;
  FakeNotifications notifications;
  FakeAnalytics analytics;
  FakeAds ads;
  ScriptedPurchasingService store{storeScript()};
  FakePurchaseReport purchaseReport;
  engine::GameObject* canvas = nullptr;
  BaseScreen* screen = nullptr;
  CheckForFreeLives* livesService = nullptr;
  CurrencyBar* bar = nullptr;
};

}  // namespace economy_test
