/*
 * Carries a bubble through its pooled life: enabling resets it, a shot flies it along a path, and
 * disabling gives up its cell and stops its tweens. A shot is first offered to flyBooster; if that
 * declines, flyPath moves the transform and its completion callback hands the bubble to the board
 * logic behind gameLogic. Without that logic the cell queries answer false and a finished flight
 * resolves nothing.
 */
#include "board/model/Bubble.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/model/BlockerFlyingBubble.h"
#include "board/model/BlockerSpiderWeb.h"
#include "board/model/BoardEvents.h"
#include "board/model/Level.h"
#include "board/model/PoolReturn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/events/AnimationConstants.h"

void Bubble::awake() {
  circleCollider = getComponent<engine::CircleCollider2D>();
  spriteRenderer = gameObject().getComponentInChildren<engine::SpriteRenderer>(true);
  if (auto* sr = spriteRenderer.get()) originalSprite = sr->sprite;
  onCreated();
}

void Bubble::onEnable() {
  SetColliderEnabled(true);
  IsBeingDestroyed = false;
  score = 0;  // a pooled bubble must not carry the score of its last use
  CollidingWithAnotherBubble = false;
  aimedCell.reset();
  wings.reset();  // a new use starts without the overlays of the last one
  onEnabled();
}

void Bubble::onDisable() {
  if (BoardEvents* logic = gameLogic.get(); logic && logic->level) logic->level->ClearCellIfHolds(this);
  if (auto* sr = spriteRenderer.get()) sr->sprite = originalSprite;
  stopTweensOf(gameObject());  // a flight must not go on in the pool
  onDisabled();
}

void Bubble::SetColliderEnabled(bool on) {
  if (auto* c = circleCollider.get()) c->setEnabled(on);
}

bool Bubble::colliderEnabled() const {
  const engine::CircleCollider2D* c = circleCollider.get();
  return c && c->enabled();
}

engine::Vec3 Bubble::worldPosition() const { return transform().position(); }

void Bubble::removeWebAndWings() {
  // Overlays are gathered first and returned last, because a return may detach a child and shift
  // the indexes during the walk. The referenced wings may also be a child; the search keeps them
  // from being returned twice.
  std::vector<engine::GameObject*> overlays;
  if (BlockerFlyingBubble* w = wings.get()) overlays.push_back(&w->gameObject());
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
    engine::GameObject* child = gameObject().child(i);
    if (child->getComponent<BlockerSpiderWeb>() || child->getComponent<BlockerFlyingBubble>())
      if (std::find(overlays.begin(), overlays.end(), child) == overlays.end()) overlays.push_back(child);
  }
  hasSpiderWeb = false;
  isFlyingBubble = false;
  wings.reset();
  for (engine::GameObject* o : overlays) returnToPool(o);
}

bool Bubble::wingsInFlight() const {
  const BlockerFlyingBubble* w = wings.get();
  return w && w->isFlyingToNewLocation;
}

bool Bubble::inItsCell() const {
  const BoardEvents* logic = gameLogic.get();
  return logic && logic->level && logic->level->GetTile(Row, Column) == this;
}

bool Bubble::isVisible() const {
  const BoardEvents* logic = gameLogic.get();
  if (!logic) {
    engine::log::error("Error: Game logic is ");
    return false;
  }
  const engine::Camera* cam = engine::Camera::main();
  const float ortho = cam ? cam->orthographicSize : 5.f;
  // Compares the bubble's lower part with the top of a camera taken to stand at y 0. With a half
  // height of 5 and TileHeight 1, centres below 5.425 count, even those under the screen.
  return worldPosition().y - 0.425f * logic->layoutInfo.TileHeight < ortho;
}

bool Bubble::isPresentInGrid() const {
  if (!inItsCell()) return false;
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  const float height = cam->screenSize().y;
  // Flips y to count from the bottom; the bubble must lie above the lower third. At height 1000
  // the limit is 333: a worldToScreen y of 600 gives 400 and passes, 700 gives 300 and fails.
  const float screenYUp = height - cam->worldToScreen(worldPosition()).y;
  return screenYUp > static_cast<float>(static_cast<int>(height) / 3);
}

float Bubble::getDurationForPath(const std::vector<engine::Vec3>& path) {
  float length = 0;
  // Depth is ignored; a path of fewer than two points has length 0 and takes 0 seconds.
  for (std::size_t i = 1; i < path.size(); ++i) length += engine::Vec2::distance(path[i - 1].xy(), path[i].xy());
  return length / AnimationConstants::shootSpeed;
}

void Bubble::handleMatches(const std::vector<Bubble*>& collided) {
  BoardEvents* logic = gameLogic.get();
  if (!logic) return;
  for (Bubble* b : collided) logic->HandleMatches(this, b);
}

void Bubble::Shoot(std::vector<engine::Vec3> path, std::vector<Bubble*> collided) {
  if (flyBooster(path, collided, false)) return;
  // Measured in its own statement, since the next one moves the path away.
  const float seconds = getDurationForPath(path);
  flyPath(std::move(path), seconds, [this, collided] { handleMatches(collided); });
}

void Bubble::ShootTopRow(std::vector<engine::Vec3> path, std::vector<Bubble*> collided) {
  if (flyBooster(path, collided, true)) return;
  // The flight lasts 0.2 s whatever the path's length, unlike in Shoot.
  flyPath(std::move(path), 0.2f, [this] {
    if (BoardEvents* logic = gameLogic.get()) logic->HandleTopRowMatches(this);
  });
}

void Bubble::flyPath(std::vector<engine::Vec3> path, float seconds, std::function<void()> done,
                     engine::tween::PathType type) {
  // Gives the tween at least one waypoint, so an empty path stays in place.
  if (path.empty()) path.push_back(transform().position());
  engine::tween::PathOptions options;
  options.type = type;
  options.resolution = 10;
  engine::tween::pathTo(transform(), std::move(path), seconds, options).onComplete(std::move(done));
}
