/*
 * Pins the contract of the event bus by registering small listeners, raising events and comparing
 * a shared journal of ids with the expected call order. A raise works on the registrations present
 * when it began, yet checks that each listener is still alive before calling it. Dead listeners
 * are logged and dropped rather than called. The bus belongs to the current runtime, so a runtime
 * must exist before listeners are registered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/Events.h"

namespace {

// Writes its id to the journal before running onEvent, so the journal shows call order even when
// the hook changes registrations or destroys another listener.
struct Turns : IEventListener<ETurnCompletedEvent> {
  std::vector<int>* journal = nullptr;
  int id = 0;
  std::function<void()> onEvent;
  void HandleEvent(ETurnCompletedEvent) override {
    if (journal) journal->push_back(id);
    if (onEvent) onEvent();
  }
};

// Each test's runtime holds its own bus.
struct EventBus : ::testing::Test {
  engine::testing::TestRuntime t;
  std::vector<int> j;
};

// Covers a bus never used as well as one whose only listener has left again.
TEST_F(EventBus, RaiseWithoutListenersDoesNothing) {
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  Turns a;
  EventManager::RegisterListener<ETurnCompletedEvent>(&a);
  EventManager::UnregisterListener<ETurnCompletedEvent>(&a);
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  EXPECT_EQ(EventManager::ListenerCount<ETurnCompletedEvent>(), 0u);
}

// Registrations are separate entries, not a set: the same listener added twice is called twice,
// and one unregister takes away one entry.
TEST_F(EventBus, DoubleRegistrationCallsTwiceAndOneUnregisterLeavesOne) {
  Turns a;
  a.journal = &j;
  a.id = 1;
  EventManager::RegisterListener<ETurnCompletedEvent>(&a);
  EventManager::RegisterListener<ETurnCompletedEvent>(&a);
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  EXPECT_EQ(j, (std::vector<int>{1, 1}));
  EventManager::UnregisterListener<ETurnCompletedEvent>(&a);
  j.clear();
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  EXPECT_EQ(j, (std::vector<int>{1}));
}

TEST_F(EventBus, RaiseUsesRegistrationsAsTheyStoodWhenItBegan) {
  Turns a, b, c;
  a.journal = b.journal = c.journal = &j;
  a.id = 1;
  b.id = 2;
  c.id = 3;
  // Changes the list in the middle of a raise. The first raise gives 1, 2 because b was registered
  // when it began and c was not; the second gives 1, 3.
  a.onEvent = [&] {
    EventManager::UnregisterListener<ETurnCompletedEvent>(&b);  // still called this raise
    EventManager::RegisterListener<ETurnCompletedEvent>(&c);    // first called next raise
  };
  EventManager::RegisterListener<ETurnCompletedEvent>(&a);
  EventManager::RegisterListener<ETurnCompletedEvent>(&b);
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  EXPECT_EQ(j, (std::vector<int>{1, 2}));
  j.clear();
  // Without this the second raise would unregister b again and add c once more.
  a.onEvent = nullptr;
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  EXPECT_EQ(j, (std::vector<int>{1, 3}));
}

TEST_F(EventBus, ListenerDestroyedDuringRaiseIsSkippedWithTheLogLine) {
  engine::log::Capture cap;
  auto doomed = std::make_unique<Turns>();
  doomed->journal = &j;
  doomed->id = 2;
  Turns first, last;
  first.journal = last.journal = &j;
  first.id = 1;
  last.id = 3;
  // The listener dies after the raise has begun and before its turn, so the check for life has to
  // come right before each call. Unlike an unregistered listener, which still gets its call, a
  // destroyed one must be skipped. Registration order matters here: first must run ahead of the
  // doomed one.
  first.onEvent = [&] { doomed.reset(); };
  EventManager::RegisterListener<ETurnCompletedEvent>(&first);
  EventManager::RegisterListener<ETurnCompletedEvent>(doomed.get());
  EventManager::RegisterListener<ETurnCompletedEvent>(&last);
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  EXPECT_EQ(j, (std::vector<int>{1, 3}));
  EXPECT_EQ(cap.count("Event listener is null please check code and remove"), 1);
}

TEST_F(EventBus, RecordsCarryTheirFields) {
  // One object listens to two event types through two bases, so the type given to RegisterListener
  // selects which base is registered. Both registrations are removed before the object goes out of
  // scope.
  struct Collect : IEventListener<BubblesCollectedEvent>, IEventListener<EIGBStatusEvent> {
    int amount = 0;
    IGBBubbleType type{};
    void HandleEvent(BubblesCollectedEvent e) override { amount += e.Amount; }
    void HandleEvent(EIGBStatusEvent e) override { type = e.boosterType; }
  } c;
  EventManager::RegisterListener<BubblesCollectedEvent>(&c);
  EventManager::RegisterListener<EIGBStatusEvent>(&c);
  EventManager::RaiseEvent(BubblesCollectedEvent(ColorBubbleType::Blue, 4));
  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::activated, IGBBubbleType::Hook));
  EXPECT_EQ(c.amount, 4);
  EXPECT_EQ(c.type, IGBBubbleType::Hook);
  EventManager::UnregisterListener<BubblesCollectedEvent>(&c);
  EventManager::UnregisterListener<EIGBStatusEvent>(&c);
}

// The dead entry and the new one hold the same address, so an address alone cannot tell which to
// remove. Taking the dead one by mistake would leave the new listener registered and put 7 in the
// journal.
TEST_F(EventBus, UnregisteringANewListenerInADeadOnesMemoryRemovesTheNewOne) {
  engine::log::Capture cap;
  alignas(Turns) unsigned char storage[sizeof(Turns)];
  // A listener dies registered; a new one is built in the same memory.
  auto* dead = new (storage) Turns;
  EventManager::RegisterListener<ETurnCompletedEvent>(dead);
  dead->~Turns();
  auto* reborn = new (storage) Turns;
  // The test means something only if both objects really share an address.
  ASSERT_EQ(static_cast<void*>(reborn), static_cast<void*>(dead));
  reborn->journal = &j;
  reborn->id = 7;
  EventManager::RegisterListener<ETurnCompletedEvent>(reborn);
  EventManager::UnregisterListener<ETurnCompletedEvent>(reborn);
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  EXPECT_TRUE(j.empty());  // the new listener is gone, not the dead entry
  // The raise itself cleared out the dead entry, which is also where the single log line comes
  // from.
  EXPECT_EQ(EventManager::ListenerCount<ETurnCompletedEvent>(), 0u);
  EXPECT_EQ(cap.count("Event listener is null please check code and remove"), 1);
  reborn->~Turns();
}

TEST_F(EventBus, AListenerThatDiedRegisteredIsReportedOnceAndDropped) {
  engine::log::Capture cap;
  Turns alive;
  alive.journal = &j;
  alive.id = 1;
  auto doomed = std::make_unique<Turns>();
  EventManager::RegisterListener<ETurnCompletedEvent>(doomed.get());
  EventManager::RegisterListener<ETurnCompletedEvent>(&alive);
  doomed.reset();
  // The first raise logs the dead entry and drops it, so the second finds only the living
  // listener. The journal gets 1 from each raise.
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  EXPECT_EQ(j, (std::vector<int>{1, 1}));
  EXPECT_EQ(cap.count("Event listener is null please check code and remove"), 1);
  EXPECT_EQ(EventManager::ListenerCount<ETurnCompletedEvent>(), 1u);
  EventManager::UnregisterListener<ETurnCompletedEvent>(&alive);
}

// The listeners are declared ahead of the nested runtimes and outlive them, so every entry ends
// with its bus, not with its listener.
TEST(EventBusRuntimes, EachRuntimeHasItsOwnBusAndWithoutOneNothingHappens) {
  std::vector<int> j;
  Turns first, second;
  first.journal = second.journal = &j;
  first.id = 1;
  second.id = 2;
  EventManager::RegisterListener<ETurnCompletedEvent>(&first);  // no runtime: ignored
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  EXPECT_TRUE(j.empty());
  {
    engine::testing::TestRuntime a;
    EventManager::RegisterListener<ETurnCompletedEvent>(&first);
    {
      engine::testing::TestRuntime b;  // current while it lives
      EventManager::RegisterListener<ETurnCompletedEvent>(&second);
      // Only the inner bus is reached, so first, registered with the outer runtime, stays silent.
      EventManager::RaiseEvent(ETurnCompletedEvent{});
      EXPECT_EQ(j, (std::vector<int>{2}));
    }
    // With the inner runtime gone the outer one is current again, its registration intact: 1 is
    // appended after 2.
    EventManager::RaiseEvent(ETurnCompletedEvent{});
    EXPECT_EQ(j, (std::vector<int>{2, 1}));
  }
  engine::testing::TestRuntime fresh;
  EXPECT_EQ(EventManager::ListenerCount<ETurnCompletedEvent>(), 0u);
}

}  // namespace
