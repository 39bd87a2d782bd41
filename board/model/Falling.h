#pragma once
// The drop of a bubble that has left its cell. A winged bubble is carried off
// by its wings instead; a collectable flies to the goal counter at (2, 4.35).
// The bubble goes back to its pool 1 s after the drop starts (its cover at once).
#include <vector>

#include "board/model/PathMotion.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
class CircleCollider2D;
}  // namespace engine
class Bubble;
class CollectableBubble;
class Level;

class Falling : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::CircleCollider2D> circleCollider;
  engine::Ref<::Bubble> bubble;
  bool collectable = false;
  /// Shown while a collectable flies.
  engine::Ref<engine::GameObject> animSprite;
  engine::Ref<CollectableBubble> collectableBubble;

  /// Starts the drop; the bubble must already have left its cell.
  void Fall(Level& level);

  /// The five drop points for a bubble at world x `x` with the random draws
  /// `r` in [−1.5, 1.5] and `u` in [−1.25, −0.75].
  static std::vector<engine::Vec3> dropPath(engine::Vec3 from, float r, float u);

 protected:
  void awake() override;
  void onEnable() override;
  void update(float dt) override;

 private:
  PathMotion drop_;
  float elapsed_ = 0;
  bool falling_ = false;
  float scaleFrom_ = 1, growSeconds_ = 0;
};
