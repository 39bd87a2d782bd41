// Headless pictures of the bar, the popups and the widgets, and the bar and
// store driven through taps as the window's mouse would.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "board/screen/ShortPopups.h"
#include "engine/input/Input.h"
#include "engine/render/RenderService.h"
#include "engine/testing/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PiggyBankLimits.h"
#include "foundation/ui/AlertPopup.h"
#include "meta/economy/BuyLivesPopup.h"
#include "meta/economy/PiggyBankManager.h"
#include "meta/economy/PiggyBankPopup.h"
#include "meta/economy/StorePopup.h"
#include "online/purchases/DesktopPurchasingService.h"

namespace {

using namespace std::chrono;

// Takes pictures of the economy's screens and checks a few of their labels. A test stores lives
// and coins first and then calls makePlaceholder(), so the bar and popups start from the stored
// values. It opens a popup through the bar's or button's handler, or through tap(), steps frames
// until the popup has loaded, and then calls shoot(). The store is the fixture's scripted one,
// which stays silent until answerInitialization(), except in the last test, which puts a desktop
// service in its place.
class EconomyScreens : public economy_test::EconomyTest {
 protected:
  /// The map's placeholder with the bar, as the game shows it.
  void makePlaceholder() {
    rt().service<engine::RenderService>();
    registerFoundationLayouts(rt());
    economy_layouts::registerEconomyLayouts(rt());
    buildPlaceholderScene(rt(), "LevelScreen");
    bar = economy_scenes::addToPlaceholderScene(rt());
    livesService = findLivesService(rt());
    // The scene builder makes its own lives service, so it is found here and pointed at the
    // fixture's numbers, such as a cap of 5.
    livesService->GameConfig = &config;
    // topPopup() reads the popups through `screen` without a null check, so this must be set
    // before a test asks for one.
    screen = rt().findFirst<BaseScreen>();
    canvas = rt().findObject("Canvas");
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      input().beginFrame();
      t.driver.step();
    }
  }
  engine::Input& input() { return rt().service<engine::Input>(); }
  // Goes through the root canvas, so an object inside a nested canvas still gets a position on the
  // screen. A rect at x 100 with width 40 gives 120. The object needs a RectTransform and a Canvas
  // above it.
  engine::Vec2 centreOf(engine::GameObject& g) {
    auto* rect = g.getComponent<engine::ui::RectTransform>();
    engine::RectF r = g.getComponentInParent<engine::ui::Canvas>()->rootCanvas()->screenRect(*rect);
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // Press and release go into separate frames, each begun on the input and then stepped, so the UI
  // sees both. Whatever takes longer than the 12 frames after them is for the caller to wait for.
  void tap(engine::GameObject& g) {
    const engine::Vec2 p = centreOf(g);
    input().beginFrame();
    input().pointerDown(p);
    t.driver.step();
    input().beginFrame();
    input().pointerUp(p);
    t.driver.step();
    frames(12);  // the button's 0.1 s delay, then the popup's load
  }
  // A failed ASSERT here leaves shoot() alone; the calling test goes on with its next line.
  void shoot(const std::string& name) {
    const engine::testing::Screenshot shot = engine::testing::takeScreenshot(rt(), name);
    ASSERT_TRUE(shot.ok()) << name;
    EXPECT_TRUE(engine::testing::looksDrawn(shot.image)) << name;
  }
};

TEST_F(EconomyScreens, TheBarOnTheMap) {
  setLives(3);
  // 754 s is 12 * 60 + 34, hence "12:34" below. The two frames of makePlaceholder() are too short
  // for a tick to change it.
  setDueIn(seconds{754});
  setCoins(12345, 40);
  makePlaceholder();
  EXPECT_EQ(bar->txtAmountLives->text, "3");
  EXPECT_EQ(bar->txtTimeLives->text, "12:34");
  EXPECT_EQ(bar->txtAmountGoldCoins->text, "12,345");
  shoot("economy_bar");
}

TEST_F(EconomyScreens, TheBarWithUnlimitedLives) {
  setLives(0);
  setUnlimitedFor(45 * 60);
  setCoins(500, 50);
  makePlaceholder();
  EXPECT_EQ(bar->txtTimeUnlimitedLives->text, "45m");
  shoot("economy_bar_unlimited");
}

TEST_F(EconomyScreens, TheLivesPopupInEachState) {
  const struct {
    const char* name;
    int lives;
    bool unlimited;
  } cases[] = {{"economy_lives_full", 5, false},
               {"economy_lives_some", 2, false},
               {"economy_lives_none", 0, false},
               {"economy_lives_unlimited", 0, true}};
  for (const auto& c : cases) {
    // Wipes the last case's lives, coins and unlimited time, so the cases do not depend on their
    // order.
    prefs().deleteAll();
    setLives(c.lives);
    setCoins(250, 60);
    if (c.unlimited) setUnlimitedFor(3600);
    // The scene is built in the first round alone, after that case's values are stored. Later
    // rounds reuse it, and CheckLives() makes the service take up the changed prefs.
    if (!bar) makePlaceholder();
    livesService->CheckLives();
    bar->btnLivesPressed();
    frames(40);
    auto* p = topPopup<BuyLivesPopup>();
    ASSERT_NE(p, nullptr) << c.name;
    shoot(c.name);
    p->Close();
    // Lets the closed popup go, so that the next round's topPopup() does not find it.
    frames(40);
  }
}

TEST_F(EconomyScreens, TheStoreWaitingAndReady) {
  setCoins(120, 10);
  makePlaceholder();
  bar->btnGoldCoinsPressed();
  frames(40);
  auto* p = topPopup<StorePopup>();
  ASSERT_NE(p, nullptr);
  shoot("economy_store_loading");
  // Up to here the store has not answered, which is what the first picture shows.
  store.answerInitialization();
  frames(2);
  shoot("economy_store");
  // Longer than the 5.6 s after which an unanswered store shows the retry popup in
  // TheRetryAndAdCoinPopups. The same popup still on top means the answer ended that wait.
  t.driver.runFor(6);
  EXPECT_EQ(topPopup(), p);
}

TEST_F(EconomyScreens, ThePiggyBankFillingFullAndOnItsLastCall) {
  // The fixture's script sells just the two coin packs. The bank's product must be in the
  // catalogue before the store answers, or there would be no price to check.
  store.script().catalogue.push_back(ScriptedPurchasingService::product(PiggyBankLimits::productID, "$2.99"));
  const struct {
    const char* name;
    int coins;
    bool lastCall;
  } cases[] = {{"piggy_filling", 12, false},
               {"piggy_charged", 45, false},
               {"piggy_full", 70, false},
               {"piggy_last_call", 70, true}};
  PPLevelData::setNextLevel(30);
  PPEconomyData::setPiggyBankUnlocked();
  PPEconomyData::setPiggyFullPopupShown(true);
  makePlaceholder();
  PiggyBankManager& button = economy_layouts::buildPiggyBankButton(*canvas, {-360, 560});
  frames(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PPEconomyData::setPiggyCoinsAmountPP(c.coins);
    PPEconomyData::startPiggyTimer();
    // The coins were changed in the prefs behind the button's back; this makes it read them again.
    button.setPiggyBankData();
    if (c.lastCall)
      button.piggyBankLastCall();
    else
      button.btnPiggyBankPressed();
    frames(40);
    auto* p = topPopup<PiggyBankPopup>();
    ASSERT_NE(p, nullptr);
    store.answerInitialization();
    frames(2);
    EXPECT_EQ(p->currentPiggyBankPrice->text, "Open $2.99");
    shoot(c.name);
    p->Close();
    frames(40);
  }
  // Moves the start an hour into the past, which startPiggyTimer() cannot do. The label then reads
  // 47 hours, so the whole wait is 48.
  engine::prefs().setString("piggy_timer_start_timestamp", std::to_string(t.clock->unixSeconds() - 3600));
  button.setPiggyBankData();
  EXPECT_EQ(button.piggyBankTimer->text, "47:00:00");
  shoot("piggy_map_button_full");
  button.btnPiggyBankPressed();
  frames(40);
  topPopup<PiggyBankPopup>()->btnHelpPressed();
  frames(20);
  shoot("piggy_help");
}

TEST_F(EconomyScreens, TheRetryAndAdCoinPopups) {
  makePlaceholder();
  bar->btnGoldCoinsPressed();
  // Nothing answers the store here, so the wait runs out and the retry popup comes up.
  t.driver.runFor(5.6);
  ASSERT_NE(topPopup<RetryPopup>(), nullptr);
  shoot("economy_store_retry");
  topPopup()->Close();
  t.driver.runFor(0.6);
  bar->btnAdCoinsPressed();
  frames(40);
  shoot("economy_ad_coins");
}

TEST_F(EconomyScreens, TheWidgets) {
  setLives(4);
  setDueIn(seconds{95});
  setCoins(2500, 35);
  makePlaceholder();
  economy_layouts::buildBuyLivesWidget(*canvas, {0, -500});
  economy_layouts::buildBuyCoinsWidget(*canvas, {-170, -650}, true);
  economy_layouts::buildBuyCoinsWidget(*canvas, {170, -650}, false);
  frames(2);
  shoot("economy_widgets");
}

TEST_F(EconomyScreens, TapsOpenTheStoreBuyAPackAndTheBarCountsItIn) {
  setCoins(100, 5);
  DesktopPurchasingService desktop(rt(), DesktopPurchasingService::Settings{});
  // Replaces the fixture's scripted store before the scene exists, so the popup buys from the
  // desktop service.
  rt().provide<PurchasingService>(desktop);
  makePlaceholder();
  tap(*bar->gameObject().find("GoldCoinsButton"));
  auto* p = topPopup<StorePopup>();
  ASSERT_NE(p, nullptr);
  t.driver.runFor(1.1);
  ASSERT_FALSE(p->loaderShown());
  tap(*p->item1->gameObject().find("BuyButton"));
  t.driver.runFor(0.7);
  // 100 stored coins plus the 500 of the small pack. The balance is right at once, while the bar's
  // label is checked 2 s later, after it has counted up.
  EXPECT_EQ(CoinsSystem::gold(), 600);
  auto* alert = topPopup<AlertPopup>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->textLabel->text, "Purchase Successful");
  t.driver.runFor(2.0);
  EXPECT_EQ(bar->txtAmountGoldCoins->text, "600");
  tap(*alert->GOOkButton);
  t.driver.runFor(0.6);  // the alert's panel fades away
  // The alert lay over the store, so closing it must bring the same store popup back on top.
  ASSERT_EQ(topPopup(), p);
  tap(*p->gameObject().find("Window/CloseButton"));
  t.driver.runFor(0.6);
  EXPECT_TRUE(screen->CurrentPopups().empty());
  tap(*bar->gameObject().find("LivesButton"));
  EXPECT_NE(topPopup<BuyLivesPopup>(), nullptr);
  // `desktop` dies with this test's body, but the runtime is shut down later, in the fixture's
  // destructor. Putting `store` back keeps the runtime from holding a dead service.
  rt().provide<PurchasingService>(store);
}

}  // namespace
