#pragma once
// A pooled ring marker that previews a booster's area while the player aims:
// a turning ring on a cell that holds a bubble, a still empty ring elsewhere.
// On timer levels (the board moves) it follows what it marks.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine
class Bubble;
class Level;

class AOEAnimatorBubble : public engine::Component {
 public:
  /// Degrees per second.
  float ratationSpeed = 300;
  engine::Ref<engine::SpriteRenderer> spriteRing;
  std::shared_ptr<const engine::Sprite> refSpriteBubble;
  std::shared_ptr<const engine::Sprite> refSpriteEmpty;
  bool shouldRotate = true;
  /// The board bubble it marks, or none.
  engine::Ref<Bubble> bubble;
  bool isTimerLevel = false;
  /// A horizontal-bomb preview: it follows the ghost bubble's height only.
  bool isIGBHorizontal = false;
  /// The aim's ghost bubble.
  engine::Ref<engine::GameObject> predictionBubble;

  /// The bubble ring (turning) on a board cell that holds a bubble; the empty
  /// ring (still) on an empty cell or a cell off the board.
  void setupForPosition(const Level& level, int row, int column);

 protected:
  void awake() override;
  void update(float dt) override;
};
