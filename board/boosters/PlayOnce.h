#pragma once
// Plays a clip once on track 0 and answers how long it lasts (0 without a player).
#include <string>

#include "engine/anim/SkeletonAnimation.h"

inline float playOnce(engine::SkeletonAnimation* skel, const std::string& clip) {
  if (!skel) return 0;
  skel->setAnimation(0, clip, false);
  return skel->clipDuration(clip);
}
