// Shooter: aiming with an armed booster and the area previews.
//
// Markers come from the launcher's marker pool and sit in gridAOEAnimator, at
// most one per cell. A preview that would draw what it already shows skips
// the redraw, but only while its markers are there: once the line was hidden
// (which clears them), the same cell or bubble is drawn again.
#include <algorithm>

#include "board/boosters/AOEAnimatorBubble.h"
#include "board/boosters/ChargedShotBubble.h"
#include "board/boosters/IGBColorBombBubble.h"
#include "board/boosters/IGBHorizontalBombBubble.h"
#include "board/boosters/IGBRainbowBubble.h"
#include "board/boosters/SBColorBomb.h"
#include "board/logic/GameLogic.h"
#include "board/model/Bubble.h"
#include "board/model/ChargedShot.h"
#include "board/model/Level.h"
#include "board/model/PoolReturn.h"
#include "board/shooting/LauncherMarkers.h"
#include "board/shooting/PlayerBubbles.h"
#include "board/shooting/Shooter.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "foundation/events/ObjectPool.h"

namespace {
constexpr float kBeamRadius = 0.1f;
constexpr float kBeamLength = 10;

// Two missing cells do not count as the same, so a preview is skipped only when both predictions
// exist.
bool sameCell(const std::optional<LevelUtils::EmptyTileInfo>& a, const std::optional<LevelUtils::EmptyTileInfo>& b) {
  return a && b && a->Row == b->Row && a->Column == b->Column;
}
}  // namespace

bool Shooter::currentIsChargedShot() const {
  // An empty queue or no current bubble gives false, since a dynamic_cast of null is null.
  const ::PlayerBubbles* queue = PlayerBubbles.get();
  return queue && dynamic_cast<const ChargedShot*>(queue->currentBubble.get());
}

bool Shooter::currentIsColorBomb() const {
  const ::PlayerBubbles* queue = PlayerBubbles.get();
  return queue && dynamic_cast<const SBColorBomb*>(queue->currentBubble.get());
}

// ---- markers ------------------------------------------------------------------------------

AOEAnimatorBubble* Shooter::placeMarker(int row, int column, engine::Vec3 at) {
  ObjectPool* pool = AOEAnimationPool.get();
  // A cell that already has a marker is refused, which keeps it at one per cell even when areas
  // overlap. Callers must accept a null result.
  if (!pool || !gridAOEAnimator.isFree(row, column)) return nullptr;
  engine::GameObject* obj = pool->GetObject();
  auto* marker = obj ? obj->getComponent<AOEAnimatorBubble>() : nullptr;
  if (!marker) {
    // An object without the marker component goes back at once, otherwise the pool would lose it.
    if (obj) returnToPool(obj);
    return nullptr;
  }
  obj->transform().setPosition(at);
  gridAOEAnimator.place(row, column, marker);
  if (level) marker->setupForPosition(*level, row, column);
  marker->isTimerLevel = isTimerLevel;
  // Pooled markers can still hold the links of their last use. Both are cleared here, and the
  // caller then sets the one it needs.
  marker->bubble = nullptr;
  marker->predictionBubble = nullptr;
  return marker;
}

void Shooter::returnMarker(AOEAnimatorBubble* marker) {
  // Null is accepted so that callers can pass on what they took from the grid without a check.
  if (marker) returnToPool(&marker->gameObject());
}

void Shooter::resetAOEAnimators() {
  // Empties the grid and hands its markers back to the pool in one go, so no cell refers to a
  // marker that may be in use elsewhere.
  gridAOEAnimator.clear([this](AOEAnimatorBubble* m) { returnMarker(m); });
}

void Shooter::showAOEAnimatorsForPositions(const std::vector<LevelUtils::EmptyTileInfo>& cells) {
  PredictionBubble* ghost = GOPredictionBubble.get();
  // The horizontal bomb and the charged shot share this function. The flag on each marker tells
  // them apart, and it is read once because the current bubble does not change within the loop.
  const bool charged = currentIsChargedShot();
  for (const LevelUtils::EmptyTileInfo& cell : cells) {
    AOEAnimatorBubble* m = placeMarker(cell.Row, cell.Column, engine::Vec3{cell.Position, 0});
    if (!m) continue;
    m->isIGBHorizontal = !charged;
    if (ghost) m->predictionBubble = &ghost->gameObject();
  }
}

void Shooter::showAOEAnimatorsForBubbles(const std::vector<Bubble*>& bubbles) {
  for (Bubble* b : bubbles) {
    if (!b) continue;
    AOEAnimatorBubble* m = placeMarker(b->Row, b->Column, b->worldPosition());
    if (!m) continue;
    m->isIGBHorizontal = false;
    // Markers for bubbles link to the bubble they cover, whereas markers for positions link to the
    // predicted ghost, as those cells may be empty.
    m->bubble = b;
  }
}

// ---- previews after a predicted cell ----------------------------------------------------------

void Shooter::showHorizontalBombAOE() {
  if (!predictionEmptyTile || !gameLogic) return;
  // The marker count is part of the test because hiding the line clears the markers while the
  // remembered cell stays the same.
  if (sameCell(predictionEmptyTile, previousPredictionEmptyTile) && markerCount() > 0) return;
  resetAOEAnimators();
  showAOEAnimatorsForPositions(IGBHorizontalBombBubble::getAOEEmptyTilesForPosition(
      *gameLogic, predictionEmptyTile->Row, predictionEmptyTile->Column));
}

void Shooter::showRainbowBubbleAOE() {
  if (!predictionEmptyTile) return;
  if (sameCell(predictionEmptyTile, previousPredictionEmptyTile) && markerCount() > 0) return;
  resetAOEAnimators();
  // The bubbles are worked out from the predicted cell, so the preview needs no struck bubble.
  showAOEAnimatorsForBubbles(getAOEBubblesForIGB());
}

// Compares the struck bubble instead of the predicted cell, since the area depends on what is hit.
// The first entry of previousCollidedBubbles remembers the bubble last drawn for.
void Shooter::showColorBombAOE() {
  Bubble* struck = collidedBubbles.empty() ? nullptr : collidedBubbles.front();
  if (!struck) {
    // Forgets the remembered bubble, so striking it again later counts as new.
    if (!previousCollidedBubbles.empty()) previousCollidedBubbles.erase(previousCollidedBubbles.begin());
    resetAOEAnimators();
    return;
  }
  if (!previousCollidedBubbles.empty() && previousCollidedBubbles.front() == struck && markerCount() > 0) return;
  resetAOEAnimators();
  if (previousCollidedBubbles.empty())
    previousCollidedBubbles.push_back(struck);
  else
    previousCollidedBubbles.front() = struck;
  showAOEAnimatorsForBubbles(getAOEBubblesForIGB());
}

void Shooter::showAOETilesForChargedShot() {
  if (!predictionEmptyTile || !gameLogic) return;
  // There is no test for an unchanged cell here: the markers are returned and placed anew on each
  // call.
  resetAOEAnimators();
  showAOEAnimatorsForPositions(
      ChargedShotBubble::getAOEPositions(*gameLogic, predictionEmptyTile->Row, predictionEmptyTile->Column));
}

std::vector<Bubble*> Shooter::getAOEBubblesForIGB() const {
  Bubble* struck = collidedBubbles.empty() ? nullptr : collidedBubbles.front();
  const ::PlayerBubbles* queue = PlayerBubbles.get();
  Bubble* current = queue ? queue->currentBubble.get() : nullptr;
  if (!level) return {};
  // The order sets the priority: a colour bomb loaded as the current bubble wins over an armed
  // booster. The rainbow booster needs a predicted cell, and the colour bomb booster needs its own
  // bubble type in the queue. In other cases the area is empty.
  if (const auto* bomb = dynamic_cast<const SBColorBomb*>(current)) return bomb->ResolveAOE(*level, struck);
  const std::optional<IGBBubbleType> booster = armedBooster();
  if (booster == IGBBubbleType::RainbowBubble && predictionEmptyTile)
    return IGBRainbowBubble::getAOEBubbles(*level, predictionEmptyTile->Row, predictionEmptyTile->Column);
  if (booster == IGBBubbleType::ColorBomb)
    if (auto* bomb = dynamic_cast<IGBColorBombBubble*>(current)) return bomb->Resolve(*level, nullptr, struck);
  return {};
}

void Shooter::showTopRowAOE(const LevelUtils::EmptyTileInfo& cell) {
  const std::optional<IGBBubbleType> booster = armedBooster();
  // Only the horizontal bomb shows an area at the top row. Any other armed booster hides the ghost
  // and clears the markers.
  if (booster == IGBBubbleType::HorizontalBomb) {
    resetAOEAnimators();
    if (gameLogic)
      showAOEAnimatorsForPositions(
          IGBHorizontalBombBubble::getAOEEmptyTilesForPosition(*gameLogic, cell.Row, cell.Column));
  } else if (booster) {
    setGhostActive(false);
    resetAOEAnimators();
  }
  // Checked separately from the booster and last, so a charged shot replaces whatever was drawn
  // above.
  if (currentIsChargedShot() && gameLogic) {
    resetAOEAnimators();
    showAOEAnimatorsForPositions(ChargedShotBubble::getAOEPositions(*gameLogic, cell.Row, cell.Column));
  }
}

// ---- the hook ------------------------------------------------------------------------------------

void Shooter::raycastHook() {
  collidedBubbles.clear();
  const aim_geometry::Trace trace = traceFrom(launchPoint(), shootDir);
  // Without a leg there is nothing to draw, and the line keeps its earlier points.
  if (trace.legs == 0) return;
  listLinePoints = trace.points;
  if (trace.end == aim_geometry::Trace::End::Bubble && trace.struck) {
    Bubble* target = trace.struck;
    const bool marked = gridAOEAnimator.at(target->Row, target->Column) != nullptr;
    // Marks again when the target changed, or when it is the same but its marker has been cleared
    // meanwhile.
    if (predictedHookBubble != target || !marked) {
      // The old target's marker is taken out before the new one is placed, so that only the
      // present target stays marked.
      if (Bubble* old = predictedHookBubble.get()) returnMarker(gridAOEAnimator.take(old->Row, old->Column));
      predictedHookBubble = target;
      if (AOEAnimatorBubble* m = placeMarker(target->Row, target->Column, target->worldPosition())) {
        m->isIGBHorizontal = false;
        m->bubble = target;
      }
      collidedBubbles.push_back(target);
    }
  } else {
    // The top boundary (or nothing within the legs): no target.
    isShootingTopRow = trace.end == aim_geometry::Trace::End::TopRow;
    // Forgetting the target along with the markers makes the next bubble hit count as new.
    predictedHookBubble = nullptr;
    resetAOEAnimators();
  }
  if (engine::LineRenderer* line = lineRenderer.get()) line->setPositions(listLinePoints);
}

// ---- the beam ------------------------------------------------------------------------------------

void Shooter::raycastBeamBooster() {
  // The beam starts at the end of the aim line if there is one, otherwise at the launch point.
  const engine::Vec3 origin = listLinePoints.size() > 1 ? listLinePoints.back() : launchPoint();
  // Kept for showBeamAOE, which compares the two lists. It must be copied before the clear.
  previousCollidedBubbles = collidedBubbles;
  collidedBubbles.clear();
  engine::QueryOptions q;
  q.maxDistance = kBeamLength;
  const auto hits = runtime().service<engine::Physics2D>().circleCastAll(origin.xy(), kBeamRadius, shootDir, q);
  struct RowPick {
    int row;
    Bubble* bubble;
  };
  std::vector<RowPick> picks;
  for (const engine::RaycastHit2D& hit : hits) {
    Bubble* b = hit.getComponent<Bubble>();
    if (!b || !b->isVisible()) continue;
    // The line gets a point at each visible bubble the beam meets, even those not picked for their
    // row.
    listLinePoints.emplace_back(hit.centroid, origin.z);
    // One bubble is picked per row, the one whose centre lies nearest to the beam's circle at
    // contact. With distances of 0.30 and 0.12 in the same row, the second replaces the first.
    auto it = std::find_if(picks.begin(), picks.end(), [b](const RowPick& p) { return p.row == b->Row; });
    if (it == picks.end()) {
      picks.push_back({b->Row, b});
    } else if (engine::Vec2::distance(hit.centroid, b->worldPosition().xy()) <
               engine::Vec2::distance(hit.centroid, it->bubble->worldPosition().xy())) {
      it->bubble = b;  // the beam passes nearer this one's centre
    }
  }
  for (const RowPick& p : picks) {
    Bubble* b = p.bubble;
    // Only the picked bubble has to be targetable. Its left and right neighbours are added
    // whenever their cells hold a bubble.
    if (!targetable(b) || !level) continue;
    if (b->Column > 0)
      if (Bubble* left = level->GetTile(b->Row, b->Column - 1)) collidedBubbles.push_back(left);
    // The last column has no right neighbour: in a row of width 11, column 10 adds only the left
    // one. A row thus contributes up to three bubbles.
    if (b->Column < level->widthOfRow(b->Row) - 1)
      if (Bubble* right = level->GetTile(b->Row, b->Column + 1)) collidedBubbles.push_back(right);
    collidedBubbles.push_back(b);
  }
  // Needs the finished list, as it draws only the difference from the previous one.
  showBeamAOE();
  if (engine::LineRenderer* line = lineRenderer.get()) line->setPositions(listLinePoints);
}

void Shooter::showBeamAOE() {
  auto contains = [](const std::vector<Bubble*>& list, const Bubble* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
  };
  // Markers of bubbles that left the beam go back first, which frees their cells and pool objects,
  // then new ones are placed. Going from A, B, C to B, C, D returns A's marker and adds D's, while
  // B and C keep theirs and their animation is not restarted.
  for (Bubble* gone : previousCollidedBubbles)
    if (gone && !contains(collidedBubbles, gone)) returnMarker(gridAOEAnimator.take(gone->Row, gone->Column));
  for (Bubble* b : collidedBubbles)
    if (b && !contains(previousCollidedBubbles, b))
      if (AOEAnimatorBubble* m = placeMarker(b->Row, b->Column, b->worldPosition())) {
        m->isIGBHorizontal = false;
        m->bubble = b;
      }
}

// ---- tap and blast -------------------------------------------------------------------------------

void Shooter::updateTappedBubble(engine::Vec2 touchWorld) {
  engine::Collider2D* collider = runtime().service<engine::Physics2D>().overlapPoint(touchWorld);
  if (!collider) return;  // empty space keeps the last target
  Bubble* b = collider->gameObject().getComponent<Bubble>();
  if (b && !b->inItsCell()) return;  // the queue's own bubbles are no target
  // A collider without a Bubble gets here with null and so clears the target, unlike a tap on
  // empty space.
  tappedBubble = b;
}
