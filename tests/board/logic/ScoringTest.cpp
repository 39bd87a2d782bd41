// Scores and goals: the combo multiplier, burst and drop scores, goal tests
// and their texts.
#include <gtest/gtest.h>

#include "board/logic/GameState.h"
#include "board/logic/LevelGoals.h"
#include "board/logic/LevelStars.h"
#include "board/logic/ScoreManager.h"
#include "board/model/BirdEscapeGoal.h"
#include "board/model/ClearBubblesGoal.h"
#include "board/model/CollectCollectablesGoal.h"
#include "board/model/TimerGoal.h"
#include "tests/board/logic/LogicFixture.h"

using logictest::Scene;
using Exploder = ScoreManager::Exploder;

namespace {

// The same base score as Scene's own configuration, for tests that run a separate ScoreManager
// beside the scene.
GameConfiguration config() {
  GameConfiguration c;
  c.DefaultBubbleScore = 10;
  return c;
}

}  // namespace

// The table plays one run of 15 shots on one ScoreManager, so the order of its entries matters. A
// match or special raises the multiplier for the next turn; a booster, a charged shot or a drop
// leaves it as it is; a turn that scores nothing sends it back to 1. So match (1), booster, match
// gives 2 for the last one, while match (4), nothing, match gives 1.
TEST(Scoring, TheMultiplierClimbsWithScoringShotsAndFallsBackAfterAnEmptyOne) {
  struct Turn {
    const char* what;  // what the shot scores with
    // 0 marks a turn whose burst score is not checked here.
    int multiplier;    // of its burst (matches and specials)
  };
  // Each shot: startnewTurn, then its scoring.
  const std::vector<Turn> turns = {
      {"match", 1},     {"match", 2},   {"special", 3}, {"match", 4},   {"nothing", 0},
      {"match", 1},     {"booster", 0}, {"match", 2},   {"charged", 0}, {"match", 3},
      {"drop only", 0}, {"match", 4},   {"nothing", 0}, {"nothing", 0}, {"match", 1},
  };
  // The scene just supplies a bubble to score. Its own logic and score manager take no part.
  Scene s({"R . . . . . . . . . ."});
  ScoreManager scores(config());
  Bubble* b = s.at(0, 0);
  for (std::size_t i = 0; i < turns.size(); ++i) {
    const std::string what = turns[i].what;
    // Called for the empty turns too. Nothing else happens in them, so it is the next startnewTurn
    // that finds the last turn without a score.
    scores.startnewTurn();
    if (what == "match" || what == "special") {
      scores.setBubblesBurstScore({b}, what == "match" ? Exploder::Match : Exploder::Special);
      // The same bubble is scored again and again, so this also shows that a burst sets the score
      // and does not add to it: 10, then 20, then 30.
      EXPECT_EQ(b->score, 10 * turns[i].multiplier) << i << " " << what;
    } else if (what == "booster") {
      scores.setBubblesBurstScore({b}, Exploder::InGameBooster);
    } else if (what == "charged") {
      scores.setBubblesBurstScore({b}, Exploder::ChargedShot);
    } else if (what == "drop only") {
      scores.setBubbleDroppedScore(*b);
    }
  }
}

TEST(Scoring, BurstScoresByExploderAndTheirPopSounds) {
  struct Case {
    const char* name;
    Exploder exploder;
    int score;
    bool popSound;
    // Whether the burst lets the next turn start with a higher multiplier.
    bool raisesNext;
  };
  for (const auto& c : std::vector<Case>{{"match", Exploder::Match, 30, true, true},
                                         {"special", Exploder::Special, 30, false, true},
                                         {"booster", Exploder::InGameBooster, 500, false, false},
                                         {"charged shot", Exploder::ChargedShot, 250, false, false}}) {
    Scene s({"R * . . . . . . . . ."});
    ScoreManager scores(config());
    // Set directly, without playing turns up to it. A match or special then brings 10 × 3 = 30,
    // while the booster and charged shot are expected to bring 500 and 250.
    scores.currentMultiplier = 3;
    Bubble* colour = s.at(0, 0);
    Bubble* special = s.at(0, 1);
    scores.setBubblesBurstScore({colour, special}, c.exploder);
    EXPECT_EQ(colour->score, c.score) << c.name;
    EXPECT_EQ(special->score, c.score) << c.name;
    // Checked on the colour bubble alone; the flag is raised for a match and stays down for the
    // other three exploders.
    EXPECT_EQ(colour->playColorBubbleSFX, c.popSound) << c.name;
    EXPECT_EQ(scores.increaseMultiplierNextTurn, c.raisesNext) << c.name;
    EXPECT_FALSE(scores.isNewTurnStarted) << c.name;
  }
  Scene s({"R * I . . . . . . . ."});
  // No exploder counts as a plain match, and so does a colour bubble; the bomb in column 1 makes
  // the burst a special one.
  EXPECT_EQ(ScoreManager::exploderOf(nullptr), Exploder::Match);
  EXPECT_EQ(ScoreManager::exploderOf(s.at(0, 0)), Exploder::Match);
  EXPECT_EQ(ScoreManager::exploderOf(s.at(0, 1)), Exploder::Special);
}

// The columns follow the drawing: a colour bubble and a chameleon drop for 50, and a bomb, iron, a
// recipe and a web cell for 100.
TEST(Scoring, DroppedScoresByKind) {
  Scene s({"R g * I C W . . . . ."});
  ScoreManager scores(config());
  struct Case {
    int column;
    int score;
  };
  for (auto c : std::vector<Case>{{0, 50}, {1, 50}, {2, 100}, {3, 100}, {4, 100}, {5, 100}}) {
    scores.setBubbleDroppedScore(*s.at(0, c.column));
    EXPECT_EQ(s.at(0, c.column)->score, c.score) << c.column;
  }
}

// The shot joins (0,0) and (0,1) at (0,2), and the three reds burst for 10 each. The blue at (1,1)
// loses its hold and drops for 50, so the total is 30 + 50 = 80. The green at the far end stays,
// which keeps the clear goal unmet.
TEST(Scoring, ABurstAndADropScoreThroughTheResolution) {
  //   a red group of three with a blue hanging from it
  Scene s({"R R . . . . . . . . G", " . . . . . . . . . .", ". . . . . . . . . . ."});
  s.put(1, 1, "B");
  s.shootInto("R", 0, 2, 0, 1);
  ASSERT_TRUE(s.settle());
  int bursts = 0, drops = 0;
  // Picks the counter by score and adds 1 for a score of 10 or 50. Any other score adds 0, but
  // would still show up in the total checked below.
  for (const auto& k : s.logic->credits) (k.score == 10 ? bursts : drops) += (k.score == 10 || k.score == 50);
  EXPECT_EQ(bursts, 3);
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(s.logic->gameState->Score, 80);
  EXPECT_EQ(s.hud.scores.back(), 80);
  EXPECT_EQ(s.events->colours.size(), 4u) << "popped and dropped colour bubbles count";
}

// ---- goals ---------------------------------------------------------------------------

TEST(Stars, ShownAndSavedAgainstWhatIsStored) {
  // The thresholds are inclusive: 2000 earns two stars and 1999 one.
  LevelInfo info;
  info.Star1Score = 1000;
  info.Star2Score = 2000;
  info.Star3Score = 3000;
  struct Case {
    // saved is 0 when the stored result is better: 2500 points show two stars, but over a stored 3
    // nothing is saved. An equal result is saved again, as with 2999 over a stored 2.
    int score, stored, shown, saved;
  } cases[] = {
      {3000, 0, 3, 3}, {5000, 3, 3, 3}, {2000, 0, 2, 2}, {2999, 2, 2, 2}, {2500, 3, 2, 0},
      {1000, 0, 1, 1}, {1999, 1, 1, 1}, {1500, 2, 1, 0}, {1500, 3, 1, 0}, {999, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(level_stars::shown(info, c.score), c.shown) << c.score;
    EXPECT_EQ(level_stars::toSave(info, c.score, c.stored), c.saved) << c.score << " over " << c.stored;
  }
}

TEST(Goals, EachKindsTestOnTheBoardAndTheAttempt) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    std::shared_ptr<LevelGoal> goal;
    // Set for every case, but they matter just to the collect and bird goals; a birdRow of −1
    // stands for a bird without a place yet.
    int collected, birdRow;
    bool complete;
  };
  // Gives each case its own goal, so the amounts cannot affect one another.
  auto collect = [](int amount) {
    auto g = std::make_shared<CollectCollectablesGoal>();
    g->Amount = amount;
    return g;
  };
  const std::vector<Case> cases = {
      {"clear: a colour bubble left", {"I R . . . . . . . . ."}, std::make_shared<ClearBubblesGoal>(), 0, 0, false},
      {"clear: a chameleon counts", {"I g . . . . . . . . ."}, std::make_shared<ClearBubblesGoal>(), 0, 0, false},
      {"clear: only blockers", {"I C * . . . . . . . ."}, std::make_shared<ClearBubblesGoal>(), 0, 0, true},
      {"timer: as clear", {"I R . . . . . . . . ."}, std::make_shared<TimerGoal>(), 0, 0, false},
      {"timer: cleared", {"I . . . . . . . . . ."}, std::make_shared<TimerGoal>(), 0, 0, true},
      {"collect: short", {"R . . . . . . . . . ."}, collect(3), 2, 0, false},
      {"collect: enough", {"R . . . . . . . . . ."}, collect(3), 3, 0, true},
      {"collect: more", {"R . . . . . . . . . ."}, collect(3), 4, 0, true},
      {"bird: in row 0", {"R . . . . . . . . . ."}, std::make_shared<BirdEscapeGoal>(), 0, 0, true},
      {"bird: below", {"R . . . . . . . . . ."}, std::make_shared<BirdEscapeGoal>(), 0, 1, false},
      {"bird: not placed yet", {"R . . . . . . . . . ."}, std::make_shared<BirdEscapeGoal>(), 0, -1, false},
  };
  for (const auto& c : cases) {
    Scene s(c.board);
    // A separate state over the scene's level, so the collected count and bird row can be set
    // freely without the logic's own state changing.
    GameState state(s.level.get());
    state.CollectedCollectables[CollectableBubbleType::Recipe] = c.collected;
    state.birdRow = c.birdRow;
    EXPECT_EQ(LevelGoals::IsComplete(*c.goal, state), c.complete) << c.name;
  }
  Scene s({"R . . . . . . . . . ."});
  GameState state(s.level.get());
  EXPECT_TRUE(LevelGoals::allComplete({}, state)) << "a level without goals is complete";
  // The red bubble keeps the clear goal unmet, so the pair is incomplete whatever the bird's row
  // is in a fresh state.
  EXPECT_FALSE(
      LevelGoals::allComplete({std::make_shared<BirdEscapeGoal>(), std::make_shared<ClearBubblesGoal>()}, state));
}

TEST(Goals, HeadersAndDescriptions) {
  struct Case {
    std::shared_ptr<LevelGoal> goal;
    const char* header;
    const char* description;
  };
  for (const auto& c :
       std::vector<Case>{{std::make_shared<ClearBubblesGoal>(), "CLEAR", "Clear all Bubbles"},
                         {std::make_shared<TimerGoal>(), "INCOMING", "Stop the Bubbles"},
                         {std::make_shared<CollectCollectablesGoal>(), "COLLECT", "Collect all Recipes"},
                         {std::make_shared<BirdEscapeGoal>(), "HELP", "Help the Bird Escape"}}) {
    EXPECT_EQ(LevelGoals::objectiveHeader(*c.goal), c.header);
    EXPECT_EQ(LevelGoals::objectiveDescription(*c.goal), c.description);
  }
}

// Pairs of cases sit on both sides of each limit: "So Close!" still appears at 30 bubbles, row 9
// or 3 recipes left, and the failure text from 31 bubbles, row 10 or 4 recipes.
TEST(Goals, ContinueTextsAtTheirLimits) {
  // Fills rows from the top until the bubbles run out, then pads the last one with empty cells.
  // For 31 that is 11 + 10 + 10, with one empty cell at the end of the third row. For 0 it returns
  // no rows at all.
  auto rowsOf = [](int colourBubbles) {
    std::vector<std::string> rows;
    int left = colourBubbles;
    for (int r = 0; left > 0; ++r) {
      std::string row;
      // Odd rows are one cell shorter; counting 11 in them would lose bubbles and shift the limit
      // under test.
      const int width = r % 2 ? 10 : 11;
      // left goes on falling below 0 while the last row is padded, which ends the outer loop.
      for (int c = 0; c < width; ++c, --left) row += left > 0 ? "R " : ". ";
      rows.push_back(row);
    }
    return rows;
  };
  auto collect = std::make_shared<CollectCollectablesGoal>();
  // With 10 wanted, 6 collected leaves 4 and 7 leaves 3, the two sides of the limit.
  collect->Amount = 10;
  struct Case {
    const char* name;
    std::shared_ptr<LevelGoal> goal;
    // The timer cases store their value negated to tell it from a bubble count: −11 means 11 rows
    // with the one bubble in row 10.
    int bubbles;  // colour bubbles on the board (clear), or the lowest row + 1 (timer)
    int collected, birdRow;
    ContinuePopupTexts expected;
  };
  const std::vector<Case> cases = {
      {"clear 31",
       std::make_shared<ClearBubblesGoal>(),
       31,
       0,
       0,
       {"Out Of Bubbles", "You failed to clear all the bubbles"}},
      {"clear 30", std::make_shared<ClearBubblesGoal>(), 30, 0, 0, {"So Close!", "Only 30 bubbles remaining"}},
      {"timer row 10",
       std::make_shared<TimerGoal>(),
       -11,
       0,
       0,
       {"Bottom Reached", "You failed to clear bubbles fast enough"}},
      {"timer row 9", std::make_shared<TimerGoal>(), -10, 0, 0, {"So Close!", "Only 9 rows remaining"}},
      {"timer empty", std::make_shared<TimerGoal>(), 0, 0, 0, {"So Close!", "Only 0 rows remaining"}},
      {"collect 4 left", collect, 0, 6, 0, {"Out Of Bubbles", "You failed to collect all the recipes"}},
      {"collect 3 left", collect, 0, 7, 0, {"So Close!", "Only 3 recipes remaining"}},
      {"bird row 10", std::make_shared<BirdEscapeGoal>(), 0, 0, 10, {"Out of Bubbles", "You failed to reach the top"}},
      {"bird row 9", std::make_shared<BirdEscapeGoal>(), 0, 0, 9, {"So Close!", "Only 9 rows remaining"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> rows = c.bubbles >= 0 ? rowsOf(c.bubbles) : std::vector<std::string>{};
    if (c.bubbles < 0) {  // one bubble in row (−bubbles − 1), hanging from nothing
      rows.assign(static_cast<std::size_t>(-c.bubbles), ". . . . . . . . . . .");
      rows.back() = "R . . . . . . . . . .";
    }
    // A count of 0 gave no rows, and the scene needs at least one, so the timer, collect and bird
    // cases with 0 get a single empty row.
    if (rows.empty()) rows = {". . . . . . . . . . ."};
    Scene s(rows);
    GameState state(s.level.get());
    state.CollectedCollectables[CollectableBubbleType::Recipe] = c.collected;
    state.birdRow = c.birdRow;
    EXPECT_EQ(LevelGoals::getContinuePopupText(*c.goal, state), c.expected) << c.name;
  }
}

TEST(Goals, StateResetZeroesScoreAndEveryCollectable) {
  Scene s({"R . . . . . . . . . ."});
  GameState state(s.level.get());
  state.Score = 900;
  // The state is not passed in: it picks the event up from the bus, so it has to be constructed
  // before this line.
  EventManager::RaiseEvent(CollectablesCollectedEvent(CollectableBubbleType::Recipe, 3));
  EXPECT_EQ(state.collected(CollectableBubbleType::Recipe), 3);
  state.Reset();
  EXPECT_EQ(state.Score, 0);
  EXPECT_EQ(state.collected(CollectableBubbleType::Recipe), 0);
  // Reset keeps an entry at 0 for each collectable type instead of emptying the map.
  EXPECT_EQ(state.CollectedCollectables.size(), static_cast<std::size_t>(EnumInfo<CollectableBubbleType>::count));
}
