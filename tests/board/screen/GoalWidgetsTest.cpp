// The goal widgets counting the board's events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/model/BoardSounds.h"
#include "board/model/ClearBubblesGoal.h"
#include "board/model/CollectCollectablesGoal.h"
#include "board/screen/LevelGoalWidget.h"
#include "board/screen/LevelGoalsWidget.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/UiObject.h"
#include "foundation/events/EventManager.h"
#include "foundation/ui/FoundationScenes.h"
#include "foundation/ui/LayoutKit.h"

namespace {

namespace lk = layout_kit;

// Puts the parts the widgets show themselves through under `g` and links them by hand. As a
// template it serves any widget with Image, TickImage and Text fields, both in make() and in the
// row's template below.
template <class W>
void dress(W& w, engine::GameObject& g) {
  w.Image = &lk::image(g, "Image", "bubble_recipe", {0, 0}, {80, 80});
  w.TickImage = &lk::image(g, "Tick", "icon_star", {30, 30}, {40, 40}).gameObject();
  w.Text = &lk::label(g, "Text", "", {0, -50}, {100, 40});
}

class GoalWidgets : public ::testing::Test {
 protected:
  engine::testing::TestRuntime t;
  engine::GameObject* canvas = nullptr;
  std::vector<std::string> sounds;
  void SetUp() override {
    // Sounds are recorded by name instead of played. The name arrives as a string_view, which owns
    // no characters, so it is copied into a string before the call ends.
    t.runtime.service<BoardSounds>().sink = [this](std::string_view s) { sounds.emplace_back(s); };
    canvas = &foundation_scenes::createCanvas(t.runtime);
  }
  template <class W>
  W& make() {
    engine::GameObject& g = lk::box(*canvas, "Widget", {0, 0}, {100, 100});
    W& w = g.addComponent<W>();
    dress(w, g);
    return w;
  }
};

TEST_F(GoalWidgets, CountsItsOwnKindDownToZeroAndTicksOnce) {
  auto& w = make<CollectBubblesGoalWidget>();
  w.Initialize(ColorBubbleType::Blue, 5);
  t.driver.step();  // registers on its first frame
  EXPECT_EQ(w.Text->text, "5");
  EXPECT_FALSE(w.reached());
  // The rows build on each other, so their order matters: 5 stays 5 after the red event, 5 - 2 =
  // 3, and 3 - 7 would be -4 but shows 0. `sounds` is the running total since the test began.
  struct Step {
    ColorBubbleType type;
    int amount;
    std::string text;
    bool ticked;
    int sounds;
  } steps[] = {
      {ColorBubbleType::Red, 3, "5", false, 0},  // another colour
      {ColorBubbleType::Blue, 2, "3", false, 0},
      {ColorBubbleType::Blue, 7, "0", true, 1},  // past the goal: clamps at 0
      {ColorBubbleType::Blue, 1, "0", true, 1},  // the tick and its sound only once
  };
  for (const Step& s : steps) {
    // No frame is stepped between the event and the checks, so the widget has to update its text
    // and tick inside RaiseEvent.
    EventManager::RaiseEvent(BubblesCollectedEvent(s.type, s.amount));
    EXPECT_EQ(w.Text->text, s.text);
    EXPECT_EQ(w.reached(), s.ticked);
    EXPECT_EQ(static_cast<int>(sounds.size()), s.sounds);
  }
}

TEST_F(GoalWidgets, CollectablesAndLeavesCountTheirEventsUntilTheWidgetGoes) {
  auto& recipes = make<CollectCollectablesGoalWidget>();
  recipes.Initialize(CollectableBubbleType::Recipe, 2);
  auto& leaves = make<CollectLeavesGoalWidget>();
  leaves.Initialize(4);
  t.driver.step();
  EventManager::RaiseEvent(CollectablesCollectedEvent(CollectableBubbleType::Recipe, 1));
  EventManager::RaiseEvent(LeavesCollectedEvent(1));
  EXPECT_EQ(recipes.numBubbles(), 1);
  // 4 - 1 = 3: numLeaves holds what is left to collect, not what has been collected.
  EXPECT_EQ(leaves.numLeaves(), 3);
  // The count is compared with itself before the destroy, so the check holds however many other
  // listeners there are.
  const std::size_t listeners = EventManager::ListenerCount<LeavesCollectedEvent>();
  t.runtime.destroy(leaves.gameObject());
  // The listener count is read after a frame, which leaves room for a destroy that is carried out
  // at the end of the frame.
  t.driver.step();
  EXPECT_EQ(EventManager::ListenerCount<LeavesCollectedEvent>(), listeners - 1);
  EventManager::RaiseEvent(LeavesCollectedEvent(1));  // nobody left to count it
}

TEST_F(GoalWidgets, TheRowMakesAWidgetPerCollectGoalOnly) {
  engine::GameObject& g = lk::box(*canvas, "Goals", {0, 0}, {400, 100});
  auto& row = g.addComponent<LevelGoalsWidget>();
  // A template is a name and a function that builds the widget on the object handed to it. The
  // fields are linked here, before the row shows the goal's amount on the widget.
  row.collectablesGoalTemplate = {"CollectWidget", [](engine::GameObject& w) {
                                    engine::ui::rectOf(w);
                                    dress(w.addComponent<CollectCollectablesGoalWidget>(), w);
                                  }};
  row.CollectableSprites = {lk::sprite("bubble_recipe")};
  auto collect = std::make_shared<CollectCollectablesGoal>();
  collect->Amount = 6;
  // Two goals go in and one widget comes out: the ClearBubblesGoal gets none. The size is asserted
  // because the next line indexes the first widget.
  row.Initialize({std::make_shared<ClearBubblesGoal>(), collect}, {});
  ASSERT_EQ(row.goalWidgets.size(), 1u);
  auto* w = row.goalWidgets[0]->getComponent<CollectCollectablesGoalWidget>();
  EXPECT_EQ(w->Text->text, "6");
  EXPECT_EQ(w->Image->sprite, lk::sprite("bubble_recipe"));
  EXPECT_FALSE(w->reached());
  // Reset has to empty the list and also remove the child objects; both are read one frame later.
  row.Reset();
  t.driver.step();
  EXPECT_TRUE(row.goalWidgets.empty());
  EXPECT_EQ(g.childCount(), 0u);
}

}  // namespace
