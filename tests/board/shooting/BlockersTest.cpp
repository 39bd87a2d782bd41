// The chameleon and the flying wings, on the game scene.
#include "board/model/BlockerFlyingBubble.h"
#include "board/model/BubbleTemplates.h"
#include "board/model/PoolReturn.h"
#include "foundation/art/GameArt.h"
#include "tests/board/shooting/ShootingFixture.h"

using namespace shootingtest;
using C = ColorBubbleType;

namespace {
/// Shoots a bubble of `colour` along a straight path into the empty cell
/// (toRow, toColumn) next to the bubble at (row, column), as the launcher would.
Bubble* shootInto(Scene& s, C colour, int toRow, int toColumn, int row, int column) {
  Bubble* shot = s.factory->CreateBubbleWithColor(colour)->getComponent<Bubble>();
  shot->transform().setPosition(Scene::kLaunch);
  if (Bubble* old = s.queue->currentBubble.get()) old->gameObject().setActive(false);
  s.queue->primaryBubble = shot;
  s.queue->currentBubble = shot;
  const engine::Vec3 to = s.cellPosition(toRow, toColumn);
  EXPECT_TRUE(s.queue->ShootBubble((to - Scene::kLaunch).xy().normalized(), to.xy(), {Scene::kLaunch, to},
                                   {s.at(row, column)}, false));
  return shot;
}

BlockerChameleonBubble* chameleonAt(Scene& s, int row, int column) {
  return dynamic_cast<BlockerChameleonBubble*>(s.at(row, column));
}
}  // namespace

TEST(BlockersChameleon, TakesAnotherColourAfterEveryTurn) {
  Scene s({"g R B R B R B R B R B", " B R B R B R B R B R"});
  BlockerChameleonBubble* cham = chameleonAt(s, 0, 0);
  ASSERT_TRUE(cham);
  std::vector<C> seen{cham->Type};
  for (int turn = 0; turn < 6; ++turn) {
    EventManager::RaiseEvent(ETurnCompletedEvent{});
    EXPECT_NE(cham->Type, seen.back()) << "turn " << turn;
    EXPECT_NE(std::find(s.info.AvailableColors.begin(), s.info.AvailableColors.end(), cham->Type),
              s.info.AvailableColors.end());
    // Its picture follows.
    EXPECT_EQ(cham->spriteRenderer->sprite,
              s.rt.service<GameArt>().sprite(BubbleTemplates::chameleonSprite(cham->Type)));
    seen.push_back(cham->Type);
  }
}

TEST(BlockersChameleon, ASingleLevelColourNeverChanges) {
  SceneOptions o;
  o.colours = {C::Green};
  Scene s({"g . . . . . . . . . ."}, o);
  for (int turn = 0; turn < 3; ++turn) EventManager::RaiseEvent(ETurnCompletedEvent{});
  EXPECT_EQ(chameleonAt(s, 0, 0)->Type, C::Green);
}

TEST(BlockersChameleon, ABirdLevelKeepsItsColourThroughTheFirstTurn) {
  SceneOptions o;
  o.kind = LevelObjectiveType::BirdEscape;
  Scene s({"g R B R B R B R B R B", " B R B R B R B R B R"}, o);
  ASSERT_TRUE(s.runUntil([&] { return !s.logic->currentTurnActive; }, 10));  // the bird's first turn
  ASSERT_EQ(s.logic->turnNumber, 1);
  BlockerChameleonBubble* cham = chameleonAt(s, 0, 0);
  ASSERT_EQ(cham->Type, C::Green);  // that turn's end did not change it
  s.logic->turnNumber = 2;
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  EXPECT_NE(cham->Type, C::Green);
}

TEST(BlockersChameleon, APooledChameleonShowsTheColourItHolds) {
  Scene s({". . . . . . . . . . ."});
  engine::GameObject* obj = s.factory->GetChameleonBubble();
  auto* cham = obj->getComponent<BlockerChameleonBubble>();
  cham->setColour(C::Purple);
  returnToPool(obj);  // its sprite is put back to the template's
  engine::GameObject* again = s.factory->GetChameleonBubble();
  ASSERT_EQ(again, obj);
  EXPECT_EQ(cham->Type, C::Purple);
  EXPECT_EQ(cham->spriteRenderer->sprite, s.rt.service<GameArt>().sprite(BubbleTemplates::chameleonSprite(C::Purple)));
}

TEST(BlockersWings, ACutLooseBubbleWaitsForTheTurnThenFliesToAFreeCell) {
  // The winged yellow hangs from the reds; popping them cuts it loose.
  Scene s({"R R . B . . . . . . .", " . Yf . . . . . . . ."});
  Bubble* winged = s.at(1, 1);
  BlockerFlyingBubble* wings = winged->wings.get();
  ASSERT_TRUE(wings);
  shootInto(s, C::Red, 0, 2, 0, 1);
  // The reds pop, the yellow is cut loose while the turn runs: it waits.
  ASSERT_TRUE(s.runUntil([&] { return wings->shouldFlyToNewLocation || wings->isFlyingToNewLocation; }, 3));
  EXPECT_EQ(s.events->turns, 0);
  ASSERT_TRUE(s.runUntil([&] { return wings->isFlyingToNewLocation; }, 3));
  EXPECT_EQ(s.events->turns, 0);  // the turn waits for the landing
  const auto target = *wings->currentFinalPosition;
  // Only cells next to the one row-0 bubble left, (0, 3).
  const std::vector<Cell> free = {{0, 2}, {0, 4}, {1, 2}, {1, 3}};
  EXPECT_NE(std::find(free.begin(), free.end(), Cell{target.Row, target.Column}), free.end());
  EXPECT_EQ(s.at(target.Row, target.Column), winged);  // the board cell changes at once
  const double flightStart = s.rt.time().time;
  ASSERT_TRUE(s.runUntil([&] { return s.events->turns == 1; }, 3));
  EXPECT_NEAR(s.rt.time().time - flightStart, 1.0, 0.05);
  EXPECT_FALSE(wings->isFlyingToNewLocation);
  EXPECT_TRUE(s.logic->floatingObjects.empty());
  EXPECT_EQ(winged->score, 0);  // not credited
  const engine::Vec3 cell = s.cellPosition(target.Row, target.Column);
  EXPECT_NEAR(winged->worldPosition().x, cell.x, 0.11f);
}

TEST(BlockersWings, NowhereToLandTheBubbleGoesWithoutCredit) {
  Scene s({"R R . . . . . . . . .", " . Yf . . . . . . . ."});
  Bubble* winged = s.at(1, 1);
  shootInto(s, C::Red, 0, 2, 0, 1);
  ASSERT_TRUE(s.runUntil([&] { return !winged->gameObject().activeSelf(); }, 5));
  EXPECT_TRUE(s.logic->floatingObjects.empty());  // no pooled bubble stays listed
  EXPECT_FALSE(winged->wings);
  s.run(1);
  EXPECT_EQ(s.events->turns, 1);
  // Only the three reds were credited, never the yellow.
  EXPECT_EQ(std::count(s.logic->credited.begin(), s.logic->credited.end(), winged), 0);
}

TEST(BlockersWings, AScrollDuringTheFlightBendsItInTheTimeLeft) {
  Scene s({"R R . B . . . . . . .", " . Yf . . . . . . . ."});
  Bubble* winged = s.at(1, 1);
  BlockerFlyingBubble* wings = winged->wings.get();
  shootInto(s, C::Red, 0, 2, 0, 1);
  ASSERT_TRUE(s.runUntil([&] { return wings->isFlyingToNewLocation; }, 3));
  const double start = s.rt.time().time;
  s.run(0.5);
  // The board moves down half a unit and says so.
  for (auto& row : s.level->Tiles)
    for (Bubble* b : row)
      if (b && b != winged) b->transform().setPosition(b->worldPosition() - engine::Vec3{0, 0.5f, 0});
  s.topLine->transform().setPosition(s.topLine->transform().position() - engine::Vec3{0, 0.5f, 0});
  EventManager::RaiseEvent(EGameScrolledEvent{});
  const auto target = *wings->currentFinalPosition;
  ASSERT_TRUE(s.runUntil([&] { return !wings->isFlyingToNewLocation; }, 3));
  EXPECT_NEAR(s.rt.time().time - start, 1.0, 0.05);  // not a fresh second
  const engine::Vec3 cell = s.cellPosition(target.Row, target.Column);
  EXPECT_NEAR(winged->worldPosition().y, cell.y, 1e-3);
}
