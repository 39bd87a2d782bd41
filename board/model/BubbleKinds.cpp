#include "board/model/BlockerBubble.h"
#include "board/model/ColorBubble.h"
#include "board/model/CollectableBubble.h"
#include "board/model/SpecialBubble.h"

void ColorBubble::onCreated() {}
void ColorBubble::onEnabled() {
  playColorBubbleSFX = true;
  CoverType = ::CoverType::None;
}
void ColorBubble::onDisabled() {}
void ColorBubble::ShowExplosionFx(FxPool&) {}
void ColorBubble::playExplosionSound() {}
void BlockerBubble::ShowExplosionFx(FxPool&) {}
void SpecialBubble::ShowExplosionFx(FxPool&) {}
void CollectableBubble::ShowExplosionFx(FxPool&) {}
