#pragma once
// The hook booster: a rope from the launcher follows the thrown hook, which
// turns towards its bubble and pulls it when it arrives. The throw and the
// pull themselves are the booster's flight.
//
// The hook's angles use the end point's own x over the rope's length (the
// launcher stands near x = 0); the ratio is clamped to [−1, 1] so a far
// throw never turns the hook by a non-number.
#include <vector>

#include "board/model/IGBBubble.h"
#include "engine/core/Routine.h"

namespace engine {
class LineRenderer;
}

class IGBHook : public IGBBubble {
 public:
  /// The rope: a line of two points.
  engine::Ref<engine::LineRenderer> line;
  std::vector<engine::Vec3> path;
  /// The hook as it stands on the launcher, and the still hook that is thrown.
  engine::Ref<engine::GameObject> animatedHook;
  engine::Ref<engine::GameObject> sprite;

  IGBHook() { Type = IGBBubbleType::Hook; }

  /// Degrees of the thrown hook: −(asin((T − S).x / |T − S|) + 30); the rope's
  /// own direction, whatever the launcher's x.
  static float throwAngleDegrees(engine::Vec3 s, engine::Vec3 t);
  /// Degrees of the pull: −asin((p1 − p0).x / |p1 − p0|) in degrees.
  static float pullAngleDegrees(engine::Vec3 p0, engine::Vec3 p1);

  /// The throw from path[0] to path[1]: the still hook turns, the rope appears.
  void PathVector(const std::vector<engine::Vec3>& points) override;
  /// The pull: the hook turns along the rope, drops to local y −0.25, "Whoosh1".
  void runAnim() override;
  /// Waits one frame, then back to the pool.
  void destroyPostAnimation() override;

 protected:
  void onCreated() override;
  void onEnabled() override;
  void update(float dt) override;

 private:
  engine::Routine returnNextFrame();
};
