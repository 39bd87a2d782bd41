/*
 * Turns an arrow with the turns and, once fired, sends a plane along the arrow's line. Enabling
 * picks a direction and starts listening; each completed turn steps it on until Shoot sets fired_.
 * Resolve stores lastLocation and count, which Shoot reads, so Resolve must come first. After
 * Shoot, Resolve answers an empty list until the next enabling.
 */
#include "board/boosters/SBDirectionalLineBlast.h"

#include <algorithm>

#include "board/model/BoardEvents.h"
#include "board/model/BoardSounds.h"
#include "board/model/Level.h"
#include "board/model/PoolReturn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/events/AnimationConstants.h"

namespace tw = engine::tween;

float SBDirectionalLineBlast::angleOf(Direction d) {
  switch (d) {
    case Direction::right: return 180;
    case Direction::bottomRight: return 120;
    case Direction::bottomLeft: return 60;
    case Direction::left: return 0;
    case Direction::topLeft: return 300;
    case Direction::topRight: return 240;
  }
  return 0;
}

engine::Vec3 SBDirectionalLineBlast::emptyLineOffset(Direction d) {
  switch (d) {
    case Direction::right: return {2, 0, 0};
    case Direction::left: return {-1.5f, 0, 0};
    case Direction::bottomRight: return {1.5f, -1.5f, 0};
    case Direction::bottomLeft: return {-1.5f, -1.5f, 0};
    case Direction::topRight: return {1.5f, 1.5f, 0};
    case Direction::topLeft: return {-1.5f, 1.5f, 0};
  }
  return {};
}

float SBDirectionalLineBlast::flightSeconds(int bubbles) {
  // With 0.15 s and 40 bubbles a second, up to 6 bubbles take the minimum of 0.15 s, while 10 take
  // 0.25 s.
  return std::max(AnimationConstants::directionalLineBlastDuration,
                  static_cast<float>(bubbles) / AnimationConstants::directionalLineBlastSpeed);
}

std::vector<std::pair<int, int>> SBDirectionalLineBlast::lineCells(const Level& level, int row, int column,
                                                                   Direction d) {
  std::vector<std::pair<int, int>> out;
  auto onBoard = [&](int r, int c) { return level.IsValidTile(r, c); };
  int r = row, c = column;
  while (onBoard(r, c)) {
    out.emplace_back(r, c);
    // Odd rows sit half a cell further right, so a diagonal changes column on every other step.
    // Going bottomRight from (3, 4) leads to (4, 5), then (5, 5); going bottomLeft from (4, 5)
    // leads to (5, 4), then (6, 4).
    const bool oddRow = r % 2 != 0;
    switch (d) {
      case Direction::right: ++c; break;
      case Direction::left: --c; break;
      case Direction::bottomRight:
        if (oddRow) ++c;
        ++r;
        break;
      case Direction::bottomLeft:
        if (!oddRow) --c;
        ++r;
        break;
      case Direction::topRight:
        if (oddRow) ++c;
        --r;
        break;
      case Direction::topLeft:
        if (!oddRow) --c;
        --r;
        break;
    }
  }
  return out;
}

void SBDirectionalLineBlast::onCreated() {
  // Looks at direct children only. Either reference may stay empty, which is why later uses check
  // for null.
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
    engine::GameObject* child = gameObject().child(i);
    if (child->name() == "arrow") GOArrow = child;
    if (child->name() == "plane") GOPlane = child;
  }
}

void SBDirectionalLineBlast::onEnabled() {
  SpecialBubble::onEnabled();
  fired_ = false;
  if (auto* arrow = GOArrow.get()) arrow->setActive(true);
  if (auto* plane = GOPlane.get()) {
    plane->setActive(false);
    // The last flight left the plane at its target, so it is put back on the blast.
    plane->transform().localPosition = {};
  }
  if (!listening_) {
    EventManager::RegisterListener<ETurnCompletedEvent>(this);
    listening_ = true;
  }
  // The upper bound is exclusive: 0 to 5 covers the six directions.
  updateCurrentDirection(static_cast<Direction>(runtime().service<engine::Random>().range(0, 6)));
}

void SBDirectionalLineBlast::onDisabled() {
  if (auto* plane = GOPlane.get()) stopTweensOf(*plane);  // a flight must not end in the pool
  if (listening_) {
    EventManager::UnregisterListener<ETurnCompletedEvent>(this);
    listening_ = false;
  }
}

void SBDirectionalLineBlast::updateCurrentDirection(Direction d) {
  currentDirection = d;
  const float a = angleOf(d);
  if (auto* arrow = GOArrow.get()) tw::localRotateTo(arrow->transform(), a, 0.5f);
  // Set at once while the arrow is still turning, so a shot during the turn uses the final angle.
  lastDirection = {0, 0, a};
}

void SBDirectionalLineBlast::HandleEvent(ETurnCompletedEvent) {
  if (!fired_) updateCurrentDirection(next(currentDirection));
}

std::vector<Bubble*> SBDirectionalLineBlast::Resolve(Level& level, Bubble*) {
  std::vector<Bubble*> list;
  if (fired_) return list;  // its line has gone off already
  const bool diagonal = currentDirection != Direction::right && currentDirection != Direction::left;
  for (auto [r, c] : lineCells(level, Row, Column, currentDirection)) {
    Bubble* b = level.GetTile(r, c);
    if (!b || b == this) continue;
    // Skips the bubble without ending the walk; visible ones further along still count.
    if (diagonal && !b->isVisible()) continue;
    list.push_back(b);
  }
  // The plane stops at the last bubble taken, not at the board's edge. On an empty line to the
  // right it ends 2 units right of the blast.
  lastLocation = list.empty() ? worldPosition() + emptyLineOffset(currentDirection) : list.back()->worldPosition();
  count = static_cast<int>(list.size());
  return list;
}

void SBDirectionalLineBlast::Shoot() {
  if (fired_) return;
  fired_ = true;
  if (listening_) {
    // Stops the turning before the flight starts; clearing listening_ keeps onDisabled from
    // unregistering a second time.
    EventManager::UnregisterListener<ETurnCompletedEvent>(this);
    listening_ = false;
  }
  const float seconds = flightSeconds(count);
  engine::log::info("Shooting directional blast");
  if (auto* arrow = GOArrow.get()) arrow->setActive(false);
  BoardSounds::Play(runtime(), "DirectionalBlast");
  engine::GameObject* plane = GOPlane.get();
  auto leave = [this] {
    // The cell is emptied before the pool return, so the grid does not keep pointing at a pooled
    // bubble.
    if (BoardEvents* logic = gameLogic.get(); logic && logic->level) logic->level->ClearCellIfHolds(this);
    returnToPool(&gameObject());
  };
  if (!plane) {
    // With no plane the blast still stays for the flight time, then leaves the same way.
    invoke(seconds, leave);
    return;
  }
  plane->setActive(true);
  tw::localRotateTo(plane->transform(), lastDirection.z, 0.02f);
  tw::moveTo(plane->transform(), lastLocation, seconds).onComplete(leave);
}
