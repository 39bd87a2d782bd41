// The game screen in the real game scene: building and laying out the board,
// the opening, the ends of a level and their saves, pause, restart, and a
// level that cannot be loaded.
#include <cmath>

#include "board/logic/LevelStars.h"
#include "board/model/Bubble.h"
#include "board/model/ChargedShot.h"
#include "board/model/Level.h"
#include "board/model/LevelUtils.h"
#include "board/model/TimerGoal.h"
#include "board/screen/ContinuePopup.h"
#include "board/screen/EndGamePopups.h"
#include "board/screen/LevelFlowRules.h"
#include "board/screen/PausePopup.h"
#include "board/screen/ShortPopups.h"
#include "board/screen/StartGamePopup.h"
#include "board/shooting/Bird.h"
#include "board/shooting/GameScroll.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/sound/SoundSwitches.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/SpriteSwapper.h"
#include "tests/board/screen/GameSceneFixture.h"

namespace game_scene_test {
namespace {

// Runs the real game scene frame by frame and checks what the board, the popups and the stored
// preferences hold afterwards. A test first puts stored state in place, such as an earlier attempt
// or old stars, then opens a level made by shippedAs and waits for play. That order matters
// because the opening and the win compare against what was stored beforehand. From there the tests
// shoot, win through winWith, or call a popup's button handlers directly. Waits go through
// runUntil or untilPlay with a time limit, so a popup that fails to come fails the test instead of
// hanging it.
int bubblesOn(const Level& level) {
  int n = 0;
  for (const auto& row : level.Tiles)
    for (const Bubble* b : row) n += b != nullptr;
  return n;
}

// Counts the cells of a definition that should produce a bubble, as the expected value for
// bubblesOn. Two kinds of cell are left out: a null pointer and a tile whose dynamic type is
// exactly TileInfo, which stands for an empty cell. A row holding null, a plain TileInfo and two
// derived tiles therefore adds 2.
int cellsIn(const LevelInfo& info) {
  int n = 0;
  for (const auto& row : info.Tiles)
    for (const auto& tile : row.Tiles) {
      // Must come before the dereference below, which a null pointer would not survive.
      if (!tile) continue;
      const TileInfo& cell = *tile;
      // typeid on a reference to a polymorphic object gives the object's dynamic type, so a tile
      // of a derived class differs from TileInfo here and adds 1.
      n += typeid(cell) != typeid(TileInfo);
    }
  return n;
}

using GameScreenBuild = GameSceneTest;

// Compares the laid-out scene with numbers worked out again from the screen size, the tile size
// and the definition, before any scrolling to the play position is waited for.
TEST_F(GameScreenBuild, TheBoardFillsTheScreensWidthAndWaitsAboveIt) {
  auto info = shippedAs(1, 1);
  GameScreen& s = open(info);
  ASSERT_NE(s.level(), nullptr);
  EXPECT_EQ(bubblesOn(*s.level()), cellsIn(*info));
  const engine::Camera& cam = *s.mainCamera;
  const engine::Vec2 size = cam.screenSize();
  // The orthographic size is half the view's height, so this asks for a view 2 percent wider than
  // the board. With a board 11 units wide on a 1000 by 2000 screen it is 11 * 1.02 * 2 * 0.5 =
  // 11.22, which makes the view 22.44 high and 11.22 wide.
  EXPECT_NEAR(cam.orthographicSize, s.totalWidth * 1.02f * size.y / size.x * 0.5f, 1e-4f);
  ASSERT_EQ(s.tilePositions.size(), static_cast<std::size_t>(info->Rows));
  // Rows alternate between 11 and 10 cells. The shorter odd rows start half a tile further right,
  // which is what makes neighbouring rows interlock.
  EXPECT_EQ(s.tilePositions[0].size(), 11u);
  EXPECT_EQ(s.tilePositions[1].size(), 10u);
  EXPECT_NEAR(s.tilePositions[1][0].x - s.tilePositions[0][0].x, 0.5f * s.tileWidth, 1e-4f) << "odd rows sit right";
  // Every bubble on its cell's position, the top line 0.6 tiles over row 0.
  for (int r = 0; r < info->Rows; ++r)
    for (int c = 0; c < s.level()->widthOfRow(r); ++c)
      if (const Bubble* b = s.level()->GetTile(r, c)) {
        EXPECT_NEAR(b->transform().position().x, s.tilePositions[r][c].x, 1e-4f);
        EXPECT_NEAR(b->transform().position().y, s.tilePositions[r][c].y, 1e-4f);
      }
  ASSERT_TRUE(s.topLine);
  // Reads the bubble at (0, 0) without a null check, so the level opened here has to have one in
  // that corner. The emptied corner has its own test below.
  EXPECT_NEAR(s.topLine->transform().position().y - s.level()->GetTile(0, 0)->transform().position().y,
              0.6f * s.tileHeight, 0.01f);
  // The walls stand just outside the board.
  EXPECT_NEAR(s.rightWall->transform().position().x, s.totalWidth / 2 + 0.55f, 1e-4f);
  // Comparing the whole list also proves that the tutorials were initialized once, with the
  // level's number.
  EXPECT_EQ(tutorials.initialized, std::vector<int>{1});
}

// Row 0's height sets the top line whether or not its first cell holds a
// bubble: with (0, 0) emptied a shipped level still lays every cell out
// from the line, and a shot finds its cell.
class GameScreenBuildEmptyCorner : public GameSceneTest, public ::testing::WithParamInterface<int> {};

// Checks each bubble's height against the grid formula measured from the top line, then fires one
// shot to show that aiming and landing agree with the same layout.
TEST_P(GameScreenBuildEmptyCorner, AnEmptyTopLeftCellStillLaysTheBoardOutFromRowZero) {
  auto info = shippedAs(GetParam(), GetParam());
  // A plain TileInfo is the empty cell that cellsIn skips. It replaces the corner before the level
  // opens, since the board is built from this definition.
  info->Tiles[0].Tiles[0] = std::make_shared<TileInfo>();
  PPLevelData::setLevelAttemptStatus(GetParam());
  GameScreen& s = open(info);
  ASSERT_TRUE(untilPlay());
  const Level& board = *s.level();
  const float line = s.topLine->transform().position().y;
  for (int r = 0; r < board.Rows; ++r)
    for (int c = 0; c < board.widthOfRow(r); ++c)
      if (const Bubble* b = board.GetTile(r, c)) {
        // The expected position comes from the top line's present height and not from
        // tilePositions, so a line and a board that were shifted apart would show up here.
        const engine::Vec3 cell = LevelUtils::getGamePositionFromGridPosition(r, c, logic().layoutInfo, line);
        EXPECT_NEAR(b->transform().position().y, cell.y, 0.01f) << r << "," << c;
      }
  EXPECT_GT(s.tilePositions[0][5].y, s.Shooter->launchPoint().y + 3) << "row 0 is at the top, not by the launcher";
  aimAt(90);
  ASSERT_TRUE(s.Shooter->predictionEmptyTile);
  // Copied by value, so the comparison after the landing uses the cell that was aimed at, whatever
  // the shooter does with its prediction once the shot is released.
  const LevelUtils::EmptyTileInfo ghost = *s.Shooter->predictionEmptyTile;
  // Taken before the release, because the queue's current bubble need not be this one afterwards.
  // The wait below tests the reference before each use.
  const engine::Ref<Bubble> shot(queue().currentBubble.get());
  release();
  ASSERT_TRUE(runUntil([&] { return shot && shot->inItsCell(); }, 3)) << "the shot found a cell";
  EXPECT_EQ(shot->Row, ghost.Row);
  EXPECT_EQ(shot->Column, ghost.Column);
}

// The name generator turns each parameter into a readable test suffix, for example Level5.
// GoogleTest needs these names to be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, GameScreenBuildEmptyCorner, ::testing::Values(1, 5, 8, 10),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

// With TestLevel set, the definition on the GameScreenTools object is played even though the last
// played level, 40, has none in the level source.
TEST_F(GameScreenBuild, TheTestAidPlaysItsOwnDefinition) {
  PPLevelData::setLastPlayedLevel(40);  // no source holds it
  // The tools object and its two fields are filled in before the scene is built, so they are there
  // when the screen chooses its level.
  auto& tools = rt().createObject("GameScreenTools").addComponent<GameScreenTools>();
  tools.TestLevel = true;
  auto info = shippedAs(2, 40);
  tools.LevelInfo = info;
  // Built directly and not through open, so that the definition can reach the screen by way of the
  // tools object alone.
  screen = &game_scene::build(rt());
  step();
  EXPECT_FALSE(screen->levelMissing());
  // Compares addresses: the screen must use this very definition, not another one with equal
  // contents.
  EXPECT_EQ(screen->levelInfo(), info.get());
  EXPECT_EQ(bubblesOn(*screen->level()), cellsIn(*info));
}

// Follows the opening up to the objective popup, with shooting refused at the start and the game
// still not started at the end.
TEST_F(GameScreenBuild, TheStartScrollBringsTheBoardInThenTheObjectiveShows) {
  GameScreen& s = open(shippedAs(1, 1));
  EXPECT_FALSE(s.CanPlayerShoot());
  ASSERT_TRUE(runUntil([&] { return top<LevelObjectivePopup>() != nullptr; }, 10));
  const Bubble* lowest = s.level()->GetGroundBubble();
  const float y = lowest->transform().position().y;
  // The two limits are fractions of half the view height. If that is 10, the lowest bubble has to
  // come to rest between -5 and 10.
  EXPECT_GT(y, -s.mainCamera->orthographicSize * 0.5f) << "the board hangs in the upper part of the view";
  EXPECT_LT(y, s.mainCamera->orthographicSize);
  EXPECT_FALSE(logic().GameStarted) << "no shot during the opening";
}

// ---- the opening --------------------------------------------------------------------------------

struct OpeningCase {
  const char* name;
  bool attemptedBefore;
  bool tutorialDue;
};

// Runs one opening for each combination of an earlier attempt and a due tutorial, since both
// decide which popup comes next and what starts play.
class GameScreenOpening : public GameSceneTest, public ::testing::WithParamInterface<OpeningCase> {};

// The popups come in a fixed order, so each wait starts from the state the previous one ended in.
// The level is numbered 3, and that is the number the stored attempt is looked up under.
TEST_P(GameScreenOpening, ObjectiveThenFirstAttemptOnlyTheFirstTimeThenTutorialOrPlay) {
  const OpeningCase& c = GetParam();
  if (c.attemptedBefore) PPLevelData::setLevelAttemptStatus(3);
  tutorials.due = c.tutorialDue;
  auto info = shippedAs(1, 3);
  open(info);
  ASSERT_TRUE(runUntil([&] { return top<LevelObjectivePopup>() != nullptr; }, 10));
  // The getter answers true while the level is still unattempted, hence the negation. A first
  // attempt reads true here and false once the objective has closed.
  EXPECT_EQ(PPLevelData::getLevelAttemptStatus(3), !c.attemptedBefore) << "marked only as the objective closes";
  ASSERT_TRUE(runUntil([&] { return top<LevelObjectivePopup>() == nullptr; }, 4));
  // Gives the objective's close two frames to mark the attempt and bring up whatever follows.
  step(2);
  EXPECT_FALSE(PPLevelData::getLevelAttemptStatus(3)) << "attempted from the objective's close on";
  if (c.attemptedBefore) {
    EXPECT_EQ(top<FirstAttemptPopup>(), nullptr);
    // The game state keeps its own first-attempt flag, because the stored one has already been
    // changed by the time play begins.
    EXPECT_FALSE(logic().gameState->isFirstAttempt);
  } else {
    EXPECT_NE(top<FirstAttemptPopup>(), nullptr);
    EXPECT_TRUE(logic().gameState->isFirstAttempt);
    ASSERT_TRUE(runUntil([&] { return top<FirstAttemptPopup>() == nullptr; }, 3));
  }
  step(3);
  EXPECT_TRUE(screen->GOHUDCanvas->activeSelf()) << "the display comes with the queue";
  EXPECT_TRUE(queue().currentBubble);
  if (c.tutorialDue) {
    EXPECT_EQ(tutorials.shown, 1);
    // The first-attempt popup starts play itself; without it play waits for the tutorial.
    EXPECT_EQ(logic().GameStarted, !c.attemptedBefore);
    // In the first-attempt case the game has already started, so this call also shows that
    // completing the tutorial leaves it started.
    screen->completeTutorial();
  } else {
    EXPECT_EQ(tutorials.shown, 0);
  }
  EXPECT_TRUE(logic().GameStarted);
  EXPECT_TRUE(untilPlay(3));
}

INSTANTIATE_TEST_SUITE_P(Table, GameScreenOpening,
                         ::testing::Values(OpeningCase{"FirstAttempt", false, false},
                                           OpeningCase{"LaterAttempt", true, false},
                                           OpeningCase{"LaterAttemptWithTutorial", true, true},
                                           OpeningCase{"FirstAttemptWithTutorial", false, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(GameSceneTest, ATimerLevelDescendsOnlyOncePlayBegins) {
  // An earlier attempt keeps the first-attempt popup away. That popup would start play by itself,
  // and the descent could then begin while the tutorial is still showing.
  PPLevelData::setLevelAttemptStatus(4);
  tutorials.due = true;
  auto info = shippedAs(1, 4);
  auto timer = std::make_shared<TimerGoal>();
  timer->Speed = 20;
  // Replaces the shipped goals before opening, so the timer is the level's sole goal.
  info->Goals = {timer};
  open(info);
  ASSERT_TRUE(runUntil([&] { return tutorials.shown == 1; }, 12));
  EXPECT_TRUE(screen->GameScroll->isScrollDisabled);
  const float before = screen->level()->GetGroundBubble()->transform().position().y;
  step(30);
  // Thirty frames at a speed of 20 would move the board visibly, so an unchanged height means that
  // the scroll is really held and not just slow.
  EXPECT_FLOAT_EQ(screen->level()->GetGroundBubble()->transform().position().y, before);
  screen->completeTutorial();
  step(30);
  EXPECT_LT(screen->level()->GetGroundBubble()->transform().position().y, before);
}

// ---- the ends of a level ----------------------------------------------------------------------------

using GameScreenEnds = GameSceneTest;

// Starts from one stored star and a score of 1000, so that the win has something to beat in both
// values.
TEST_F(GameScreenEnds, AWinSavesItsStarsAndABetterScore) {
  PPLevelData::setLevelAttemptStatus(2);
  PPLevelData::setLevelStars(2, 1);
  // Written straight to the store under the key that getLevelScore(2) reads.
  engine::prefs().setInt("level_score_2", 1000);
  auto info = shippedAs(1, 2);
  open(info);
  ASSERT_TRUE(untilPlay());
  WinPopup* popup = winWith(info->Star2Score + 10);
  ASSERT_NE(popup, nullptr);
  // The win bonus has added to the score by the time the popup shows.
  const int score = logic().gameState->Score;
  EXPECT_GE(score, info->Star2Score + 10);
  EXPECT_EQ(popup->previousStarCount, 1);
  EXPECT_EQ(PPLevelData::getLevelStars(2), level_stars::shown(*info, score));
  EXPECT_EQ(PPLevelData::getLevelScore(2), score);
  EXPECT_EQ(popup->txtScore->text, std::to_string(score));
  // Keeps the count from before the win, 1, although the stored stars have been raised by now.
  EXPECT_EQ(PPLevelData::getTemporaryPreviousLevelStar(), 1);
  EXPECT_FALSE(PPLevelData::getGoldenPinStatusForLevel(2)) << "no pin off the first attempt";
}

// No attempt is stored for level 2, so this counts as a first attempt and earns the pin. The
// stored 3 stars and 50 million points are both above what a win at the first star's score
// reaches, so neither may change.
TEST_F(GameScreenEnds, AFirstAttemptWinEarnsTheGoldenPinAndALowerScoreIsNotSaved) {
  auto info = shippedAs(1, 2);
  PPLevelData::setLevelStars(2, 3);
  engine::prefs().setInt("level_score_2", 50'000'000);
  open(info);
  ASSERT_TRUE(untilPlay());
  ASSERT_NE(winWith(info->Star1Score), nullptr);
  EXPECT_TRUE(PPLevelData::getGoldenPinStatusForLevel(2));
  EXPECT_EQ(PPLevelData::getLevelStars(2), 3) << "never fewer stars than stored";
  EXPECT_EQ(PPLevelData::getLevelScore(2), 50'000'000);
}

// The piggy bank gets the difference between the new and the previous stars: 3 - 0 = 3 coins for
// the first win, 3 - 3 = 0 for the replay.
TEST_F(GameScreenEnds, AReplayedWinCreditsOnlyTheStarsItAdds) {
  PPLevelData::setLevelAttemptStatus(12);
  PPEconomyData::setPiggyCoinsAmount(0);
  auto info = shippedAs(1, 12);
  GameScreen& s = open(info);
  ASSERT_TRUE(untilPlay());
  WinPopup* first = winWith(info->Star3Score);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->previousStarCount, 0);
  // The coins are credited some time after the popup appears, so the test waits for the full count
  // before it reads the stored amount.
  ASSERT_TRUE(runUntil([&] { return first->piggyCoinsAdded() == 3; }, 15));
  EXPECT_EQ(PPEconomyData::getPiggyCoinsAmount(), 3);

  // Replay from the win popup: the same three stars again add nothing.
  first->OnReplayButtonPressed();
  ASSERT_TRUE(untilPlay(30));
  // The first win's stars have been stored and picked up again by the replay. A count left at 0
  // would pay the same three coins twice.
  EXPECT_EQ(s.previousStarCount, 3);
  WinPopup* second = winWith(info->Star3Score);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->previousStarCount, 3);
  // Lets 480 frames pass, so that a late credit would have time to arrive before the zero is
  // checked.
  step(60 * 8);
  EXPECT_EQ(second->piggyCoinsAdded(), 0);
  EXPECT_EQ(PPEconomyData::getPiggyCoinsAmount(), 3);
  EXPECT_EQ(PPLevelData::getTemporaryPreviousLevelStar(), 3);
  EXPECT_EQ(lives.removed, 0) << "a replay takes no life";
}

// A replay from the win popup starts from a fresh attempt, whatever the last
// one left of the charge orb: after a Charge Fill win no free charged shot,
// after a win whose shot filled the orb no refused shots, after a win with
// the charged shot unfired an orb that fills again.
TEST_F(GameScreenEnds, AReplayStartsFromAFreshAttemptWhateverTheLastOneLeftOfTheCharge) {
  PPLevelData::setLevelAttemptStatus(2);
  // Stored before the level opens, so that the opening attempt begins with the charged shot
  // already loaded.
  engine::prefs().setInt("pgb_charge_fill_state", 1);
  auto info = shippedAs(1, 2);
  info->chargedShotMatchFillRate = 0.2f;
  open(info);
  ASSERT_TRUE(untilPlay(30));
  ASSERT_TRUE(dynamic_cast<ChargedShot*>(queue().currentBubble.get())) << "the Charge Fill's charged shot";
  // The endings run in this order in one scene, each starting from the attempt the previous replay
  // left behind. The first needs no preparation, because the attempt opened above already holds
  // the charged shot.
  const struct {
    const char* ending;
    std::function<void()> before;
  } endings[] = {
      {"a Charge Fill win", [] {}},
      {"a win whose shot filled the orb", [&] { queue().setChargedShotFillTemp(1); }},
      {"a win with the charged shot unfired",
       [&] {
         // Waits until the charged shot is equipped and the swap has finished, so that the win
         // arrives with the shot loaded but unfired.
         queue().equipChargedShot();
         ASSERT_TRUE(runUntil([&] { return queue().isChargedShotEquipped() && !queue().swappingBubbles; }, 3));
       }},
  };
  for (const auto& e : endings) {
    SCOPED_TRACE(e.ending);
    e.before();
    WinPopup* win = winWith(info->Star1Score);
    ASSERT_NE(win, nullptr);
    win->OnReplayButtonPressed();
    ASSERT_TRUE(untilPlay(30)) << "the replay plays";
    // These checks cover separate leftovers: the loaded bubble, the booster flag, the pending
    // equip, its running animation and the equipped state. Any one of them surviving would spoil
    // the replay in its own way.
    EXPECT_FALSE(dynamic_cast<ChargedShot*>(queue().currentBubble.get())) << "no free charged shot";
    EXPECT_FALSE(queue().isChargeShotPGBEnabled);
    EXPECT_FALSE(queue().shouldEquipChargedShot());
    EXPECT_FALSE(queue().equipingChargeShotAnimRunning) << "the booster bar takes presses";
    EXPECT_FALSE(queue().isChargedShotEquipped());
    // Adding 0.3 and reading exactly 0.3 shows two things at once: the orb started empty, and it
    // accepts charge again.
    queue().FillChargedShot(0.3f);
    EXPECT_FLOAT_EQ(queue().energyOrbFillLevel(), 0.3f) << "the orb fills";
    // Counted just before the shot. The count falling by one proves that the release was accepted
    // and not refused.
    const int left = queue().NumBubblesLeft();
    aimAt(80);
    release();
    EXPECT_EQ(queue().NumBubblesLeft(), left - 1) << "a shot fires";
    // Lets the turn finish, so the next ending is set up between turns.
    ASSERT_TRUE(runUntil([&] { return !logic().currentTurnActive; }, 10));
  }
}

// Follows the losing path from the continue offer to the retry popup. The offer is opened
// directly, without first using up the bubbles.
TEST_F(GameScreenEnds, OutOfBubblesTheContinueOfferThenGivingUpCostsALifeAndOffersARetry) {
  PPLevelData::setLevelAttemptStatus(2);
  auto info = shippedAs(1, 2);
  GameScreen& s = open(info);
  ASSERT_TRUE(untilPlay());
  s.ContinuePopupAsync();
  ASSERT_TRUE(runUntil([&] { return top<ContinuePopup>() != nullptr; }, 5));
  EXPECT_TRUE(s.TopCanvas->activeSelf()) << "the coins show over the offer";
  EXPECT_FALSE(s.CanPlayerShoot());
  top<ContinuePopup>()->OnQuitButtonPressed();
  ASSERT_TRUE(runUntil([&] { return top<StartGamePopup>() != nullptr; }, 5));
  EXPECT_EQ(top<StartGamePopup>()->popupType, StartGamePopup::ObjectivePopupType::Retry);
  // The retry offers the same level again, and the life is taken once, on giving up.
  EXPECT_EQ(top<StartGamePopup>()->numLevel, 2);
  EXPECT_EQ(lives.removed, 1);
  EXPECT_FALSE(s.TopCanvas->activeSelf());
  EXPECT_EQ(PPLevelData::getLastLevelFailed(), 2);
}

// The other way out of the continue offer: the game goes on, so the input lock and the coins
// canvas must both be gone before play can resume.
TEST_F(GameScreenEnds, AContinueGoesBackToPlay) {
  PPLevelData::setLevelAttemptStatus(2);
  GameScreen& s = open(shippedAs(1, 2));
  ASSERT_TRUE(untilPlay());
  // Sets the ended state by hand, since no bubbles are used up here. Play has to come back from
  // exactly this state.
  logic().gameHasEnded = true;
  s.ContinuePopupAsync();
  ASSERT_TRUE(runUntil([&] { return top<ContinuePopup>() != nullptr; }, 5));
  // Locked on purpose, so that the unlocked state checked below is the result of continuing and
  // not just how things stood before.
  s.LockInput();
  logic().ContinueGameForAd(true);
  top<ContinuePopup>()->Close();
  EXPECT_FALSE(s.IsInputLocked());
  EXPECT_FALSE(s.TopCanvas->activeSelf());
  EXPECT_TRUE(untilPlay(3));
}

// ---- pause ----------------------------------------------------------------------------------------

TEST_F(GameSceneTest, PauseHoldsTheGameUntilResumedAndIsIgnoredOnceItEnded) {
  PPLevelData::setLevelAttemptStatus(2);
  GameScreen& s = open(shippedAs(1, 2));
  ASSERT_TRUE(untilPlay());
  s.OnPauseButtonPressed();
  // Input and scrolling are held at once, before the popup has appeared, so the board cannot move
  // on during the popup's entrance.
  EXPECT_TRUE(s.IsInputLocked());
  EXPECT_TRUE(s.GameScroll->paused());
  ASSERT_TRUE(runUntil([&] { return top<PausePopup>() != nullptr; }, 2));
  EXPECT_FALSE(s.CanPlayerShoot());
  top<PausePopup>()->OnContinueButtonPressed();
  EXPECT_FALSE(s.IsInputLocked());
  EXPECT_FALSE(s.GameScroll->paused());
  ASSERT_TRUE(untilPlay(3));

  logic().gameHasEnded = true;
  s.OnPauseButtonPressed();
  step(10);
  EXPECT_EQ(top(), nullptr) << "no pause once the game has ended";
  // A lock taken here would have no popup whose continue button could release it.
  EXPECT_FALSE(s.IsInputLocked());
}

// The pause popup's switches are the settings' ones: switched off in one
// pause, they are still off in the next one and in the store, with the game's
// sound system hearing each press.
TEST_F(GameSceneTest, ThePausePopupsSwitchesAreKeptFromOnePauseToTheNext) {
  PPLevelData::setLevelAttemptStatus(2);
  GameScreen& s = open(shippedAs(1, 2));
  ASSERT_TRUE(untilPlay());
  // Presses pause and waits up to two seconds for the popup. It answers null on a timeout, which
  // the callers assert on before using it.
  const auto pause = [&]() -> PausePopup* {
    s.OnPauseButtonPressed();
    return runUntil([&] { return top<PausePopup>() != nullptr; }, 2) ? top<PausePopup>() : nullptr;
  };
  // Reads a switch by its picture: it counts as on while the image shows the swapper's enabled
  // sprite.
  const auto showsOn = [](const engine::Ref<AnimatedButton>& b) {
    return b->getComponent<engine::ui::Image>()->sprite == b->getComponent<SpriteSwapper>()->enabledSprite;
  };
  PausePopup* first = pause();
  ASSERT_NE(first, nullptr);
  step();
  ASSERT_TRUE(showsOn(first->musicButton));
  ASSERT_TRUE(showsOn(first->soundButton));
  first->OnMusicButtonPressed();
  first->OnSoundButtonPressed();
  first->OnContinueButtonPressed();
  ASSERT_TRUE(untilPlay(3));
  step(40);

  PausePopup* second = pause();
  ASSERT_NE(second, nullptr);
  step();
  EXPECT_FALSE(showsOn(second->musicButton)) << "still off";
  EXPECT_FALSE(showsOn(second->soundButton)) << "still off";
  // The default of -1 tells a switch that was stored as off, 0, from one that was never stored at
  // all.
  EXPECT_EQ(engine::prefs().getInt("music_enabled", -1), 0);
  EXPECT_EQ(engine::prefs().getInt("sound_enabled", -1), 0);
  EXPECT_FALSE(sound_switches::musicOn()) << "the settings popup reads the same";
  second->OnMusicButtonPressed();
  EXPECT_EQ(engine::prefs().getInt("music_enabled", -1), 1);
  EXPECT_TRUE(showsOn(second->musicButton));
}

// Sets each chaining flag alone, so dropping either condition from UnlockInput would fail one of
// the checks. Once both are clear, the same call releases the lock.
TEST_F(GameSceneTest, InputUnlocksOnlyWhileNothingChains) {
  GameScreen& s = open(shippedAs(1, 2));
  s.LockInput();
  logic().IsChainingBoosters = true;
  s.UnlockInput();
  EXPECT_TRUE(s.IsInputLocked());
  logic().IsChainingBoosters = false;
  logic().IsChainingVoids = true;
  s.UnlockInput();
  EXPECT_TRUE(s.IsInputLocked());
  logic().IsChainingVoids = false;
  s.UnlockInput();
  EXPECT_FALSE(s.IsInputLocked());
}

// ---- impact shake -----------------------------------------------------------------------------------

TEST_F(GameSceneTest, AShakeMovesTheBubblesPictureOutAndBackThenCallsOn) {
  PPLevelData::setLevelAttemptStatus(2);
  GameScreen& s = open(shippedAs(1, 2));
  ASSERT_TRUE(untilPlay());
  Bubble* b = nullptr;
  int row = 0, column = 0;
  for (int c = 0; c < s.level()->widthOfRow(2) && !b; ++c)
    if ((b = s.level()->GetTile(2, c))) column = c, row = 2;
  ASSERT_NE(b, nullptr);
  // The shake moves the bubble's first child, which carries the picture. The bubble's own
  // transform marks its cell and has to stay put.
  engine::GameObject& art = *b->gameObject().child(0);
  const engine::Vec3 home = art.transform().localPosition;
  bool done = false;
  s.ShakeBubble(*b, {1, 0, 0}, 0.1f, [&] { done = true; });
  // Checks the shake at 0.15 seconds, when the picture is the full 0.1 out, and again at 0.4
  // seconds in total, when it is home and the callback has run.
  t.driver.runFor(0.15);
  EXPECT_NEAR(art.transform().localPosition.x - home.x, 0.1f, 0.01f);
  EXPECT_FALSE(done);
  t.driver.runFor(0.25);
  EXPECT_NEAR(art.transform().localPosition.x, home.x, 1e-4f);
  EXPECT_TRUE(done);
  EXPECT_NEAR(b->transform().position().x, s.tilePositions[row][column].x, 1e-4f)
      << "the bubble itself stays in its cell";
}

// ---- restart ---------------------------------------------------------------------------------------

TEST_F(GameSceneTest, ARestartRebuildsTheBoardAndReplaysTheOpening) {
  PPLevelData::setLevelAttemptStatus(2);
  auto info = shippedAs(1, 2);
  GameScreen& s = open(info);
  ASSERT_TRUE(untilPlay());
  Level* before = s.level();
  logic().gameState->Score = 700;
  logic().RestartGame();
  // No frame passes between the restart and these checks, so the new board, the cleared score and
  // the refilled queue must be ready when RestartGame returns.
  EXPECT_NE(s.level(), before);
  EXPECT_EQ(bubblesOn(*s.level()), cellsIn(*info));
  EXPECT_EQ(logic().gameState->Score, 0);
  EXPECT_FALSE(logic().GameStarted);
  EXPECT_EQ(queue().NumBubblesLeft(), info->NumBubbles);
  // Every bubble out of its pool stands on the new board.
  int strays = 0;
  // A bubble is a stray if its row is negative or if the new board holds something else at its
  // cell. The row is tested first, so GetTile is not asked for a negative row.
  for (const Bubble* b : rt().findAll<Bubble>()) strays += !(b->Row >= 0 && s.level()->GetTile(b->Row, b->Column) == b);
  EXPECT_EQ(strays, 0);
  ASSERT_TRUE(runUntil([&] { return top<LevelObjectivePopup>() != nullptr; }, 10)) << "the opening again";
  EXPECT_TRUE(untilPlay());
}

// Counts birds and parents before and after a restart, so that duplicates left over from the first
// attempt would show.
TEST_F(GameSceneTest, ABirdLevelRestartsWithOneBirdAndItsTwoParents) {
  const int bird = firstShippedLevelOf(LevelObjectiveType::BirdEscape);
  ASSERT_GT(bird, 0);
  PPLevelData::setLevelAttemptStatus(bird);
  GameScreen& s = open(shippedAs(bird, bird));
  ASSERT_TRUE(untilPlay());
  const auto count = [&] {
    step(2);  // destruction is deferred to the frame's end
    return std::pair{rt().findAll<Bird>().size(), rt().findAll<BirdFamily>().size()};
  };
  EXPECT_EQ(count(), (std::pair<std::size_t, std::size_t>{1, 2}));
  ASSERT_TRUE(s.GOBirdMother);
  EXPECT_EQ(s.GOBirdMother->parent(), s.topLine.get()) << "the parents stand on the top line";
  logic().RestartGame();
  // Right after the restart the parents already stand there, two and not four, while the bird is
  // still absent.
  EXPECT_EQ(count(), (std::pair<std::size_t, std::size_t>{0, 2})) << "the bird comes back with play";
  ASSERT_TRUE(untilPlay());
  EXPECT_EQ(count(), (std::pair<std::size_t, std::size_t>{1, 2}));
  EXPECT_EQ(s.GOBirdFather->parent(), s.topLine.get());
}

// ---- a level that cannot be played -------------------------------------------------------------------

struct MissingCase {
  const char* name;
  bool present;
  // Read only when present is true.
  int columns;
};

class GameScreenMissingLevel : public GameSceneTest, public ::testing::WithParamInterface<MissingCase> {};

// Covers two ways a level can fail to load, with the same outcome for both: no board, an alert,
// and the map once the alert is closed.
TEST_P(GameScreenMissingLevel, SaysSoAndGoesBackToTheMap) {
  const MissingCase& c = GetParam();
  PPLevelData::setLastPlayedLevel(7);
  if (c.present) {
    auto info = shippedAs(1, 7);
    // One column more than the 11 of a full row, so the definition exists but is refused.
    info->Columns = c.columns;
    levels.levels[7] = info;
  }
  screen = &game_scene::build(rt());
  step();
  EXPECT_TRUE(screen->levelMissing());
  EXPECT_EQ(screen->level(), nullptr);
  ASSERT_TRUE(runUntil([&] { return top<AlertPopup>() != nullptr; }, 2));
  EXPECT_EQ(top<AlertPopup>()->textLabel->text, GameScreen::kMissingLevelText);
  // Lets 300 frames go by with the alert open, to show that no timer leads back to the map and
  // that shooting stays refused.
  step(60 * 5);
  EXPECT_FALSE(screen->CanPlayerShoot());
  EXPECT_EQ(mapLoads, 0) << "stays until the player has read it";
  top<AlertPopup>()->OnCloseButtonPressed();
  // The map does not have to load within the press itself, so the clock runs on before the count
  // is read. It must be exactly one load.
  t.driver.runFor(1.5);
  EXPECT_EQ(mapLoads, 1);
}

// The 11 in the first case has no effect, because no definition is registered for it.
INSTANTIATE_TEST_SUITE_P(Table, GameScreenMissingLevel,
                         ::testing::Values(MissingCase{"NoDefinition", false, 11},
                                           MissingCase{"TooManyColumns", true, 12}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace game_scene_test
