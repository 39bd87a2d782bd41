#pragma once
// An in-game booster bubble. Its flight depends on its Type:
//   ColorBomb                  rotation animation, then the path as straight segments
//   RainbowBubble, HorizontalBomb  the path as straight segments
//   (each of these three in the shot's time, then HandleMatches per collided bubble)
//   TapAndBlast (hammer)       at once on the first collided bubble; burst scores;
//                              RingExplodeBubbles(collided, 0, 0.05) 0.4 s later
//   Beam                       leaves itself out of the list; burst scores;
//                              RingExplodeBubbles(collided, 0, 0) at once
//   Hook                       thrown to the first collided bubble and pulled back
//                              (see flyHook)
// The booster kinds fill the animation hooks and Resolve; the base plays nothing.
#include <string>
#include <vector>

#include "board/model/Bubble.h"
#include "foundation/events/GameTypes.h"

class Level;
namespace engine {
class SkeletonAnimation;
}

class IGBBubble : public Bubble {
 public:
  enum class IGBBubbleAnimationType { idle = 0, aiming = 1, takeoff = 2, flying = 3 };

  IGBBubbleType Type = IGBBubbleType::ColorBomb;
  /// Poses of the booster's skeletal animation (clip names; empty: the kind has none).
  std::string spawn, idle, aiming;
  /// Found on first use among the object's children; a booster without one plays no poses.
  engine::Ref<engine::SkeletonAnimation> animator;

  /// Idle: the Beam plays `spawn` once, then `idle` looped; the others loop
  /// `idle`. Aiming: loops `aiming` when the kind has one. Takeoff, flying: nothing.
  void playAnimation(IGBBubbleAnimationType animation);
  /// The bubbles this booster takes when it lands; the base takes none.
  virtual std::vector<Bubble*> Resolve(Level& /*level*/, Bubble* /*shot*/, Bubble* /*touched*/) { return {}; }

  /// Seconds the hook takes between two points: max(0.3, distance / hookSpeed).
  static float hookSeconds(engine::Vec3 from, engine::Vec3 to);
  /// How far below the hooked bubble's centre the hook stops.
  static constexpr float kHookDrop = 0.54f;
  /// Seconds between the hammer landing and the pop.
  static constexpr float kHammerDelay = 0.4f;
  /// Seconds the hook rests on its bubble before it comes back.
  static constexpr float kHookDwell = 0.15f;

  // Animation hooks of the booster kinds.
  /// The colour bomb starts turning along the path.
  virtual void setupRotationAnimation(const std::vector<engine::Vec3>& /*path*/) {}
  /// The hammer's blast or the beam's shot.
  virtual void destroyPostAnimation() {}
  /// The hook is thrown from path[0] to path[1]: the rope follows it.
  virtual void PathVector(const std::vector<engine::Vec3>& /*path*/) {}
  /// The hook has reached its bubble: the pull.
  virtual void runAnim() {}

 protected:
  bool flyBooster(const std::vector<engine::Vec3>& path, std::vector<Bubble*>& collided, bool topRow) override;

 private:
  void flyHammer(std::vector<Bubble*> collided);
  void flyBeam(std::vector<Bubble*> collided);
  /// S = path[0], T = the first collided bubble lowered by kHookDrop. An iron
  /// bubble or a collectable is popped at once (and not pulled); the hook flies
  /// S → T, pulls (handleBubbleHooked), rests kHookDwell, and flies back while
  /// the hooked bubble moves from where it stood to S.
  void flyHook(const std::vector<engine::Vec3>& path, std::vector<Bubble*> collided);
};
