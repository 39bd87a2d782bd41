#pragma once
// A row of goal widgets for a level: one collectables widget for each
// collect goal (other goals make none), parented under this object.
#include <memory>
#include <vector>

#include "board/model/LevelGoal.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ObjectPool;

class LevelGoalsWidget : public engine::Component {
 public:
  /// Templates of the three widget kinds (each carrying its widget).
  engine::Template bubblesGoalTemplate, collectablesGoalTemplate, leavesGoalTemplate;
  std::vector<engine::SpritePtr> BubbleSprites;       ///< by ColorBubbleType
  std::vector<engine::SpritePtr> CollectableSprites;  ///< by CollectableBubbleType
  engine::SpritePtr LeafSprite;
  std::vector<engine::Ref<engine::GameObject>> goalWidgets;

  /// `pools` is not used.
  void Initialize(const std::vector<std::shared_ptr<const LevelGoal>>& goals, const std::vector<ObjectPool*>& pools);
  /// Destroys the widgets made so far.
  void Reset();
};

/// A goal's line at the end of a level: its image, and a tick or a cross.
class LevelGoalWidget;
class EndGameGoalWidget : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> Image;
  engine::Ref<engine::GameObject> TickImage, CrossImage;
  void Initialize(bool completed, const LevelGoalWidget& widget);
};

/// An image with an amount.
class GoalItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> bubbleImage;
  engine::Ref<engine::ui::Text> amountText;
  void Initialize(engine::SpritePtr sprite, int amount);
};
