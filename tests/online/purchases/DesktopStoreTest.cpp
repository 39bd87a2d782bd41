// The desktop store: its settings, its catalogue and delays, failing
// purchases, purchases kept until consumed and delivered at the next start;
// and the report of a purchase reaching a real game server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../server/ServerFixture.h"
#include "engine/store/Store.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PiggyBankLimits.h"
#include "online/purchases/DesktopPurchasingService.h"
#include "online/purchases/PurchaseCredit.h"
#include "online/purchases/PurchaseListener.h"
#include "online/purchases/PurchaseManager.h"
#include "online/purchases/ScriptedPurchasingService.h"

namespace {

/// Records what the store says and answers each purchase as told.
struct Listener final : IStoreListener {
  // Null until OnInitialized has run. It points to the store's controller, so it must not be used
  // after that store is gone.
  IStoreController* controller = nullptr;
  std::vector<std::string> heard;
  // Tests set this to Pending to leave a purchase unfinished; the store then keeps it for the next
  // start.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

  void OnInitialized(IStoreController& c, IExtensionProvider& e) override {
    controller = &c;
    heard.push_back(e.apple() ? "initialized (apple)" : "initialized");
  }
  void OnInitializeFailed(InitializationFailureReason) override { heard.push_back("init failed"); }
  PurchaseProcessingResult ProcessPurchase(const StoreProduct& p) override {
    // The transaction ID is part of the line, so comparing two lines also shows whether they
    // belong to the same transaction.
    heard.push_back("bought " + p.storeId + " " + p.transactionID);
    return answer;
  }
  void OnPurchaseFailed(const StoreProduct& p, PurchaseFailureReason r) override {
    heard.push_back("failed " + p.storeId + " " + std::string(purchasing_service::reasonName(r)));
  }
};

// The order matters to the price checks: the first product is sold at $0.99 and the second at
// $1.99.
ConfigurationBuilder twoPacks() {
  ConfigurationBuilder b = ConfigurationBuilder::Instance(StandardPurchasingModule{});
  b.AddProduct("coins.small", ProductType::Consumable).AddProduct("coins.large", ProductType::Consumable);
  return b;
}

// The store is not a member, because each test builds it with its own settings and one of them
// needs two stores in turn.
class DesktopStore : public ::testing::Test {
 protected:
  engine::testing::TestRuntime t;
  Listener listener;
};

TEST_F(DesktopStore, SellsWhatItIsInitialisedWithAtMadeUpPricesAfterItsDelays) {
  DesktopPurchasingService store(t.runtime, {.failing = {"coins.large"}});
  store.Initialize(listener, twoPacks());
  // The answer to Initialize takes one second by default, so 0.9 seconds must stay silent and 1.1
  // must not.
  t.driver.runFor(0.9);
  EXPECT_TRUE(listener.heard.empty());
  t.driver.runFor(0.2);
  ASSERT_EQ(listener.heard, std::vector<std::string>{"initialized"});
  const StoreProduct* small = listener.controller->withID("coins.small");
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->localizedPriceString, "$0.99");
  EXPECT_EQ(small->localizedPrice, "0.99");
  EXPECT_EQ(small->isoCurrencyCode, "USD");
  EXPECT_EQ(listener.controller->withID("coins.large")->localizedPriceString, "$1.99");
  // An ID that was not registered gives null instead of an invented product.
  EXPECT_EQ(listener.controller->withID("coins.other"), nullptr);

  listener.controller->InitiatePurchase(*small);
  listener.controller->InitiatePurchase(*listener.controller->withID("coins.large"));
  // A purchase is answered somewhere between 0.5 and 0.7 seconds after it was started. Both are
  // started together, and the answers come in the same order.
  t.driver.runFor(0.5);
  EXPECT_EQ(listener.heard.size(), 1u);
  t.driver.runFor(0.2);
  ASSERT_EQ(listener.heard.size(), 3u);
  // Only the start of the line is compared, since the rest of the transaction ID is made up by the
  // store.
  EXPECT_EQ(listener.heard[1].rfind("bought coins.small desktop-", 0), 0u) << listener.heard[1];
  EXPECT_EQ(listener.heard[2], "failed coins.large UserCancelled");
  EXPECT_FALSE(engine::prefs().hasKey(DesktopPurchasingService::kUnfinishedKey)) << "consumed";
}

TEST_F(DesktopStore, APurchaseNotConsumedIsDeliveredAgainAtTheNextStart) {
  {
    // The block ends the life of the first store, so whatever the second one delivers can only
    // come from the saved preferences.
    DesktopPurchasingService store(t.runtime, {});
    store.Initialize(listener, twoPacks());
    t.driver.runFor(1.1);
    // Set before the purchase completes, since the store reads the answer when it calls
    // ProcessPurchase.
    listener.answer = PurchaseProcessingResult::Pending;
    listener.controller->InitiatePurchase(*listener.controller->withID("coins.large"));
    t.driver.runFor(0.7);
  }
  ASSERT_EQ(listener.heard.size(), 2u);
  // Keeps the whole line with its transaction ID, to be compared with what the second store
  // delivers.
  const std::string first = listener.heard[1];
  EXPECT_TRUE(engine::prefs().hasKey(DesktopPurchasingService::kUnfinishedKey));

  // Has the default answer Complete, so the delivered purchase is consumed this time and the saved
  // entry goes away.
  Listener next;  // the next start of the game
  DesktopPurchasingService again(t.runtime, {});
  again.Initialize(next, twoPacks());
  // Long enough for the initialisation only; no purchase is started here, so the second line heard
  // is the one kept from before.
  t.driver.runFor(1.1);
  EXPECT_EQ(next.heard, (std::vector<std::string>{"initialized", first})) << "the same transaction";
  EXPECT_FALSE(engine::prefs().hasKey(DesktopPurchasingService::kUnfinishedKey));
}

TEST_F(DesktopStore, AStoreSetNeverToAnswerStaysSilent) {
  DesktopPurchasingService store(t.runtime, {.answers = false});
  store.Initialize(listener, twoPacks());
  // Thirty times the normal delay, so a late answer would show up as well.
  t.driver.runFor(30);
  EXPECT_TRUE(listener.heard.empty());
}

TEST(DesktopStoreSettings, TheEnvironmentSetsTheDelayAndTheFailures) {
  const struct {
    const char* delay;
    const char* fail;
    float seconds;
    bool answers;
    bool failAll;
    std::vector<std::string> failing;
  } cases[] = {
      {"", "", 1.0f, true, false, {}},
      {"3.5", "", 3.5f, true, false, {}},
      {"never", "", 1.0f, false, false, {}},
      {"soon", "", 1.0f, true, false, {}},
      {"-2", "", 1.0f, true, false, {}},
      {"", "all", 1.0f, true, true, {}},
      {"", "coins.small,qvrnpiggybank01", 1.0f, true, false, {"coins.small", "qvrnpiggybank01"}},
      {"", ",coins.small,", 1.0f, true, false, {"coins.small"}},
  };
  // The variables belong to the whole process, so each row overwrites both and they are removed
  // after the loop. A delay that is no number, or is negative, falls back to one second. In the
  // list of failures empty entries are dropped, so ",coins.small," names a single product, while
  // "all" sets failAll and leaves the list empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.delay) + " / " + c.fail);
    ::setenv("QM_STORE_DELAY", c.delay, 1);
    ::setenv("QM_STORE_FAIL", c.fail, 1);
    const DesktopPurchasingService::Settings s = DesktopPurchasingService::settingsFromEnvironment();
    EXPECT_FLOAT_EQ(s.initSeconds, c.seconds);
    EXPECT_EQ(s.answers, c.answers);
    EXPECT_EQ(s.failAll, c.failAll);
    EXPECT_EQ(s.failing, c.failing);
  }
  ::unsetenv("QM_STORE_DELAY");
  ::unsetenv("QM_STORE_FAIL");
}

// The default report: analytics and "updatePurchases" with the coins as text.
TEST(PurchaseReports, ThePiggyPurchaseReachesTheServerWithItsCoinsAsText) {
  // The peer is scripted to acknowledge "updatePurchases" with success.
  ServerSession s(engine::OrderedJson{{"events", {{"updatePurchases", {{"ack", {{{"status", "success"}}}}}}}}});
  ASSERT_TRUE(s.connect());
  GameConfiguration config;
  // The pack itself is worth 0 coins, so the 47 below can only come from the piggy bank.
  config.IapItems = {{PiggyBankLimits::productID, 0}};
  ScriptedPurchasingService store(
      {.catalogue = {ScriptedPurchasingService::product(PiggyBankLimits::productID, "$2.99")}, .answersAtOnce = true});
  // Provided before the component exists, so that the initialisation below finds this store.
  s.t.runtime.provide<PurchasingService>(store);
  // 47 lies within the bank's 20 to 70, so clamping does not change it.
  PPEconomyData::setPiggyCoinsAmountPP(47);
  auto& manager = s.t.runtime.createObject("Popup").addComponent<PurchaseManager>();
  manager.gameConfiguration = &config;
  manager.InitializePurchasing({});
  manager.BuyProductID(PiggyBankLimits::productID);
  // The report travels to the server over a connection, so the test has to wait for it before it
  // reads the payload.
  ASSERT_TRUE(s.waitFor("updatePurchases", 1));
  const auto payload = engine::json::parse(s.peer->events("updatePurchases")[0].payload);
  ASSERT_TRUE(payload);
  // Read as a string on purpose: the server is sent the coins as text, not as a JSON number.
  EXPECT_EQ(engine::json::readString(*payload, "coinsRewarded"), "47");
  EXPECT_EQ(engine::json::readString(*payload, "itemID"), PiggyBankLimits::productID);
  EXPECT_EQ(engine::json::readString(*payload, "transactionID"), "scripted-tx-1");
  EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), 47) << "the default credit: the stored gold";
  ASSERT_FALSE(s.analytics.events.empty());
  EXPECT_EQ(s.analytics.events[0].name, "af_purchase");
  // The store and the configuration are locals declared after the session, so they are destroyed
  // before it. Shutting the runtime down here ends its use of them while they still exist.
  s.t.runtime.shutdown();
}

}  // namespace
