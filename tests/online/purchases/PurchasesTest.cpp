// Purchases through the scripted store: what each completed purchase credits
// and reports, in what order, the one initialisation shared by every popup,
// failures, purchases that complete after their popup has gone, purchases
// delivered at start-up, and the receipt kept out of the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PiggyBankLimits.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/FoundationLayouts.h"
#include "foundation/ui/FoundationScenes.h"
#include "online/purchases/PurchaseCredit.h"
#include "online/purchases/PurchaseListener.h"
#include "online/purchases/PurchaseManager.h"
#include "online/purchases/PurchaseReport.h"
#include "online/purchases/ScriptedPurchasingService.h"

namespace {

using Script = ScriptedPurchasingService::Script;

/// Analytics, the server report and the credit, in the order they happen.
struct Journal final : PurchaseReport, PurchaseCredit {
  // One list for both interfaces, which is what lets a test check the order between a report and a
  // credit.
  std::vector<std::string> entries;
  void trackInAppPurchase(const StoreProduct& p) override { entries.push_back("analytics " + p.storeId); }
  void updatePurchases(const StoreProduct& p, int coins) override {
    entries.push_back("server " + p.storeId + " " + std::to_string(coins));
  }
  void addGoldCoins(int amount) override { entries.push_back("coins " + std::to_string(amount)); }
};

// The piggy product is listed with 0 coins because its amount is taken from the bank at the time
// of purchase.
GameConfiguration packs() {
  GameConfiguration c;
  c.IapItems = {{"coins.small", 500}, {"coins.large", 2600}, {PiggyBankLimits::productID, 0}};
  return c;
}

// The escape takes exactly four hex digits, so the piggy price reads as the rupee sign followed by
// 80.00.
Script sellingAll() {
  return {.catalogue = {ScriptedPurchasingService::product("coins.small", "$0.99"),
                        ScriptedPurchasingService::product("coins.large", "$1.99"),
                        ScriptedPurchasingService::product(PiggyBankLimits::productID, "\u20B980.00")}};
}

// Gives the purchase components a scripted store that answers only when told, a journal in place
// of the real report and credit, and a screen on which alerts can open. Tests move a purchase on
// by hand: initialise, answer, buy, finish.
class Purchases : public ::testing::Test {
 protected:
  Purchases() {
    // The same journal serves as report and credit, so their entries end up in one list in the
    // order they happen.
    rt().provide<PurchaseReport>(journal);
    rt().provide<PurchaseCredit>(journal);
    rt().provide<PurchasingService>(store);
    registerFoundationLayouts(rt());
    canvas = &foundation_scenes::createCanvas(rt());
    // Alerts open on this screen; alertShown and closeAlerts look for them there.
    screen = &foundation_scenes::addScreen(rt(), "LevelScreen", *canvas);
    t.driver.step();
  }
  // The configuration, journal and store are declared after the runtime and so are destroyed
  // before it. The shutdown has to come first, while the components and services still have them
  // to refer to.
  ~Purchases() override { t.runtime.shutdown(); }

  engine::Runtime& rt() { return t.runtime; }
  /// A purchase component on an object of its own, as a popup carries one.
  PurchaseManager& manager() {
    auto& m = rt().createObject("Popup").addComponent<PurchaseManager>();
    m.gameConfiguration = &config;
    return m;
  }
  // Leaves the manager ready to buy. Purchases set up as deliveredAtStart are already processed
  // when this returns, so the script has to be filled in before the call.
  PurchaseManager& initialized() {
    PurchaseManager& m = manager();
    m.InitializePurchasing({});
    store.answerInitialization();
    return m;
  }
  /// The text of the alert on top once its layout has loaded, or "".
  std::string alertShown() {
    // The layout of a popup is not there in the frame that opens it, and the label cannot be read
    // earlier.
    t.driver.stepFrames(3);
    auto popups = screen->CurrentPopups();
    // The last popup is the one on top. Another kind of popup gives null here and so an empty
    // text, just like no popup at all.
    auto* a = popups.empty() ? nullptr : dynamic_cast<AlertPopup*>(popups.back());
    return a ? a->textLabel->text : "";
  }
  void closeAlerts() {
    for (Popup* p : screen->CurrentPopups()) p->Close();
    // Gives the popups time to close, so that the next alertShown does not find the alert of an
    // earlier purchase.
    t.driver.runFor(0.6);
  }

  engine::testing::TestRuntime t;
  GameConfiguration config = packs();
  Journal journal;
  ScriptedPurchasingService store{sellingAll()};
  engine::GameObject* canvas = nullptr;
  BaseScreen* screen = nullptr;
};

TEST_F(Purchases, EachProductCreditsItsCoinsAndPiggyAmountsAreClampedTo20To70) {
  // Packs pay their configured coins and leave the bank alone, so a stored 30 stays 30. The piggy
  // product pays what is stored, limited to 20 at least and 70 at most: 10 becomes 20, 90 becomes
  // 70, and 47 stays as it is. After that the bank is emptied and its popup flag cleared.
  const struct {
    const char* what;
    std::string product;
    int piggyCoins;  // stored before the purchase
    int credited;
    bool piggyEmptied;
  } cases[] = {
      {"small pack", "coins.small", 30, 500, false},
      {"large pack", "coins.large", 30, 2600, false},
      {"piggy at 47", PiggyBankLimits::productID, 47, 47, true},
      {"piggy below 20", PiggyBankLimits::productID, 10, 20, true},
      {"piggy above 70", PiggyBankLimits::productID, 90, 70, true},
      {"piggy at 70", PiggyBankLimits::productID, 70, 70, true},
  };
  PurchaseManager& m = initialized();
  std::vector<int> opened;
  // Stays connected for the whole test and is shared by the rows, which is why the list is cleared
  // in each of them.
  engine::ScopedConnection c1 =
      rt().signal<PurchaseManager::PiggyOpened>().connect([&](int n) { opened.push_back(n); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    journal.entries.clear();
    opened.clear();
    // Stored before the listener below is connected, so this change is not counted as an update
    // caused by the purchase.
    PPEconomyData::setPiggyCoinsAmountPP(c.piggyCoins);
    PPEconomyData::setPiggyFullPopupShown(true);
    int piggyUpdates = 0;
    // Lives for one row only, because it refers to the counter declared inside the loop.
    engine::ScopedConnection c2 = PPEconomyData::onPiggyCoinsUpdated.connect([&] { ++piggyUpdates; });
    m.BuyProductID(c.product);
    // The scripted store holds a started purchase until this call, so nothing has been credited
    // before it.
    store.finishPurchases();
    // Exactly one analytics, one server and one credit entry; the indexes below rely on it.
    ASSERT_EQ(journal.entries.size(), 3u);
    EXPECT_EQ(journal.entries[1], "server " + c.product + " " + std::to_string(c.credited));
    EXPECT_EQ(journal.entries[2], "coins " + std::to_string(c.credited));
    EXPECT_EQ(store.processed.back().second, PurchaseProcessingResult::Complete);
    EXPECT_EQ(PPEconomyData::getPiggyCoinsAmount(), c.piggyEmptied ? 0 : c.piggyCoins);
    EXPECT_EQ(PPEconomyData::getPiggyFullPopupShown(), !c.piggyEmptied);
    // The signal carries the credited amount after clamping, not the stored one, and packs do not
    // raise it.
    EXPECT_EQ(opened, c.piggyEmptied ? std::vector<int>{c.credited} : std::vector<int>{});
    EXPECT_EQ(piggyUpdates, c.piggyEmptied ? 1 : 0) << "the bank's listeners hear it emptied";
    EXPECT_EQ(alertShown(), "Purchase Successful");
    closeAlerts();
  }
}

TEST_F(Purchases, AnalyticsThenTheServerThenTheCoinsThenTheAlert) {
  PurchaseManager& m = initialized();
  // Buys through BuyConsumable instead of BuyProductID, and the sequence of effects is the same.
  m.BuyConsumable("coins.large");
  store.finishPurchases();
  EXPECT_EQ(journal.entries,
            (std::vector<std::string>{"analytics coins.large", "server coins.large 2600", "coins 2600"}));
  EXPECT_EQ(alertShown(), "Purchase Successful");
}

TEST_F(Purchases, AProductNoPackListsIsAFailureAndStaysWithTheStore) {
  // coins.retired is in neither packs() nor the catalogue, so there is no coin amount to give. It
  // has to be set before the initialisation, during which such purchases are delivered.
  store.script().deliveredAtStart = {ScriptedPurchasingService::product("coins.retired", "$4.99")};
  engine::log::Capture log;
  initialized();
  ASSERT_EQ(store.processed.size(), 1u);
  // Pending keeps the purchase with the store, so the buyer does not lose it to a configuration
  // that lacks the pack.
  EXPECT_EQ(store.processed[0].second, PurchaseProcessingResult::Pending) << "not consumed as a success";
  EXPECT_TRUE(journal.entries.empty()) << "nothing reported, nothing credited";
  EXPECT_EQ(alertShown(), "Purchase failed");
  EXPECT_TRUE(log.contains("no coin pack lists product 'coins.retired'"));
}

TEST_F(Purchases, AFailedPurchaseSaysSoAndCreditsNothing) {
  // The script decides the result per product; the purchase is started normally and fails only
  // when the store finishes it.
  store.script().failPurchases = {{"coins.small", PurchaseFailureReason::UserCancelled}};
  engine::log::Capture log;
  PurchaseManager& m = initialized();
  m.BuyProductID("coins.small");
  store.finishPurchases();
  EXPECT_TRUE(journal.entries.empty());
  // A failure does not pass through the processing of purchases, so there is no result to record.
  EXPECT_TRUE(store.processed.empty());
  EXPECT_EQ(alertShown(), "Purchase failed");
  EXPECT_TRUE(
      log.contains("Purchasing: OnPurchaseFailed: FAIL. Product: 'coins.small', PurchaseFailureReason: "
                   "UserCancelled"));
}

TEST_F(Purchases, TheStoreIsInitialisedOnceForEveryPopup) {
  PurchaseManager& first = manager();
  PurchaseManager& second = manager();
  std::vector<std::string> answered;
  first.InitializePurchasing([&](IStoreController&) { answered.push_back("first"); });
  second.InitializePurchasing([&](IStoreController&) { answered.push_back("second"); });
  // Both managers share one initialisation: the second request joins the waiting ones and does not
  // call the store.
  EXPECT_EQ(store.initializeCalls, 1) << "the second request waits for the first";
  EXPECT_FALSE(second.IsInitialized());
  // The products to register are taken from IapItems in their order, each as a consumable.
  ASSERT_EQ(store.registered.size(), 3u);
  EXPECT_EQ(store.registered[0].id, "coins.small");
  EXPECT_EQ(store.registered[2].id, PiggyBankLimits::productID);
  for (const ProductDefinition& d : store.registered) EXPECT_EQ(d.type, ProductType::Consumable);
  store.answerInitialization();
  EXPECT_EQ(answered, (std::vector<std::string>{"first", "second"}));
  // The store is ready by now, so this callback runs inside the call itself and needs no further
  // answer. It also shows that the controller handed over can look up the localized price.
  manager().InitializePurchasing([&](IStoreController& c) {
    answered.push_back("third");
    EXPECT_EQ(c.withID(PiggyBankLimits::productID)->localizedPriceString, "\u20B980.00");
  });
  EXPECT_EQ(answered.back(), "third") << "once initialised, at once";
  EXPECT_EQ(store.initializeCalls, 1);
  EXPECT_TRUE(first.IsInitialized());
}

TEST_F(Purchases, ARequestOfAPopupThatHasGoneIsDropped) {
  PurchaseManager& gone = manager();
  int calls = 0;
  gone.InitializePurchasing([&](IStoreController&) { ++calls; });
  // The popup goes away while its request is still waiting. The shared initialisation carries on,
  // but the callback must not run, since it may refer to the popup that is gone.
  rt().destroy(gone.gameObject());
  t.driver.step();
  store.answerInitialization();
  EXPECT_EQ(calls, 0);
}

TEST_F(Purchases, AFailedInitialisationOnlyLogsAndTheNextRequestTriesAgain) {
  store.script().failInitialization = InitializationFailureReason::PurchasingUnavailable;
  engine::log::Capture log;
  int calls = 0;
  manager().InitializePurchasing([&](IStoreController&) { ++calls; });
  // Answers with the failure set above. The waiting request is dropped without its callback, and
  // the player sees no alert.
  store.answerInitialization();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.contains("Purchasing: OnInitializeFailed InitializationFailureReason: PurchasingUnavailable"));
  EXPECT_TRUE(screen->CurrentPopups().empty());
  // With the failure removed the next request reaches the store again, which makes two calls. Only
  // its own callback runs, so the count is 1 and not 2.
  store.script().failInitialization.reset();
  manager().InitializePurchasing([&](IStoreController&) { ++calls; });
  EXPECT_EQ(store.initializeCalls, 2);
  store.answerInitialization();
  EXPECT_EQ(calls, 1) << "only the request that is still waiting";
}

TEST_F(Purchases, RefusedPurchasesOnlyLog) {
  // The last argument marks the product as not available, so the store knows it but will not sell
  // it.
  store.script().catalogue.push_back(ScriptedPurchasingService::product("coins.huge", "$9.99", false));
  // Listed as a pack too, so that the refusal comes from its availability and not from a missing
  // pack.
  config.IapItems.push_back({"coins.huge", 5500});
  const struct {
    const char* what;
    std::string product;
    bool initialiseFirst;
    const char* line;
  } cases[] = {
      {"before initialisation", "coins.small", false, "Purchasing: BuyProductID FAIL. Not initialized."},
      {"a product the store does not know", "coins.unknown", true, "not found or it is not available"},
      {"a product not for sale now", "coins.huge", true, "not found or it is not available"},
  };
  // One manager serves all rows, and once initialised it stays so. The row for "before
  // initialisation" therefore has to be the first.
  PurchaseManager& m = manager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.initialiseFirst && !m.IsInitialized()) {
      m.InitializePurchasing({});
      store.answerInitialization();
    }
    engine::log::Capture log;
    m.BuyProductID(c.product);
    store.finishPurchases();
    // A refused purchase must not reach the store at all, so there is nothing for finishPurchases
    // to complete.
    EXPECT_TRUE(store.started.empty());
    EXPECT_TRUE(log.contains(c.line));
  }
  EXPECT_TRUE(journal.entries.empty());
}

TEST_F(Purchases, APurchaseCompletedAfterItsPopupClosedGoesToTheCoinServiceOfNow) {
  PurchaseManager& m = initialized();
  m.BuyProductID("coins.small");
  // Completing the purchase must not depend on the component that started it, or a popup closed
  // early would cost the buyer the coins.
  rt().destroy(m.gameObject());  // the popup closes before the store answers
  t.driver.step();
  Journal later;
  // Replaces the credit after the purchase was started. The coins must go to the service that is
  // current on completion, so one remembered from the start would fail here.
  rt().provide<PurchaseCredit>(later);  // the coin service of the next scene
  store.finishPurchases();
  EXPECT_EQ(later.entries, std::vector<std::string>{"coins 500"});
  EXPECT_EQ(store.processed.back().second, PurchaseProcessingResult::Complete);
  EXPECT_EQ(alertShown(), "Purchase Successful");
  // The local journal ends with this test while the runtime lives on until the fixture is
  // destroyed, so the fixture's journal is put back first.
  rt().provide<PurchaseCredit>(journal);
}

TEST_F(Purchases, APurchaseDeliveredAgainAfterItWasCreditedIsConsumedWithoutASecondCredit) {
  StoreProduct bought = ScriptedPurchasingService::product("coins.large", "$1.99");
  // The ID is what ties the two deliveries together; both carry "tx-7".
  bought.transactionID = "tx-7";
  bought.receipt = "receipt-7";
  store.script().deliveredAtStart = {bought};
  initialized();
  EXPECT_EQ(journal.entries.back(), "coins 2600") << "delivered at start-up: credited";
  journal.entries.clear();
  // RestorePurchases only asks the store for a restore on Apple platforms, so the script has to
  // pose as one.
  store.script().apple = true;
  manager().RestorePurchases();  // the same transaction once more
  EXPECT_EQ(store.restores, 1);
  EXPECT_TRUE(journal.entries.empty());
  ASSERT_EQ(store.processed.size(), 2u);
  // The repeat is answered with Complete although nothing is credited. Any other answer would
  // leave the purchase with the store, which would deliver it again.
  EXPECT_EQ(store.processed[1].second, PurchaseProcessingResult::Complete);
}

TEST_F(Purchases, RestoringElsewhereThanOnAppleStoresOnlyLogs) {
  engine::log::Capture log;
  PurchaseManager& m = manager();
  // Tries the restore before the initialisation first, because that check gives a line of its own;
  // the platform is looked at only once the store is ready.
  m.RestorePurchases();
  EXPECT_TRUE(log.contains("Purchasing: RestorePurchases FAIL. Not initialized."));
  m.InitializePurchasing({});
  store.answerInitialization();
  m.RestorePurchases();
  EXPECT_TRUE(log.contains("Not supported on this platform. Current = Android"));
  // Neither attempt may reach the store.
  EXPECT_EQ(store.restores, 0);
}

TEST_F(Purchases, TheReceiptNeverReachesTheLog) {
  // Both receipts contain "receipt-", the text searched for in the log. This one takes the path of
  // a credited purchase and the next that of a product no pack lists, since each path writes its
  // own lines.
  StoreProduct pending = ScriptedPurchasingService::product("coins.small", "$0.99");
  pending.transactionID = "tx-start";
  pending.receipt = "scripted-receipt-at-start";
  StoreProduct unknown = ScriptedPurchasingService::product("coins.other", "$0.99");
  unknown.receipt = "scripted-receipt-unknown";
  store.script().deliveredAtStart = {pending, unknown};
  store.script().failPurchases = {{"coins.large", PurchaseFailureReason::PaymentDeclined}};
  // Capturing starts before the initialisation, so the lines about the purchases delivered at
  // start-up are searched too.
  engine::log::Capture log;
  PurchaseManager& m = initialized();
  // Adds two purchases that succeed and one that is declined, so the lines of the failure path are
  // covered as well.
  for (const char* id : {"coins.small", "coins.large", PiggyBankLimits::productID}) m.BuyProductID(id);
  store.finishPurchases();
  // Two purchases delivered at start-up and two bought now; the declined coins.large is not
  // processed and does not count.
  ASSERT_GE(store.processed.size(), 4u);
  // Makes sure there are enough lines to search, as the loop would also pass on an empty log.
  ASSERT_GT(log.lines().size(), 8u);
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.text.find("receipt-"), std::string::npos) << line.text;
    if (line.text.find("Purchasing") != std::string::npos) {
      // A line that mentions purchasing must begin with the common prefix, not merely contain it;
      // rfind from position 0 matches only at the start.
      EXPECT_EQ(line.text.rfind(PurchaseListener::kLogPrefix, 0), 0u) << line.text;
    }
  }
}

}  // namespace
