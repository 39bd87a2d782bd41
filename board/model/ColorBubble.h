#pragma once
// A plain colour bubble, optionally under an ice or cloud cover.
#include "board/model/Bubble.h"
#include "foundation/events/GameTypes.h"

class ColorBubble : public Bubble {
 public:
  ColorBubbleType Type = ColorBubbleType::Red;
  /// Which cover the bubble carries (the cover object is its second child).
  ::CoverType CoverType = ::CoverType::None;
  /// The first child (the art), whose scale is restored on each take.
  engine::Ref<engine::GameObject> childTransform;
  engine::Vec3 originalScale{1, 1, 1};

  void ShowExplosionFx(FxPool& fx) override;
  /// Plays "BubblePopSuccess" when playColorBubbleSFX is set.
  void playExplosionSound() override;

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onDisabled() override;
};
