#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/Events.h"

namespace {

struct Turns : IEventListener<ETurnCompletedEvent> {
  std::vector<int>* journal = nullptr;
  int id = 0;
  std::function<void()> onEvent;
  void HandleEvent(ETurnCompletedEvent) override {
    if (journal) journal->push_back(id);
    if (onEvent) onEvent();
  }
};

struct EventManagerTest : ::testing::Test {
  void SetUp() override { EventManager::Clear(); }
  void TearDown() override { EventManager::Clear(); }
  std::vector<int> j;
};

TEST_F(EventManagerTest, RaiseWithoutListenersDoesNothing) {
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  Turns a;
  EventManager::RegisterListener<ETurnCompletedEvent>(&a);
  EventManager::UnregisterListener<ETurnCompletedEvent>(&a);
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  EXPECT_EQ(EventManager::ListenerCount<ETurnCompletedEvent>(), 0u);
}

TEST_F(EventManagerTest, DoubleRegistrationCallsTwiceAndOneUnregisterLeavesOne) {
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

TEST_F(EventManagerTest, RaiseUsesRegistrationsAsTheyStoodWhenItBegan) {
  Turns a, b, c;
  a.journal = b.journal = c.journal = &j;
  a.id = 1;
  b.id = 2;
  c.id = 3;
  a.onEvent = [&] {
    EventManager::UnregisterListener<ETurnCompletedEvent>(&b);  // still called this raise
    EventManager::RegisterListener<ETurnCompletedEvent>(&c);    // first called next raise
  };
  EventManager::RegisterListener<ETurnCompletedEvent>(&a);
  EventManager::RegisterListener<ETurnCompletedEvent>(&b);
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  EXPECT_EQ(j, (std::vector<int>{1, 2}));
  j.clear();
  a.onEvent = nullptr;
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  EXPECT_EQ(j, (std::vector<int>{1, 3}));
}

TEST_F(EventManagerTest, ListenerDestroyedDuringRaiseIsSkippedWithTheLogLine) {
  engine::log::Capture cap;
  auto doomed = std::make_unique<Turns>();
  doomed->journal = &j;
  doomed->id = 2;
  Turns first, last;
  first.journal = last.journal = &j;
  first.id = 1;
  last.id = 3;
  first.onEvent = [&] { doomed.reset(); };
  EventManager::RegisterListener<ETurnCompletedEvent>(&first);
  EventManager::RegisterListener<ETurnCompletedEvent>(doomed.get());
  EventManager::RegisterListener<ETurnCompletedEvent>(&last);
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  EXPECT_EQ(j, (std::vector<int>{1, 3}));
  EXPECT_EQ(cap.count("Event listener is null please check code and remove"), 1);
}

TEST_F(EventManagerTest, RecordsCarryTheirFields) {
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

}  // namespace
