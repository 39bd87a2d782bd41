/*
 * Steps scene transitions frame by frame and checks their order: the overlay fades in, the scene
 * is loaded while fully covered, the overlay fades out and its canvas is removed. The run helper
 * records the overlay, the active scene and the canvas at the end of each frame, and tests search
 * that record. Transition objects destroy themselves, so tests hold them through Ref across
 * frames. Further tests cover zero duration, overlapping runs, a long first frame and input
 * blocking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/ui/ScreenTransition.h"
#include "foundation/ui/Transition.h"

namespace {

struct Frame {
  // Set to -1 once the transition is gone, which no real overlay gives.
  float alpha;
  std::string scene;
  bool canvasAlive;
};

struct SceneTransition : ::testing::Test {
  engine::testing::TestRuntime t;
  SceneTransition() {
    t.runtime.registerScene("Home", [](engine::Runtime& rt) { rt.createObject("home object"); });
    t.runtime.registerScene("GameScreen", [](engine::Runtime& rt) { rt.createObject("game object"); });
    t.runtime.loadSceneNow("Home");
    t.driver.step();
  }
  /// Steps until the transition's canvas is gone, recording each frame's end.
  std::vector<Frame> run(Transition& tr, int maxFrames = 200) {
    // The transition and its canvas may vanish during any step, so the loop reads them through
    // these and never through tr again.
    engine::Ref<Transition> ref(&tr);
    engine::Ref<engine::GameObject> canvas(tr.canvas());
    std::vector<Frame> frames;
    // The frame in which the canvas disappears is still recorded, so a finished run ends with
    // canvasAlive false. One that hits maxFrames ends with true.
    for (int i = 0; i < maxFrames && canvas; ++i) {
      t.driver.step();
      frames.push_back({ref ? ref->overlayAlpha() : -1.f, t.runtime.activeSceneName(), canvas.alive()});
    }
    return frames;
  }
};

TEST_F(SceneTransition, FadesInThenLoadsThenFadesOutThenRemovesItsCanvas) {
  Transition& tr = Transition::LoadLevel("GameScreen", 1.0f, {}, engine::Color::black());
  ASSERT_NE(tr.canvas(), nullptr);
  // The canvas has to survive the scene load in the middle, or the cover would vanish along with
  // the old scene.
  EXPECT_TRUE(tr.canvas()->isKeptAlive());
  EXPECT_EQ(tr.canvas()->name(), "TransitionCanvas");
  EXPECT_EQ(tr.gameObject().parent(), tr.canvas());
  std::vector<Frame> f = run(tr);
  ASSERT_FALSE(f.empty());
  EXPECT_FALSE(f.back().canvasAlive);

  // The scene changes once, on a frame whose overlay is fully covering.
  std::size_t load = 0;
  while (load < f.size() && f[load].scene == "Home") ++load;
  // Here load is the index of the first frame that shows the new scene. Reaching the end would
  // mean that it never changed.
  ASSERT_LT(load, f.size());
  EXPECT_FLOAT_EQ(f[load].alpha, 1);
  for (std::size_t i = 1; i < load; ++i) EXPECT_GE(f[i].alpha, f[i - 1].alpha) << i;
  // The cover is already complete one frame before the load, so the swap is never seen.
  EXPECT_FLOAT_EQ(f[load - 1].alpha, 1);
  // Stops before the last frame, where the canvas is gone and there is no fade left to compare.
  for (std::size_t i = load + 1; i + 1 < f.size(); ++i) EXPECT_LE(f[i].alpha, f[i - 1].alpha) << i;
  EXPECT_FLOAT_EQ(f[f.size() - 2].alpha, 0);
  // Half a second each way at 60 frames a second.
  EXPECT_NEAR(static_cast<double>(load), 31, 2);
  // Counts the load frame, about 30 frames of fading and the frame that removes the canvas: 1 + 30
  // + 1 = 32.
  EXPECT_NEAR(static_cast<double>(f.size() - load), 32, 2);
}

TEST_F(SceneTransition, ZeroDurationCoversLoadsAndClearsOnSuccessiveFrameEnds) {
  Transition& tr = Transition::LoadLevel("GameScreen", 0.0f, {}, engine::Color::black());
  // With no time to fade, the overlay covers from the start, before any frame has run.
  EXPECT_FLOAT_EQ(tr.overlayAlpha(), 1);
  std::vector<Frame> f = run(tr);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].scene, "GameScreen");
  EXPECT_FLOAT_EQ(f[0].alpha, 1);
  EXPECT_FLOAT_EQ(f[1].alpha, 0);
  EXPECT_FALSE(f[2].canvasAlive);
}

TEST_F(SceneTransition, OverlappingTransitionsEachRemoveTheirOwnCanvas) {
  Transition& first = Transition::LoadLevel("GameScreen", 1.0f, {}, engine::Color::black());
  engine::Ref<engine::GameObject> c1(first.canvas());
  // About 0.17 s, which is still within the first transition's half-second fade-in.
  t.driver.stepFrames(10);
  Transition& second = Transition::LoadLevel("Home", 1.0f, {}, engine::Color::black());
  engine::Ref<engine::GameObject> c2(second.canvas());
  engine::Ref<Transition> secondRef(&second);
  EXPECT_NE(c1.get(), c2.get());
  // The static accessor follows the newest transition, so the first one cannot use it to find the
  // canvas it has to remove.
  EXPECT_EQ(Transition::canvasObject(), c2.get());

  ASSERT_TRUE(t.driver.runUntil([&] { return !c1; }, 3));
  EXPECT_TRUE(c2) << "the first to end leaves the other's canvas";
  EXPECT_TRUE(secondRef);
  ASSERT_TRUE(t.driver.runUntil([&] { return !c2; }, 3));
  // Both scenes do get loaded. The second transition began later, so its load comes last and
  // decides the result.
  EXPECT_EQ(t.runtime.activeSceneName(), "Home");
}

TEST_F(SceneTransition, ScreenTransitionRaisesPlayPressedOnlyForTheLevelMap) {
  t.runtime.registerScene("LevelScreen", [](engine::Runtime&) {});
  int raised = 0;
  // Disconnects at the end of the test, so the static event does not keep a callback to the local
  // counter.
  engine::ScopedConnection c = ScreenTransition::PlayPressedEvent.connect([&] { ++raised; });
  auto& st = t.runtime.createObject("button").addComponent<ScreenTransition>();
  for (const char* scene : {"GameScreen", "LevelScreen"}) {
    st.Scene = scene;
    st.PerformTransition();
  }
  EXPECT_EQ(raised, 1);
}

TEST_F(SceneTransition, StartedOnTheFirstFrameAfterTheLoopSleptItStillFades) {
  // A tap wakes the loop after 30 s: that frame's deltaTime is the whole
  // sleep, and the fade counts from the next frame.
  engine::Ref<Transition> ref;
  // Starts the transition from inside the input phase, as a real tap would. Only the long frame
  // passes dt > 1, and the ref check allows a single start.
  engine::ScopedConnection tap = t.runtime.onPhase(engine::FramePhase::Input, [&](float dt) {
    if (dt > 1 && !ref)
      ref = engine::Ref<Transition>(&Transition::LoadLevel("GameScreen", 1.0f, {}, engine::Color::black()));
  });
  t.driver.step(30.f);
  ASSERT_TRUE(ref);
  // Had the 30 s been counted, the half-second fade-in would already be complete.
  EXPECT_LT(ref->overlayAlpha(), 0.01f);
  EXPECT_EQ(t.runtime.activeSceneName(), "Home");
  t.driver.step();
  EXPECT_GT(ref->overlayAlpha(), 0.f);
  // One frame of 1/60 s in a fade of half a second gives about 0.033 if the fade is linear.
  EXPECT_LT(ref->overlayAlpha(), 0.1f);
}

}  // namespace

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

TEST(TransitionOverlay, BlocksTapsOnTheSceneBeneathWhileItRuns) {
  engine::ui::testing::UiFixture f;
  f.rt.registerScene("Next", [](engine::Runtime&) {});
  engine::ui::Image& img = f.image("PlayButton", {0, 0}, {400, 200});
  auto& button = img.gameObject().addComponent<engine::ui::Button>();
  int clicks = 0;
  button.onClick.connect([&] { ++clicks; });
  f.idle();
  // Proves that this point hits the button, so the unchanged count later is due to the overlay and
  // not to a missed tap.
  f.tap({540, 960});
  ASSERT_EQ(clicks, 1) << "the button works before the transition";

  Transition& tr = Transition::LoadLevel("Next", 1.0f, {}, engine::Color::black());
  engine::Ref<engine::GameObject> overlay(tr.overlay());
  f.idle(3);
  // After three frames the transition is far from over. A vanished overlay would make the second
  // tap prove nothing.
  ASSERT_TRUE(overlay);
  f.tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
