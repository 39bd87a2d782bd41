#pragma once
// The drop of a bubble that has left its cell. A winged bubble is carried off
// by its wings instead; a collectable grows to 1.5 in 0.3 s, then flies to the
// goal counter at (2, 4.35) in 0.7 s while shrinking to 0.5; any other bubble
// follows a random five-point curve linearly over 1 s and fades out over its
// last 0.2 s. The bubble goes back to its pool 1 s after the drop starts (its
// cover at once).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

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

  /// Where the goal counter sits: the end of a collectable's flight.
  static constexpr engine::Vec3 kCollectTarget{2, 4.35f, 0};
  /// The five drop points from `from` with the random draws `r` in
  /// [−1.5, 1.5] and `u` in [−1.25, −0.75].
  static std::vector<engine::Vec3> dropPath(engine::Vec3 from, float r, float u);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Vec3 restScale_{1, 1, 1};
};
