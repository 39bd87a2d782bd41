#pragma once
// Goal widgets: a count of something still to collect, with an image, a tick
// shown once the count is met and a text. Each kind counts one event of the
// board's event bus from its first frame until it is destroyed:
//   CollectBubblesGoalWidget        BubblesCollectedEvent of its colour
//   CollectCollectablesGoalWidget   CollectablesCollectedEvent of its type
//   CollectLeavesGoalWidget         LeavesCollectedEvent (nothing raises it)
// An event takes its Amount off the count; at 0 or below the count stays 0,
// the tick shows and "ReachedGoal" plays (once). Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/Events.h"
#include "foundation/events/GameTypes.h"

class LevelGoalWidget : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> Image;
  engine::Ref<engine::GameObject> TickImage;
  engine::Ref<engine::ui::Text> Text;

  int count() const { return count_; }
  bool reached() const;

 protected:
  /// Stores the count, hides the tick and shows the count.
  void setCount(int amount);
  /// Takes `amount` off; at 0 or below: the tick and its sound once, the count 0.
  void take(int amount);

 private:
  void show();
  int count_ = 0;
};

class CollectBubblesGoalWidget : public LevelGoalWidget, public IEventListener<BubblesCollectedEvent> {
 public:
  ColorBubbleType colorBubbleType = ColorBubbleType::Red;
  int numBubbles() const { return count(); }
  void Initialize(ColorBubbleType type, int amount);
  void HandleEvent(BubblesCollectedEvent e) override;

 protected:
  void start() override { EventManager::RegisterListener<BubblesCollectedEvent>(this); }
  void onDestroy() override { EventManager::UnregisterListener<BubblesCollectedEvent>(this); }
};

class CollectCollectablesGoalWidget : public LevelGoalWidget, public IEventListener<CollectablesCollectedEvent> {
 public:
  CollectableBubbleType collectableType = CollectableBubbleType::Recipe;
  int numBubbles() const { return count(); }
  void Initialize(CollectableBubbleType type, int amount);
  void HandleEvent(CollectablesCollectedEvent e) override;

 protected:
  void start() override { EventManager::RegisterListener<CollectablesCollectedEvent>(this); }
  void onDestroy() override { EventManager::UnregisterListener<CollectablesCollectedEvent>(this); }
};

class CollectLeavesGoalWidget : public LevelGoalWidget, public IEventListener<LeavesCollectedEvent> {
 public:
  int numLeaves() const { return count(); }
  void Initialize(int amount) { setCount(amount); }
  void HandleEvent(LeavesCollectedEvent e) override { take(e.Amount); }

 protected:
  void start() override { EventManager::RegisterListener<LeavesCollectedEvent>(this); }
  void onDestroy() override { EventManager::UnregisterListener<LeavesCollectedEvent>(this); }
};
