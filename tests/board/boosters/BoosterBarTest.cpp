// The booster bar, the pre-game toggles and the booster shop: their rules as
// tables, and the components driven on a recording game screen.
#include <gtest/gtest.h>

#include "../screen/PopupFixture.h"
#include "board/boosters/BoosterBarLayout.h"
#include "board/boosters/BoosterRules.h"
#include "board/boosters/ButtonPGB.h"
#include "board/boosters/InGameBoostersWidget.h"
#include "board/screen/BuyBoostersPopup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPLevelData.h"

namespace {

using namespace popup_test;
namespace br = booster_rules;

// ---- rules -------------------------------------------------------------------------

TEST(BoosterRules, ABoosterUnlocksOncePastItsTutorialLevel) {
  // The comparison is strict: the player's next level must be greater than the tutorial level.
  // With tutorial 12, next level 12 is still locked and 13 is the first that unlocks. A tutorial
  // level of 0 is passed from level 1 on.
  const struct {
    int tutorial, next;
    bool unlocked;
  } cases[] = {{12, 11, false}, {12, 12, false}, {12, 13, true}, {12, 40, true}, {0, 1, true}};
  for (const auto& c : cases) EXPECT_EQ(br::unlocks(c.tutorial, c.next), c.unlocked) << c.tutorial << "/" << c.next;
}

TEST(BoosterRules, TheBadgeShowsInfinityTheCountOrAPlus) {
  // Unlimited wins over the stock, so counts 0 and 4 give the same infinity badge. Otherwise a
  // positive count is printed as a number, and zero and negative counts both fall back to the
  // plus: -2 gives "+", not "-2".
  const struct {
    bool unlimited;
    int count;
    br::Badge badge;
  } cases[] = {{true, 0, {"\u221E", 60, true, true}}, {true, 4, {"\u221E", 60, true, true}},
               {false, 3, {"3", 40, true, false}},    {false, 1, {"1", 40, true, false}},
               {false, 0, {"+", 60, false, false}},   {false, -2, {"+", 60, false, false}}};
  for (const auto& c : cases) EXPECT_EQ(br::badge(c.unlimited, c.count), c.badge) << c.count;
  EXPECT_EQ(br::pgbCaption(0), "+");
  EXPECT_EQ(br::pgbCaption(5), "5");
}

TEST(BoosterRules, EachGuardRefusesAPress) {
  using S = br::PlayState;
  // Each refusing row raises one flag, so a failure names the guard that broke. The last row is
  // where the two rules part: with a booster already armed the press is still accepted, but it may
  // not arm a second one.
  const struct {
    const char* name;
    bool available;
    S state;
    bool accepted;
    bool mayArm;
  } cases[] = {
      {"idle", true, S{}, true, true},
      {"locked", false, S{}, false, false},
      {"charged shot arriving", true, S{.chargeShotEquipping = true}, false, false},
      {"win bonus", true, S{.winBonusRunning = true}, false, false},
      {"turn active", true, S{.turnActive = true}, false, false},
      {"queue swapping", true, S{.swapping = true}, false, false},
      {"game ended", true, S{.gameEnded = true}, false, false},
      {"booster already armed", true, S{.boosterActive = true}, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(br::pressAccepted(c.available, c.state), c.accepted) << c.name;
    EXPECT_EQ(br::mayArm(c.available, c.state), c.mayArm) << c.name;
  }
}

TEST(BoosterRules, UsesAndTutorialGrants) {
  // The stock drops by one per paid use, 3 to 2. A tutorial grant adds two to what is held, and a
  // negative stock counts as zero first, so -1 ends at 2 and not at 1.
  EXPECT_EQ(br::countAfterUse(3, false), 2);
  EXPECT_EQ(br::countAfterUse(3, true), 3) << "an unlimited use takes nothing from the stock";
  EXPECT_EQ(br::countAfterTutorialGrant(0), 2);
  EXPECT_EQ(br::countAfterTutorialGrant(5), 7) << "added to what the player holds, not overwritten";
  EXPECT_EQ(br::countAfterTutorialGrant(-1), 2);
}

TEST(BoosterRules, PacksComeFromTheirOwnConfigurationFields) {
  GameConfiguration c;
  // Every field set here has its own value within its booster, so a lookup that mixed up gold and
  // ad coins, or amount and price, would return a visibly different pack.
  c.HookBoosterAmountGold = 3;
  c.HookBoosterPriceGold = 120;
  c.HookBoosterAmountAd = 1;
  c.HookBoosterPriceAd = 25;
  c.SuperSwapBoosterAmountGold = 2;
  c.SuperSwapBoosterPriceGold = 90;
  c.SuperSwapBoosterAmountAd = 1;
  c.SuperSwapBoosterPriceAd = 15;
  c.tutorialIGBHook = 31;
  c.tutorialPGBSuperSwap = 17;
  EXPECT_EQ(br::pack(c, IGBBubbleType::Hook, true), (br::Pack{3, 120}));
  EXPECT_EQ(br::pack(c, IGBBubbleType::Hook, false), (br::Pack{1, 25}));
  // Nothing was set for the beam, so this pack has to come out as the configuration's zero
  // defaults and not as the hook's 3 for 120.
  EXPECT_EQ(br::pack(c, IGBBubbleType::Beam, true), (br::Pack{0, 0}));
  EXPECT_EQ(br::pack(c, PGBType::SuperSwap, true), (br::Pack{2, 90}));
  EXPECT_EQ(br::pack(c, PGBType::SuperSwap, false), (br::Pack{1, 15}));
  EXPECT_EQ(br::tutorialLevel(c, IGBBubbleType::Hook), 31);
  EXPECT_EQ(br::tutorialLevel(c, PGBType::SuperSwap), 17);
}

TEST(BoosterRules, ShopTextsAreTheGamesOwn) {
  // The texts are compared character for character, including the trailing space and the line
  // break further down, so any edit to the shop's wording has to be made here as well.
  EXPECT_STREQ(br::shopText(IGBBubbleType::ColorBomb).description,
               "Destroys all visible bubbles of the type which is first hit ");
  EXPECT_STREQ(br::shopText(IGBBubbleType::TapAndBlast).description,
               "Unreachable improtant bubble? Dont worry, tap away");
  EXPECT_STREQ(br::shopText(IGBBubbleType::HorizontalBomb).name, "Horizontal bomb");
  EXPECT_STREQ(br::shopText(PGBType::SuperSwap).description, "Three bubble in the shooter\n Easy Life!");
  EXPECT_EQ(br::buyButtonText("Beam"), "Beam for");
  EXPECT_EQ(br::packAmountText(3), "+3");
}

// ---- the bar ----------------------------------------------------------------------------

class BoosterBar : public PopupTest {
 protected:
  // The horizontal bomb alone gets a later tutorial level, which makes it the one to test
  // unlocking with. Next level 20 lies past all of these levels, so tests that don't touch the
  // level find each booster unlocked. The beam's two packs, 3 for 100 gold and 1 for 20 ad coins,
  // are the numbers the shop tests expect.
  BoosterBar() {
    config.tutorialIGBColorBomb = 5;
    config.tutorialIGBRainbowBubble = 5;
    config.tutorialIGBHorizontalBomb = 12;
    config.tutorialIGBTapAndBlast = 5;
    config.tutorialIGBBeam = 5;
    config.tutorialIGBHook = 5;
    config.BeamBoosterAmountGold = 3;
    config.BeamBoosterPriceGold = 100;
    config.BeamBoosterAmountAd = 1;
    config.BeamBoosterPriceAd = 20;
    PPLevelData::setNextLevel(20);
  }
  // Builds the screen first, because the bar needs its canvas and Initialize needs its level.
  // Stock and next level should be stored before the call if the first drawing is to show them.
  void makeBar() {
    makeGameScreen();
    bar = &booster_bar_layout::buildBoosterBar(*canvas);
    t.driver.step();  // the bar listens from its first frame
    bar->Initialize(config, *game->level, *game);
  }
  // The lookup's result is dereferenced unchecked, so the bar must have been built and the type
  // must be one it has a button for.
  InGameBoosterButton& button(IGBBubbleType type) { return *bar->button(type); }
  bool shown(IGBBubbleType type) { return button(type).gameObject().activeSelf(); }
  std::string badge(IGBBubbleType type) { return button(type).amountText->text; }
  BuyBoostersPopup* shop() { return topPopup<BuyBoostersPopup>(); }
  // The popup opens some frames after the press, hence the wait of up to one second and the extra
  // frame before the test touches it. A timeout is not reported here: callers have to check that
  // shop() is not null.
  void pressAndOpenShop(IGBBubbleType type) {
    button(type).OnButtonPressed();
    t.driver.runUntil([&] { return shop() != nullptr; }, 1.0);
    t.driver.step();
  }

  GameConfiguration config;
  // Null until makeBar has run. Tests that loop over cases check it to build the bar on the first
  // pass only and keep using it afterwards.
  InGameBoostersWidget* bar = nullptr;
};

TEST_F(BoosterBar, ALockedBoosterShowsFromTheLevelAfterItsTutorial) {
  const struct {
    int nextLevel;
    bool shown;
  } cases[] = {{12, false}, {13, true}};
  for (const auto& c : cases) {
    // Unlocks are stored in the preferences, so they are wiped on each pass to stop an earlier
    // case from deciding a later one. The wipe also removes the next level, which is why that is
    // set again right after.
    prefs().deleteAll();
    PPLevelData::setNextLevel(c.nextLevel);
    if (!bar) makeBar();
    bar->Initialize(config, *game->level, *game);
    EXPECT_EQ(shown(IGBBubbleType::HorizontalBomb), c.shown) << c.nextLevel;
    EXPECT_EQ(PPBoosterData::isIGBUnlocked(IGBBubbleType::HorizontalBomb), c.shown) << c.nextLevel;
  }
  // By the level rule alone, 2 against a tutorial level of 12 would be locked. The button can stay
  // visible only because the unlock was stored on the pass with level 13.
  PPLevelData::setNextLevel(2);  // once stored it stays unlocked
  bar->Initialize(config, *game->level, *game);
  EXPECT_TRUE(shown(IGBBubbleType::HorizontalBomb));
}

TEST_F(BoosterBar, ArmingHidesTheBarUsingTakesOneCancellingTakesNone) {
  // The stock is stored before the bar is built, so the badge already reads 2 without a separate
  // refresh.
  PPBoosterData::setIGBCount(IGBBubbleType::Beam, 2);
  makeBar();
  EXPECT_EQ(badge(IGBBubbleType::Beam), "2");
  button(IGBBubbleType::Beam).OnButtonPressed();
  EXPECT_EQ(game->applied, std::vector<IGBBubbleType>{IGBBubbleType::Beam});
  EXPECT_EQ(game->count("InterruptAim"), 1);
  EXPECT_FALSE(shown(IGBBubbleType::Beam));
  EXPECT_TRUE(bar->GOCancelButton->activeSelf());
  EXPECT_EQ(bar->activeBooster, IGBBubbleType::Beam);

  bar->btnCancelPressed();
  EXPECT_EQ(PPBoosterData::getIGBCount(IGBBubbleType::Beam), 2) << "cancelling takes none";
  EXPECT_TRUE(shown(IGBBubbleType::Beam));
  EXPECT_FALSE(bar->GOCancelButton->activeSelf());
  EXPECT_FALSE(bar->activeBooster);

  // The flag has to be down before the second press: while a booster counts as active, a press is
  // accepted but does not arm.
  game->state.boosterActive = false;
  button(IGBBubbleType::Beam).OnButtonPressed();
  // A fired booster goes through two events. After "shot" the cancel button no longer has an
  // effect and the bar stays hidden; "used" then takes one from the stock, 2 to 1, and brings the
  // bar back.
  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::shot, IGBBubbleType::Beam));
  bar->btnCancelPressed();  // fired: too late to cancel
  EXPECT_FALSE(shown(IGBBubbleType::Beam));
  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::used, IGBBubbleType::Beam));
  EXPECT_EQ(PPBoosterData::getIGBCount(IGBBubbleType::Beam), 1);
  EXPECT_EQ(badge(IGBBubbleType::Beam), "1");
  EXPECT_TRUE(shown(IGBBubbleType::Beam));
  // Neither cancelling nor using a booster starts an upload, unlike buying a pack.
  EXPECT_EQ(uploader.count, 0);
}

TEST_F(BoosterBar, TheUsedEventCountsTheBarsOwnBoosterNotTheEventsType) {
  PPBoosterData::setIGBCount(IGBBubbleType::Hook, 3);
  makeBar();
  button(IGBBubbleType::Hook).OnButtonPressed();
  // The event deliberately names another type than the armed one. If the bar went by the event,
  // the hook would stay at 3; it drops to 2, and the beam's empty stock is left at 0.
  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::used, IGBBubbleType::Beam));
  EXPECT_EQ(PPBoosterData::getIGBCount(IGBBubbleType::Hook), 2);
  EXPECT_EQ(PPBoosterData::getIGBCount(IGBBubbleType::Beam), 0);
}

TEST_F(BoosterBar, ATutorialsUnlimitedUseTakesNothingFromTheStock) {
  PPBoosterData::setIGBCount(IGBBubbleType::ColorBomb, 4);  // owned before the lesson
  makeBar();
  int stage1 = 0;
  InGameBoosterButton& b = button(IGBBubbleType::ColorBomb);
  b.onTutorialStage1Complete = [&] { ++stage1; };
  b.setupForTutorialLevel();
  EXPECT_EQ(badge(IGBBubbleType::ColorBomb), "\u221E");
  for (int use = 0; use < 2; ++use) {
    // Lowered before each press so that the second use can arm as well. Both uses reach the
    // screen, while the stage callback fires on the first one only.
    game->state.boosterActive = false;
    b.OnButtonPressed();
    EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::used, IGBBubbleType::Beam));
  }
  EXPECT_EQ(game->applied.size(), 2u);
  EXPECT_EQ(stage1, 1) << "the tutorial hears its first stage once";
  EXPECT_EQ(PPBoosterData::getIGBCount(IGBBubbleType::ColorBomb), 4);
  EXPECT_TRUE(b.BackgroundRing->activeSelf());
  // The pulse is checked only after some time has passed, which gives the animation frames in
  // which to start and shows that it keeps running.
  t.driver.runFor(0.3);
  EXPECT_TRUE(b.pulseRunning());
}

TEST_F(BoosterBar, APressDuringPlayIsIgnored) {
  PPBoosterData::setIGBCount(IGBBubbleType::Beam, 1);
  makeBar();
  // One flag has to block both outcomes of a press: with a stock of 1 it would arm, and with 0 it
  // would open the shop. The half second afterwards gives a requested popup time to appear, so an
  // empty list means that none was asked for.
  game->state.turnActive = true;
  button(IGBBubbleType::Beam).OnButtonPressed();
  PPBoosterData::setIGBCount(IGBBubbleType::Beam, 0);
  button(IGBBubbleType::Beam).OnButtonPressed();
  t.driver.runFor(0.5);
  EXPECT_TRUE(game->applied.empty());
  EXPECT_EQ(game->count("InterruptAim"), 0);
  EXPECT_TRUE(screen->CurrentPopups().empty()) << "not even the shop";
}

TEST_F(BoosterBar, WithNoneLeftTheShopSellsAPackAndClosingItArms) {
  // 150 gold against a price of 100 leaves 50, and the pack takes the stock from 0 to 3.
  setCoins(150, 0);
  makeBar();
  EXPECT_EQ(badge(IGBBubbleType::Beam), "+");
  pressAndOpenShop(IGBBubbleType::Beam);
  BuyBoostersPopup* s = shop();
  ASSERT_NE(s, nullptr);
  // The shop is set up again by hand so that it sells at the fixture's prices. The button is
  // passed along because the purchase reports back to it: its badge is refreshed and its booster
  // armed when the shop closes.
  s->gameConfig = &config;
  s->Initialize(IGBBubbleType::Beam, button(IGBBubbleType::Beam));
  EXPECT_EQ(s->boosterNameText->text, "Beam");
  EXPECT_EQ(s->txtBoosterGoldAmount->text, "+3");
  EXPECT_EQ(s->txtBoosterGoldCost->text, "100");
  EXPECT_EQ(s->txtButtonGold->text, "Beam for");
  EXPECT_EQ(game->count("OpenTopCanvas"), 1);
  s->OnButtonPressed();
  EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), 50);
  EXPECT_EQ(PPBoosterData::getIGBCount(IGBBubbleType::Beam), 3);
  EXPECT_EQ(badge(IGBBubbleType::Beam), "3");
  EXPECT_EQ(game->applied, std::vector<IGBBubbleType>{IGBBubbleType::Beam}) << "armed as the shop closed";
  EXPECT_EQ(game->count("CloseTopCanvas"), 1);
  // The count is read after more than a second so that an upload sent with a delay is included; it
  // must be exactly one.
  t.driver.runFor(1.1);
  EXPECT_EQ(uploader.count, 1) << "a bought pack is uploaded";
}

TEST_F(BoosterBar, AShopClosedAfterTheLevelMovedOnDoesNotArm) {
  const struct {
    const char* name;
    booster_rules::PlayState state;
  } cases[] = {{"game ended", {.gameEnded = true}},
               {"turn running", {.turnActive = true}},
               {"win bonus", {.winBonusRunning = true}}};
  for (const auto& c : cases) {
    // Wiping the preferences clears the pack bought on the previous pass; without that the press
    // would arm the booster instead of opening the shop. Level and coins go with it and are stored
    // anew.
    prefs().deleteAll();
    PPLevelData::setNextLevel(20);
    setCoins(500, 0);
    if (!bar) makeBar();
    game->state = {};
    game->applied.clear();
    pressAndOpenShop(IGBBubbleType::Beam);
    BuyBoostersPopup* s = shop();
    ASSERT_NE(s, nullptr) << c.name;
    s->gameConfig = &config;
    s->Initialize(IGBBubbleType::Beam, button(IGBBubbleType::Beam));
    // The state may change only once the shop is open. Set before the press, each of these flags
    // would have refused it and no shop would have come up.
    game->state = c.state;  // the level moved on while the shop was open
    s->OnButtonPressed();
    EXPECT_EQ(PPBoosterData::getIGBCount(IGBBubbleType::Beam), 3) << c.name << ": the pack is kept";
    EXPECT_TRUE(game->applied.empty()) << c.name;
    EXPECT_TRUE(shown(IGBBubbleType::Beam)) << c.name << ": the bar stays as it was";
    // Lets the closed shop leave the popup stack, so that the next pass finds its own shop and not
    // this one.
    t.driver.runFor(0.6);
  }
}

// ---- the shop ---------------------------------------------------------------------------------

TEST_F(BoosterBar, TheShopSpendsWhatItCanAndSendsThePlayerForMoreOtherwise) {
  // The rows probe the edge and the separation of the two currencies. 100 gold buys at a price of
  // 100 and 99 does not, and in each short row 500 coins of the other kind do not help. An empty
  // name means that no popup is left open.
  const struct {
    const char* name;
    bool gold;
    int goldCoins, adCoins;
    bool bought;
    const char* opens;  // popup on top afterwards
  } cases[] = {
      {"gold, exactly enough", true, 100, 0, true, ""},
      {"gold, short", true, 99, 500, false, "StorePopup"},
      {"ad coins, enough", false, 0, 25, true, ""},
      {"ad coins, short", false, 500, 19, false, "AdCoinPopupFromBooster"},
  };
  for (const auto& c : cases) {
    prefs().deleteAll();
    PPLevelData::setNextLevel(20);
    setCoins(c.goldCoins, c.adCoins);
    PPBoosterData::setIGBCount(IGBBubbleType::Beam, 0);
    if (!bar) makeBar();
    game->state = {};
    game->applied.clear();
    pressAndOpenShop(IGBBubbleType::Beam);
    BuyBoostersPopup* s = shop();
    ASSERT_NE(s, nullptr) << c.name;
    s->gameConfig = &config;
    s->Initialize(IGBBubbleType::Beam, button(IGBBubbleType::Beam));
    if (c.gold)
      s->OnButtonPressed();
    else
      s->btnAdPressed();
    t.driver.runFor(0.3);
    const int pack = c.gold ? 3 : 1;
    const int price = c.gold ? 100 : 20;
    EXPECT_EQ(PPBoosterData::getIGBCount(IGBBubbleType::Beam), c.bought ? pack : 0) << c.name;
    // Only the currency that was chosen may shrink, and only on success. For the case with 25 ad
    // coins this gives 25 - 20 = 5, with gold unchanged at 0.
    EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), c.goldCoins - (c.bought && c.gold ? price : 0)) << c.name;
    EXPECT_EQ(PPEconomyData::getAdCoinsAmount(), c.adCoins - (c.bought && !c.gold ? price : 0)) << c.name;
    EXPECT_EQ(topName(), c.opens) << c.name;
    if (!c.bought) {
      EXPECT_FALSE(s->closing()) << c.name << ": the shop stays open";
      // After a refused purchase two popups are open, the offer on top of the shop. They are
      // closed from the top down, each with time to leave the stack, so the next case starts with
      // none.
      while (Popup* p = topPopup()) {
        p->Close();
        t.driver.runFor(0.6);
      }
    }
  }
}

TEST_F(BoosterBar, TheAdCoinPopupsPurchaseBuysAgainWithAdCoins) {
  // 5 ad coins are fewer than the price of 20, so the press leads to the offer and not to a
  // purchase.
  setCoins(0, 5);
  makeBar();
  pressAndOpenShop(IGBBubbleType::Beam);
  BuyBoostersPopup* s = shop();
  ASSERT_NE(s, nullptr);
  s->gameConfig = &config;
  s->Initialize(IGBBubbleType::Beam, button(IGBBubbleType::Beam));
  s->btnAdPressed();
  t.driver.runFor(0.3);
  auto* offer = topPopup<FakeAdOffer>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->name, "Beam");
  EXPECT_EQ(offer->cost, 20);
  ASSERT_TRUE(offer->purchase);
  PPEconomyData::setAdCoinsAmount(30);  // the player earned some
  offer->Close();
  // The callback belongs to the offer, so it is called right after Close with no frame run in
  // between. It repeats the purchase against the balance of that moment: 30 - 20 = 10. The shop
  // underneath then closes as after a direct buy.
  offer->purchase();
  EXPECT_EQ(PPEconomyData::getAdCoinsAmount(), 10);
  EXPECT_EQ(PPBoosterData::getIGBCount(IGBBubbleType::Beam), 1);
  EXPECT_TRUE(s->closing());
}

TEST_F(BoosterBar, FirstExpenditureIsReportedOnlyWhenDue) {
  const struct {
    EnFirstExpenditureTrackingStatus state;
    std::size_t reported;
  } cases[] = {{EnFirstExpenditureTrackingStatus::DoNotTrack, 0},
               {EnFirstExpenditureTrackingStatus::ShouldTrack, 1},
               {EnFirstExpenditureTrackingStatus::Tracked, 0}};
  for (const auto& c : cases) {
    prefs().deleteAll();
    PPLevelData::setNextLevel(20);
    // The recorder keeps its entries across passes, so without this the report from the second
    // case would be counted again in the third.
    analytics.firstExpenditures.clear();
    setCoins(1000, 0);
    PPEconomyData::setFirstExpenditureTrackingState(static_cast<int>(c.state));
    if (!bar) makeBar();
    game->state = {};
    pressAndOpenShop(IGBBubbleType::Beam);
    ASSERT_NE(shop(), nullptr);
    shop()->gameConfig = &config;
    shop()->Initialize(IGBBubbleType::Beam, button(IGBBubbleType::Beam));
    shop()->OnButtonPressed();
    // Stops the test on a wrong size, which keeps the index below from reading an empty list.
    ASSERT_EQ(analytics.firstExpenditures.size(), c.reported) << static_cast<int>(c.state);
    if (c.reported) {
      EXPECT_EQ(analytics.firstExpenditures[0], "Beam");
    }
    t.driver.runFor(0.6);
  }
}

TEST_F(BoosterBar, AShopOverTheMapLeavesTheTopCanvasAlone) {
  makeMapScreen();
  engine::GameObject& holder = foundation_scenes::createCanvas(rt());
  ButtonPGB& pgb = booster_bar_layout::buildButtonPGB(holder, PGBType::ChargeFill, {0, 0});
  // The toggle is unlocked before initialize, and its stock is left at zero, so the press goes to
  // the shop and does not switch the toggle on.
  PPBoosterData::setPGBUnlocked(PGBType::ChargeFill);
  pgb.initialize(*screen, 30);
  pgb.btnPGBPressed();
  t.driver.runUntil([&] { return topPopup<BuyBoostersPopup>() != nullptr; }, 1.0);
  ASSERT_NE(topPopup<BuyBoostersPopup>(), nullptr);
  t.driver.step();
  topPopup()->Close();  // no game screen: nothing to tell, nothing to crash
  t.driver.runFor(0.6);
  EXPECT_TRUE(screen->CurrentPopups().empty());
}

// ---- pre-game toggles ------------------------------------------------------------------------------

class PreGameToggle : public BoosterBar {
 protected:
  // Sets up a toggle on the map screen, without a game screen. The configuration is assigned
  // before initialize, so the tutorial levels and prices of the test apply from the start. Unlocks
  // and stock that the toggle should begin with must be stored before the call.
  ButtonPGB& makeToggle(PGBType type, int level) {
    makeMapScreen();
    engine::GameObject& holder = foundation_scenes::createCanvas(rt());
    ButtonPGB& b = booster_bar_layout::buildButtonPGB(holder, type, {0, 0});
    b.gameConfig = &config;
    b.initialize(*screen, level);
    return b;
  }
};

TEST_F(PreGameToggle, ItsTutorialLevelAddsTwoTheFirstTimeOnly) {
  config.tutorialPGBSuperSwap = 14;
  const struct {
    int owned;
    int after;
  } cases[] = {{0, 2}, {3, 5}};  // a count from a chest or the daily bonus is kept
  for (const auto& c : cases) {
    prefs().deleteAll();
    PPLevelData::setNextLevel(14);
    PPBoosterData::setPGBCount(PGBType::SuperSwap, c.owned);
    ButtonPGB& b = makeToggle(PGBType::SuperSwap, 14);
    EXPECT_FALSE(b.gameObject().activeSelf()) << "locked until its lesson";
    // This is more than a query. The first call at the tutorial level adds two to the stock,
    // stores the unlock and shows the button, so the check that it is hidden has to come before.
    // Owning 3 gives 5, and the second call finds the unlock, returns false and adds nothing.
    EXPECT_TRUE(b.isTutorialLevel());
    EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::SuperSwap), c.after);
    EXPECT_TRUE(PPBoosterData::isPGBUnlocked(PGBType::SuperSwap));
    EXPECT_TRUE(b.gameObject().activeSelf());
    EXPECT_EQ(b.txtPGBStatus->text, std::to_string(c.after));
    EXPECT_FALSE(b.isTutorialLevel()) << "the second time it is already unlocked";
    EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::SuperSwap), c.after);
    EXPECT_EQ(uploader.count, 0);
  }
}

TEST_F(PreGameToggle, WithStockItTogglesWithoutItTheShopSwitchesItOn) {
  config.ChargeFillBoosterAmountGold = 2;
  config.ChargeFillBoosterPriceGold = 80;
  PPBoosterData::setPGBUnlocked(PGBType::ChargeFill);
  PPBoosterData::setPGBCount(PGBType::ChargeFill, 1);
  ButtonPGB& b = makeToggle(PGBType::ChargeFill, 30);
  EXPECT_EQ(b.txtPGBStatus->text, "1");
  // With stock in hand a press only flips the toggle, and the scale follows: 1.4 while on, 1.0
  // once off again.
  b.btnPGBPressed();
  EXPECT_TRUE(b.isActive);
  EXPECT_FLOAT_EQ(b.transform().localScale.x, 1.4f);
  EXPECT_EQ(b.imgPGBStatus->sprite, b.refSpritePGBEnabled);
  b.btnPGBPressed();
  EXPECT_FALSE(b.isActive);
  EXPECT_FLOAT_EQ(b.transform().localScale.x, 1.0f);

  PPBoosterData::setPGBCount(PGBType::ChargeFill, 0);
  // The stock was changed directly in the preferences, so the caption has to be refreshed by hand.
  // After the purchase below no such call is needed, since the shop has the toggle update itself.
  b.updateCount();
  EXPECT_EQ(b.txtPGBStatus->text, "+");
  // Exactly the price of the gold pack, so the purchase succeeds and leaves 0 coins.
  setCoins(80, 0);
  b.btnPGBPressed();
  t.driver.runUntil([&] { return topPopup<BuyBoostersPopup>() != nullptr; }, 1.0);
  BuyBoostersPopup* s = topPopup<BuyBoostersPopup>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->boosterNameText->text, "Charge Fill");
  s->gameConfig = &config;
  s->Initialize(PGBType::ChargeFill, b);
  s->OnButtonPressed();
  EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::ChargeFill), 2);
  EXPECT_EQ(b.txtPGBStatus->text, "2");
  EXPECT_TRUE(b.isActive) << "switched on after the purchase";
  EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), 0);
}

}  // namespace
