// Headless pictures of every level popup and of the booster bar, drawn over a
// game screen's background (build/screenshots/).
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "board/boosters/BoosterBarLayout.h"
#include "board/boosters/ButtonPGB.h"
#include "board/boosters/InGameBoostersWidget.h"
#include "board/screen/BuyBoostersPopup.h"
#include "board/screen/ContinuePopup.h"
#include "board/screen/EndGamePopups.h"
#include "board/screen/LeaderBoardView.h"
#include "board/screen/PausePopup.h"
#include "board/screen/ShortPopups.h"
#include "board/screen/StartGamePopup.h"
#include "engine/render/RenderService.h"
#include "engine/testing/Screenshot.h"
#include "engine/ui/Image.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/ui/LayoutKit.h"

namespace {

using namespace popup_test;

class PopupScreens : public PopupTest {
 protected:
  PopupScreens() {
    rt().service<engine::RenderService>();
    config.BeamBoosterAmountGold = 3;
    config.BeamBoosterPriceGold = 120;
    config.BeamBoosterAmountAd = 1;
    config.BeamBoosterPriceAd = 30;
    config.SuperSwapBoosterAmountGold = 2;
    config.SuperSwapBoosterPriceGold = 90;
    config.SuperSwapBoosterAmountAd = 1;
    config.SuperSwapBoosterPriceAd = 20;
    config.NumExtraBubblesGold = 5;
    config.ExtraBubblesCostGold = 90;
    config.NumExtraBubblesAd = 3;
    config.ExtraBubblesCostAd = 30;
    PPLevelData::setNextLevel(40);
    setLives(5);
    setCoins(250, 40);
  }
  /// The game screen with the board's background and the booster bar.
  void makeScene() {
    makeGameScreen();
    engine::ui::Image& bg = layout_kit::image(*canvas, "Background", "board_background", {0, 0}, {1080, 1920});
    engine::ui::rectOf(bg.gameObject()).stretchToParent();
    bg.gameObject().setAsFirstSibling();
    bar = &booster_layout::buildBoosterBar(*canvas);
    t.driver.step();
    bar->Initialize(config, *game->level, *game);
  }
  void shoot(const std::string& name) {
    t.driver.runFor(0.6);  // the popup's opening and the panel's fade
    const engine::testing::Screenshot shot = engine::testing::takeScreenshot(rt(), name);
    ASSERT_TRUE(shot.ok()) << name;
    EXPECT_TRUE(engine::testing::looksDrawn(shot.image)) << name;
  }
  void closeAll() {
    while (Popup* p = topPopup()) {
      p->Close();
      t.driver.runFor(0.6);
    }
  }

  GameConfiguration config;
  InGameBoostersWidget* bar = nullptr;
};

TEST_F(PopupScreens, TheBoosterBarIdleAndArmed) {
  PPBoosterData::setIGBCount(IGBBubbleType::ColorBomb, 3);
  PPBoosterData::setIGBCount(IGBBubbleType::Beam, 12);
  makeScene();
  bar->button(IGBBubbleType::Hook)->setupForTutorialLevel();
  shoot("booster_bar");
  bar->button(IGBBubbleType::ColorBomb)->OnButtonPressed();
  shoot("booster_bar_armed");
}

TEST_F(PopupScreens, TheBoosterShopForEachKind) {
  makeScene();
  PPBoosterData::setIGBCount(IGBBubbleType::Beam, 0);
  bar->button(IGBBubbleType::Beam)->OnButtonPressed();
  t.driver.runUntil([&] { return topPopup<BuyBoostersPopup>() != nullptr; }, 1.0);
  BuyBoostersPopup* s = topPopup<BuyBoostersPopup>();
  ASSERT_NE(s, nullptr);
  s->gameConfig = &config;
  s->Initialize(IGBBubbleType::Beam, *bar->button(IGBBubbleType::Beam));
  shoot("popup_booster_shop");
  closeAll();

  ButtonPGB& pgb = booster_layout::buildButtonPGB(*canvas, PGBType::SuperSwap, {0, 400});
  screen->OpenPopup<BuyBoostersPopup>(kBuyBoostersPopupPath, [&](BuyBoostersPopup& p) {
    p.gameConfig = &config;
    p.Initialize(PGBType::SuperSwap, pgb);
  });
  shoot("popup_booster_shop_pregame");
}

TEST_F(PopupScreens, TheStartPopupForAPlayAndARetry) {
  for (PGBType type : {PGBType::ExtraBubbles, PGBType::SuperSwap, PGBType::ChargeFill})
    PPBoosterData::setPGBUnlocked(type);
  PPBoosterData::setPGBCount(PGBType::ExtraBubbles, 2);
  PPBoosterData::setPGBCount(PGBType::ChargeFill, 1);
  PPLevelData::setLevelStars(12, 2);
  makeScene();
  screen->OpenPopup<StartGamePopup>("Popups/StartGamePopup", [](StartGamePopup& p) { p.LoadLevelData(12); });
  t.driver.runFor(0.3);
  topPopup<StartGamePopup>()->buttonsPGB[0]->btnPGBPressed();
  shoot("popup_start");
  closeAll();
  screen->OpenPopup<StartGamePopup>("Popups/StartGamePopup", [](StartGamePopup& p) {
    p.LoadLevelData(12);
    p.setupForRetry();
  });
  shoot("popup_start_retry");
  closeAll();
  screen->OpenPopup<StartGamePopup>("Popups/StartGamePopup", [](StartGamePopup& p) { p.LoadLevelData(404); });
  shoot("popup_start_missing_level");
}

TEST_F(PopupScreens, TheContinueOfferForBubblesAndForRows) {
  for (LevelObjectiveType kind : {LevelObjectiveType::ClearAllBubbles, LevelObjectiveType::Timer}) {
    if (!game) makeScene();
    game->level = makeLevel(12, kind);
    screen->OpenPopup<ContinuePopup>("Popups/ContinuePopup", [this](ContinuePopup& c) {
      c.GameConfig = &config;
      c.SetInfo(*game);
    });
    shoot(kind == LevelObjectiveType::Timer ? "popup_continue_timer" : "popup_continue");
    closeAll();
  }
}

TEST_F(PopupScreens, ThePauseAndTheShortPopups) {
  makeScene();
  prefs().setInt("music_enabled", 0);
  prefs().setInt("sound_enabled", 1);
  screen->OpenPopup<PausePopup>("Popups/PausePopup");
  shoot("popup_pause");
  closeAll();
  screen->OpenPopup<LevelObjectivePopup>("Popups/LevelObjectivePopup",
                                         [this](LevelObjectivePopup& o) { o.SetGoals(*game->level); });
  shoot("popup_objective");
  closeAll();
  screen->OpenPopup<FirstAttemptPopup>("Popups/FirstAttemptPopup", {}, false);
  shoot("popup_first_attempt");
  closeAll();
  screen->OpenPopup<RetryPopup>(RetryPopup::kPath);
  shoot("popup_retry");
}

TEST_F(PopupScreens, TheWinPopupWithThePiggyBankAndTheLeaderboard) {
  PPEconomyData::setPiggyCoinsAmountPP(41);
  prefs().setInt("level_score_12", 1800);
  makeScene();
  game->logic->gameState->Score = 2450;
  screen->OpenPopup<WinPopup>("Popups/WinPopup", [this](WinPopup& w) {
    w.previousStarCount = 0;
    w.setLevelData(*game->logic->gameState, *game->level);
    w.SetStars(2);
  });
  t.driver.runFor(2.6);  // the stamps are done; the stars fly to the bank
  shoot("popup_win_piggy");
  t.driver.runFor(4);
  auto* w = topPopup<WinPopup>();
  ASSERT_NE(w, nullptr);
  w->leaderBoard->setupData({{"30", "Ann", 4100, 0}, {"", "You", 2450, 0}, {"12", "Bo", 1900, 0}});
  shoot("popup_win");
}

}  // namespace
