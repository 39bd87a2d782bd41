/*
 * Leaves the booster's ending to the HammerAnim on its object, which pools it after the blast;
 * without one, the booster goes back to the pool at once.
 */
#include "board/boosters/IGBTapAndBlastBubble.h"

#include "board/boosters/HammerAnim.h"
#include "board/model/BoardSounds.h"
#include "board/model/PoolReturn.h"
#include "engine/core/GameObject.h"

void IGBTapAndBlastBubble::onCreated() { hammer = getComponent<HammerAnim>(); }

void IGBTapAndBlastBubble::destroyPostAnimation() {
  if (auto* h = hammer.get())
    h->destroyPostAnimation();
  else
    returnToPool(&gameObject());
}

void IGBTapAndBlastBubble::playExplosionSound() { BoardSounds::Play(runtime(), "TapAndBlast"); }
