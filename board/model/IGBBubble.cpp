/*
 * Plays the poses of an in-game booster and carries out its flight once the shot is resolved.
 * flyBooster branches on Type: three kinds travel the shot's path and then match, while hammer,
 * beam and hook have their own routines. These call the animation hooks that booster kinds
 * override, and use gameLogic to score and pop the collided bubbles. Popping and scoring are
 * skipped when gameLogic is gone, but the animation still plays.
 */
#include "board/model/IGBBubble.h"

#include <algorithm>

#include "board/model/BlockerBubble.h"
#include "board/model/BoardEvents.h"
#include "board/model/CollectableBubble.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/events/AnimationConstants.h"

namespace tw = engine::tween;

float IGBBubble::hookSeconds(engine::Vec3 from, engine::Vec3 to) {
  // The floor applies to distances under 0.3 × hookSpeed, so even two equal points give a tween of
  // positive length.
  return std::max(0.3f, engine::Vec3::distance(from, to) / AnimationConstants::hookSpeed);
}

void IGBBubble::playAnimation(IGBBubbleAnimationType animation) {
  if (!animator) animator = gameObject().getComponentInChildren<engine::SkeletonAnimation>(true);
  engine::SkeletonAnimation* skel = animator.get();
  if (!skel) return;
  switch (animation) {
    case IGBBubbleAnimationType::idle:
      if (Type == IGBBubbleType::Beam && !spawn.empty()) {
        skel->setAnimation(0, spawn, false);
        // Delayed by the length of the spawn clip, so the idle loop begins as spawn ends.
        if (!idle.empty()) skel->addAnimation(0, idle, true, skel->clipDuration(spawn));
      } else if (!idle.empty()) {
        skel->setAnimation(0, idle, true);
      }
      break;
    case IGBBubbleAnimationType::aiming:
      if (!aiming.empty()) skel->setAnimation(0, aiming, true);
      break;
    case IGBBubbleAnimationType::takeoff:
    case IGBBubbleAnimationType::flying: break;
  }
}

// False tells the caller that the booster did not handle the flight itself; the hammer is the one
// kind that ignores topRow.
bool IGBBubble::flyBooster(const std::vector<engine::Vec3>& path, std::vector<Bubble*>& collided, bool topRow) {
  switch (Type) {
    case IGBBubbleType::TapAndBlast: flyHammer(collided); return true;
    case IGBBubbleType::ColorBomb:
    case IGBBubbleType::RainbowBubble:
    case IGBBubbleType::HorizontalBomb:
      if (topRow) return false;  // the top line takes them like any shot
      if (Type == IGBBubbleType::ColorBomb) setupRotationAnimation(path);
      // The lambda holds its own copy of the list, because it runs at the end of the flight, after
      // this call and the caller's vector may be gone.
      flyPath(
          path, getDurationForPath(path), [this, collided] { handleMatches(collided); }, tw::PathType::Linear);
      return true;
    case IGBBubbleType::Beam:
      if (topRow) return false;
      flyBeam(collided);
      return true;
    case IGBBubbleType::Hook:
      if (topRow) return false;
      flyHook(path, collided);
      return true;
  }
  return false;
}

void IGBBubble::flyHammer(std::vector<Bubble*> collided) {
  if (!collided.empty() && collided.front()) transform().setPosition(collided.front()->worldPosition());
  destroyPostAnimation();
  BoardEvents* logic = gameLogic.get();
  if (!logic) return;
  logic->setBubblesBurstScore(collided);
  // Timed on the resolution, not on the hammer: its blast may send it back to
  // its pool (which stops what it runs) before the pop.
  engine::Ref<BoardEvents> ref(logic);
  logic->invoke(kHammerDelay, [ref, collided] {
    if (BoardEvents* l = ref.get()) l->RingExplodeBubbles(collided, false, 0.05f);
  });
}

void IGBBubble::flyBeam(std::vector<Bubble*> collided) {
  // The beam may be in its own list; it is taken out before scoring and popping so that it does
  // neither to itself.
  std::erase(collided, static_cast<Bubble*>(this));
  destroyPostAnimation();
  if (BoardEvents* logic = gameLogic.get()) {
    logic->setBubblesBurstScore(collided);
    logic->RingExplodeBubbles(collided, false, 0);
  }
}

void IGBBubble::flyHook(const std::vector<engine::Vec3>& path, std::vector<Bubble*> collided) {
  // Both fronts are read below, so an empty path, an empty list or a null first bubble ends the
  // throw before anything moves.
  if (path.empty() || collided.empty() || !collided.front()) return;
  Bubble* hooked = collided.front();
  const engine::Vec3 s = path.front();
  const engine::Vec3 t = hooked->worldPosition() - engine::Vec3{0, kHookDrop, 0};
  const engine::Vec3 hookedFrom = hooked->worldPosition();
  const auto* blocker = dynamic_cast<const BlockerBubble*>(hooked);
  const bool popNow = (blocker && blocker->Type == BlockerBubbleType::IronBubble) ||
                      (!blocker && dynamic_cast<const CollectableBubble*>(hooked));
  BoardEvents* logic = gameLogic.get();
  // Popped before the hook sets off; popNow then turns off the pull and the return of the bubble
  // in the callbacks below.
  if (popNow && logic) logic->RingExplodeBubbles(collided, false, 0.05f);

  const float out = hookSeconds(s, t);
  transform().setPosition(s);
  PathVector({s, t});
  engine::Ref<Bubble> hookedRef(hooked);
  // Runs out, dwell, back. At the 0.3 s floor that is 0.3 + 0.15 + 0.3 = 0.75 s.
  tw::sequence(gameObject())
      .append(tw::pathTo(transform(), {s, t}, out))
      .appendCallback([this, hookedRef, popNow] {
        runAnim();
        // A bubble popped at the throw is back in its pool: there is nothing to pull.
        if (Bubble* h = hookedRef.get(); h && !popNow)
          if (BoardEvents* l = gameLogic.get()) l->handleBubbleHooked(h);
      })
      .appendInterval(kHookDwell)
      .appendCallback([hookedRef, hookedFrom, s, popNow] {
        Bubble* h = hookedRef.get();
        if (!h || popNow) return;
        // Starts the return from the place noted at the throw, whatever has moved the bubble
        // since.
        h->transform().setPosition(hookedFrom);
        // Runs on the bubble's own transform and not as a step of this sequence, so the hook's way
        // back starts alongside it instead of waiting for it.
        tw::pathTo(h->transform(), {hookedFrom, s}, hookSeconds(hookedFrom, s));
      })
      .append(tw::pathTo(transform(), {t, s}, out));
}
