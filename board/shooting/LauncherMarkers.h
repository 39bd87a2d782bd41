#pragma once
// The small scene pieces around the launcher: the ghost bubble's tint, the
// side walls, the top boundary and the input area.
#include <memory>

#include "board/shooting/AimGeometry.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

class Bubble;
namespace engine {
class Camera;
}

/// The ghost bubble on the cell where the shot will settle.
class PredictionBubble : public engine::Component {
 public:
  /// The ghost's sprite renderer (its own, when not set).
  engine::Ref<engine::SpriteRenderer> sprite;

  /// Tints the ghost for `bubble` (the one about to fly): its colour, purple
  /// as black, white for anything that is not a colour bubble.
  void setupForBubble(const Bubble* bubble);

 protected:
  void awake() override;
};

/// Marks a side-wall collider: the aim line bounces off it.
class Sidewalls : public engine::Component {};

/// The collider of the top line: a shot that reaches it attaches to row 0.
class TopBound : public engine::Component {
 public:
  /// Shown instead of the top line's own sprite on bird levels (a branch).
  std::shared_ptr<const engine::Sprite> refSpriteBranch;

  /// Swaps the sprite renderer's sprite for the branch.
  void setupAsBranch();

 protected:
  void onDestroy() override;
};

/// Marks the area that takes the player's touches; holds the camera they are read through.
class InputDetector : public engine::Component {
 public:
  engine::Ref<engine::Camera> mainCamera;
};
