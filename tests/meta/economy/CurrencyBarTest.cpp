// The currency bar: its counters' timing and rules, the lives display, the
// save-data event and its buttons.
#include <gtest/gtest.h>

#include <map>

#include "EconomyFixture.h"
#include "foundation/events/OnlineEvents.h"
#include "meta/economy/BuyLivesPopup.h"
#include "meta/economy/StorePopup.h"

namespace {

using namespace std::chrono;

// Times are sampled once per frame, so a change can be seen up to one frame away from its exact
// moment.
constexpr double kFrame = 1.0 / 60.0;

class CurrencyBarWidget : public economy_test::EconomyTest {
 protected:
  // The amounts are stored before the scene is made, so the bar starts at 100 gold, 7 ad coins and
  // 5 lives without counting up to them.
  void SetUp() override {
    setCoins(100, 7);
    setLives(5);
    makeScene();
  }
  std::string gold() { return bar->txtAmountGoldCoins->text; }
  std::string ad() { return bar->txtAmountAdCoins->text; }

  /// Steps `seconds` and answers, for each text the function reads, the
  /// seconds after the start at which it first showed.
  std::map<std::string, double> firstSeen(const std::function<std::string()>& read, double seconds) {
    std::map<std::string, double> seen;
    const double start = rt().time().time;
    // emplace leaves an existing key alone, so a text keeps the time of its first appearance even
    // if it shows again later.
    seen.emplace(read(), 0.0);
    while (rt().time().time - start < seconds) {
      t.driver.step();
      seen.emplace(read(), rt().time().time - start);
    }
    return seen;
  }
  /// Every value shown over `seconds`, in order, repeats dropped.
  std::vector<int> shownValues(const std::function<std::string()>& read, double seconds) {
    std::vector<std::string> texts{read()};
    const double start = rt().time().time;
    while (rt().time().time - start < seconds) {
      t.driver.step();
      if (read() != texts.back()) texts.push_back(read());
    }
    std::vector<int> values;
    for (std::string s : texts) {
      // Amounts are shown with grouping commas, and stoi would stop at the comma and read "1,000"
      // as 1.
      std::erase(s, ',');
      values.push_back(std::stoi(s));
    }
    return values;
  }
};

// The bounce takes 0.6 s, then the count gains one coin every 0.1 s: 101 appears at 0.7 s and 110
// at 1.6 s.
TEST_F(CurrencyBarWidget, GoldCountsUpAfterTheBounceInTenthsOfASecond) {
  ASSERT_EQ(gold(), "100");
  CoinsSystem::current().addGoldCoins(10);
  EXPECT_EQ(gold(), "100") << "nothing before the bounce";
  const auto seen = firstSeen([&] { return gold(); }, 2.0);
  for (int v = 101; v <= 110; ++v) {
    ASSERT_TRUE(seen.count(std::to_string(v))) << v;
    EXPECT_NEAR(seen.at(std::to_string(v)), 0.6 + 0.1 * (v - 100), kFrame + 1e-6) << v;
  }
  EXPECT_EQ(bar->lastGoldCoins(), 110);
  EXPECT_EQ(bar->goldCoin->transform().localScale.x, 1.0f) << "the icon is back to its size";
}

TEST_F(CurrencyBarWidget, AdCoinsCountUpAfterAPauseAndTheBounce) {
  CoinsSystem::current().AddAdCoins(3);
  const double start = rt().time().time;
  // A negative value means the icon has not moved yet, so the first frame with another scale is
  // recorded once.
  double firstScaled = -1;
  std::map<std::string, double> seen;
  while (rt().time().time - start < 2.0) {
    t.driver.step();
    const double at = rt().time().time - start;
    if (firstScaled < 0 && bar->adCoin->transform().localScale.x != 1.0f) firstScaled = at;
    seen.emplace(ad(), at);
  }
  EXPECT_NEAR(firstScaled, 0.8, kFrame + 1e-6) << "0.8 s of stillness first";
  // The schedule is 0.8 s of pause, 0.6 s of bounce and 0.04 s per coin, so the first coin shows
  // at 1.44 s.
  EXPECT_NEAR(seen.at("8"), 1.44, kFrame + 1e-6);
  EXPECT_NEAR(seen.at("9"), 1.48, kFrame + 1e-6);
  EXPECT_NEAR(seen.at("10"), 1.52, kFrame + 1e-6);
}

TEST_F(CurrencyBarWidget, AFallShowsAtOnceAndOnlyARisePastThePeakCounts) {
  setCoins(1000, 7);
  // setCoins writes to storage without telling the bar. The event makes the bar take over the
  // amounts, which puts the counted peak at 1000.
  OnlineEvents::ESaveDataUpdated.emit(nullptr);
  ASSERT_EQ(gold(), "1,000");
  CoinsSystem::current().SpendGoldCoins(100);
  EXPECT_EQ(gold(), "900");
  CoinsSystem::current().addGoldCoins(50);
  EXPECT_EQ(gold(), "950") << "below the counted peak: at once, no count";
  EXPECT_FALSE(bar->goldCounter().counting());
  CoinsSystem::current().addGoldCoins(100);
  // The first entry is the text on show at the start, so index 1 is the first change. The count
  // resumes at 1001 and does not replay 951 to 1000.
  EXPECT_EQ(shownValues([&] { return gold(); }, 2.0).at(1), 1001) << "counts on from the peak";
  EXPECT_EQ(gold(), "1,050");
}

TEST_F(CurrencyBarWidget, AdCoinsStillShowAfterAGoldSpend) {
  CoinsSystem::current().SpendGoldCoins(40);
  EXPECT_EQ(gold(), "60");
  CoinsSystem::current().SpendAdCoins(2);
  EXPECT_EQ(ad(), "5") << "a fall of ad coins shows at once";
  // The real amount goes from 5 to 10, past the earlier peak of 7, so this rise is counted and not
  // shown at once.
  CoinsSystem::current().AddAdCoins(5);
  t.driver.runFor(2.0);
  EXPECT_EQ(ad(), "10") << "a rise of ad coins counts up";
  EXPECT_EQ(gold(), "60");
}

TEST_F(CurrencyBarWidget, ASpendDuringACountNeverShowsMoreThanTheRealAmount) {
  CoinsSystem::current().addGoldCoins(10);  // counting 100 → 110
  t.driver.runFor(1.0);
  ASSERT_TRUE(bar->goldCounter().counting());
  CoinsSystem::current().SpendGoldCoins(50);  // real: 60
  EXPECT_EQ(gold(), "60");
  // The first count would have ended at 1.6 s. Watching until 3 s shows that none of its later
  // steps overwrites the 60.
  for (int v : shownValues([&] { return gold(); }, 2.0)) EXPECT_LE(v, 60);
  EXPECT_EQ(gold(), "60");
}

TEST_F(CurrencyBarWidget, ANewRiseReplacesTheRunningCount) {
  CoinsSystem::current().addGoldCoins(10);  // counting 100 → 110
  // About three coins into the count, and between two steps, so the reached value is not read
  // right on a change.
  t.driver.runFor(0.95);
  const int reached = bar->lastGoldCoins();
  ASSERT_GT(reached, 100);
  ASSERT_LT(reached, 110);
  CoinsSystem::current().addGoldCoins(10);  // real: 120
  // From 103 to 120 is 17 steps or 1.7 s, so 2.5 s leaves room even for another 0.6 s bounce.
  const std::vector<int> shown = shownValues([&] { return gold(); }, 2.5);
  EXPECT_EQ(shown.front(), reached);
  EXPECT_EQ(shown.at(1), reached + 1) << "counting on from where it was";
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(shown.back(), 120);
}

TEST_F(CurrencyBarWidget, AnAdCoinChangeLeavesARunningGoldCountAlone) {
  CoinsSystem::current().addGoldCoins(10);
  t.driver.runFor(1.0);
  CoinsSystem::current().AddAdCoins(1);
  const auto seen = firstSeen([&] { return gold(); }, 1.0);
  // firstSeen starts its clock 1.0 s after the credit, so that second is added back. A restarted
  // count would reach 110 later than 1.6 s.
  EXPECT_NEAR(seen.at("110") + 1.0, 1.6, kFrame + 1e-6) << "on its first schedule";
}

TEST_F(CurrencyBarWidget, SaveDataResetsTheCountersAndRecountsLives) {
  CoinsSystem::current().addGoldCoins(10);
  t.driver.runFor(0.9);
  setCoins(5000, 40);
  setLives(2);
  // The stored life fell due 40 minutes ago and the next one 10 minutes ago, so 2 lives become 4.
  // The one after that is due in 20 minutes, hence "20:00".
  setDueIn(-minutes{40});
  OnlineEvents::ESaveDataUpdated.emit(nullptr);
  EXPECT_EQ(gold(), "5,000");
  EXPECT_EQ(ad(), "40");
  EXPECT_EQ(bar->lastGoldCoins(), 5000);
  EXPECT_FALSE(bar->goldCounter().counting());
  EXPECT_EQ(lives(), 4);
  EXPECT_EQ(bar->txtAmountLives->text, "4");
  EXPECT_EQ(bar->txtTimeLives->text, "20:00");
  // Runs past the 1.6 s at which the dropped count would have finished, so a surviving step would
  // show up.
  t.driver.runFor(2.0);
  EXPECT_EQ(gold(), "5,000") << "the old count is gone";
}

TEST_F(CurrencyBarWidget, LivesShowTheCountdownAndFullCancelsTheNotifications) {
  EXPECT_EQ(bar->txtAmountLives->text, "5");
  EXPECT_EQ(bar->txtTimeLives->text, "Full");
  livesService->RemoveLife();
  EXPECT_EQ(bar->txtAmountLives->text, "4");
  EXPECT_EQ(bar->txtTimeLives->text, "30:00");
  t.driver.runFor(1.0);
  EXPECT_EQ(bar->txtTimeLives->text, "29:59");
  const int cancelled = notifications.cancelled;
  // Together with the second above this covers the whole wait of 1800 s, which brings the fifth
  // life.
  t.driver.runFor(1800);
  EXPECT_EQ(bar->txtAmountLives->text, "5");
  EXPECT_EQ(bar->txtTimeLives->text, "Full");
  EXPECT_GT(notifications.cancelled, cancelled);
}

TEST_F(CurrencyBarWidget, TheAdsHandlerHasTheCoinServiceWhileTheBarLives) {
  EXPECT_EQ(ads.coins, &CoinsSystem::current());
  rt().destroy(bar->gameObject());
  // The step lets the destruction take effect. The bar must then withdraw the pointer it gave the
  // ads handler.
  t.driver.step();
  EXPECT_EQ(ads.coins, nullptr);
}

TEST_F(CurrencyBarWidget, ButtonsOpenTheirPopupsOnce) {
  bar->btnLivesPressed();
  auto* lives = waitForPopup<BuyLivesPopup>();
  ASSERT_NE(lives, nullptr);
  EXPECT_EQ(lives->livesChecker.get(), livesService) << "handed the bar's lives service";
  bar->btnLivesPressed();
  t.driver.runFor(0.2);
  EXPECT_EQ(screen->CurrentPopups().size(), 1u);

  lives->Close();
  // A closing popup needs this time to go away, since the next button has to find the screen free.
  t.driver.runFor(0.6);
  bar->btnGoldCoinsPressed();
  EXPECT_NE(waitForPopup<StorePopup>(), nullptr);
  bar->btnGoldCoinsPressed();
  t.driver.runFor(0.2);
  EXPECT_EQ(screen->CurrentPopups().size(), 1u);

  topPopup()->Close();
  t.driver.runFor(0.6);
  bar->btnAdCoinsPressed();
  t.driver.runFor(0.2);
  bar->btnAdCoinsPressed();
  t.driver.runFor(0.2);
  ASSERT_EQ(screen->CurrentPopups().size(), 1u);
  EXPECT_EQ(topPopup()->gameObject().name(), "GetAdCoinsPopup");
}

class CurrencyBarUnlimited : public economy_test::EconomyTest {};

// Minutes are rounded up: 125 s reads "3m", and after 66 s the remaining 59 s read "1m". Another
// 61 s makes 127 s in total, just past the end, when the normal lives display has to return.
TEST_F(CurrencyBarUnlimited, ShowsTheMinutesLeftAndDropsTheLookWhenTheyEnd) {
  setLives(2);
  setUnlimitedFor(125);
  makeScene();
  EXPECT_TRUE(bar->imageInfiniteLives->activeSelf());
  EXPECT_FALSE(bar->txtAmountLives->gameObject().activeSelf());
  EXPECT_FALSE(bar->txtTimeLives->gameObject().activeSelf());
  EXPECT_TRUE(bar->txtTimeUnlimitedLives->gameObject().activeSelf());
  EXPECT_TRUE(livesService->isUnlimitedLifeTimerRunning);
  EXPECT_EQ(bar->txtTimeUnlimitedLives->text, "3m");
  t.driver.runFor(66);
  EXPECT_EQ(bar->txtTimeUnlimitedLives->text, "1m");
  t.driver.runFor(61);
  EXPECT_FALSE(livesService->isUnlimitedLifeTimerRunning);
  EXPECT_FALSE(bar->imageInfiniteLives->activeSelf());
  EXPECT_TRUE(bar->txtAmountLives->gameObject().activeSelf());
  EXPECT_TRUE(bar->txtTimeLives->gameObject().activeSelf());
  EXPECT_FALSE(bar->txtTimeUnlimitedLives->gameObject().activeSelf());
}

TEST_F(CurrencyBarUnlimited, AGrantTakesTheLookAtOnce) {
  setLives(3);
  makeScene();
  ASSERT_FALSE(bar->isUnlimitedLives);
  // Stored directly, so the bar knows nothing of the grant until the next call makes it read the
  // data.
  PPLivesData::AddOrSetUnlimitedLife(60);
  bar->setUnlimitedLivesImage();
  EXPECT_TRUE(bar->isUnlimitedLives);
  EXPECT_TRUE(bar->imageInfiniteLives->activeSelf());
  EXPECT_EQ(bar->txtTimeUnlimitedLives->text, "1m");
  // Removes the look while the 60 s grant is still stored: the display can be dropped
  // independently of the time left.
  bar->removeUnlimitedLivesImage();
  EXPECT_FALSE(bar->imageInfiniteLives->activeSelf());
  EXPECT_TRUE(bar->txtAmountLives->gameObject().activeSelf());
}

TEST_F(CurrencyBarUnlimited, WithoutABarTheTimerShowsNothingAndStops) {
  setUnlimitedFor(2);
  makeScene(false);
  // No bar exists here, so the flag is set by hand. The timer must survive 1.1 s of a 2 s grant
  // and clear the flag itself once 4.1 s have passed.
  livesService->isUnlimitedLifeTimerRunning = true;
  t.driver.runFor(1.1);
  EXPECT_TRUE(livesService->isUnlimitedLifeTimerRunning);
  t.driver.runFor(3.0);
  EXPECT_FALSE(livesService->isUnlimitedLifeTimerRunning);
}

}  // namespace
