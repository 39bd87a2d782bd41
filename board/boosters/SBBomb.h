#pragma once
// The bomb: its six neighbours, then itself.
#include <string>

#include "board/model/SpecialBubble.h"
#include "engine/core/Routine.h"

namespace engine {
class SkeletonAnimation;
}

class SBBomb : public SpecialBubble {
 public:
  engine::Ref<engine::SkeletonAnimation> animator;
  /// The explosion clip.
  std::string explosion = "explosion";

  SBBomb() { Type = SpecialBubbleType::Bomb; }
  /// Upper-left, upper-right, left, right, lower-left, lower-right (those
  /// present), then the bomb; marks it resolved.
  std::vector<Bubble*> Resolve(Level& level, Bubble* shot) override;
  /// "Bomb", once per use.
  void playExplosionSound() override;
  /// Plays the explosion, then goes back to its pool (a routine; nothing calls it).
  engine::Routine explodeAndDestroy();

 protected:
  void onCreated() override;
  void onEnabled() override;
};
