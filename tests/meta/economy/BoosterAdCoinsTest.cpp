// The desktop ad-coins popup the booster shop opens: pretend videos credit
// ad coins until the player has the price, then the purchase goes through.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "board/screen/AdCoinsOffer.h"
#include "engine/ui/Text.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/ui/AnimatedButton.h"

namespace {

class BoosterAdCoins : public economy_test::EconomyTest {};

TEST_F(BoosterAdCoins, VideosEarnTheCoinsThenThePurchaseRunsOnce) {
  makeScene(false);
  // The offer pays the reward of the shipped configuration, so the expected amounts are built from
  // it and not from the fixture's own value.
  const int reward = GameConfiguration::Shipped().RewardAdCoins;
  ASSERT_GT(reward, 0);
  // Holding 5 against a price of 5 + reward leaves a gap of exactly one reward, so a single video
  // is enough.
  setCoins(0, 5);
  int purchases = 0;
  screen->OpenPopup<AdCoinsOffer>(kAdCoinPopupFromBoosterPath, [&](AdCoinsOffer& offer) {
    offer.initialize(
        "Beam", [&] { ++purchases; }, 5 + reward, nullptr);
  });
  Popup* p = waitForPopup<Popup>();
  ASSERT_NE(p, nullptr);
  engine::GameObject* confirm = p->gameObject().find("Window/ConfirmButton");
  ASSERT_NE(confirm, nullptr);
  auto* caption = confirm->getComponentInChildren<engine::ui::Text>(true);
  EXPECT_EQ(caption->text, "Watch");
  confirm->getComponent<AnimatedButton>()->Press();
  t.driver.runFor(0.2);
  EXPECT_FALSE(confirm->activeSelf()) << "no second video while one plays";
  // By now the video has ended and paid. Reaching the price changes the caption but buys nothing,
  // and the player has to press again.
  t.driver.runFor(1.0);
  EXPECT_EQ(CoinsSystem::ad(), 5 + reward);
  EXPECT_EQ(caption->text, "Buy");
  EXPECT_EQ(purchases, 0);
  confirm->getComponent<AnimatedButton>()->Press();
  t.driver.runFor(0.2);
  EXPECT_EQ(purchases, 1);
  EXPECT_TRUE(p->closing());
}

}  // namespace
