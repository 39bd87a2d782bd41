// What the blockers read and ask of the turn controller through BoardEvents.
#include "tests/board/logic/LogicFixture.h"

using namespace logictest;

TEST(GameLogicBlockerHooks, ReadTheAttemptThroughTheBoardsEvents) {
  Scene s({"R G B"});
  BoardEvents& events = *s.logic;
  EXPECT_FALSE(events.isTurnActive());
  s.openTurn(nullptr);
  EXPECT_TRUE(events.isTurnActive());
  EXPECT_EQ(events.turnCount(), s.logic->turnNumber);
  EXPECT_EQ(events.levelKind(), LevelObjectiveType::ClearAllBubbles);
  EXPECT_EQ(events.availableColours(), s.info.AvailableColors);
  EXPECT_FALSE(events.birdCell().has_value());  // no bird on this level
}

TEST(GameLogicBlockerHooks, LandedWingsLeaveTheFloatingListAndTheBoardScrolls) {
  Scene s({"R Rf B"});
  Bubble* winged = s.at(0, 1);
  Bubble* other = s.at(0, 2);
  s.logic->floatingObjects = {winged, other};
  BoardEvents& events = *s.logic;
  events.removeFloatingObject(winged);
  ASSERT_EQ(s.logic->floatingObjects.size(), 1u);
  EXPECT_EQ(s.logic->floatingObjects[0].get(), other);
  events.performScroll();
  EXPECT_EQ(s.scroll.count("perform"), 1);
  // Nowhere to land: the bubble goes back to its pool and leaves the list too.
  s.logic->floatingObjects = {winged};
  events.destroyFlyingBubble(winged);
  EXPECT_TRUE(s.logic->floatingObjects.empty());
  EXPECT_EQ(s.at(0, 1), nullptr);
}
