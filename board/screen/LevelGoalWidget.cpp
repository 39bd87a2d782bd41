/*
 * Keeps the count of a goal and its display in step. Events reach HandleEvent, which drops other
 * types and passes the amount to take; setCount starts a new count.
 */
#include "board/screen/LevelGoalWidget.h"

#include <string>

#include "board/model/BoardSounds.h"
#include "engine/core/GameObject.h"

// The tick's active flag is the only record that the goal was met.
bool LevelGoalWidget::reached() const {
  const engine::GameObject* tick = TickImage.get();
  return tick && tick->activeSelf();
}

void LevelGoalWidget::setCount(int amount) {
  count_ = amount;
  if (engine::GameObject* tick = TickImage.get()) tick->setActive(false);
  show();
}

void LevelGoalWidget::take(int amount) {
  count_ -= amount;
  if (count_ <= 0) {
    // Tested before the tick is switched on, since afterwards reached() would be true and the
    // sound would not play.
    if (!reached()) BoardSounds::Play(runtime(), "ReachedGoal");
    if (engine::GameObject* tick = TickImage.get()) tick->setActive(true);
    count_ = 0;
  }
  show();
}

void LevelGoalWidget::show() {
  if (engine::ui::Text* t = Text.get()) t->text = std::to_string(count_);
}

void CollectBubblesGoalWidget::Initialize(ColorBubbleType type, int amount) {
  colorBubbleType = type;
  setCount(amount);
}

void CollectBubblesGoalWidget::HandleEvent(BubblesCollectedEvent e) {
  if (e.Type == colorBubbleType) take(e.Amount);
}

void CollectCollectablesGoalWidget::Initialize(CollectableBubbleType type, int amount) {
  collectableType = type;
  setCount(amount);
}

void CollectCollectablesGoalWidget::HandleEvent(CollectablesCollectedEvent e) {
  if (e.Type == collectableType) take(e.Amount);
}
