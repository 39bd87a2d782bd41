// The coin service: what each operation stores, uploads and tells.
#include <gtest/gtest.h>

#include <climits>

#include "EconomyFixture.h"

namespace {

class Coins : public economy_test::EconomyTest {};

// Credits upload the save once, even for a zero or negative amount, while spends do not upload.
// Results are clamped at both ends: 30 - 50 gives 0, and 10 + INT_MAX stays at INT_MAX instead of
// wrapping round.
TEST_F(Coins, OperationTable) {
  const struct {
    const char* name;
    std::function<void(CoinsSystem&)> op;
    int gold, ad;  // before
    int expectGold, expectAd;
    bool expectUpload;
  } cases[] = {
      {"add gold", [](CoinsSystem& c) { c.addGoldCoins(500); }, 100, 7, 600, 7, true},
      {"add ad coins", [](CoinsSystem& c) { c.AddAdCoins(10); }, 100, 7, 100, 17, true},
      {"add nothing still stores and uploads", [](CoinsSystem& c) { c.addGoldCoins(0); }, 100, 7, 100, 7, true},
      {"spend gold", [](CoinsSystem& c) { c.SpendGoldCoins(30); }, 100, 7, 70, 7, false},
      {"spend more gold than held", [](CoinsSystem& c) { c.SpendGoldCoins(50); }, 30, 7, 0, 7, false},
      {"spend ad coins", [](CoinsSystem& c) { c.SpendAdCoins(5); }, 100, 7, 100, 2, false},
      {"spend more ad coins than held", [](CoinsSystem& c) { c.SpendAdCoins(60); }, 100, 7, 100, 0, false},
      {"no upper limit", [](CoinsSystem& c) { c.addGoldCoins(2'000'000'000); }, 100'000'000, 0, 2'100'000'000, 0, true},
      {"a sum past the int range stays at its largest", [](CoinsSystem& c) { c.addGoldCoins(INT_MAX); }, 10, 0, INT_MAX,
       0, true},
      {"a negative credit mints nothing", [](CoinsSystem& c) { c.AddAdCoins(-40); }, 100, 50, 100, 50, true},
      {"a negative spend mints nothing", [](CoinsSystem& c) { c.SpendGoldCoins(-40); }, 100, 50, 100, 50, false},
  };
  for (const auto& c : cases) {
    // Uploads are delayed by about a second. Waiting here flushes one left pending, so that it is
    // not counted for this row.
    uploadsAfterWait();
    const int uploadsBefore = uploader.count;
    setCoins(c.gold, c.ad);
    std::vector<std::pair<int, int>> heard;
    // Subscribed after the starting amounts are stored, so the list holds what the operation
    // itself announces. The connection ends with the row.
    engine::ScopedConnection sub = CoinsSystem::current().Subscribe([&](int g, int a) { heard.emplace_back(g, a); });
    c.op(CoinsSystem::current());
    EXPECT_EQ(CoinsSystem::gold(), c.expectGold) << c.name;
    EXPECT_EQ(CoinsSystem::ad(), c.expectAd) << c.name;
    // One call exactly, carrying both amounts even when a single currency changed.
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{c.expectGold, c.expectAd}})) << c.name << ": both amounts";
    EXPECT_EQ(uploadsAfterWait() - uploadsBefore, c.expectUpload ? 1 : 0) << c.name;
  }
}

TEST_F(Coins, UnsubscribedListenersHearNothing) {
  int heard = 0;
  engine::Connection c = CoinsSystem::current().Subscribe([&](int, int) { ++heard; });
  CoinsSystem::current().addGoldCoins(1);
  CoinsSystem::current().Unsubscribe(c);
  CoinsSystem::current().addGoldCoins(1);
  // Two credits were made, and the one after Unsubscribe must not be heard.
  EXPECT_EQ(heard, 1);
}

}  // namespace
