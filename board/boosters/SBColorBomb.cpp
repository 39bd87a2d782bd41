/*
 * Picks the bubbles that share a kind with whatever set the bomb off and draws trails to them.
 * Resolve keeps its list in bubbles and ShowExplosionFx reads it, so Resolve has to run first.
 */
#include "board/boosters/SBColorBomb.h"

#include "board/boosters/BlastTargets.h"
#include "board/boosters/ColourTrails.h"
#include "board/model/BoardSounds.h"
#include "board/model/ColorBubble.h"
#include "board/model/Level.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

std::vector<Bubble*> SBColorBomb::Resolve(Level& level, Bubble* shot) {
  isResolved = true;
  std::vector<Bubble*> list;
  if (!shot) {
    const auto colours = BlastTargets::colourBubbles(level);
    if (!colours.empty()) {
      // The draw is over bubbles, not colours: a colour held by 6 of 10 bubbles has 6 of the 10
      // indices.
      const int i = runtime().service<engine::Random>().next(static_cast<int>(colours.size()));
      list = BlastTargets::ofColour(level, dynamic_cast<ColorBubble*>(colours[static_cast<std::size_t>(i)])->Type);
    }
  } else {
    list = ResolveAOE(level, shot);
  }
  list.push_back(this);
  engine::log::info("Resolving color bomb {}", list.size());
  // Copied after the bomb was added, so the kept list ends with the bomb.
  bubbles = list;
  return list;
}

std::vector<Bubble*> SBColorBomb::ResolveAOE(Level& level, Bubble* touched) const {
  if (!touched) return {};
  const bool special = dynamic_cast<const SpecialBubble*>(touched) != nullptr;
  return BlastTargets::sameKindAs(level, *touched, special ? touched : nullptr);
}

void SBColorBomb::ShowExplosionFx(FxPool& fx) {
  engine::log::info("Showing explosion");
  ColourTrails::fly(fx, worldPosition(), bubbles);
}

void SBColorBomb::playExplosionSound() { BoardSounds::Play(runtime(), "ColorBomb"); }
