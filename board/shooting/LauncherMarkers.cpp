/*
 * Tints the ghost bubble for the shot about to fly, swaps in the branch sprite for the top line
 * and logs when that line is destroyed.
 */
#include "board/shooting/LauncherMarkers.h"

#include "board/model/ColorBubble.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void PredictionBubble::awake() {
  if (!sprite) sprite = gameObject().getComponentInChildren<engine::SpriteRenderer>(true);
}

void PredictionBubble::setupForBubble(const Bubble* bubble) {
  engine::SpriteRenderer* sr = sprite.get();
  if (!sr) return;
  const auto* colour = dynamic_cast<const ColorBubble*>(bubble);
  const engine::Color tint = aim_geometry::ghostTint(colour ? std::optional(colour->Type) : std::nullopt);
  // Only the hue changes; the ghost keeps the transparency its renderer already had.
  sr->color = tint.withAlpha(sr->color.a);
}

void TopBound::setupAsBranch() {
  auto* sr = getComponent<engine::SpriteRenderer>();
  if (sr && refSpriteBranch) sr->sprite = refSpriteBranch;
}

void TopBound::onDestroy() { engine::log::info("Destroying top line"); }
