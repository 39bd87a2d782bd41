// The lives popup: its look per state, following the lives service, and the
// refill offers with and without the coins to pay.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/AlertPopup.h"
#include "meta/economy/BuyLivesPopup.h"
#include "meta/economy/BuyLivesWidget.h"
#include "meta/economy/StorePopup.h"

namespace {

using namespace std::chrono;
using State = BuyLivesPopup::State;

class BuyLives : public economy_test::EconomyTest {
 protected:
  // Returns null when the popup is not on top within a second. The extra step lets the popup run
  // its first frame before a test reads its texts.
  BuyLivesPopup* open() {
    screen->OpenPopup<BuyLivesPopup>("Popups/BuyLivesPopup");
    BuyLivesPopup* p = waitForPopup<BuyLivesPopup>();
    t.driver.step();  // its first frame
    return p;
  }
  // An unset reference counts as not shown, so a missing object fails a row that expects it to be
  // visible.
  static bool shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
};

// Each row stores the lives first and builds the scene afterwards, so that service and popup start
// from that state. The unlimited row holds 0 lives on purpose: an unlimited grant has to win over
// the no-lives look. It is also the one row where the popup does not subscribe to the service.
TEST_F(BuyLives, StateTable) {
  const struct {
    const char* name;
    int lives;
    bool unlimited;
    State state;
    bool chef, strip, ask, gold, ad, count, subscribed;
    const char* status;
  } cases[] = {
      {"unlimited", 0, true, State::Unlimited, true, true, false, false, false, false, false, "Unlimited"},
      {"full", 5, false, State::Full, true, false, false, false, false, true, true, "Full"},
      {"some lives", 3, false, State::SomeLives, false, false, true, false, false, true, true, "30:00"},
      {"none", 0, false, State::NoLives, false, false, true, true, true, true, true, "30:00"},
  };
  for (const auto& c : cases) {
    // Wipes what the previous row stored, such as an unlimited grant or a due time, which would
    // otherwise decide this row's state.
    prefs().deleteAll();
    setLives(c.lives);
    if (c.unlimited) setUnlimitedFor(3600);
    makeScene(false);
    BuyLivesPopup* p = open();
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p->state(), c.state) << c.name;
    EXPECT_EQ(shown(p->GOChef), c.chef) << c.name;
    EXPECT_EQ(shown(p->ImageUnlimitedLifeStrip), c.strip) << c.name;
    EXPECT_EQ(shown(p->GOButtonAskFriends), c.ask) << c.name;
    EXPECT_EQ(shown(p->GOButtonBuyGoldCoins), c.gold) << c.name;
    EXPECT_EQ(shown(p->GOButtonBuyAdCoins), c.ad) << c.name;
    EXPECT_EQ(p->txtLivesCount->gameObject().activeSelf(), c.count) << c.name;
    EXPECT_EQ(p->txtLivesCount->text, std::to_string(c.lives)) << c.name;
    // "30:00" is the configured wait of 1800 s, running because the count is below the cap of 5.
    EXPECT_EQ(p->txtLivesStatus->text, c.status) << c.name;
    EXPECT_EQ(p->subscribed(), c.subscribed) << c.name;
    if (c.state == State::SomeLives) {
      // With the two refill buttons hidden, the ask-friends button moves to a position of its own.
      auto* rect = p->GOButtonAskFriends->getComponent<engine::ui::RectTransform>();
      EXPECT_EQ(rect->anchoredPosition(), BuyLivesPopup::kAskFriendsAlonePosition);
    }
    if (c.state == State::NoLives) {
      EXPECT_EQ(p->txtRefillCostGold->text, "120");
      EXPECT_EQ(p->txtRefillCostAd->text, "60");
    }
    clearScene();
  }
}

TEST_F(BuyLives, FollowsTheServiceWithTheRealCount) {
  setLives(3);
  // Must be stored before the scene is built, so that the service starts on a 2 s countdown
  // instead of a full 30 minutes.
  setDueIn(seconds{2});
  makeScene(false);
  BuyLivesPopup* p = open();
  t.driver.runFor(2.0);  // the countdown ends: stop (finish with 4), then the next life's wait
  EXPECT_EQ(p->txtLivesCount->text, "4");
  EXPECT_EQ(p->txtLivesStatus->text, "30:00");
  // Emitted by hand to separate the reported count from the cap: 4 has to stay 4, although a
  // countdown has finished and MaxLives is 5.
  livesService->onCountdownFinished.emit(4);  // a finish below the cap
  EXPECT_EQ(p->txtLivesCount->text, "4") << "the count reported, not MaxLives";
  EXPECT_NE(p->txtLivesStatus->text, "Full");
  livesService->AddLife();
  EXPECT_EQ(p->txtLivesCount->text, "5");
  EXPECT_EQ(p->txtLivesStatus->text, "Full");
  p->Close();
  // Gives the popup time to close and be destroyed. The scene was made without a currency bar, so
  // no bar's subscription can blur the check.
  t.driver.runFor(0.6);
  EXPECT_FALSE(livesService->onCountdownFinished.hasListeners()) << "unsubscribed when destroyed";
}

TEST_F(BuyLives, RefillWithoutTheCoinsGoesToTheShopAndComesBack) {
  const struct {
    const char* name;
    bool gold;
    const char* shop;
  } cases[] = {{"gold", true, "StorePopup"}, {"ad coins", false, "GetAdCoinsPopup"}};
  for (const auto& c : cases) {
    prefs().deleteAll();
    setLives(0);
    // One coin short of each price, 120 gold and 60 ad coins, to test the boundary itself.
    setCoins(119, 59);
    makeScene(false);
    BuyLivesPopup* p = open();
    if (c.gold)
      p->btnRefillWithGoldCoinsPressed();
    else
      p->btnRefillWithAdCoinsPressed();
    t.driver.runFor(0.2);
    // The shop takes the place of the lives popup instead of stacking on it, hence a count of 1.
    ASSERT_EQ(screen->CurrentPopups().size(), 1u) << c.name;
    Popup* shop = topPopup();
    EXPECT_EQ(shop->gameObject().name(), c.shop) << c.name;
    EXPECT_EQ(CoinsSystem::gold(), 119) << c.name << ": nothing spent";
    EXPECT_EQ(CoinsSystem::ad(), 59) << c.name;
    EXPECT_EQ(lives(), 0) << c.name;
    shop->Close();
    EXPECT_NE(waitForPopup<BuyLivesPopup>(), nullptr) << c.name << ": back when the shop closes";
    clearScene();
  }
}

// Prices come from the test configuration: 200 - 120 leaves 80 gold, and 100 - 60 leaves 40 ad
// coins. Of the tracking states tried with gold, 1 reports the purchase while 0 and 2 stay silent.
// Paying with ad coins does not report even in state 1.
TEST_F(BuyLives, RefillWithTheCoinsPaysFillsAndCloses) {
  const struct {
    const char* name;
    bool gold;
    int trackingState;
    int expectGold, expectAd;
    std::vector<std::string> expectTracked;
  } cases[] = {
      {"gold, first expenditure due", true, 1, 80, 100, {"Lives"}},
      {"gold, already tracked", true, 2, 80, 100, {}},
      {"gold, nothing bought yet", true, 0, 80, 100, {}},
      {"ad coins never report", false, 1, 200, 40, {}},
  };
  for (const auto& c : cases) {
    prefs().deleteAll();
    // The recorder belongs to the fixture and outlives the rows, so the "Lives" entry of the first
    // row would fail the ones after it.
    analytics.items.clear();
    setLives(0);
    setCoins(200, 100);
    PPEconomyData::setFirstExpenditureTrackingState(c.trackingState);
    makeScene(false);
    BuyLivesPopup* p = open();
    if (c.gold)
      p->btnRefillWithGoldCoinsPressed();
    else
      p->btnRefillWithAdCoinsPressed();
    EXPECT_EQ(lives(), 5) << c.name;
    EXPECT_EQ(CoinsSystem::gold(), c.expectGold) << c.name;
    EXPECT_EQ(CoinsSystem::ad(), c.expectAd) << c.name;
    EXPECT_EQ(analytics.items, c.expectTracked) << c.name;
    EXPECT_TRUE(p->closing()) << c.name;
    // Five lives is the cap, so there is no next life left to wait for.
    EXPECT_FALSE(livesService->isRunningCountdown()) << c.name;
    // A second press while it closes spends nothing more.
    p->btnRefillWithGoldCoinsPressed();
    // The ad-coin row is the telling one: it still holds 200 gold, enough for another refill at
    // 120, and must keep it.
    EXPECT_EQ(CoinsSystem::gold(), c.expectGold) << c.name;
    t.driver.runFor(0.6);
    clearScene();
  }
}

TEST_F(BuyLives, AskFriendsLogsAndOpensTheFriendsPopup) {
  setLives(2);
  makeScene(false);
  BuyLivesPopup* p = open();
  // Capturing starts after the popup is open, so that the lines searched come from the press and
  // what follows it.
  engine::log::Capture log;
  p->btnAskFriendsPressed();
  bool logged = false;
  for (const auto& line : log.lines()) logged |= line.text == "Button ask friends pressed";
  EXPECT_TRUE(logged);
  t.driver.runFor(0.2);
  EXPECT_EQ(topPopup()->gameObject().name(), "FBLivesPopup");
}

class LivesWidget : public economy_test::EconomyTest {};

TEST_F(LivesWidget, ShowsTheCountAndCountdownAndOpensThePopup) {
  setLives(5);
  makeScene(false);
  BuyLivesWidget& w = economy_layouts::buildBuyLivesWidget(*canvas, {0, 0});
  t.driver.step();
  EXPECT_EQ(w.numLivesText->text, "5");
  EXPECT_EQ(w.timeToNextLifeText->text, "Full");
  // No frame is stepped before the texts are read, so the widget has to follow the service's
  // signals rather than poll once per frame.
  livesService->RemoveLife();
  EXPECT_EQ(w.numLivesText->text, "4");
  EXPECT_EQ(w.timeToNextLifeText->text, "30:00");
  w.btnPressed();
  auto* p = waitForPopup<BuyLivesPopup>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->livesChecker.get(), livesService);
  // A press while the popup is already open must not stack a second one.
  w.btnPressed();
  t.driver.runFor(0.2);
  EXPECT_EQ(screen->CurrentPopups().size(), 1u);
}

}  // namespace
