// The economy behind a level's popups: coins go through the coin service, the
// shop's first expenditure through the economy's analytics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/screen/CoinPurse.h"
#include "board/screen/ShopAnalytics.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/data/PPEconomyData.h"
#include "meta/economy/CoinsSystem.h"
#include "meta/economy/EconomyAnalytics.h"
#include "meta/economy/LevelEconomy.h"

namespace {

// Checks that the purse and shop analytics set up by level_economy::provide() lead to the
// economy's own services. Coins spent through CoinPurse must change the stored balances and reach
// a CoinsSystem subscriber, and an expenditure reported to ShopAnalytics must arrive in this
// recorder.
struct RecordingAnalytics final : IEconomyAnalytics {
  std::vector<std::string> items;
  void trackFirstExpenditure(const std::string& item) override { items.push_back(item); }
};

TEST(LevelEconomy, PopupsSpendThroughTheCoinServiceAndReportThroughTheEconomy) {
  engine::testing::TestRuntime t;
  RecordingAnalytics analytics;
  t.runtime.provide<IEconomyAnalytics>(analytics);
  PPEconomyData::setGoldCoinsAmount(100);
  PPEconomyData::setAdCoinsAmount(10);
  std::vector<std::pair<int, int>> heard;
  engine::ScopedConnection c = t.runtime.service<CoinsSystem>().Subscribe([&](int gold, int ad) {
    heard.push_back({gold, ad});
  });
  level_economy::provide(t.runtime);
  {
    CoinPurse& coins = t.runtime.use<CoinPurse>();
    EXPECT_EQ(coins.gold(), 100);
    coins.SpendGoldCoins(30);
    coins.SpendAdCoins(4);
    EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), 70);
    EXPECT_EQ(PPEconomyData::getAdCoinsAmount(), 6);
    // Each spend is heard once with both balances: 100 - 30 leaves 70 with 10 ad coins untouched,
    // then 10 - 4 leaves 6.
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{70, 10}, {70, 6}})) << "the currency bar hears";
    t.runtime.use<ShopAnalytics>().trackFirstExpenditure("Beam");
    EXPECT_EQ(analytics.items, std::vector<std::string>{"Beam"});
  }
  // `analytics` and `heard` are declared after `t` and so die before it; shutting down here ends
  // the runtime while they still exist.
  t.runtime.shutdown();
}

}  // namespace
