// What the player's presses do in the game scene: the launcher takes only
// the presses meant for it, every new press aims, and nothing under an open
// popup takes a touch or shows through its dimming.
#include "board/logic/GameLogic.h"
#include "board/screen/ContinuePopup.h"
#include "board/screen/HudLayout.h"
#include "board/screen/PausePopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/ui/AnimatedButton.h"
#include "tests/board/screen/GameSceneFixture.h"

namespace game_scene_test {
namespace {

using PlayInput = GameSceneTest;

/// The UI object named `name` among the objects carrying T.
template <class T>
engine::GameObject* named(engine::Runtime& rt, const std::string& name) {
  for (T* c : rt.findAll<T>())
    if (c->gameObject().name() == name) return &c->gameObject();
  return nullptr;
}

TEST_F(PlayInput, APressOnTheHudsPauseButtonPausesAndFiresNothing) {
  PPLevelData::setLevelAttemptStatus(2);
  open(shippedAs(1, 2));
  ASSERT_TRUE(untilPlay());
  engine::GameObject* pause = named<AnimatedButton>(rt(), "PauseButton");
  ASSERT_TRUE(pause);
  const int left = queue().NumBubblesLeft();
  Bubble* current = queue().currentBubble.get();
  tap(screenCentre(*pause));
  EXPECT_TRUE(screen->Shooter->lineHidden) << "no aim";
  EXPECT_EQ(queue().NumBubblesLeft(), left) << "no shot";
  EXPECT_EQ(queue().currentBubble.get(), current);
  EXPECT_FALSE(logic().currentTurnActive);
  ASSERT_TRUE(runUntil([&] { return top<PausePopup>() != nullptr; }, 2)) << "the button's own work";
}

// The launcher traces a press's first move wherever the last press ended: the
// same spot twice fires twice, a tap without a held frame fires too.
TEST_F(PlayInput, EveryNewPressAimsAlsoOnTheSpotOfTheLastOne) {
  PPLevelData::setLevelAttemptStatus(2);
  open(shippedAs(1, 2));
  ASSERT_TRUE(untilPlay());
  const engine::Vec3 launch = screen->Shooter->launchPoint();
  const engine::Vec2 spot = screenOf(engine::Vec2{launch.x, launch.y} + engine::Vec2{0.3f, 3.f});
  for (int holdFrames : {3, 3, 0}) {
    SCOPED_TRACE("held " + std::to_string(holdFrames) + " frames");
    ASSERT_TRUE(
        runUntil([&] { return screen->CanPlayerShoot() && queue().currentBubble && !queue().spawningNextBubbles; }));
    const int left = queue().NumBubblesLeft();
    tap(spot, holdFrames);
    EXPECT_EQ(queue().NumBubblesLeft(), left - 1) << "the press fired";
  }
}

TEST_F(PlayInput, UnderAnOpenPopupNothingTakesATouchOrShowsThroughTheDimming) {
  PPLevelData::setLevelAttemptStatus(2);
  GameScreen& s = open(shippedAs(1, 2));
  ASSERT_TRUE(untilPlay());
  step(30);  // the queue has settled
  s.ContinuePopupAsync();
  ASSERT_TRUE(runUntil([&] { return top<ContinuePopup>() != nullptr; }, 5));
  step(20);  // the dimming is in

  engine::GameObject& swap = queue().buttonSwitch->gameObject();
  Bubble* primary = queue().primaryBubble.get();
  Bubble* secondary = queue().secondaryBubble.get();
  auto& events = rt().service<engine::ui::EventSystem>();
  engine::GameObject* hit = events.raycast(screenCentre(swap));
  EXPECT_NE(hit, &swap) << "the dimming panel is on top of the swap button";
  tap(screenCentre(swap));
  step(30);
  EXPECT_EQ(queue().primaryBubble.get(), primary) << "no swap";
  EXPECT_EQ(queue().secondaryBubble.get(), secondary);

  // Every other canvas of the scene draws beneath the popups' one, the coins
  // shown over the offer excepted.
  engine::ui::Canvas* popups = top<ContinuePopup>()->gameObject().getComponentInParent<engine::ui::Canvas>();
  ASSERT_TRUE(popups);
  for (engine::ui::Canvas* c : rt().findAll<engine::ui::Canvas>()) {
    if (c == popups || !c->drawsItself() || c->gameObject().isChildOf(s.TopCanvas.get()) ||
        &c->gameObject() == s.TopCanvas.get() || c->sortKey().order >= 1000)
      continue;
    const auto a = c->sortKey(), b = popups->sortKey();
    EXPECT_TRUE(std::tie(a.layer, a.order) < std::tie(b.layer, b.order)) << c->gameObject().name();
  }
}

}  // namespace
}  // namespace game_scene_test
