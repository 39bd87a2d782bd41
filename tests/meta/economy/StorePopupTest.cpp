// The coin store: its prices, the 5 s give-up with its retry, late answers
// and purchases through the desktop store.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "board/screen/ShortPopups.h"
#include "engine/audio/AudioService.h"
#include "foundation/sound/SoundPlayer.h"
#include "foundation/ui/AlertPopup.h"
#include "meta/economy/BuyCoinsWidget.h"
#include "meta/economy/BuyLivesPopup.h"
#include "meta/economy/StorePopup.h"
#include "meta/economy/desktop/StandIns.h"
#include "online/purchases/DesktopPurchasingService.h"
#include "online/purchases/PurchaseManager.h"

namespace {

// Runs the popup against the scripted store, which answers when the test calls
// answerInitialization(). That lets a test place the answer before, at or after the give-up limit.
class Store : public economy_test::EconomyTest {
 protected:
  void SetUp() override { makeScene(false); }
  StorePopup* openStore() {
    screen->OpenPopup<StorePopup>("Popups/StorePopup");
    StorePopup* p = waitForPopup<StorePopup>();
    // The popup asks the store for its products on this frame, so initializeCalls can be checked
    // as soon as openStore() returns.
    t.driver.step();  // its first frame
    return p;
  }
};

TEST_F(Store, TheAnswerShowsThePacksWithTheirPrices) {
  StorePopup* p = openStore();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->loaderShown());
  EXPECT_FALSE(p->GOCoins->activeSelf());
  ASSERT_EQ(store.initializeCalls, 1);
  // The answer is handled inside this call: the loader goes, the packs appear and the prices are
  // set without another frame.
  store.answerInitialization();
  EXPECT_FALSE(p->loaderShown());
  EXPECT_TRUE(p->GOCoins->activeSelf());
  EXPECT_EQ(p->item1->txtPrice->text, "$0.99");
  EXPECT_EQ(p->item2->txtPrice->text, "Rs 79.00");
  // Runs past the 5 s limit to show that the answer cancelled the give-up. Without this wait a
  // late retry popup would go unnoticed.
  t.driver.runFor(6.0);
  EXPECT_EQ(topPopup(), p) << "answered in time: no give-up";
  p->btnPurchaseCoinsPressed(p->item2->productID);
  EXPECT_EQ(store.started, std::vector<std::string>{"com.quillmoor.coins.large"});
}

TEST_F(Store, NoAnswerIn5SecondsOffersARetryThatReopensTheStore) {
  StorePopup* p = openStore();
  // The give-up may destroy the popup, so it is watched through a Ref that can tell. The check
  // below accepts either state, closing or already gone.
  engine::Ref<StorePopup> first(p);
  // 4.9 s leaves the popup waiting, and 0.2 s more makes 5.1 s, just over the limit.
  t.driver.runFor(4.9);
  EXPECT_EQ(topPopup(), p) << "still waiting";
  t.driver.runFor(0.2);
  EXPECT_TRUE(!first || first->closing());
  auto* retry = waitForPopup<RetryPopup>();
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->gameObject().name(), "retry_popup");
  EXPECT_EQ(retry->txtMessage->text, stand_ins::RetryPrompt::kText);
  ASSERT_TRUE(retry->retryCallback);
  retry->TryAgain();  // Retry
  StorePopup* again = waitForPopup<StorePopup>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(screen->CurrentPopups().size(), 1u) << "the retry popup closed";
  t.driver.step();
  // The first request was never answered and is still open. The second popup joins it instead of
  // starting another, so the one answer below reaches it.
  EXPECT_EQ(store.initializeCalls, 1) << "the second popup waits for the initialisation under way";
  store.answerInitialization();
  EXPECT_FALSE(again->loaderShown());
}

TEST_F(Store, AnAnswerAfterTheStoreClosedIsDropped) {
  const struct {
    const char* name;
    // Both waits start 4.8 s after opening. 0.1 s later the popup is still in its closing
    // animation, and 1.0 s later it has been destroyed.
    double answerAfterClose;  // seconds; during the close animation or once the popup is gone
  } cases[] = {{"while closing", 0.1}, {"once gone", 1.0}};
  for (const auto& c : cases) {
    StorePopup* p = openStore();
    engine::Ref<StorePopup> ref(p);
    t.driver.runFor(4.8);
    p->Close();
    t.driver.runFor(c.answerAfterClose);
    // The 0.5 only tells the two rows apart: at 0.1 s the object must still be alive, at 1.0 s it
    // must not.
    EXPECT_EQ(ref.alive(), c.answerAfterClose < 0.5) << c.name;
    store.answerInitialization();  // must neither crash nor touch the popup
    // In the first row this carries the time past 5 s, so a give-up timer that outlived the close
    // would open its retry popup here.
    t.driver.runFor(1.0);
    EXPECT_TRUE(screen->CurrentPopups().empty()) << c.name << ": no retry after the player closed it";
  }
}

TEST_F(Store, ACoinChangeWhileOpenPlaysTheCoinSound) {
  // The sound system has to exist before the coins change, or there would be no voice to play the
  // sound.
  foundation_scenes::createSoundSystem(rt());
  SoundPlayer::Initialize();
  StorePopup* p = openStore();
  ASSERT_NE(p, nullptr);
  CoinsSystem::current().addGoldCoins(500);
  bool playing = false;
  auto& audio = rt().service<engine::AudioService>();
  // Which voice takes the sound is not fixed, so all are searched. A voice may have no clip, so
  // that is tested before its name is read.
  for (int i = 0; i < audio.voiceCount(); ++i)
    playing |= audio.voice(i).clip && audio.voice(i).clip->name() == "CoinsPopButton";
  EXPECT_TRUE(playing);
}

// Puts the desktop store in place of the scripted one and adds a real PurchaseManager, so
// requests, delays and credits run through the shipped classes on the fake clock.
class DesktopStorePurchases : public economy_test::EconomyTest {
 protected:
  void SetUp() override {
    makeScene(false);
    desktop = std::make_unique<DesktopPurchasingService>(rt(), DesktopPurchasingService::Settings{});
    rt().provide<PurchasingService>(*desktop);
    manager = &rt().createObject("Purchases").addComponent<PurchaseManager>();
    manager->gameConfiguration = &config;
  }
  // The service is withdrawn while it still exists. As a member of this class it is destroyed
  // before the members of the base fixture.
  void TearDown() override { rt().withdraw<PurchasingService>(*desktop); }
  std::unique_ptr<DesktopPurchasingService> desktop;
  PurchaseManager* manager = nullptr;
};

TEST_F(DesktopStorePurchases, SellsTheConfiguredPacksAfterItsDelay) {
  int answers = 0;
  // The count goes up before the first ASSERT, which on failure leaves this lambda only and not
  // the test.
  manager->InitializePurchasing([&](const IStoreController& c) {
    ++answers;
    ASSERT_NE(c.withID("com.quillmoor.coins.small"), nullptr);
    EXPECT_EQ(c.withID("com.quillmoor.coins.small")->localizedPriceString, "$0.99");
    EXPECT_EQ(c.withID("com.quillmoor.coins.large")->localizedPriceString, "$1.99");
    EXPECT_EQ(c.withID("com.unknown"), nullptr);
  });
  // This request is dropped, not queued. The last check proves it: gold is still 0 well after the
  // store has become ready.
  manager->BuyProductID("com.quillmoor.coins.small");  // refused before initialisation
  t.driver.runFor(0.9);
  EXPECT_EQ(answers, 0);
  t.driver.runFor(0.2);
  EXPECT_EQ(answers, 1);
  // A ready store answers inside the call, so the count is 2 before the clock moves again.
  manager->InitializePurchasing([&](const IStoreController&) { ++answers; });
  EXPECT_EQ(answers, 2) << "once ready, at once";
  t.driver.runFor(1.0);
  EXPECT_EQ(CoinsSystem::gold(), 0) << "the early request bought nothing";
}

TEST_F(DesktopStorePurchases, APurchaseCreditsItsCoinsAndSaysSo) {
  setCoins(100, 0);
  // An empty callback is accepted; the caller need not want the answer.
  manager->InitializePurchasing({});
  t.driver.runFor(1.1);
  manager->BuyProductID("com.quillmoor.coins.large");
  // An unknown product must add nothing, so the total below comes from the large pack alone.
  manager->BuyProductID("com.unknown");
  // The credit is delayed: nothing has changed after 0.5 s, and by 0.7 s gold is 100 + 2600 =
  // 2700.
  t.driver.runFor(0.5);
  EXPECT_EQ(CoinsSystem::gold(), 100);
  t.driver.runFor(0.2);
  EXPECT_EQ(CoinsSystem::gold(), 2700);
  auto* alert = waitForPopup<AlertPopup>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->textLabel->text, "Purchase Successful");
  EXPECT_EQ(uploadsAfterWait(), 1);
}

TEST_F(DesktopStorePurchases, ThroughTheStorePopupEndToEnd) {
  setCoins(100, 0);
  screen->OpenPopup<StorePopup>("Popups/StorePopup");
  StorePopup* p = waitForPopup<StorePopup>();
  t.driver.runFor(1.1);
  ASSERT_FALSE(p->loaderShown());
  EXPECT_EQ(p->item1->txtPrice->text, "$0.99");
  p->btnPurchaseCoinsPressed(p->item1->productID);
  t.driver.runFor(0.1);
  // The credit must not depend on the popup being open. The small pack still arrives, 100 + 500 =
  // 600.
  p->Close();  // the player leaves before the purchase completes
  t.driver.runFor(1.0);
  EXPECT_EQ(CoinsSystem::gold(), 600) << "a completed purchase is credited all the same";
}

TEST_F(DesktopStorePurchases, AStoreThatNeverAnswersGivesUpAfter5Seconds) {
  // The assignment destroys the service given in SetUp, so the new one has to be provided before a
  // popup asks for the store.
  desktop = std::make_unique<DesktopPurchasingService>(rt(), DesktopPurchasingService::Settings{.answers = false});
  rt().provide<PurchasingService>(*desktop);
  screen->OpenPopup<StorePopup>("Popups/StorePopup");
  ASSERT_NE(waitForPopup<StorePopup>(), nullptr);
  t.driver.runFor(5.2);
  auto* retry = waitForPopup<RetryPopup>();
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->gameObject().name(), "retry_popup");
}

TEST_F(Store, PurchasableItemPrices) {
  engine::GameObject& g = rt().createObject("Item");
  auto& item = g.addComponent<PurchasableItem>();
  auto& text = g.addComponent<engine::ui::Text>();
  item.txtPrice = &text;
  const StoreProduct rupees = ScriptedPurchasingService::product("a", "\u20B9149.00");
  const StoreProduct noPrice = ScriptedPurchasingService::product("b", "");
  const struct {
    const StoreProduct* product;
    const char* shown;
  } cases[] = {{&rupees, "Rs 149.00"}, {&noPrice, "Unavailable"}, {nullptr, "Unavailable"}};
  for (const auto& c : cases) {
    // A fresh capture for each row, so the last line belongs to this row's setupItem() and not to
    // an earlier one.
    engine::log::Capture log;
    item.setupItem(c.product);
    EXPECT_EQ(text.text, c.shown);
    ASSERT_FALSE(log.lines().empty());
    // Searching backwards from position 0 can match at the start only, so this is a test for the
    // prefix. The price that follows it is left open.
    EXPECT_EQ(log.lines().back().text.rfind("Purchasing Itm: Price string is ", 0), 0u);
  }
}

class CoinsWidget : public economy_test::EconomyTest {};

TEST_F(CoinsWidget, ShowsItsCurrencyAndOpensItsShop) {
  setCoins(1500, 30);
  makeScene(false);
  BuyCoinsWidget& gold = economy_layouts::buildBuyCoinsWidget(*canvas, {0, 100}, true);
  BuyCoinsWidget& ad = economy_layouts::buildBuyCoinsWidget(*canvas, {0, -100}, false);
  t.driver.step();
  EXPECT_EQ(gold.numCoinsText->text, "1,500");
  EXPECT_EQ(ad.numCoinsText->text, "30");
  EXPECT_EQ(gold.imgCoin->sprite, gold.refGoldCoin);
  EXPECT_EQ(ad.imgCoin->sprite, ad.refAdCoin);
  // Both widgets follow their currency at once; no frame is stepped between the change and the
  // checks.
  CoinsSystem::current().SpendGoldCoins(500);
  CoinsSystem::current().AddAdCoins(10);
  EXPECT_EQ(gold.numCoinsText->text, "1,000");
  EXPECT_EQ(ad.numCoinsText->text, "40");

  gold.btnPressed();
  EXPECT_NE(waitForPopup<StorePopup>(), nullptr);
  // A second press while the store is open must not stack another popup, so the count stays at 1.
  gold.btnPressed();
  t.driver.runFor(0.2);
  EXPECT_EQ(screen->CurrentPopups().size(), 1u);
  topPopup()->Close();
  // Lets the closing popup leave the list, so the next count is of the ad popup alone.
  t.driver.runFor(0.6);
  ad.btnPressed();
  t.driver.runFor(0.2);
  ASSERT_EQ(screen->CurrentPopups().size(), 1u);
  EXPECT_EQ(topPopup()->gameObject().name(), "GetAdCoinsPopup");
}

TEST_F(CoinsWidget, TheStandInAdPopupCreditsTheRewardAfterTheVideo) {
  setCoins(0, 5);
  makeScene(false);
  screen->OpenPopup<AlertPopup>("Popups/GetAdCoinsPopup");
  auto* popup = waitForPopup<AlertPopup>();
  ASSERT_NE(popup, nullptr);
  t.driver.step();
  popup->OnConfirmButtonPressed();  // Watch
  // The extra 0.1 s carries the clock past the end of the video, when the reward is paid.
  t.driver.runFor(stand_ins::kVideoSeconds + 0.1);
  // The reward is read from the shipped configuration, so changing it there does not break this
  // test.
  EXPECT_EQ(CoinsSystem::ad(), 5 + GameConfiguration::Shipped().RewardAdCoins);
  EXPECT_TRUE(screen->CurrentPopups().empty());
}

}  // namespace
