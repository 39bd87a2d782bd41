/*
 * Gives each bubble kind its pop effect, taken from the particle pool that matches its Type and
 * placed at the bubble's world position. ColorBubble also stores its art child's scale once at
 * creation and puts it back on every take and return, so a scale changed in play does not reach
 * the next use.
 */
#include "board/model/BlockerBubble.h"
#include "board/model/BoardSounds.h"
#include "board/model/CollectableBubble.h"
#include "board/model/ColorBubble.h"
#include "board/model/FxPool.h"
#include "board/model/SpecialBubble.h"

void ColorBubble::onCreated() {
  childTransform = gameObject().child(0);
  if (auto* child = childTransform.get()) originalScale = child->transform().localScale;
}

void ColorBubble::onEnabled() {
  playColorBubbleSFX = true;
  if (auto* child = childTransform.get()) child->transform().localScale = originalScale;
  // A cover type set before the bubble is enabled is lost here, so set it after the take.
  CoverType = ::CoverType::None;
}

void ColorBubble::onDisabled() {
  if (auto* child = childTransform.get()) child->transform().localScale = originalScale;
}

void ColorBubble::ShowExplosionFx(FxPool& fx) { FxPool::spawnAt(fx.GetColorBubbleParticlePool(Type), worldPosition()); }

void ColorBubble::playExplosionSound() {
  if (playColorBubbleSFX) BoardSounds::Play(runtime(), "BubblePopSuccess");
}

void BlockerBubble::ShowExplosionFx(FxPool& fx) {
  FxPool::spawnAt(fx.GetBlockerBubbleParticlePool(Type), worldPosition());
}

void SpecialBubble::ShowExplosionFx(FxPool& fx) {
  FxPool::spawnAt(fx.GetBoosterBubbleParticlePool(Type), worldPosition());
}

void CollectableBubble::ShowExplosionFx(FxPool& fx) {
  FxPool::spawnAt(fx.GetCollectableBubbleParticlePool(Type), worldPosition());
}
