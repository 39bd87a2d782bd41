#include "tests/board/shooting/ShootingFixture.h"

using namespace shootingtest;

namespace {
SceneOptions birdLevel() {
  SceneOptions o;
  o.kind = LevelObjectiveType::BirdEscape;
  return o;
}

// Eight rows with a chimney over column 5 (4-5 in odd rows) from `openFrom` down.
std::vector<std::string> chimney(int openFrom) {
  std::vector<std::string> rows;
  for (int r = 0; r < 8; ++r) {
    const bool open = r >= openFrom;
    if (r % 2 == 0)
      rows.push_back(open ? "R G B R G . R G B R G" : "R G B R G B R G B R G");
    else
      rows.push_back(open ? " G B R G . . G B R G" : " G B R G B R G B R G");
  }
  return rows;
}

/// Records the bird's cell at every step.
struct Track {
  std::vector<Cell> cells;
  void sample(const Bird& b) {
    const Cell c{b.row, b.column};
    if (cells.empty() || !(cells.back() == c)) cells.push_back(c);
  }
};

float rowHeight() { return Scene::kTile * 0.85f; }
}  // namespace

TEST(BirdEscape, ClimbsTheFixturesPathAndReportsItsRow) {
  Scene s(chimney(3), birdLevel());
  Bird* bird = s.bird();
  ASSERT_TRUE(bird);
  // It starts three rows under the lowest bubble, column 5, with the first turn open.
  EXPECT_EQ(bird->pathGridPositions.front(), (bird_rules::Cell{10, 5}));
  Track track;
  ASSERT_TRUE(s.runUntil(
      [&] {
        track.sample(*bird);
        return !s.logic->currentTurnActive;
      },
      10));
  EXPECT_EQ(bird->pathGridPositions.back(), (bird_rules::Cell{3, 5}));
  EXPECT_EQ((Cell{bird->row, bird->column}), (Cell{3, 5}));
  EXPECT_EQ(s.logic->gameState->birdRow, 3);
  EXPECT_EQ(s.hud.lastBirdRow, 3);
  // Every step goes to a neighbouring cell, never down.
  for (std::size_t i = 1; i < track.cells.size(); ++i) {
    EXPECT_LE(track.cells[i].row, track.cells[i - 1].row);
    EXPECT_LE(std::abs(track.cells[i].row - track.cells[i - 1].row), 1);
  }
  EXPECT_EQ(s.events->turns, 1);
  // It rests on its cell.
  const engine::Vec3 cell = s.cellPosition(3, 5);
  EXPECT_NEAR(bird->transform().position().x, cell.x, 1e-3);
  EXPECT_NEAR(bird->transform().position().y, cell.y, 1e-3);
}

TEST(BirdEscape, ThePinAskedForAtRowFiveReachesTheScroll) {
  // The path passes row 5 and goes on to row 3: the board is laid out pinned
  // after the move, whatever step came after row 5.
  Scene s(chimney(3), birdLevel());
  ASSERT_TRUE(s.runUntil([&] { return !s.logic->currentTurnActive; }, 10));
  s.run(1);
  EXPECT_FALSE(s.bird()->fixBubblePosition);  // read and cleared by the scroll
  EXPECT_TRUE(s.log.contains("Scroll: Fixing bubble position"));
  EXPECT_NEAR(s.at(0, 0)->worldPosition().y, 5.5f * rowHeight(), 1e-3);
}

TEST(BirdEscape, AStepThatPullsTheBoardLandsOnItsCell) {
  // The chimney reaches row 0: steps far above the lowest row pull the board
  // down a row each; the bird's target goes down by the same row height.
  SceneOptions o = birdLevel();
  Scene s(chimney(0), o);
  Bird* bird = s.bird();
  engine::Vec3 beforeSnap{};
  ASSERT_TRUE(s.runUntil(
      [&] {
        if (!s.log.contains("finalGridPosition")) beforeSnap = bird->transform().position();
        return s.log.contains("finalGridPosition");
      },
      10));
  EXPECT_TRUE(s.log.contains("Scrolling cause of bird"));
  const engine::Vec3 cell = s.cellPosition(bird->row, bird->column);
  EXPECT_NEAR(beforeSnap.x, cell.x, 0.01f);
  EXPECT_NEAR(beforeSnap.y, cell.y, 0.01f);  // no jump at the final snap
  EXPECT_EQ(bird->row, 0);
  EXPECT_EQ(s.logic->gameState->birdRow, 0);
  s.run(0.5);
  EXPECT_TRUE(s.logic->gameHasEnded);  // row 0 wins the level
}

TEST(BirdEscape, ATrappedBirdCompletesTheTurnAtOnce) {
  std::vector<std::string> full(8, "");
  for (int r = 0; r < 8; ++r)
    full[static_cast<std::size_t>(r)] = r % 2 ? " R R R R R R R R R R" : "R R R R R R R R R R R";
  Scene s(full, birdLevel());
  Bird* bird = s.bird();
  s.step(2);
  // Below the board every cell is free: it climbs to the row under the board.
  ASSERT_TRUE(s.runUntil([&] { return !s.logic->currentTurnActive; }, 5));
  EXPECT_EQ(bird->row, 8);
}

TEST(BirdEscape, SeeThroughWhileAShotAimsAtItsCell) {
  Scene s(chimney(3), birdLevel());
  ASSERT_TRUE(s.runUntil([&] { return !s.logic->currentTurnActive; }, 10));
  s.run(1);
  Bird* bird = s.bird();
  ASSERT_TRUE(bird->sprite);
  s.aimAt(90);  // straight up the chimney onto the bird's cell
  ASSERT_TRUE(s.shooter->predictionEmptyTile);
  EXPECT_EQ((Cell{s.shooter->predictionEmptyTile->Row, s.shooter->predictionEmptyTile->Column}),
            (Cell{bird->row, bird->column}));
  EXPECT_NEAR(bird->sprite->color.a, 0.4f, 1e-6);
  EXPECT_EQ(bird->animator->current(0), "squezze");
  s.drag(Scene::aimPoint(60));
  EXPECT_EQ(bird->sprite->color.a, 1.f);
  s.shooter->Interupt();
  EXPECT_EQ(bird->sprite->color.a, 1.f);
}

TEST(BirdEscape, FollowsScrollsItDidNotStart) {
  Scene s(chimney(3), birdLevel());
  ASSERT_TRUE(s.runUntil([&] { return !s.logic->currentTurnActive; }, 10));
  s.run(1);
  Bird* bird = s.bird();
  const float y = bird->transform().position().y;
  bird->updateForScroll(0.5f, 0.2f);
  bird->updateForScroll(0.25f, 0.2f);  // chained after the first
  s.run(0.25);
  EXPECT_NEAR(bird->transform().position().y, y + 0.5f + 0.25f * (0.05f / 0.2f), 0.02f);
  s.run(0.25);
  EXPECT_NEAR(bird->transform().position().y, y + 0.75f, 1e-3);
}

TEST(BirdParents, HopBesideTheBirdAndStopAtTheirLimit) {
  SceneOptions o = birdLevel();
  o.startPlay = false;
  Scene s(chimney(3), o);
  auto& motherObj = s.rt.createObject("Mother");
  BirdFamily::addClips(s.rt.createObject("art", &motherObj).addComponent<engine::SkeletonAnimation>());
  BirdFamily* mother = &motherObj.addComponent<BirdFamily>();
  motherObj.transform().localPosition = {-2.f, 5.2f, 0};
  s.screen->mother = mother;
  s.step();  // the parent's first frame: its range
  EXPECT_NEAR(mother->maxX, 3.83f - 0.5f - 1.4f, 0.01f);
  s.startPlay();
  ASSERT_TRUE(s.runUntil([&] { return !s.logic->currentTurnActive; }, 10));
  s.run(2);
  // The mother stands 0.7 to the left of the bird (at (3, 5)).
  const float birdX = s.bird()->transform().position().x;
  EXPECT_NEAR(mother->currentPosition, birdX - 0.7f, 1e-2);
  EXPECT_NEAR(motherObj.transform().position().x, birdX - 0.7f, 1e-2);
  EXPECT_EQ(mother->animator->current(0), "idleProfile");
  // A bird far right: the mother stops at her limit and stays there.
  s.bird()->transform().setPosition({6, 0, 0});
  mother->moveForChildBirdMovement(*s.bird());
  s.run(5);
  EXPECT_NEAR(mother->currentPosition, mother->maxX, 1e-3);
  mother->moveForChildBirdMovement(*s.bird());
  EXPECT_FALSE(mother->hopping());
}
