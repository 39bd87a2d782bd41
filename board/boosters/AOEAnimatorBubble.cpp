/*
 * Picks a ring's sprite and spin from whether its cell is occupied, then each frame turns it and,
 * on timer levels, moves it along with the bubble or ghost it marks.
 */
#include "board/boosters/AOEAnimatorBubble.h"

#include "board/model/Bubble.h"
#include "board/model/Level.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void AOEAnimatorBubble::awake() {
  if (!spriteRing) spriteRing = gameObject().getComponentInChildren<engine::SpriteRenderer>(true);
}

void AOEAnimatorBubble::setupForPosition(const Level& level, int row, int column) {
  const bool occupied = level.GetTile(row, column) != nullptr;
  shouldRotate = occupied;
  if (auto* sr = spriteRing.get()) sr->sprite = occupied ? refSpriteBubble : refSpriteEmpty;
}

void AOEAnimatorBubble::update(float dt) {
  if (shouldRotate) transform().localEulerAngles.z += ratationSpeed * dt;
  if (!isTimerLevel) return;
  if (!isIGBHorizontal) {
    if (const Bubble* b = bubble.get()) transform().setPosition(b->worldPosition());
  } else if (const engine::GameObject* ghost = predictionBubble.get()) {
    // Only the height is copied; x and z stay, so the marker keeps its column while following the
    // ghost.
    engine::Vec3 p = transform().position();
    p.y = ghost->transform().position().y;
    transform().setPosition(p);
  }
}
