// The piggy bank: its state as a table, the map button (unlock, coins,
// the 48-hour countdown and the last call) and the popup (modes, price, buy,
// close, help), driven on the fake clock.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/AnimatedButton.h"
#include "meta/economy/PiggyBankManager.h"
#include "meta/economy/PiggyBankPopup.h"
#include "meta/economy/PiggyBankState.h"

namespace {

using namespace std::chrono;
namespace pbs = piggy_bank_state;

// The rows sit on both sides of each limit: buying starts between 19 and 20, and full starts
// between 69 and 70. A full bank stays buyable, so the two flags are not exclusive. Counts below
// ten are padded to two digits, as in 07 / 70, and at 70 the count gives way to FULL.
TEST(PiggyBankState, WhatEachAmountShows) {
  const struct {
    int coins;
    const char* text;
    bool buyable, full;
    const char* description;
  } cases[] = {
      {0, "00 / 70", false, false, pbs::kDescriptionFilling},  {7, "07 / 70", false, false, pbs::kDescriptionFilling},
      {19, "19 / 70", false, false, pbs::kDescriptionFilling}, {20, "20 / 70", true, false, pbs::kDescriptionCharged},
      {69, "69 / 70", true, false, pbs::kDescriptionCharged},  {70, "FULL", true, true, pbs::kDescriptionFull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    EXPECT_EQ(pbs::coinText(c.coins), c.text);
    EXPECT_EQ(pbs::isBuyable(c.coins), c.buyable);
    EXPECT_EQ(pbs::isFull(c.coins), c.full);
    EXPECT_EQ(pbs::description(c.coins), c.description);
  }
}

// The last call outranks the coin count for everything but the bar. With 0 coins it expects the
// full description and the same four flags as 70 coins in a last call, while the fill stays at 0.
// Without a last call, 20 coins is where the first flag turns on.
TEST(PiggyBankState, ThePopupLookInEachMode) {
  using L = pbs::PopupLook;
  const struct {
    int coins;
    bool lastCall;
    L look;
  } cases[] = {
      {19, false, L{pbs::kDescriptionFilling, 19 / 70.f, false, true, false, false}},
      {20, false, L{pbs::kDescriptionCharged, 20 / 70.f, true, true, false, false}},
      {69, false, L{pbs::kDescriptionCharged, 69 / 70.f, true, true, false, false}},
      {70, false, L{pbs::kDescriptionFull, 1.f, true, false, true, false}},
      {70, true, L{pbs::kDescriptionFull, 1.f, true, false, true, true}},
      {0, true, L{pbs::kDescriptionFull, 0.f, true, false, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + (c.lastCall ? " last call" : ""));
    EXPECT_EQ(pbs::popupLook(c.coins, c.lastCall), c.look);
  }
}

TEST(PiggyBankState, CountdownAndPriceTexts) {
  // Hours are not wrapped at a day or cut to two digits: 360000 s / 3600 gives 100:00:00. A
  // negative rest, as when a tick comes late, reads as zero.
  const struct {
    std::int64_t seconds;
    const char* text;
  } timers[] = {{172800, "48:00:00"}, {172799, "47:59:59"}, {60, "00:01:00"},     {59, "00:00:59"},
                {0, "00:00:00"},      {-5, "00:00:00"},     {360000, "100:00:00"}};
  for (const auto& c : timers) EXPECT_EQ(pbs::timerText(c.seconds), c.text) << c.seconds;
  // The argument is the time already passed, not the time left: 172800 - 60 = 172740.
  EXPECT_EQ(pbs::secondsLeft(60), 172740);
  // The rupee sign is written as Rs and a space, while the dollar price passes unchanged. Without
  // a price the Open prefix goes too.
  const struct {
    std::optional<std::string> price;
    const char* text;
  } prices[] = {
      {"\u20B980.00", "Open Rs 80.00"}, {"$2.99", "Open $2.99"}, {"", "Unavailable"}, {std::nullopt, "Unavailable"}};
  for (const auto& c : prices) EXPECT_EQ(pbs::buyText(c.price), c.text);
}

// Gives each test an unlocked bank and lets it open and close the map several times. The coins,
// the shown flag and the timer start live in the preferences, so they outlast closeMap().
class PiggyBank : public economy_test::EconomyTest {
 protected:
  void SetUp() override {
    // Level 20 is well past the unlock limit, and the flag is stored as well, so the button is
    // visible from the first map. The unlock test has to take the flag away again.
    PPLevelData::setNextLevel(20);
    PPEconomyData::setPiggyBankUnlocked();
  }
  /// A level screen with the bank's button; steps its first frame.
  PiggyBankManager& openMap() {
    registerFoundationLayouts(rt());
    economy_layouts::registerEconomyLayouts(rt());
    canvas = &foundation_scenes::createCanvas(rt());
    screen = &foundation_scenes::addScreen(rt(), "LevelScreen", *canvas);
    button = &economy_layouts::buildPiggyBankButton(*canvas, {0, 0});
    t.driver.step();
    return *button;
  }
  // button is not reset here, so read it again only after the next openMap() has replaced it. The
  // short run lets the destruction finish before another map is built.
  void closeMap() {
    rt().destroy(*canvas);
    rt().destroy(screen->gameObject());
    t.driver.runFor(0.1);
  }
  // Returns null when no popup comes within half a second, which the tests also use to show that
  // nothing opened.
  PiggyBankPopup* popup() { return waitForPopup<PiggyBankPopup>(0.5); }
  std::string mapText() { return button->piggyBankCoins->text; }
  std::string timerText() { return button->piggyBankTimer->text; }
  bool fullShown() { return button->GOPiggyBankFull->activeSelf(); }
  /// Coins stored as they are, the full popup marked shown, the window
  /// starting now, on a whole second of the fake clock.
  void storeCoins(int coins) {
    // The stored start is in whole seconds. Were the clock at 10.4 s and the start kept as 10, the
    // first second would end after 0.6 s and the exact countdown texts would shift.
    t.clock->set(std::chrono::ceil<seconds>(now()));
    PPEconomyData::setPiggyCoinsAmountPP(coins);
    // A full bank that is not marked shown opens its popup by itself with the map. Setting the
    // flag keeps that popup out of tests that only read the button.
    PPEconomyData::setPiggyFullPopupShown(true);
    PPEconomyData::startPiggyTimer();
  }

  PiggyBankManager* button = nullptr;
};

TEST_F(PiggyBank, UnlocksOnceWhenTheNextLevelIsPast11) {
  // Undoes the unlock stored by SetUp; with it in place the bank would count as unlocked even at
  // level 11.
  engine::prefs().deleteKey("piggy_unlocked");
  int unlocked = 0;
  // Connected before the first map opens, so that an unlock raised at level 11 would be counted
  // too.
  engine::ScopedConnection c = rt().signal<PiggyBankManager::PiggyUnlocked>().connect([&] { ++unlocked; });
  PPLevelData::setNextLevel(11);
  openMap();
  EXPECT_FALSE(button->gameObject().activeSelf()) << "locked: hidden";
  EXPECT_FALSE(PPEconomyData::isPiggyUnlocked());
  closeMap();
  PPLevelData::setNextLevel(12);
  openMap();
  EXPECT_TRUE(button->gameObject().activeSelf());
  EXPECT_TRUE(PPEconomyData::isPiggyUnlocked());
  closeMap();
  // The third map finds the flag already stored, so the button shows and the count stays at 1.
  openMap();
  EXPECT_EQ(unlocked, 1) << "a second map raises nothing";
}

TEST_F(PiggyBank, TheMapShowsTheCoinsOrFullWithTheCountdown) {
  storeCoins(7);
  openMap();
  EXPECT_EQ(mapText(), "07 / 70");
  EXPECT_EQ(button->piggyBankCoinsBG->sprite, button->piggyBankCoinsNormal);
  EXPECT_FALSE(fullShown());
  EXPECT_FALSE(button->isResetTimerRunnig);
  closeMap();
  storeCoins(70);
  openMap();
  EXPECT_EQ(mapText(), "FULL");
  EXPECT_EQ(button->piggyBankCoinsBG->sprite, button->piggyBankCoinsFull);
  EXPECT_TRUE(fullShown());
  EXPECT_EQ(timerText(), "48:00:00");
  t.driver.runFor(1.0);
  EXPECT_EQ(timerText(), "47:59:59");
  // Repeated calls must not add countdowns that each take a second off. Two seconds after the
  // start the rest is 172800 - 2 = 172798 s, which reads 47:59:58.
  for (int i = 0; i < 5; ++i) button->setPiggyBankData();  // as on every coin change
  t.driver.runFor(1.0);
  EXPECT_EQ(timerText(), "47:59:58") << "one countdown, however often the coins are set";
}

// Follows one bank through its whole cycle: it fills, announces itself, is closed normally, runs
// out of time, and is emptied by closing the last call.
TEST_F(PiggyBank, FillingUpOpensThePopupThenTheWindowEndsInALastCall) {
  storeCoins(69);
  openMap();
  EXPECT_EQ(mapText(), "69 / 70");
  // storeCoins has already marked the full popup as shown, so this also checks that arriving at 70
  // opens it despite the flag. This setter, unlike the raw one in storeCoins, makes the open map
  // react.
  PPEconomyData::setPiggyCoinsAmount(70);  // one more star
  PiggyBankPopup* p = popup();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->piggyBankLastCall);
  EXPECT_EQ(p->currentPiggyBankDescription->text, pbs::kDescriptionFull);
  EXPECT_TRUE(PPEconomyData::getPiggyFullPopupShown());
  EXPECT_EQ(mapText(), "FULL");
  EXPECT_EQ(timerText(), "48:00:00");
  p->btnClosePressed();
  t.driver.runFor(1.0);
  EXPECT_EQ(PPEconomyData::getPiggyCoinsAmount(), 70) << "a normal close keeps the coins";

  // Moves the stored start into the past instead of running the fake clock through two days of
  // frames.
  const auto startedAgo = [&](seconds ago) {
    engine::prefs().setString("piggy_timer_start_timestamp", std::to_string(t.clock->unixSeconds() - ago.count()));
  };
  startedAgo(hours{47} + minutes{59});
  // Called by hand to refresh the text at once. 47 h 59 min is 172740 s, so 60 s are left and the
  // last call must not open yet.
  button->resetTimerUpdate();
  EXPECT_EQ(timerText(), "00:01:00");
  EXPECT_EQ(popup(), nullptr);
  // Exactly 172800 s have passed, so nothing is left and the next one-second tick has to open the
  // last call and stop the countdown.
  startedAgo(hours{48});
  t.driver.runFor(1.0);
  p = popup();
  ASSERT_NE(p, nullptr) << "the first tick after 48 hours";
  EXPECT_TRUE(p->piggyBankLastCall);
  EXPECT_TRUE(p->GOLastCallText->activeSelf());
  EXPECT_FALSE(button->isResetTimerRunnig);
  // Taken before the close, so uploads caused by the earlier steps do not count.
  const int before = uploader.count;
  int updates = 0;
  engine::ScopedConnection c = PPEconomyData::onPiggyCoinsUpdated.connect([&] { ++updates; });
  // The same button that kept 70 coins after a normal close now empties the bank and clears the
  // shown flag, with a single update signal and a single upload.
  p->btnClosePressed();
  EXPECT_EQ(PPEconomyData::getPiggyCoinsAmount(), 0);
  EXPECT_FALSE(PPEconomyData::getPiggyFullPopupShown());
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(mapText(), "00 / 70");
  EXPECT_EQ(uploadsAfterWait(), before + 1);
}

TEST_F(PiggyBank, AFullBankNotYetShownOpensOnceWhenTheMapOpens) {
  const struct {
    bool shown;
    bool opens;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    storeCoins(70);
    // Has to follow storeCoins, which sets the flag to true for its own reasons.
    PPEconomyData::setPiggyFullPopupShown(c.shown);
    openMap();
    t.driver.runFor(0.3);
    EXPECT_EQ(screen->CurrentPopups().size(), c.opens ? 1u : 0u);
    // Holds in both rows: the first map sets the flag when it opens the popup, and the second
    // finds it set.
    EXPECT_TRUE(PPEconomyData::getPiggyFullPopupShown());
    closeMap();
  }
}

TEST_F(PiggyBank, ThePopupWaitsForThePriceThenBuysFrom20Coins) {
  // Scripted before the store answers, since the answer carries the catalogue with the bank's
  // price.
  store.script().catalogue.push_back(ScriptedPurchasingService::product(PiggyBankLimits::productID, "\u20B980.00"));
  storeCoins(19);
  openMap();
  button->btnPiggyBankPressed();
  PiggyBankPopup* p = popup();
  ASSERT_NE(p, nullptr);
  t.driver.step();  // its first frame
  EXPECT_EQ(p->currentPiggyBankPrice->text, "Unavailable");
  EXPECT_FALSE(p->purchaseButton->Interactable);
  // Two separate conditions are at work: the coins decide whether the buy button is shown, and the
  // store's price decides whether it is interactable.
  EXPECT_FALSE(p->GOPiggyBankOpen->activeSelf()) << "19 coins: no buy button";
  store.answerInitialization();
  EXPECT_EQ(p->currentPiggyBankPrice->text, "Open Rs 80.00");
  EXPECT_TRUE(p->purchaseButton->Interactable);
  // The price has arrived and the button is interactable, yet a direct call must still be refused
  // at 19 coins.
  p->btnPurchaseCoinsPressed();
  EXPECT_TRUE(store.started.empty()) << "fewer than 20 coins";

  // The popup shows the bare number, 47 or 0, while the map button pads it and adds the limit, as
  // in 00 / 70.
  PPEconomyData::setPiggyCoinsAmount(47);  // a coin change while open refreshes it
  EXPECT_EQ(p->currentPiggyCoinsAmount->text, "47");
  EXPECT_TRUE(p->GOPiggyBankOpen->activeSelf());
  EXPECT_FLOAT_EQ(p->progressBarFill->fillAmount, 47 / 70.f);
  EXPECT_EQ(p->currentPiggyBankDescription->text, pbs::kDescriptionCharged);
  // Starts from 100 gold so the credit can be told apart: 100 + 47 coins from the bank = 147. The
  // amount comes from the bank, not from a fixed pack.
  setCoins(100, 0);
  p->btnPurchaseCoinsPressed();
  EXPECT_EQ(store.started, std::vector<std::string>{PiggyBankLimits::productID});
  store.finishPurchases();
  EXPECT_EQ(CoinsSystem::gold(), 147);
  EXPECT_EQ(PPEconomyData::getPiggyCoinsAmount(), 0);
  EXPECT_EQ(p->currentPiggyCoinsAmount->text, "0") << "the popup shows the emptied bank";
  EXPECT_EQ(mapText(), "00 / 70");
  EXPECT_NE(waitForPopup<AlertPopup>(), nullptr);
}

// 40 coins are enough to buy, so the missing product is the one thing that keeps the button
// disabled.
TEST_F(PiggyBank, AStoreWithoutTheBanksProductLeavesTheButtonDisabled) {
  storeCoins(40);
  openMap();
  button->btnPiggyBankPressed();
  PiggyBankPopup* p = popup();
  t.driver.step();
  store.answerInitialization();  // its catalogue has no piggy product
  EXPECT_EQ(p->currentPiggyBankPrice->text, "Unavailable");
  EXPECT_FALSE(p->purchaseButton->Interactable);
}

TEST_F(PiggyBank, TheHelpPanelClosesWithItsAnimationThenHides) {
  storeCoins(30);
  openMap();
  button->btnPiggyBankPressed();
  PiggyBankPopup* p = popup();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->GOHelpPopup->activeSelf());
  p->btnHelpPressed();
  EXPECT_TRUE(p->GOHelpPopup->activeSelf());
  t.driver.runFor(0.3);
  p->btnHelpClosePressed();
  t.driver.step();
  EXPECT_EQ(p->animatorHelpPopup->currentState(), "Close");
  // The panel has to stay active while its closing animation plays: it is still there after 0.4 s
  // and hidden by 0.6 s. Hiding it at once would cut the animation off.
  t.driver.runFor(0.4);
  EXPECT_TRUE(p->GOHelpPopup->activeSelf());
  t.driver.runFor(0.2);
  EXPECT_FALSE(p->GOHelpPopup->activeSelf());
  p->btnHelpPressed();  // again: it opens, not stays shrunk away
  t.driver.runFor(0.3);
  // The scale is checked too, because the closing animation changes it, and a reopened panel in
  // the right state could still be invisible.
  EXPECT_EQ(p->animatorHelpPopup->currentState(), "Idle");
  EXPECT_FLOAT_EQ(p->GOHelpPopup->transform().localScale.x, 1.f);
}

}  // namespace
