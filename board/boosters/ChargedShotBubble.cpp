/*
 * Picks the bubbles a landing charged shot destroys, nudges each outward and back, and lists the
 * same area for the aiming preview. Cell geometry comes from area_cells; the position of a cell in
 * that list is also its RelativePosition, which selects the push-out. The ring is found once on
 * creation and reset whenever the shot is enabled.
 */
#include "board/boosters/ChargedShotBubble.h"

#include "board/model/BoardEvents.h"
#include "board/model/Level.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/events/AnimationConstants.h"

namespace tw = engine::tween;

ChargedShotBubble::PushOut ChargedShotBubble::pushOutFor(RelativePosition cell) {
  constexpr float D = AnimationConstants::chargedShotExplosionDuration;
  // All times are counted in 61sts of D. A near cell takes 7 + 7 + 11 + 9 = 34 of them and a far
  // one 7 + 13 + 7 = 27, so every bubble is home again before D has passed.
  constexpr float u = D / 61;
  using P = RelativePosition;
  auto near = [&](engine::Vec3 offset) { return PushOut{7 * u, offset, 7 * u, 11 * u, 9 * u}; };
  auto far = [&](engine::Vec3 offset) { return PushOut{7 * u, offset, 13 * u, 0, 7 * u}; };
  switch (cell) {
    case P::left: return near({-0.166f, 0, 0});
    case P::right: return near({0.166f, 0, 0});
    // The two cells at the ends of the shot's own row wait 10 units instead of 7, for 30 in total.
    case P::leftLeft: return {10 * u, {-0.166f, 0, 0}, 13 * u, 0, 7 * u};
    case P::rightRight: return {10 * u, {0.166f, 0, 0}, 13 * u, 0, 7 * u};
    case P::topLeft: return near({-0.14f, 0.1f, 0});
    case P::topRight: return near({0.14f, 0.1f, 0});
    case P::bottomLeft: return near({-0.14f, -0.1f, 0});
    case P::bottomRight: return near({0.14f, -0.1f, 0});
    case P::topLeftLeft: return far({-0.14f, 0.04f, 0});
    case P::topRightRight: return far({0.14f, 0.04f, 0});
    case P::bottomLeftLeft: return far({-0.14f, -0.04f, 0});
    case P::bottomRightRight: return far({0.14f, -0.04f, 0});
    case P::topTopLeft: return far({-0.1f, 0.05f, 0});
    case P::topTopRight: return far({0.1f, 0.05f, 0});
    case P::bottomBottomLeft: return far({-0.1f, -0.05f, 0});
    case P::bottomBottomRight: return far({0.1f, -0.05f, 0});
    case P::topTop: return far({0, 0.16f, 0});
    case P::bottomBottom: return far({0, -0.16f, 0});
  }
  return {};
}

void ChargedShotBubble::onCreated() {
  for (std::size_t i = 0; i < gameObject().childCount(); ++i)
    if (gameObject().child(i)->name() == "ring") equipRing = gameObject().child(i);
}

// A pooled shot is reused, so the ring is hidden and brought back to scale 0.41 and transparent
// white each time. The 0.01 second tweens act as a near-instant reset.
void ChargedShotBubble::onEnabled() {
  engine::GameObject* ring = equipRing.get();
  if (!ring) return;
  ring->setActive(false);
  tw::scaleTo(ring->transform(), 0.41f, 0.01f);
  if (auto* sr = ring->getComponent<engine::SpriteRenderer>()) {
    tw::fade(*sr, 0, 0.01f);
    tw::colorTo(*sr, engine::Color(1, 1, 1, 0), 0.01f);
  }
}

std::vector<Bubble*> ChargedShotBubble::getBubblesToExplode(Level& level) {
  std::vector<Bubble*> out;
  const auto cells = area_cells::chargedShotCells(Row, Column);
  // The index doubles as the RelativePosition, so the order of chargedShotCells must match that
  // enum. Skipped cells still advance it, which keeps the later cells on their own push-outs.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const area_cells::Cell c = cells[i];
    if (c.row >= level.Rows || !area_cells::inFixedRow(c.row, c.column)) continue;
    Bubble* b = level.GetTile(c.row, c.column);
    if (!b) continue;
    out.push_back(b);
    playDislocationAnimation(*b, static_cast<RelativePosition>(i));
  }
  // The shot goes last and gets no push-out, so the list holds at least this one entry.
  out.push_back(this);
  return out;
}

std::vector<LevelUtils::EmptyTileInfo> ChargedShotBubble::getAOEPositions(const BoardEvents& logic, int row,
                                                                          int column) {
  // Without a level the top line is taken as 0, so the preview still gets positions.
  const float topLineY = logic.level ? logic.level->topLineY() : 0.f;
  return area_cells::withPositions(area_cells::chargedShotArea(row, column), logic.layoutInfo, topLineY);
}

void ChargedShotBubble::playDislocationAnimation(Bubble& bubble, RelativePosition cell) {
  const PushOut p = pushOutFor(cell);
  auto& t = bubble.transform();
  // Read before the sequence moves anything. The way out is relative but the way back goes to this
  // absolute point, so the bubble should be at rest when this is called, or it would settle where
  // it was caught.
  const engine::Vec3 home = t.position();
  auto seq =
      tw::sequence(bubble.gameObject()).appendInterval(p.waitSeconds).append(tw::moveBy(t, p.offset, p.outSeconds));
  // Far cells have a hold of 0 and turn back at once, without an empty interval in the sequence.
  if (p.holdSeconds > 0) seq.appendInterval(p.holdSeconds);
  seq.append(tw::moveTo(t, home, p.backSeconds));
}
