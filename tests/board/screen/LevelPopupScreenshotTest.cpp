// Headless pictures of every level popup and of the booster bar, drawn over a
// game screen's background (build/screenshots/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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
#include "engine/render/Screen.h"
#include "engine/testing/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/ui/LayoutKit.h"

namespace {

using namespace popup_test;

/// Brightness of a picture's pixel, 0..255.
int luma(const engine::Image& img, float x, float y) {
  // Points just outside a window can fall off the picture, so they are pulled back to its nearest
  // edge pixel.
  const int px = std::clamp(static_cast<int>(x), 0, img.width - 1),
            py = std::clamp(static_cast<int>(y), 0, img.height - 1);
  // Red is in the lowest byte, then green, then blue. The weights 3, 6 and 1 add up to 10, so
  // white stays 255 and pure green gives 153.
  const std::uint32_t c = img.at(px, py);
  const int r = static_cast<int>(c & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
            b = static_cast<int>((c >> 16) & 0xFF);
  return (r * 3 + g * 6 + b) / 10;
}

// `slack` is how many pixels `inner` may stand out on each side; the default of 1 absorbs rounding
// in the conversion to picture pixels.
bool inside(const engine::RectF& inner, const engine::RectF& outer, float slack = 1) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
         inner.y + inner.h <= outer.y + outer.h + slack;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x 10 and another starting at 10 are clear of each other.
bool overlap(const engine::RectF& a, const engine::RectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string describe(const engine::RectF& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
         std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h));
}

class PopupScreens : public PopupTest {
 protected:
  PopupScreens() {
    rt().service<engine::RenderService>();
    // The shop and continue popups are given a pointer to this configuration, so the amounts and
    // prices set here are the ones in their pictures.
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
    // Sets canvas and game, which the rest of the scene is built from, so it has to come first.
    makeGameScreen();
    engine::ui::Image& bg = layout_kit::image(*canvas, "Background", "board_background", {0, 0}, {1080, 1920});
    engine::ui::rectOf(bg.gameObject()).stretchToParent();
    // The background is created after the game screen's own objects and covers the whole canvas,
    // so it is moved to the front of the child list to be drawn behind them.
    bg.gameObject().setAsFirstSibling();
    bar = &booster_bar_layout::buildBoosterBar(*canvas);
    // The bar gets a frame of its own before Initialize fills it with the configuration, the level
    // and the game.
    t.driver.step();
    bar->Initialize(config, *game->level, *game);
  }
  engine::testing::Screenshot shoot(const std::string& name) {
    t.driver.runFor(0.6);  // the popup's opening and the panel's fade
    engine::testing::Screenshot shot = engine::testing::takeScreenshot(rt(), name);
    // These are EXPECT checks because an ASSERT cannot be used in a function that returns a value.
    // Callers test shot.ok() themselves before they read pixels.
    EXPECT_TRUE(shot.ok()) << name;
    EXPECT_TRUE(engine::testing::looksDrawn(shot.image)) << name;
    return shot;
  }

  /// Where `g` is in `picture`, in its pixels (origin top-left, y down).
  engine::RectF inPicture(engine::GameObject& g, const engine::Image& picture) {
    auto* rect = g.getComponent<engine::ui::RectTransform>();
    auto* c = g.getComponentInParent<engine::ui::Canvas>();
    // An object without a rectangle, or outside a canvas, gives an empty rectangle at the origin,
    // which then fails the callers' placement checks.
    if (!rect || !c) return {};
    const engine::RectF r = c->screenRect(*rect);
    // The picture may be smaller than the screen: at 540 pixels for a 1080 wide screen, s is 0.5.
    // The same factor is used for the height, so both need the same proportions.
    const float s = static_cast<float>(picture.width) / rt().service<engine::Screen>().width();
    return {r.x * s, r.y * s, r.w * s, r.h * s};
  }
  /// The part of a text's rectangle its letters take, in the picture's pixels.
  engine::RectF inkInPicture(engine::ui::Text& text, const engine::Image& picture) {
    auto* rect = text.getComponent<engine::ui::RectTransform>();
    const engine::RectF local = rect->rect();
    const engine::Vec2 ink = text.preferredSize({local.w, local.h});
    // Starts from letters centred both ways, then moves them to the side the text is aligned to.
    // In this local space y points up, so Top is the larger y.
    float x = local.x + (local.w - ink.x) / 2, y = local.y + (local.h - ink.y) / 2;
    if (text.alignment == engine::TextAlign::Left) x = local.x;
    if (text.alignment == engine::TextAlign::Right) x = local.x + local.w - ink.x;
    if (text.verticalAlignment == engine::ui::VerticalAlign::Top) y = local.y + local.h - ink.y;
    if (text.verticalAlignment == engine::ui::VerticalAlign::Bottom) y = local.y;
    const engine::RectF box = inPicture(text.gameObject(), picture);
    // Picture pixels per local unit, taken from the text's own box so that a scaled parent is
    // included. The rectangle must have a width and a height, as both are divided by.
    const float sx = box.w / local.w, sy = box.h / local.h;
    // Turns y round, as the picture's y points down. For a box from -20 to 20 with ink 20 high and
    // centred, y is -10 and the distance from the top is -20 + 40 - 10 = 10.
    return {box.x + (x - local.x) * sx, box.y + (local.y + local.h - (y + ink.y)) * sy, ink.x * sx, ink.y * sy};
  }

  /// Every text shown under `root`: inside `frame`, readable (at least kMinLetterPixels
  /// high), fitting its own rectangle, and clear of the other texts.
  void expectTextsReadable(engine::GameObject& root, const engine::RectF& frame, const engine::Image& picture,
                           const std::string& name) {
    std::vector<std::pair<std::string, engine::RectF>> inks;
    for (engine::ui::Text* text : root.getComponentsInChildren<engine::ui::Text>()) {
      // Empty and practically transparent texts leave no ink, so they are neither measured nor
      // counted as neighbours of others.
      if (text->text.empty() || text->drawColor().a < 0.05f) continue;
      const std::string what = name + ": \"" + text->text + "\"";
      const engine::RectF box = inPicture(text->gameObject(), picture);
      const engine::RectF local = text->getComponent<engine::ui::RectTransform>()->rect();
      const engine::RectF ink = inkInPicture(*text, picture);
      // The font size in picture pixels: size 30 drawn at half scale is 15, which just passes.
      EXPECT_GE(text->fontSize * box.h / local.h, kMinLetterPixels) << what;
      EXPECT_TRUE(inside(ink, frame)) << what << " at " << describe(ink) << " outside " << describe(frame);
      // A line's leading may stand out of a one-line box; a wrapped line or a clipped word may not.
      if (text->wrap)
        EXPECT_LE(text->preferredHeight(), local.h + 0.25f * text->fontSize) << what << " wraps out of its box";
      else
        EXPECT_LE(text->preferredWidth(), local.w * 1.02f) << what << " runs out of its box";
      // Compares with the texts met so far; the text itself joins the list afterwards, so a pair
      // is checked once and nothing is compared with itself.
      for (const auto& [other, otherInk] : inks)
        EXPECT_FALSE(overlap(ink, otherInk)) << what << " runs into \"" << other << "\"";
      inks.push_back({text->text, ink});
    }
  }

  /// The top popup's window is on the picture, centred across it, wide enough to
  /// read, drawn where its rectangle is (its panel is brighter than what is around
  /// it), and its texts are readable inside it.
  void expectPopupPlaced(const engine::testing::Screenshot& shot, const std::string& name) {
    Popup* popup = topPopup();
    // An ASSERT leaves this function alone, not the test that called it, so the test goes on to
    // its next picture.
    ASSERT_NE(popup, nullptr) << name;
    engine::GameObject* window = popup->gameObject().find("Window");
    ASSERT_NE(window, nullptr) << name;
    const engine::Image& img = shot.image;
    const engine::RectF frame = inPicture(*window, img);
    const engine::RectF picture{0, 0, static_cast<float>(img.width), static_cast<float>(img.height)};
    const float margin = 0.02f * picture.w;
    // The window must keep 2 % of the picture's width free on all four sides, about 22 pixels at a
    // width of 1080, with no slack on top.
    EXPECT_TRUE(inside(frame, {margin, margin, picture.w - 2 * margin, picture.h - 2 * margin}, 0))
        << name << ": window at " << describe(frame);
    EXPECT_NEAR(frame.center().x, picture.w / 2, 2) << name;
    EXPECT_GE(frame.w, 0.7f * picture.w) << name;
    // Looks at the left and right edges at three heights: 12 pixels inside must be more than 40
    // brightness steps above 6 pixels outside. A rectangle that is right while the panel is
    // missing or drawn elsewhere fails here.
    for (float f : {0.25f, 0.5f, 0.75f}) {
      const float y = frame.y + f * frame.h;
      for (const auto& [inX, outX] :
           {std::pair{frame.x + 12, frame.x - 6}, {frame.x + frame.w - 12, frame.x + frame.w + 6}})
        EXPECT_GT(luma(img, inX, y), luma(img, outX, y) + 40) << name << ": no panel edge at y " << y;
    }
    expectTextsReadable(*window, frame, img, name);
  }

  /// The bar lies along the bottom of the picture with `shown` buttons side by
  /// side (none: the cancel button alone), their counts readable.
  void expectBarPlaced(const engine::testing::Screenshot& shot, std::size_t shown, const std::string& name) {
    // Without a picture the measurements below mean nothing, and shoot has already reported the
    // failure.
    if (!shot.ok()) return;
    const engine::Image& img = shot.image;
    const engine::RectF picture{0, 0, static_cast<float>(img.width), static_cast<float>(img.height)};
    const engine::RectF barRect = inPicture(bar->gameObject(), img);
    EXPECT_TRUE(inside(barRect, picture, 0)) << name << ": bar at " << describe(barRect);
    // y points down, so the bar's top edge must lie in the lowest fifth: below 1536 in a picture
    // 1920 high.
    EXPECT_GT(barRect.y, 0.8f * picture.h) << name << ": the bar belongs at the bottom";
    EXPECT_NEAR(barRect.center().x, picture.w / 2, 2) << name;
    std::vector<engine::RectF> buttons;
    for (auto& b : bar->buttons) {
      // Hidden buttons are left out, as the bar hides its buttons while a booster is armed.
      if (!b || !b->gameObject().activeInHierarchy()) continue;
      const engine::RectF r = inPicture(b->gameObject(), img);
      EXPECT_TRUE(inside(r, barRect)) << name << ": " << b->gameObject().name() << " at " << describe(r);
      for (const engine::RectF& other : buttons)
        EXPECT_FALSE(overlap(r, other)) << name << ": " << b->gameObject().name();
      buttons.push_back(r);
    }
    EXPECT_EQ(buttons.size(), shown) << name;
    // The cancel button and the booster buttons exclude each other: it shows exactly when no
    // booster button does.
    EXPECT_EQ(bar->GOCancelButton->activeInHierarchy(), shown == 0) << name;
    expectTextsReadable(bar->gameObject(), picture, img, name);
  }

  void shootPopup(const std::string& name) {
    const engine::testing::Screenshot shot = shoot(name);
    if (shot.ok()) expectPopupPlaced(shot, name);
  }

  static constexpr float kMinLetterPixels = 15;
  void closeAll() {
    // Popups can be stacked, so this goes on until none is left. The 0.6 seconds let the closing
    // animation finish, so that the next picture does not show a popup on its way out.
    while (Popup* p = topPopup()) {
      p->Close();
      t.driver.runFor(0.6);
    }
  }

  GameConfiguration config;
  InGameBoostersWidget* bar = nullptr;
};

TEST_F(PopupScreens, TheBoosterBarIdleAndArmed) {
  // The counts are stored before makeScene, so they are already there when the bar is initialized.
  // One has two digits, which tries the width of the count label.
  PPBoosterData::setIGBCount(IGBBubbleType::ColorBomb, 3);
  PPBoosterData::setIGBCount(IGBBubbleType::Beam, 12);
  makeScene();
  bar->button(IGBBubbleType::Hook)->setupForTutorialLevel();
  expectBarPlaced(shoot("booster_bar"), 6, "booster_bar");
  // Pressing a booster that is in stock arms it: the six buttons give way to the cancel button,
  // hence the 0 shown below.
  bar->button(IGBBubbleType::ColorBomb)->OnButtonPressed();
  expectBarPlaced(shoot("booster_bar_armed"), 0, "booster_bar_armed");
}

TEST_F(PopupScreens, TheBoosterShopForEachKind) {
  makeScene();
  // With none in stock the same press opens the shop instead of arming the booster.
  PPBoosterData::setIGBCount(IGBBubbleType::Beam, 0);
  bar->button(IGBBubbleType::Beam)->OnButtonPressed();
  // The popup appears some frames after the press, so the test waits up to a second and then
  // asserts that it came.
  t.driver.runUntil([&] { return topPopup<BuyBoostersPopup>() != nullptr; }, 1.0);
  BuyBoostersPopup* s = topPopup<BuyBoostersPopup>();
  ASSERT_NE(s, nullptr);
  // The popup is filled a second time from the fixture's configuration, so that the picture shows
  // the amounts and prices set above.
  s->gameConfig = &config;
  s->Initialize(IGBBubbleType::Beam, *bar->button(IGBBubbleType::Beam));
  shootPopup("popup_booster_shop");
  // The placement checks look at the top popup, so the first shop must be gone before the second
  // one opens.
  closeAll();

  // Pre-game boosters are not on the bar, so their button is built on its own, straight on the
  // canvas.
  ButtonPGB& pgb = booster_bar_layout::buildButtonPGB(*canvas, PGBType::SuperSwap, {0, 400});
  screen->OpenPopup<BuyBoostersPopup>(kBuyBoostersPopupPath, [&](BuyBoostersPopup& p) {
    p.gameConfig = &config;
    p.Initialize(PGBType::SuperSwap, pgb);
  });
  shootPopup("popup_booster_shop_pregame");
}

TEST_F(PopupScreens, TheStartPopupForAPlayAndARetry) {
  // The three boosters are unlocked but SuperSwap is given no count, so the picture has stocked
  // buttons beside one this test has not stocked.
  for (PGBType type : {PGBType::ExtraBubbles, PGBType::SuperSwap, PGBType::ChargeFill})
    PPBoosterData::setPGBUnlocked(type);
  PPBoosterData::setPGBCount(PGBType::ExtraBubbles, 2);
  PPBoosterData::setPGBCount(PGBType::ChargeFill, 1);
  PPLevelData::setLevelStars(12, 2);
  makeScene();
  screen->OpenPopup<StartGamePopup>("Popups/StartGamePopup", [](StartGamePopup& p) { p.LoadLevelData(12); });
  t.driver.runFor(0.3);
  // Switches the first booster on, so that a selected button is in the picture.
  topPopup<StartGamePopup>()->buttonsPGB[0]->btnPGBPressed();
  shootPopup("popup_start");
  closeAll();
  screen->OpenPopup<StartGamePopup>("Popups/StartGamePopup", [](StartGamePopup& p) {
    p.LoadLevelData(12);
    p.setupForRetry();
  });
  shootPopup("popup_start_retry");
  closeAll();
  // A level number without data: the popup still has to open and lay out its message readably.
  screen->OpenPopup<StartGamePopup>("Popups/StartGamePopup", [](StartGamePopup& p) { p.LoadLevelData(404); });
  shootPopup("popup_start_missing_level");
}

TEST_F(PopupScreens, TheContinueOfferForBubblesAndForRows) {
  for (LevelObjectiveType kind : {LevelObjectiveType::ClearAllBubbles, LevelObjectiveType::Timer}) {
    // The scene is built once; the second turn keeps it and swaps the level.
    if (!game) makeScene();
    // The level is replaced before the popup opens, because SetInfo takes the kind of goal from
    // the game.
    game->level = makeLevel(12, kind);
    screen->OpenPopup<ContinuePopup>("Popups/ContinuePopup", [this](ContinuePopup& c) {
      c.GameConfig = &config;
      c.SetInfo(*game);
    });
    shootPopup(kind == LevelObjectiveType::Timer ? "popup_continue_timer" : "popup_continue");
    closeAll();
  }
}

TEST_F(PopupScreens, ThePauseAndTheShortPopups) {
  makeScene();
  // One switch off and one on, so that a single picture shows both states. They are stored before
  // opening, as the popup reads them for its first frame.
  prefs().setInt("music_enabled", 0);
  prefs().setInt("sound_enabled", 1);
  screen->OpenPopup<PausePopup>("Popups/PausePopup");
  shootPopup("popup_pause");
  closeAll();
  screen->OpenPopup<LevelObjectivePopup>("Popups/LevelObjectivePopup",
                                         [this](LevelObjectivePopup& o) { o.SetGoals(*game->level); });
  shootPopup("popup_objective");
  closeAll();
  screen->OpenPopup<FirstAttemptPopup>("Popups/FirstAttemptPopup", {}, false);
  shootPopup("popup_first_attempt");
  closeAll();
  screen->OpenPopup<RetryPopup>(RetryPopup::kPath);
  shootPopup("popup_retry");
}

TEST_F(PopupScreens, TheWinPopupWithThePiggyBankAndTheLeaderboard) {
  PPEconomyData::setPiggyCoinsAmountPP(41);
  // The stored score of level 12 lies below the 2450 of this game, so the win is a new best.
  prefs().setInt("level_score_12", 1800);
  makeScene();
  game->logic->gameState->Score = 2450;
  screen->OpenPopup<WinPopup>("Popups/WinPopup", [this](WinPopup& w) {
    // Two stars against none before. The score is already in the game state when setLevelData
    // reads it.
    w.previousStarCount = 0;
    w.setLevelData(*game->logic->gameState, *game->level);
    w.SetStars(2);
  });
  // With the 0.6 seconds that shoot adds, the first picture is taken about 3.2 seconds after
  // opening.
  t.driver.runFor(2.6);  // the stamps are done; the stars fly to the bank
  shootPopup("popup_win_piggy");
  t.driver.runFor(4);
  // Looked up again because more than four seconds have passed; the assert makes sure that the win
  // popup is still the top one.
  auto* w = topPopup<WinPopup>();
  ASSERT_NE(w, nullptr);
  // The rows are handed in directly, in ranking order. One has an empty first field, so the layout
  // is drawn with that gap too.
  w->leaderBoard->setupData({{"30", "Ann", 4100, 0}, {"", "You", 2450, 0}, {"12", "Bo", 1900, 0}});
  shootPopup("popup_win");
}

}  // namespace
