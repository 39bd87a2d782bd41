/*
 * Pins down the life of a lazily made singleton component: creation on first request, adoption of
 * one already in the scene, survival of scene loads, and null after shutdown. The small manager
 * types differ in when they call Instance(): never, from awake and onEnable, in a ring of two, or
 * from the constructor. The shutdown state is held per type rather than per object, so the tests
 * also check that a new runtime clears it. Destruction takes effect on a driver step, which is why
 * a step follows each destroy.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/events/Singleton.h"

namespace game_test {
// Lies in a named namespace because the tests compare the full type name, namespace included, in
// the object's name and in the log.
class Manager : public Singleton<Manager> {
 public:
  int awakes = 0;

 protected:
  void awake() override { ++awakes; }
};

// Asks for its own instance while being made, as a manager whose set-up calls
// a helper that goes through Instance() does.
class SelfAsking : public Singleton<SelfAsking> {
 public:
  SelfAsking* seenInAwake = nullptr;
  SelfAsking* seenInEnable = nullptr;

 protected:
  // By now the constructor is done and the instance must already be registered. Otherwise this
  // call would create a second one, which would ask again, without end.
  void awake() override { seenInAwake = Instance(); }
  void onEnable() override { seenInEnable = Instance(); }
};

// Two managers whose creations ask for each other.
class Chicken;
class Egg : public Singleton<Egg> {
 public:
  Chicken* chicken = nullptr;

 protected:
  void awake() override;
};
class Chicken : public Singleton<Chicken> {
 public:
  Egg* egg = nullptr;

 protected:
  void awake() override { egg = Egg::Instance(); }
};
// Defined down here because Chicken must be a complete type before its Instance() can be called.
void Egg::awake() { chicken = Chicken::Instance(); }

class AsksInItsConstructor : public Singleton<AsksInItsConstructor> {
 public:
  // Too early: the object is not yet registered, so there is nothing to answer with. The death
  // test expects an assertion here.
  AsksInItsConstructor() { Instance(); }
};
}  // namespace game_test

using game_test::Manager;

namespace {

struct Singletons : ::testing::Test {
  engine::testing::TestRuntime t;
};

TEST_F(Singletons, CreatesOneKeptAliveInstanceNamedAfterTheType) {
  Manager* a = Manager::Instance();
  Manager* b = Manager::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->awakes, 1);
  EXPECT_EQ(a->gameObject().name(), "game_test::Manager (Singleton)");
  EXPECT_TRUE(a->gameObject().isKeptAlive());
  // An empty scene is enough: loading it clears away what is not kept alive, so getting the same
  // pointer afterwards shows the manager stayed.
  t.runtime.registerScene("Next", [](engine::Runtime&) {});
  t.runtime.loadScene("Next");
  t.driver.step();
  EXPECT_EQ(Manager::Instance(), a);
}

TEST_F(Singletons, FindsAnInstancePlacedInTheScene) {
  auto& placed = t.runtime.createObject("placed").addComponent<Manager>();
  // The address must be that of the placed component, so no second manager is made when one
  // exists.
  EXPECT_EQ(Manager::Instance(), &placed);
}

TEST_F(Singletons, AfterQuitAnswersNullWithWarning) {
  ASSERT_NE(Manager::Instance(), nullptr);
  // Capturing starts before shutdown so that the warning from the next request is recorded.
  engine::log::Capture cap;
  t.runtime.shutdown();
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_TRUE(cap.contains("[Singleton] Instance 'game_test::Manager' already destroyed. Returning null."));
}

TEST_F(Singletons, DestroyingADuplicateKeepsTheManager) {
  Manager* held = Manager::Instance();
  // The held instance was fetched first, so this one is the extra. Its destruction must not mark
  // the type as shutting down.
  auto& dup = t.runtime.createObject("duplicate").addComponent<Manager>();
  t.runtime.destroy(dup.gameObject());
  t.driver.step();
  EXPECT_EQ(Manager::Instance(), held);
  EXPECT_FALSE(Manager::IsShuttingDown());
}

TEST_F(Singletons, DestroyingTheHeldInstanceShutsDown) {
  Manager* held = Manager::Instance();
  t.runtime.destroy(held->gameObject());
  t.driver.step();
  EXPECT_TRUE(Manager::IsShuttingDown());
  // Once the held instance is gone, the type answers null rather than making a replacement.
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(Singletons, CreationThatAsksForItselfGetsTheInstanceUnderConstruction) {
  auto* m = game_test::SelfAsking::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->seenInAwake, m);
  EXPECT_EQ(m->seenInEnable, m);
  EXPECT_EQ(t.runtime.findAll<game_test::SelfAsking>().size(), 1u);

  // Egg's awake asks for Chicken, whose awake asks for Egg again. That inner request must return
  // the half-made egg, so both pointers close the ring with one object of each type.
  auto* egg = game_test::Egg::Instance();
  ASSERT_NE(egg, nullptr);
  ASSERT_NE(egg->chicken, nullptr);
  EXPECT_EQ(egg->chicken->egg, egg);
  EXPECT_EQ(game_test::Chicken::Instance(), egg->chicken);
}

TEST(SingletonDeathTest, AskingFromTheConstructorIsAnAssertion) {
  // The threadsafe style runs the test binary anew for the child process instead of continuing
  // from a fork, which matters if threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        engine::testing::TestRuntime t;
        game_test::AsksInItsConstructor::Instance();
      },
      "asked for from the manager's own constructor");
}

TEST(SingletonFresh, EachRuntimeStartsFresh) {
  {
    // The inner block ends this runtime, and with it the manager, before the next one starts.
    // Shutdown state left over in the type would make the second request return null.
    engine::testing::TestRuntime t;
    ASSERT_NE(Manager::Instance(), nullptr);
  }
  engine::testing::TestRuntime t2;
  EXPECT_NE(Manager::Instance(), nullptr);
}

}  // namespace
