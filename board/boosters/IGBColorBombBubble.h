#pragma once
// The in-game colour bomb: every bubble on screen of the kind it struck.
#include <vector>

#include "board/model/IGBBubble.h"

class IGBColorBombBubble : public IGBBubble {
 public:
  /// The list of its last Resolve.
  std::vector<Bubble*> bubbles;

  IGBColorBombBubble() { Type = IGBBubbleType::ColorBomb; }

  /// By the struck bubble: its colour (chameleons included), its special type
  /// (the struck one excepted) or its blocker type; anything else nothing.
  /// Only present, visible bubbles not being destroyed; with a shot (a real
  /// landing, not the aiming preview) the booster itself last.
  std::vector<Bubble*> Resolve(Level& level, Bubble* shot, Bubble* touched) override;
  void ShowExplosionFx(FxPool& fx) override;
  void playExplosionSound() override;
  /// Waits one frame (its flight turns without it).
  void setupRotationAnimation(const std::vector<engine::Vec3>& path) override;

 private:
  engine::Routine waitAFrame();
};
