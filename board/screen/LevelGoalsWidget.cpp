/*
 * Turns a level's goals into child widgets and draws goal lines from given values. Initialize adds
 * to goalWidgets without clearing it, so Reset has to come first when a row is refilled.
 */
#include "board/screen/LevelGoalsWidget.h"

#include <string>

#include "board/model/CollectCollectablesGoal.h"
#include "board/screen/LevelGoalWidget.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void LevelGoalsWidget::Initialize(const std::vector<std::shared_ptr<const LevelGoal>>& goals,
                                  const std::vector<ObjectPool*>& /*pools*/) {
  for (const auto& goal : goals) {
    const auto* collect = dynamic_cast<const CollectCollectablesGoal*>(goal.get());
    // Goals of another kind fail the cast and are skipped, as is every goal while the template is
    // empty.
    if (!collect || !collectablesGoalTemplate) continue;
    engine::GameObject& g = runtime().instantiate(collectablesGoalTemplate, &gameObject());
    auto* widget = g.getComponent<CollectCollectablesGoalWidget>();
    if (widget) {
      widget->Initialize(collect->collectibleType, collect->Amount);
      const auto i = static_cast<std::size_t>(collect->collectibleType);
      // The type's value is the index into the sprites; with no sprite at that index the
      // template's own picture stays.
      if (engine::ui::Image* img = widget->Image.get(); img && i < CollectableSprites.size())
        img->sprite = CollectableSprites[i];
    }
    // Kept even when the object carries no widget, so that Reset destroys it too.
    goalWidgets.emplace_back(&g);
  }
}

void LevelGoalsWidget::Reset() {
  // A widget that is already gone reads as null and is skipped.
  for (auto& w : goalWidgets)
    if (engine::GameObject* g = w.get()) runtime().destroy(*g);
  goalWidgets.clear();
}

void EndGameGoalWidget::Initialize(bool completed, const LevelGoalWidget& widget) {
  if (engine::ui::Image* img = Image.get())
    if (const engine::ui::Image* from = widget.Image.get()) img->sprite = from->sprite;
  if (engine::GameObject* t = TickImage.get()) t->setActive(completed);
  if (engine::GameObject* c = CrossImage.get()) c->setActive(!completed);
}

void GoalItem::Initialize(engine::SpritePtr sprite, int amount) {
  if (engine::ui::Image* img = bubbleImage.get()) img->sprite = std::move(sprite);
  if (engine::ui::Text* t = amountText.get()) t->text = std::to_string(amount);
}
