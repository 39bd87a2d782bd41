/*
 * Drives an Animator through frames of chosen length and checks which state it is in, how far into
 * it, and what scale the clip leaves on the object. Requests come in through play() or
 * setTrigger(), the next step acts on them, and the names of finished states gather in a list the
 * tests compare. Step lengths are picked so that state ends and leftovers fall on known times. The
 * last two tests skip the Animator and call a clip's apply() directly with a time from 0 to 1.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/Clips.h"
#include "engine/core/Log.h"
#include "engine/testing/FrameDriver.h"

namespace {

using namespace engine;

// The runtime t is declared first because obj refers to an object created in it. anim points at a
// component of that object, so neither may be used after t is gone.
struct AnimatorFixture : ::testing::Test {
  engine::testing::TestRuntime t;
  GameObject& obj = t.runtime.createObject("Button");
  Animator* anim = nullptr;
  std::vector<std::string> finished;
  Connection conn;

  void SetUp() override {
    // A rest scale other than 1 shows whether a clip multiplies the rest pose or overwrites it:
    // the 1.5 pulse has to peak at 0.8 * 1.5 = 1.2.
    obj.transform().localScale = {0.8f, 0.8f, 1};
    anim = &obj.addComponent<Animator>();
    anim->addState(clips::rest("Idle"));
    anim->addState(clips::scalePulse("Pressed", 0.5f, 1.5f));
    anim->addState(clips::shake("Shake", 0.5f, 0.2f));
    conn = anim->stateFinished.connect([this](const std::string& s) { finished.push_back(s); });
  }
  // The slot writes to finished through this, and finished is destroyed before t, so the
  // connection is cut while both still exist.
  void TearDown() override { conn.disconnect(); }
};

using AnimatorStates = AnimatorFixture;

TEST_F(AnimatorStates, EntersDefaultStateOnFirstUpdate) {
  EXPECT_EQ(anim->currentState(), "");
  t.driver.step();
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_TRUE(anim->isPlaying("Idle"));
}

// The step that takes the trigger enters Pressed at time 0 and spends none of its 0.125 s there.
// Two more steps reach 0.25 s, half of the 0.5 s clip; the last two reach 0.625 s, which leaves
// 0.125 s for Idle.
TEST_F(AnimatorStates, TriggerPlaysAroundRestPoseThenReturnsToIdle) {
  t.driver.step();
  anim->setTrigger("Pressed");
  EXPECT_EQ(anim->currentState(), "Idle");  // taken by the next update
  t.driver.step(0.125f);
  EXPECT_EQ(anim->currentState(), "Pressed");
  t.driver.step(0.125f);
  t.driver.step(0.125f);  // t = 0.5 of the clip: the peak
  EXPECT_NEAR(obj.transform().localScale.x, 0.8f * 1.5f, 1e-4f);
  EXPECT_TRUE(anim->isPlaying("Pressed"));
  t.driver.step(0.125f);
  t.driver.step(0.25f);  // 0.125 s past the end: Idle, carrying the leftover
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_NEAR(anim->stateTime(), 0.125f, 1e-5f);
  EXPECT_NEAR(obj.transform().localScale.x, 0.8f, 1e-4f);
  EXPECT_EQ(finished, (std::vector<std::string>{"Pressed"}));
}

TEST_F(AnimatorStates, DisabledAnimatorHoldsItsPlaceAndResumes) {
  anim->play("Shake");
  t.driver.step(0.125f);
  // Compared exactly later on: a disabled animator adds no time at all, even over 2 s, four times
  // the length of the clip.
  const float held = anim->stateTime();
  anim->setEnabled(false);
  anim->setTrigger("Pressed");  // waits for the animator
  t.driver.runFor(2.0);
  EXPECT_EQ(anim->currentState(), "Shake");
  EXPECT_EQ(anim->stateTime(), held);
  anim->setEnabled(true);
  t.driver.step(0.125f);
  // The trigger set while disabled was kept, and it interrupts Shake, which still had most of its
  // time to run.
  EXPECT_EQ(anim->currentState(), "Pressed");
}

// play() enters the state at once, so time stands at 0 until the object is active again, and the
// first active step then counts in full. The 1 s pause is longer than the 0.5 s clip, so hidden
// progress would have ended it.
TEST_F(AnimatorStates, InactiveObjectDoesNotAdvance) {
  anim->play("Shake");
  obj.setActive(false);
  t.driver.runFor(1.0);
  EXPECT_EQ(anim->stateTime(), 0.f);
  obj.setActive(true);
  t.driver.step(0.25f);
  EXPECT_NEAR(anim->stateTime(), 0.25f, 1e-6f);
}

TEST_F(AnimatorStates, ResetTriggerCancelsAPendingTrigger) {
  t.driver.step();
  anim->setTrigger("Pressed");
  EXPECT_TRUE(anim->isTriggerSet("Pressed"));
  anim->resetTrigger("Pressed");
  t.driver.step();
  EXPECT_EQ(anim->currentState(), "Idle");
}

// One step takes one trigger, so Pressed replaces Shake a step later without waiting for Shake to
// end. Had the repeat been queued, Shake would still be pending at the end.
TEST_F(AnimatorStates, TriggersSetTogetherAreTakenInOrder) {
  t.driver.step();
  anim->setTrigger("Shake");
  anim->setTrigger("Pressed");
  anim->setTrigger("Shake");  // already pending: no repeat
  t.driver.step();
  EXPECT_EQ(anim->currentState(), "Shake");
  t.driver.step();
  EXPECT_EQ(anim->currentState(), "Pressed");
  EXPECT_FALSE(anim->isTriggerSet("Shake"));
}

TEST_F(AnimatorStates, UnknownNamesAreLoggedAndIgnored) {
  log::Capture cap;
  t.driver.step();
  anim->setTrigger("Explode");
  anim->play("Close");
  t.driver.step();
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_TRUE(cap.contains("trigger \"Explode\" names no state"));
  EXPECT_TRUE(cap.contains("no state \"Close\""));
}

// The trigger name differs from the state it leads to. Explode is entered at 0, and a step of
// exactly its 0.25 s counts as reaching the end, so Close follows at once; the 0.5 s step then
// outlasts Close. Both ends are reported, in order.
TEST_F(AnimatorStates, MappedTriggerAndExplicitNextState) {
  anim->addState(clips::scaleTo("Close", 0.25f, 1, 0));
  anim->addState(clips::pop("Explode", 0.25f), "Close");
  anim->mapTrigger("Boom", "Explode");
  t.driver.step();
  anim->setTrigger("Boom");
  t.driver.step(0.125f);
  EXPECT_EQ(anim->currentState(), "Explode");
  t.driver.step(0.25f);
  EXPECT_EQ(anim->currentState(), "Close");
  t.driver.step(0.5f);  // Close ends: back to Idle by default
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_EQ(finished, (std::vector<std::string>{"Explode", "Close"}));
}

// The ended state stays current but no longer counts as playing, and the object keeps the clip's
// final scale of 0.
TEST_F(AnimatorStates, WithoutReturnToDefaultTheLastFrameHolds) {
  anim->returnToDefault = false;
  anim->addState(clips::scaleTo("Close", 0.25f, 1, 0));
  anim->play("Close");
  t.driver.step(0.5f);
  EXPECT_EQ(anim->currentState(), "Close");
  EXPECT_FALSE(anim->isPlaying("Close"));
  EXPECT_NEAR(obj.transform().localScale.x, 0.f, 1e-6f);
  t.driver.step(0.5f);
  EXPECT_EQ(finished.size(), 1u);  // raised once
}

// Six passes of a 0.5 s loop raise no stateFinished: the end of a pass is not the end of the
// state.
TEST_F(AnimatorStates, LoopingStateKeepsPlaying) {
  anim->addState(clips::scalePulse("Pulse", 0.5f, 1.1f, /*loop=*/true));
  anim->play("Pulse");
  t.driver.runFor(3.0);
  EXPECT_TRUE(anim->isPlaying("Pulse"));
  EXPECT_TRUE(finished.empty());
}

TEST(Clips, ShapesEndWhereTheyShould) {
  engine::testing::TestRuntime t;
  auto& g = t.runtime.createObject("Bubble");
  g.transform().localPosition = {1, 2, 0};
  const Pose rest = Pose::of(g.transform());
  // -1 marks alpha as untouched, so the cases without a setAlpha callback also show that nothing
  // wrote to it.
  float alpha = -1;
  auto setAlpha = [&](GameObject&, float a) { alpha = a; };
  struct Case {
    AnimClip clip;
    float t;
    Vec3 position, scale;
    float alpha;
  } cases[] = {
      {clips::shake("s", 1, 0.3f), 1, {1, 2, 0}, {1, 1, 1}, -1},
      {clips::shake("s", 1, 0.3f), 0, {1, 2, 0}, {1, 1, 1}, -1},
      {clips::scalePulse("p", 1, 2), 0.5f, {1, 2, 0}, {2, 2, 2}, -1},
      {clips::scalePulse("p", 1, 2), 1, {1, 2, 0}, {1, 1, 1}, -1},
      {clips::fall("f", 1, 4, setAlpha), 0.5f, {1, 1, 0}, {1, 1, 1}, 0.5f},
      {clips::pop("x", 1, 1.3f), 1, {1, 2, 0}, {0, 0, 0}, -1},
      {clips::fade("a", 1, 1, 0, setAlpha), 0.25f, {1, 2, 0}, {1, 1, 1}, 0.75f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.clip.name + " at " + std::to_string(c.t));
    // The cases share one object, so the pose is put back first; otherwise the fade case would
    // begin with the zero scale left by pop.
    rest.applyTo(g.transform());
    alpha = -1;
    c.clip.apply(g, rest, c.t);
    EXPECT_NEAR(Vec3::distance(g.transform().localPosition, c.position), 0, 1e-5f);
    EXPECT_NEAR(Vec3::distance(g.transform().localScale, c.scale), 0, 1e-5f);
    EXPECT_NEAR(alpha, c.alpha, 1e-5f);
  }
}

TEST(Clips, FrameSequenceShowsEachFrameForItsShare) {
  engine::testing::TestRuntime t;
  auto& g = t.runtime.createObject("Sprite");
  int shown = -1;
  AnimClip c = clips::frames("walk", 4, 0.1f, [&](GameObject&, int i) { shown = i; });
  EXPECT_NEAR(c.lengthSeconds, 0.4f, 1e-6f);
  // Time is a fraction of the clip, so with four frames 0.24 * 4 = 0.96 still shows frame 0 and
  // 0.26 * 4 = 1.04 shows frame 1. At 1.0 the product is 4, past the last index, and frame 3 has
  // to stay.
  const std::pair<float, int> table[] = {{0.f, 0}, {0.24f, 0}, {0.26f, 1}, {0.74f, 2}, {0.76f, 3}, {1.f, 3}};
  for (auto [time, frame] : table) {
    c.apply(g, Pose{}, time);
    EXPECT_EQ(shown, frame) << "t = " << time;
  }
}

}  // namespace
