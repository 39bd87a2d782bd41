/*
 * Collects the bomb and its neighbours as one list and limits the blast sound to one play per
 * enabling: onEnabled arms the flag, the first playExplosionSound clears it.
 */
#include "board/boosters/SBBomb.h"

#include "board/boosters/PlayOnce.h"
#include "board/model/BoardSounds.h"
#include "board/model/LevelUtils.h"
#include "board/model/PoolReturn.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void SBBomb::onCreated() { animator = gameObject().getComponentInChildren<engine::SkeletonAnimation>(true); }

void SBBomb::onEnabled() {
  SpecialBubble::onEnabled();
  playColorBubbleSFX = true;
}

std::vector<Bubble*> SBBomb::Resolve(Level& level, Bubble*) {
  isResolved = true;
  auto list = LevelUtils::GetNeighbours(level, *this);
  list.push_back(this);
  return list;
}

void SBBomb::playExplosionSound() {
  if (!playColorBubbleSFX) return;
  playColorBubbleSFX = false;
  BoardSounds::Play(runtime(), "Bomb");
}

engine::Routine SBBomb::explodeAndDestroy() {
  engine::log::info("Destroy bomb");
  // Without a player playOnce answers 0, which leaves only a zero wait before the pool return.
  co_await engine::WaitSeconds{playOnce(animator.get(), explosion)};
  returnToPool(&gameObject());
}
