// The turn controller and the level flow: completion, the bird, the wings,
// goals, win and loss, continue.
#include <gtest/gtest.h>

#include "board/model/BirdEscapeGoal.h"
#include "board/model/CollectCollectablesGoal.h"
#include "board/model/TimerGoal.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PlayerPrefsManager.h"
#include "tests/board/logic/LogicFixture.h"

using logictest::Cell;
using logictest::FakeBird;
using logictest::FakeWings;
using logictest::Scene;

namespace {

// Counts the pool's direct children whose own active flag is set, each bool adding 0 or 1. The
// praise test uses it to see which pool has an object out.
int activeIn(ObjectPool* pool) {
  int n = 0;
  for (std::size_t i = 0; i < pool->gameObject().childCount(); ++i) n += pool->gameObject().child(i)->activeSelf();
  return n;
}

}  // namespace

// ---- completing a turn ---------------------------------------------------------------------

TEST(Turns, ACompletionWithNoTurnOpenOnlyChecksTheGoals) {
  Scene s({"R G . . . . . . . . ."});
  // A call with no open turn is logged as a danger and raises no completion event, but it still
  // goes on to the goal check.
  s.logic->checkTurnCompletion();
  EXPECT_EQ(s.turns(), 0);
  EXPECT_TRUE(s.log.contains("Danger: Turn completed twice"));
  // With the queue empty the goal check ends in a loss, so the popup is the visible proof that the
  // second call reached it.
  s.queue->bubblesLeft = 0;
  s.logic->checkTurnCompletion();
  EXPECT_TRUE(s.screen->has("continue popup")) << "the goal check ran";
}

TEST(Turns, CompletingATurnLogsRaisesTheEventAndRefreshesTheCounters) {
  Scene s({"R G . . . . . . . . ."});
  s.logic->currentTurnActive = true;
  s.logic->turnNumber = 4;
  const int counts = s.hud.counts;
  s.logic->checkTurnCompletion();
  EXPECT_TRUE(s.log.contains("Turn: 4 completed"));
  EXPECT_EQ(s.turns(), 1);
  EXPECT_FALSE(s.logic->currentTurnActive);
  EXPECT_EQ(s.hud.counts, counts + 1);
  EXPECT_EQ(s.hud.reactions, 1);
  EXPECT_EQ(s.hud.goodShots, 0) << "the score did not rise";
}

// The gain is the score minus lastScore, and each praise level starts just above its limit: 2000
// gives none, 2001 the first, 3001 the second and 4001 the third.
TEST(Turns, PraiseFollowsTheTurnsGain) {
  struct Case {
    int gain;
    int praise;  // 0: none, else Gratification1..3
  };
  for (auto c : std::vector<Case>{{2000, 0}, {2001, 1}, {3000, 1}, {3001, 2}, {4000, 2}, {4001, 3}}) {
    Scene s({"R G . . . . . . . . ."});
    // A base of 500 tells the gain from the total: in the first case the score is 2500, above
    // 2000, yet the gain is 2500 - 500 = 2000 and earns no praise.
    s.logic->lastScore = 500;
    s.logic->gameState->Score = 500 + c.gain;
    s.logic->currentTurnActive = true;
    s.logic->checkTurnCompletion();
    ObjectPool* pools[] = {s.fx->Gratification1.get(), s.fx->Gratification2.get(), s.fx->Gratification3.get()};
    // praise counts from 1 and k from 0, so praise 2 expects one active object in pools[1] only,
    // and praise 0 expects none anywhere.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(activeIn(pools[k]), c.praise == k + 1 ? 1 : 0) << c.gain << " G" << k + 1;
    const int said = s.soundCount("Aha") + s.soundCount("Excellent") + s.soundCount("Yeah");
    EXPECT_EQ(said, c.praise ? 1 : 0) << c.gain;
    // The good-shot signal is separate from praise: it comes even for the gain of 2000 that earns
    // none.
    EXPECT_EQ(s.hud.goodShots, 1) << c.gain;
    EXPECT_EQ(s.logic->lastScore, 500 + c.gain);
  }
}

TEST(Turns, WaitingWingsAreSentAndTheTurnWaitsForTheirLanding) {
  //   (1,0) G holds the winged (2,0) Y; popping the greens cuts it loose.
  Scene s({"R G G . . . . . . . .", " G . . . . . . . . .", "Yf . . . . . . . . . ."}, 11, 1);
  Bubble* winged = s.at(2, 0);
  auto* wings = dynamic_cast<FakeWings*>(winged->wings.get());
  ASSERT_NE(wings, nullptr);
  s.shootInto("G", 1, 1, 0, 1);  // G G G G: the group pops, the winged bubble floats
  s.run(1);
  // The fake wings stay in the air until land() is called, which lets the test look at the turn
  // while it is still open.
  EXPECT_EQ(wings->sent, 1);
  EXPECT_TRUE(s.logic->currentTurnActive) << "the turn waits for the landing";
  EXPECT_EQ(s.turns(), 0);
  ASSERT_EQ(s.logic->floatingObjects.size(), 1u);
  // The bubble comes back to the board later, so counting it now, as a credit or as a yellow
  // collected, would reward a bubble that is still in play.
  for (const auto& k : s.logic->credits) EXPECT_FALSE(k.cell == (Cell{2, 0})) << "a winged bubble is not credited";
  EXPECT_EQ(std::count(s.events->colours.begin(), s.events->colours.end(), ColorBubbleType::Yellow), 0);
  // The landing empties floatingObjects and so lets the turn close. Cell (1,1) is free because the
  // green shot into it popped with its group.
  wings->land(*s.level, 1, 1);
  EXPECT_EQ(s.turns(), 1);
  EXPECT_FALSE(s.logic->currentTurnActive);
  EXPECT_TRUE(s.logic->floatingObjects.empty());
  EXPECT_EQ(s.at(1, 1), winged);
}

TEST(Turns, WingsWithNowhereToGoLeaveWithoutCredit) {
  Scene s({"R . . . . . . . . . .", " Gf . . . . . . . . ."});
  Bubble* b = s.at(1, 0);
  BlockerFlyingBubble* wings = b->wings.get();
  // The state of a turn waiting for one flight is set by hand, so destroyFlyingBubble is tested
  // without a shot.
  s.logic->currentTurnActive = true;
  s.logic->floatingObjects.emplace_back(b);
  s.logic->destroyFlyingBubble(b);
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_FALSE(wings->gameObject().activeInHierarchy());
  EXPECT_EQ(s.at(1, 0), nullptr);
  EXPECT_TRUE(s.logic->floatingObjects.empty());
  EXPECT_TRUE(s.logic->credits.empty());
}

// ---- bird levels -------------------------------------------------------------------------

TEST(Bird, StartGameMakesTheBirdOpensTheFirstTurnAndTheBirdCompletesIt) {
  Scene s({"R G . . . . . . . . ."});
  s.setGoal(std::make_shared<BirdEscapeGoal>());
  s.logic->StartGame();
  FakeBird* bird = s.bird();
  ASSERT_NE(bird, nullptr);
  EXPECT_EQ(bird->logic, s.logic);
  EXPECT_EQ(bird->steps, 1);
  EXPECT_TRUE(s.screen->has("parents"));
  EXPECT_TRUE(s.logic->GameStarted);
  EXPECT_EQ(s.logic->turnNumber, 1);
  // StartGame opens turn 1 with the bird's first step; running some frames gives the bird time to
  // complete that turn.
  s.run(0.2);
  EXPECT_EQ(s.turns(), 1);
  EXPECT_FALSE(s.logic->currentTurnActive);
  s.logic->StartGame();  // again: the same bird
  EXPECT_EQ(s.bird(), bird);
}

TEST(Bird, ABirdThatHasNotMovedMovesFirst) {
  Scene s({"R R . . . . . . . . G", " . . . . . . . . . ."});
  s.setGoal(std::make_shared<BirdEscapeGoal>());
  s.logic->StartGame();
  s.run(0.2);
  FakeBird* bird = s.bird();
  s.shootInto("R", 0, 2, 0, 1);
  // Stops right after the bird's second step, the first being the one from StartGame. The
  // completion count must still be 1 here; a full settle would already hide the waiting.
  s.t.driver.runUntil([&] { return bird->steps == 2; }, 2);
  EXPECT_EQ(s.turns(), 1) << "the shot's turn waits for the bird";
  ASSERT_TRUE(s.settle());
  EXPECT_EQ(s.turns(), 2);
  EXPECT_GE(s.scroll.count("perform"), 1);
}

// One shot raises one turn completion, also when the bird-level delay keeps
// the turn open for falls that the bird's step started.
TEST(Bird, OneShotCompletesItsTurnOnceThoughTheDelayReopensIt) {
  Scene s({"R R . . . . . . . . G", " . . . . . . . . . Y", ". . . . . . . . . . P"}, 11, 1);
  s.setGoal(std::make_shared<BirdEscapeGoal>());
  s.logic->StartGame();
  s.run(0.2);
  ASSERT_EQ(s.turns(), 1);
  FakeBird* bird = s.bird();
  Bubble* low = s.at(2, 10);
  // Set after the opening turn, so it sees the steps from the shot on; the check for step 2 keeps
  // the fall from being scheduled again by a later step.
  bird->onStep = [&](FakeBird&) {
    // The bird's step pulls the board: a bubble below the bottom line falls later.
    if (bird->steps == 2) s.logic->destroyBubbleFallingDelayed(low, 0.3f);
  };
  s.shootInto("R", 0, 2, 0, 1);
  s.run(3);
  EXPECT_EQ(s.turns(), 2) << "the start's turn and the shot's";
  EXPECT_FALSE(s.logic->currentTurnActive);
  EXPECT_EQ(s.log.count("completed"), 2);
  EXPECT_TRUE(s.log.contains("closed after its falls"));
  EXPECT_FALSE(s.log.contains("Danger: Turn completed twice"));
  EXPECT_EQ(s.at(2, 10), nullptr) << "the delayed fall happened";
}

// ---- goals, win and loss -------------------------------------------------------------------

TEST(Goals, CheckGoalsLosesOnlyWithNoBubblesAndNoPendingChargedShot) {
  struct Case {
    const char* name;
    int bubbles;
    bool chargePending;
    bool lost;
  };
  for (const auto& c : std::vector<Case>{{"bubbles left", 3, false, false},
                                         {"charged shot pending", 0, true, false},
                                         {"out of bubbles", 0, false, true}}) {
    Scene s({"R G . . . . . . . . ."});
    // Set by hand so that a loss has something to clear: finding it false is how the test sees
    // that EndGame ran.
    s.logic->GameStarted = true;
    s.queue->bubblesLeft = c.bubbles;
    // A charged shot waiting to be equipped still counts as a move, so zero bubbles alone do not
    // lose the level.
    s.queue->shouldEquip = c.chargePending;
    s.logic->CheckGoals();
    EXPECT_EQ(s.logic->gameHasEnded, c.lost) << c.name;
    EXPECT_EQ(s.screen->has("continue popup"), c.lost) << c.name;
    EXPECT_EQ(!s.logic->GameStarted, c.lost) << c.name << ": EndGame";
    EXPECT_EQ(std::count(s.queue->calls.begin(), s.queue->calls.end(), "ended"), c.lost ? 1 : 0) << c.name;
  }
}

TEST(Goals, NothingHappensOnceTheGameHasEndedAndWinGameForcesAWin) {
  Scene s({"R G . . . . . . . . ."});
  s.logic->gameHasEnded = true;
  s.queue->bubblesLeft = 0;
  s.logic->CheckGoals();
  EXPECT_FALSE(s.screen->has("continue popup"));
  s.logic->gameHasEnded = false;
  s.queue->bubblesLeft = 5;
  s.logic->WinGame();
  EXPECT_TRUE(s.logic->gameHasEnded);
  EXPECT_TRUE(s.screen->has("level completed"));
  EXPECT_EQ(s.occupancy(), "...........");
}

TEST(Win, ProgressAndStarsOnTheFirstClear) {
  struct Case {
    const char* name;
    int number;
    int storedNext;  // 0: nothing stored... read as 1
    bool storeNext;
    int storedStars;
    int score;
    int nextAfter;
    int starsAfter;
    bool levelUp;
  };
  // Stars at 100 / 200 / 300.
  const std::vector<Case> cases = {
      {"first clear, below star 1", 1, 1, true, 0, 40, 2, 1, true},
      {"stored next 0 reads as 1", 1, 0, true, 0, 150, 2, 1, true},
      {"two stars", 3, 3, true, 0, 250, 4, 2, true},
      {"three stars", 3, 3, true, 0, 300, 4, 3, true},
      {"a replay changes nothing here", 2, 5, true, 1, 300, 5, 1, false},
  };
  // A level counts as newly cleared when it is the stored next one: level 3 with 3 stored moves it
  // to 4, while replaying level 2 with 5 stored keeps 5, and its one star, despite a score of 300.
  for (const auto& c : cases) {
    Scene s({"R G . . . . . . . . ."});
    s.info.Number = c.number;
    s.info.Star1Score = 100;
    if (c.storeNext) PPLevelData::setNextLevel(c.storedNext);
    PPLevelData::setLevelStars(c.number, c.storedStars);
    s.logic->gameState->Score = c.score;
    s.logic->WinGame();
    EXPECT_EQ(PPLevelData::getNextLevel(), c.nextAfter) << c.name;
    EXPECT_EQ(PPLevelData::getLevelStars(c.number), c.starsAfter) << c.name;
    EXPECT_EQ(PPLevelData::getUnlockedNextLevel(), c.levelUp) << c.name;
    EXPECT_EQ(s.hud.levelUps, c.levelUp ? 1 : 0) << c.name;
    // The first case wins with 40 points, below the first star at 100, so WinGame must lift the
    // score and still give one star.
    EXPECT_GE(s.logic->gameState->Score, 100) << c.name << ": a won level reaches one star";
  }
}

TEST(Win, TheBoardIsClearedAsDroppedBubblesAndTheBonusNeedsTwoBubblesLeft) {
  for (int left : {1, 2}) {
    Scene s({"R G * . . . . . . . ."});
    // With the one-star floor at 0 the win cannot lift the score, so the 200 below comes from the
    // dropped bubbles alone: 50 each for R and G, 100 for the bomb.
    s.info.Star1Score = 0;
    s.queue->bubblesLeft = left;
    s.logic->WinGame();
    EXPECT_EQ(s.occupancy(), "...........");
    EXPECT_EQ(s.logic->gameState->Score, 50 + 50 + 100);
    EXPECT_TRUE(s.scroll.disabled);
    EXPECT_TRUE(s.screen->has("level completed"));
    const bool bonus = std::count(s.queue->calls.begin(), s.queue->calls.end(), "bonus") == 1;
    EXPECT_EQ(bonus, left >= 2) << left;
    // Bonus and immediate popup exclude each other: with 1 bubble left the popup opens straight
    // away, with 2 the queue is asked for the bonus instead.
    EXPECT_EQ(s.screen->has("win popup 0.0"), left < 2) << left;
  }
}

TEST(Win, ABirdLevelCelebratesWhenTheParentsAreThere) {
  Scene s({"R . . . . . . . . . ."});
  s.setGoal(std::make_shared<BirdEscapeGoal>());
  s.screen->birdMother = true;
  s.logic->StartGame();
  s.run(0.2);
  s.logic->WinGame();
  EXPECT_EQ(s.bird()->celebrations, 1);
}

TEST(Goals, ACollectLevelIsWonWhenEnoughRecipesLeftTheBoard) {
  //   (0,0) R holds (1,0) C; popping the reds drops the recipe.
  Scene s({"R R G . . . . . . . .", " C . . . . . . . . ."});
  auto goal = std::make_shared<CollectCollectablesGoal>();
  goal->Amount = 1;
  s.setGoal(goal);
  // The shot joins (0,0) and (0,1) to make three reds. Their pop leaves the recipe without
  // support, its fall raises the event that gameState counts, and reaching Amount wins the level.
  s.shootInto("R", 1, 1, 0, 1);
  ASSERT_TRUE(s.settle());
  EXPECT_EQ(s.events->collectables, 1);
  EXPECT_EQ(s.logic->gameState->collected(CollectableBubbleType::Recipe), 1);
  EXPECT_TRUE(s.logic->gameHasEnded);
  EXPECT_TRUE(s.screen->has("level completed"));
}

TEST(Level, TimerFailureAndContinues) {
  {
    Scene s({"R . . . . . . . . . ."});
    s.setGoal(std::make_shared<TimerGoal>());
    s.logic->timerLevelFailed();
    EXPECT_TRUE(s.log.contains("Timer level failed"));
    EXPECT_TRUE(s.scroll.disabled);
    EXPECT_TRUE(s.logic->gameHasEnded);
    EXPECT_TRUE(s.screen->has("continue popup"));
    s.queue->current = false;
    s.logic->ContinueGameForAd(true);
    EXPECT_FALSE(s.logic->gameHasEnded);
    EXPECT_TRUE(s.logic->GameStarted);
    EXPECT_TRUE(s.screen->has("continued"));
    EXPECT_EQ(s.scroll.count("continue ad"), 1);
    // The whole list is compared: unlike a loss on bubbles, the timer failure sent the queue no
    // "ended" call.
    EXPECT_EQ(s.queue->calls, (std::vector<std::string>{"next bubble"}));
  }
  Scene s({"R . . . . . . . . . ."});
  s.logic->gameHasEnded = true;
  s.logic->ContinueGameForAd(false);
  EXPECT_EQ(s.queue->calls, (std::vector<std::string>{"continued gold"}));
  EXPECT_EQ(s.scroll.count("continue gold"), 0);
}

TEST(Level, ResetRestartAndResume) {
  Scene s({"R . . . . . . . . . ."});
  s.logic->gameState->Score = 120;
  s.logic->GameStarted = true;
  s.logic->gameHasEnded = true;
  s.logic->Reset();
  EXPECT_EQ(s.logic->gameState->Score, 0);
  EXPECT_FALSE(s.logic->GameStarted);
  EXPECT_FALSE(s.logic->gameHasEnded);
  s.logic->RestartGame();
  EXPECT_TRUE(s.screen->has("restart"));
  s.rt.setPaused(true);
  s.rt.setPaused(false);
  EXPECT_TRUE(s.log.contains("unpause sound"));
}

TEST(Level, EveryAttemptHasItsOwnStateAndOnlyItListens) {
  Scene s({"R . . . . . . . . . ."});
  // SetGameInfo may destroy this state, so the pointer is only compared after that, not read
  // through.
  GameState* first = s.logic->gameState.get();
  EventManager::RaiseEvent(CollectablesCollectedEvent(CollectableBubbleType::Recipe, 2));
  EXPECT_EQ(first->collected(CollectableBubbleType::Recipe), 2);
  s.logic->SetGameInfo(*s.level, s.info, Scene::kTile, Scene::kTile, 1, 1, nullptr, nullptr);
  EXPECT_NE(s.logic->gameState.get(), first);
  EventManager::RaiseEvent(CollectablesCollectedEvent(CollectableBubbleType::Recipe, 1));
  // The new state starts from zero: it counts 1, not 2 + 1 = 3.
  EXPECT_EQ(s.logic->gameState->collected(CollectableBubbleType::Recipe), 1);
  // A third listener would mean that the old state is still subscribed.
  EXPECT_EQ(EventManager::ListenerCount<CollectablesCollectedEvent>(), 2u) << "the recorder and the new state";
  EXPECT_EQ(s.hud.goals.back(), LevelObjectiveType::ClearAllBubbles);
}
