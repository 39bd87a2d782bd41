// The start, continue, pause and short popups of a level, on a recording game
// screen (or on a plain map screen), driven by the fake clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "PopupFixture.h"
#include "board/boosters/ButtonPGB.h"
#include "board/logic/BoardScroll.h"
#include "board/screen/AlmostThere.h"
#include "board/screen/ContinuePopup.h"
#include "board/screen/LevelPopupLayouts.h"
#include "board/screen/LevelPopupRules.h"
#include "board/screen/PausePopup.h"
#include "board/screen/ShortPopups.h"
#include "board/screen/StartGamePopup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/events/AnimationConstants.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/ConfirmationPopup.h"
#include "foundation/ui/ScreenTransition.h"
#include "foundation/ui/SpriteSwapper.h"

namespace {

using namespace popup_test;

// True from the moment a transition has put up its canvas. The canvas can outlast one case of a
// loop, so a looping test has to destroy it before asking again.
bool leaving(engine::Runtime& rt) { return rt.findObject("TransitionCanvas") != nullptr; }

// ---- start popup ----------------------------------------------------------------------------

class StartPopup : public PopupTest {
 protected:
  // Makes a screen just when there is none yet, so onGameScreen has no effect on a later call in
  // the same test. The level is loaded before the popup's first frame, which the closing step then
  // runs. Returns null if the popup did not come up in time.
  StartGamePopup* openStart(int level, bool onGameScreen = false) {
    if (!screen) {
      if (onGameScreen)
        makeGameScreen();
      else
        makeMapScreen();
    }
    StartGamePopup* p = open<StartGamePopup>("Popups/StartGamePopup");
    if (p) p->LoadLevelData(level);
    t.driver.step();
    return p;
  }
};

// The popup hands its choices to the game scene through the stored preferences, so whatever an
// earlier level left there must be overwritten on loading, before Play is pressed.
TEST_F(StartPopup, LoadingALevelDisarmsTheBoostersAndStoresAFreshColourOrder) {
  for (PGBType type : {PGBType::ExtraBubbles, PGBType::SuperSwap, PGBType::ChargeFill})
    prefs().setInt(level_popup_rules::pgbStateKey(type), 1);  // left over from an earlier Play
  StartGamePopup* p = openStart(12);
  ASSERT_NE(p, nullptr);
  // The default of -1 tells a stored 0 from a key that was removed: the flag has to be written as
  // 0.
  for (PGBType type : {PGBType::ExtraBubbles, PGBType::SuperSwap, PGBType::ChargeFill})
    EXPECT_EQ(prefs().getInt(level_popup_rules::pgbStateKey(type), -1), 0);
  EXPECT_EQ(p->levelText->text, "Level 12");
  EXPECT_EQ(p->objectiveText->text, "Clear all Bubbles");
  // Four is the number of colours makeLevel gives each level. The count is stored beside the
  // numbered keys, so a reader knows how many of them to fetch.
  ASSERT_EQ(prefs().getInt("num_available_colors", 0), 4);
  std::vector<ColorBubbleType> stored;
  for (int i = 0; i < 4; ++i)
    stored.push_back(static_cast<ColorBubbleType>(prefs().getInt("available_colors_" + std::to_string(i), -1)));
  // The stored order is shuffled and differs from run to run, so both lists are sorted and
  // compared as sets. A missing, doubled or foreign colour would still show.
  std::vector<ColorBubbleType> expected = levels.levels[12]->AvailableColors;
  std::sort(stored.begin(), stored.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(stored, expected) << "a permutation of the level's colours";
  EXPECT_TRUE(p->playButton->activeSelf());
}

// Stars fill from the left: with 2 stored, images 0 and 1 carry their enabled sprite and image 2
// does not. Both ends, 0 and 3, are covered.
TEST_F(StartPopup, TheStoredStarsLightTheFirstStars) {
  for (int stars = 0; stars <= 3; ++stars) {
    PPLevelData::setLevelStars(12, stars);
    StartGamePopup* p = openStart(12);
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(
          p->starImages[static_cast<std::size_t>(i)]->sprite == p->enabledStarSprites[static_cast<std::size_t>(i)],
          i < stars)
          << stars << " stars, star " << i + 1;
    p->Close();
    // Lets the closing popup go before the next round opens another of the same type; otherwise
    // topPopup could still find the old one.
    t.driver.runFor(0.6);
  }
}

// MapLevels holds level 12 alone, so asking for 99 gives a null level. The popup has to stay
// usable without one: a message replaces the objective, Play and the boosters are hidden, and
// closing still works.
TEST_F(StartPopup, AMissingLevelIsSaidAndCannotBePlayed) {
  // With lives in hand, a refusal to play can come from nothing but the missing level.
  setLives(5);
  const int lastPlayed = PPLevelData::getLastPlayedLevel();
  StartGamePopup* p = openStart(99);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->levelInfo(), nullptr);
  EXPECT_EQ(p->missingLevelText->text, StartGamePopup::kMissingLevelText);
  EXPECT_TRUE(p->missingLevelText->gameObject().activeSelf());
  EXPECT_FALSE(p->objectiveText->gameObject().activeSelf());
  EXPECT_FALSE(p->imageObjective->gameObject().activeSelf());
  EXPECT_FALSE(p->playButton->activeSelf());
  EXPECT_FALSE(p->GOBoosters->activeSelf());
  // Called directly although the button is hidden, to show that the handler itself refuses: no
  // transition, no analytics and no change to the last played level.
  p->OnPlayButtonPressed();
  EXPECT_FALSE(leaving(rt()));
  EXPECT_TRUE(analytics.started.empty());
  EXPECT_EQ(PPLevelData::getLastPlayedLevel(), lastPlayed);
  p->onCloseButtonPressed();
  EXPECT_TRUE(p->closing()) << "the player can still leave";
}

// Unlimited lives override the stored number, so a stored 0 plays as well. Without them at least
// one life is needed, and a refusal opens the popup that sells lives.
TEST_F(StartPopup, PlayNeedsALifeOrUnlimitedLives) {
  const struct {
    const char* name;
    int lives;
    bool unlimited;
    bool plays;
  } cases[] = {{"lives left", 2, false, true},
               {"no lives", 0, false, false},
               {"unlimited at a stored 0", 0, true, true},
               {"unlimited at a stored 3", 3, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setLives(c.lives);
    // Written in every case, since the value is stored and would otherwise carry over from the
    // case before. 3600 makes lives unlimited for the case and -10 leaves them limited.
    PPLivesData::setUnlimitedLifeEndTime(c.unlimited ? 3600 : -10);
    analytics.started.clear();
    StartGamePopup* p = openStart(12);
    ASSERT_NE(p, nullptr);
    p->OnPlayButtonPressed();
    EXPECT_EQ(leaving(rt()), c.plays);
    EXPECT_EQ(analytics.started, c.plays ? std::vector<int>{12} : std::vector<int>{});
    // Gives the popup that sells lives time to open on top of the start popup.
    t.driver.runFor(0.3);
    if (!c.plays) {
      EXPECT_EQ(topName(), "BuyLivesPopup");
      topPopup()->Close();
      t.driver.runFor(0.6);
    }
    // After a refusal the start popup is still open beneath the one just closed, so it has to be
    // closed as well.
    if (Popup* left = topPopup()) left->Close();
    t.driver.runFor(1.2);  // any transition runs out
    // A canvas left over here would make leaving() true in the next case, even if Play was
    // refused.
    if (engine::GameObject* tc = rt().findObject("TransitionCanvas")) rt().destroy(*tc);
    t.driver.step();
  }
}

// All three boosters are unlocked with 2 in stock but just two are switched on. Those two are
// armed and drop from 2 to 1, while SuperSwap stays unarmed at 2. This shows that the stock is
// charged on Play for the chosen boosters.
TEST_F(StartPopup, PlayArmsTheSwitchedOnBoostersAndStoresTheLevel) {
  setLives(1);
  for (PGBType type : {PGBType::ExtraBubbles, PGBType::SuperSwap, PGBType::ChargeFill}) {
    PPBoosterData::setPGBUnlocked(type);
    PPBoosterData::setPGBCount(type, 2);
  }
  StartGamePopup* p = openStart(12);
  ASSERT_NE(p, nullptr);
  p->buttonsPGB[0]->btnPGBPressed();  // ExtraBubbles on
  p->buttonsPGB[2]->btnPGBPressed();  // ChargeFill on
  p->OnPlayButtonPressed();
  EXPECT_EQ(prefs().getInt(level_popup_rules::pgbStateKey(PGBType::ExtraBubbles), 0), 1);
  EXPECT_EQ(prefs().getInt(level_popup_rules::pgbStateKey(PGBType::SuperSwap), 0), 0);
  EXPECT_EQ(prefs().getInt(level_popup_rules::pgbStateKey(PGBType::ChargeFill), 0), 1);
  EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::ExtraBubbles), 1);
  EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::SuperSwap), 2);
  EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::ChargeFill), 1);
  EXPECT_EQ(PPLevelData::getLastPlayedLevel(), 12);
  EXPECT_EQ(analytics.started, std::vector<int>{12});
  EXPECT_EQ(p->transition->Scene, "GameScreen");
  p->OnPlayButtonPressed();  // a second press while the scene changes
  EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::ExtraBubbles), 1);
  EXPECT_EQ(analytics.started.size(), 1u);
  EXPECT_EQ(uploader.count, 0);
}

// One popup class serves both uses, and setupForRetry changes what its close button does. Before a
// level the map is already behind the popup, so closing is enough; after a failed level the close
// button has to load the map scene.
TEST_F(StartPopup, TheRetryPopupsCloseLeavesForTheMapTheStartPopupsOnlyCloses) {
  StartGamePopup* start = openStart(12);
  ASSERT_NE(start, nullptr);
  start->onCloseButtonPressed();
  EXPECT_TRUE(start->closing());
  EXPECT_FALSE(leaving(rt()));
  t.driver.runFor(0.6);

  StartGamePopup* retry = open<StartGamePopup>("Popups/StartGamePopup");
  ASSERT_NE(retry, nullptr);
  retry->LoadLevelData(12);
  // Called after LoadLevelData, as the retry texts and the close behaviour are put on top of a
  // popup that already knows its level.
  retry->setupForRetry();
  EXPECT_EQ(retry->buttonText->text, "Retry");
  retry->onCloseButtonPressed();
  EXPECT_EQ(retry->transition->Scene, "LevelScreen");
  EXPECT_TRUE(leaving(rt()));
}

// ---- continue offer -------------------------------------------------------------------------------

class Continue : public PopupTest {
 protected:
  // The gold and ad amounts all differ, so a label or a charge that takes the wrong pair of values
  // fails the test.
  Continue() {
    config.NumExtraBubblesGold = 5;
    config.ExtraBubblesCostGold = 90;
    config.NumExtraBubblesAd = 3;
    config.ExtraBubblesCostAd = 30;
  }
  // Keeps an existing game screen, so a test that wants clean call records sets game to null
  // first. The configuration and the screen are passed in the set-up callback, because the popup
  // needs both before its texts can be filled.
  ContinuePopup* openContinue() {
    if (!game) makeGameScreen();
    ContinuePopup* p = open<ContinuePopup>("Popups/ContinuePopup", [this](ContinuePopup& c) {
      c.GameConfig = &config;
      c.SetInfo(*game);
    });
    t.driver.step();
    return p;
  }
  GameConfiguration config;
};

// The goal decides what is on offer: a level against the timer sells rows, a clearing level sells
// bubbles. Amounts and prices come from the configuration in both cases.
TEST_F(Continue, TheTextsFollowTheGoalAndTheConfiguration) {
  const struct {
    LevelObjectiveType kind;
    const char* caption;
  } cases[] = {{LevelObjectiveType::ClearAllBubbles, "Bubbles for"}, {LevelObjectiveType::Timer, "Rows for"}};
  for (const auto& c : cases) {
    makeGameScreen();
    game->level = makeLevel(12, c.kind);
    ContinuePopup* p = openContinue();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->txtButtonGold->text, c.caption);
    EXPECT_EQ(p->txtButtonAd->text, c.caption);
    EXPECT_EQ(p->txtBubbleCountCoins->text, "+5");
    EXPECT_EQ(p->txtBubbleCountAd->text, "+3");
    EXPECT_EQ(p->txtCostCoins->text, "90");
    EXPECT_EQ(p->txtCostAd->text, "30");
    EXPECT_EQ(p->txtHeader->text, "So Close!");
    // Drops the reference, so the next round does not go on with this round's screen.
    game = nullptr;
  }
}

// The price itself is enough and one coin less is not: 90 gold pays 90 and leaves 0, 89 is
// refused. In the refused cases the other purse holds 100, which shows that one currency never
// stands in for the other.
TEST_F(Continue, EnoughCoinsContinueShortOnesSendThePlayerForMore) {
  const struct {
    const char* name;
    bool gold;
    int goldCoins, adCoins;
    bool continues;
    const char* opened;
  } cases[] = {{"gold, exactly the price", true, 90, 0, true, ""},
               {"gold, one short", true, 89, 100, false, "OpenCoinsPopup"},
               {"ad coins, exactly the price", false, 0, 30, true, ""},
               {"ad coins, one short", false, 100, 29, false, "OpenAdCoinsPopup"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setCoins(c.goldCoins, c.adCoins);
    // Forces a new screen, whose call list is empty and whose level has not started, so the counts
    // below belong to this case alone.
    game = nullptr;
    ContinuePopup* p = openContinue();
    ASSERT_NE(p, nullptr);
    p->onButtonPressed(c.gold);
    EXPECT_EQ(p->closing(), c.continues);
    EXPECT_EQ(game->count("OnGameContinued"), c.continues ? 1 : 0);
    EXPECT_EQ(game->logic->GameStarted, c.continues);
    // Each paying case holds exactly the price, so its purse ends at 0. A refused press must leave
    // both purses as they were.
    EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), c.continues && c.gold ? 0 : c.goldCoins);
    EXPECT_EQ(PPEconomyData::getAdCoinsAmount(), c.continues && !c.gold ? 0 : c.adCoins);
    if (!c.continues) {
      EXPECT_EQ(game->count(c.opened), 1);
      EXPECT_FALSE(p->btnPressedFlag) << "cleared for another try";
      // Stands for the player coming back from the store with coins. The popup stayed open, so the
      // same object takes the second press.
      setCoins(1000, 1000);
      p->onButtonPressed(c.gold);
      EXPECT_TRUE(p->closing()) << "the second try goes through";
    }
    t.driver.runFor(0.6);
  }
}

// The two presses name different currencies, so a second charge would show in the ad coins. One
// gold payment leaves 500 - 90 = 410, the ad coins stay at 500 and play continues once.
TEST_F(Continue, OnlyTheFirstOfTwoQuickPressesIsHandled) {
  setCoins(500, 500);
  ContinuePopup* p = openContinue();
  ASSERT_NE(p, nullptr);
  p->onButtonPressed(true);
  p->onButtonPressed(false);
  EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), 410);
  EXPECT_EQ(PPEconomyData::getAdCoinsAmount(), 500);
  EXPECT_EQ(game->count("OnGameContinued"), 1);
}

// The failed level is 12, the number of the fake screen's level. The popup records the failure
// itself, then leaves the loss sequence to its host by closing the top canvas and asking for the
// lose popup.
TEST_F(Continue, GivingUpStoresTheFailureAndStartsTheLoss) {
  ContinuePopup* p = openContinue();
  ASSERT_NE(p, nullptr);
  p->OnQuitButtonPressed();
  EXPECT_EQ(PPLevelData::getLastLevelFailed(), 12);
  EXPECT_EQ(analytics.failed, 1);
  EXPECT_TRUE(p->closing());
  EXPECT_EQ(game->count("CloseTopCanvas"), 1);
  EXPECT_EQ(game->count("OpenLosePopupAsync"), 1);
}

// ---- pause --------------------------------------------------------------------------------------------

struct CountingScroll final : BoardScroll {
  // The one member with an effect. The rest answer with fixed values, enough for GameLogic to have
  // a scroll to talk to.
  int performed = 0;
  void UpdateScroll() override {}
  void PerformScroll() override { ++performed; }
  bool isTimerLevel() const override { return false; }
  void setScrollDisabled(bool) override {}
  bool scrollDisabled() const override { return false; }
  void ScrollLevel(float, float, bool) override {}
  void timerLevelContinuedForAd(bool) override {}
};

class Pause : public PopupTest {
 protected:
  PausePopup* openPause() {
    if (!game) makeGameScreen();
    // Has to be set before the popup closes, since closing asks the board to scroll through
    // GameLogic.
    game->logic->gameScroll = &scroll;
    PausePopup* p = open<PausePopup>("Popups/PausePopup");
    t.driver.step();
    return p;
  }
  CountingScroll scroll;
};

// Each switch is tried from both stored values, so a handler that always writes the same value
// fails one of its two cases.
TEST_F(Pause, TheSwitchesFlipTheStoredFlags) {
  const struct {
    const char* key;
    int stored;
  } cases[] = {{"music_enabled", 1}, {"music_enabled", 0}, {"sound_enabled", 1}, {"sound_enabled", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
    // Both flags are reset first, then the one under test is set, so no case inherits what the
    // previous one flipped.
    prefs().setInt("music_enabled", 1);
    prefs().setInt("sound_enabled", 1);
    prefs().setInt(c.key, c.stored);
    PausePopup* p = openPause();
    ASSERT_NE(p, nullptr);
    const bool music = std::string(c.key) == "music_enabled";
    AnimatedButton& b = music ? *p->musicButton : *p->soundButton;
    auto* img = b.getComponent<engine::ui::Image>();
    auto* swapper = b.getComponent<SpriteSwapper>();
    EXPECT_EQ(img->sprite == swapper->enabledSprite, c.stored == 1) << "the first frame shows the stored state";
    if (music)
      p->OnMusicButtonPressed();
    else
      p->OnSoundButtonPressed();
    // A flip of 0 and 1: a stored 1 becomes 0 and a stored 0 becomes 1. The -1 default would
    // expose a missing key.
    EXPECT_EQ(prefs().getInt(c.key, -1), 1 - c.stored);
    EXPECT_EQ(img->sprite == swapper->enabledSprite, c.stored == 0);
    p->OnContinueButtonPressed();
    t.driver.runFor(0.6);
  }
}

TEST_F(Pause, ContinueResumesAndTheBoardScrollsWhenThePopupGoes) {
  PausePopup* p = openPause();
  ASSERT_NE(p, nullptr);
  p->OnContinueButtonPressed();
  EXPECT_EQ(game->count("onGameResumed"), 1);
  EXPECT_TRUE(p->closing());
  t.driver.runFor(0.6);
  EXPECT_EQ(scroll.performed, 1);
}

TEST_F(Pause, QuittingCostsALifeEvenWithNoShotTaken) {
  PausePopup* p = openPause();
  ASSERT_NE(p, nullptr);
  p->OnQuitButtonPressed();
  // The typed lookup gives null while the pause popup is still on top, so this waits until the
  // confirmation has really opened.
  t.driver.runUntil([&] { return topPopup<ConfirmationPopup>() != nullptr; }, 1.0);
  auto* confirm = topPopup<ConfirmationPopup>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->primaryText->text, PausePopup::kQuitText);
  EXPECT_EQ(confirm->secondaryText->text, PausePopup::kQuitDetail);
  confirm->OnAcceptButtonPressed();
  // A second accept while the scene is leaving. The counts of 1 below show that neither the
  // penalty nor the failure is recorded twice.
  confirm->OnAcceptButtonPressed();
  EXPECT_EQ(game->count("PenalizePlayer"), 1);
  EXPECT_EQ(PPLevelData::getLastLevelFailed(), 12);
  EXPECT_EQ(analytics.failed, 1);
  EXPECT_EQ(p->transition->Scene, "LevelScreen");
  EXPECT_TRUE(leaving(rt()));
}

TEST_F(Pause, HelpShowsTheHowToPlayText) {
  PausePopup* p = openPause();
  ASSERT_NE(p, nullptr);
  p->btnHelpPressed();
  t.driver.runUntil([&] { return topPopup<AlertPopup>() != nullptr; }, 1.0);
  ASSERT_NE(topPopup<AlertPopup>(), nullptr);
  EXPECT_EQ(topPopup<AlertPopup>()->textLabel->text, PausePopup::kHelpText);
}

// ---- short popups -------------------------------------------------------------------------------------------

using ShortPopups = PopupTest;

TEST_F(ShortPopups, TheObjectivePopupShowsTheGoalAndClosesAfterThreeSeconds) {
  makeGameScreen();
  // The goals are passed in the set-up callback, so the texts are ready when the popup shows.
  auto* p = open<LevelObjectivePopup>("Popups/LevelObjectivePopup",
                                      [this](LevelObjectivePopup& o) { o.SetGoals(*game->level); });
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->txtObjectiveHeader->text, "CLEAR");
  EXPECT_EQ(p->txtObjectiveDescription->text, "Clear all Bubbles");
  // Checks both sides of the limit: 0.1 seconds before it the popup is still open, and 0.2 seconds
  // later, 0.1 past it, it is closing.
  t.driver.runFor(AnimationConstants::popupDurationLevelObjective - 0.1);
  EXPECT_FALSE(p->closing());
  t.driver.runFor(0.2);
  EXPECT_TRUE(p->closing());
}

TEST_F(ShortPopups, TheFirstAttemptPopupClosesAfterTwoSecondsThenStartsPlay) {
  makeGameScreen();
  // Starts as true so that a close handler that never runs fails the test too, not just one that
  // runs after play has begun.
  bool startedWhenClosed = true;
  auto* p = open<FirstAttemptPopup>("Popups/FirstAttemptPopup", [this, &startedWhenClosed](FirstAttemptPopup& f) {
    f.own(f.OnClose.connect([this, &startedWhenClosed] { startedWhenClosed = game->logic->GameStarted; }));
  });
  ASSERT_NE(p, nullptr);
  t.driver.runFor(AnimationConstants::popupDurationFirstAttempt - 0.1);
  EXPECT_FALSE(p->closing());
  EXPECT_FALSE(game->logic->GameStarted);
  t.driver.runFor(0.2);
  EXPECT_FALSE(startedWhenClosed) << "the screen's close handler runs first";
  EXPECT_TRUE(game->logic->GameStarted);
}

// There is no GameLogic on the map screen, so the popup has to cope with having no level to start.
// It still closes by itself after its two seconds.
TEST_F(ShortPopups, TheFirstAttemptPopupOffTheGameScreenStartsNothing) {
  makeMapScreen();
  auto* p = open<FirstAttemptPopup>("Popups/FirstAttemptPopup");
  ASSERT_NE(p, nullptr);
  t.driver.runFor(2.2);
  EXPECT_TRUE(screen->CurrentPopups().empty());
}

TEST_F(ShortPopups, TheRetryPopupClosesThenRetries) {
  makeMapScreen();
  bool closedFirst = false;
  int retries = 0;
  auto* p = open<RetryPopup>(RetryPopup::kPath);
  ASSERT_NE(p, nullptr);
  p->setRetryCallback([&] {
    // Read inside the callback, this catches the order: the popup must already be closing when the
    // retry begins.
    closedFirst = p->closing();
    ++retries;
  });
  p->TryAgain();
  p->TryAgain();
  EXPECT_EQ(retries, 1);
  EXPECT_TRUE(closedFirst);
  auto* q = open<RetryPopup>(RetryPopup::kPath);
  ASSERT_NE(q, nullptr);
  q->TryAgain();  // no callback: only closes
  EXPECT_TRUE(q->closing());
}

TEST_F(ShortPopups, TheAlmostThereCaptionPlaysFromItsRestingPlaceEachTimeItIsSwitchedOn) {
  makeGameScreen();
  AlmostThere& a = level_popup_layouts::buildAlmostThere(*canvas);
  engine::GameObject& caption = *a.canvas;
  // Looks the group up on each call, so every check reads the opacity of that moment.
  auto alpha = [&] { return caption.getComponent<engine::ui::CanvasGroup>()->alpha; };
  // Taken before the first run, because each run moves the caption. A run that started from where
  // the last one ended would drift further up each time.
  const float rest = caption.transform().localPosition.y;
  // Played out; then switched off half-way up and on again.
  for (const double offAfter : {2.2, 0.5}) {
    SCOPED_TRACE(offAfter);
    a.gameObject().setActive(true);
    t.driver.runFor(0.18);  // fading in, growing
    EXPECT_GT(caption.transform().localScale.x, 0.8f);
    EXPECT_GT(alpha(), 0.8f);
    EXPECT_NEAR(caption.transform().localPosition.y, rest, 0.01) << "it rises from where it rests";
    t.driver.runFor(offAfter - 0.18);
    a.gameObject().setActive(false);
    // No frame is stepped after switching off, so the reset has to happen as part of the switch
    // and not on a later update.
    EXPECT_EQ(caption.transform().localScale.x, 0) << "hidden again";
    EXPECT_NEAR(caption.transform().localPosition.y, rest, 0.01);
  }
  // A last run shows that the rise still reaches its full height after one that was cut short.
  a.gameObject().setActive(true);
  t.driver.runFor(0.85);
  EXPECT_NEAR(caption.transform().localPosition.y, AlmostThere::kRiseToY, 1);
}

}  // namespace
