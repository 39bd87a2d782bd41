/*
 * Collects the bubbles that match the struck one and keeps a copy of the list, so that the trail
 * effect flies to the same bubbles. Resolve therefore has to run before ShowExplosionFx.
 */
#include "board/boosters/IGBColorBombBubble.h"

#include "board/boosters/BlastTargets.h"
#include "board/boosters/ColourTrails.h"
#include "board/model/BoardSounds.h"
#include "board/model/SpecialBubble.h"

std::vector<Bubble*> IGBColorBombBubble::Resolve(Level& level, Bubble* shot, Bubble* touched) {
  std::vector<Bubble*> list;
  if (touched) {
    // A struck special bubble is handed over as the one to leave out; otherwise nothing is
    // excluded.
    const bool special = dynamic_cast<const SpecialBubble*>(touched) != nullptr;
    list = BlastTargets::sameKindAs(level, *touched, special ? touched : nullptr);
  }
  // If nothing was touched, a real shot still yields a list holding just the booster.
  if (shot) list.push_back(this);
  bubbles = list;
  return list;
}

void IGBColorBombBubble::ShowExplosionFx(FxPool& fx) { ColourTrails::fly(fx, worldPosition(), bubbles); }

void IGBColorBombBubble::playExplosionSound() { BoardSounds::Play(runtime(), "ColorBomb"); }

void IGBColorBombBubble::setupRotationAnimation(const std::vector<engine::Vec3>&) { startRoutine(waitAFrame()); }

engine::Routine IGBColorBombBubble::waitAFrame() { co_await engine::NextFrame{}; }
