/*
 * Carries a bubble that was cut loose to a free cell beside the top row. flyToNewLocation picks
 * the cell, playAnimationToFinalPosition claims it on the board and starts the tween, and arrive
 * settles the bubble and reports to the turn controller. currentFinalPosition and
 * isFlyingToNewLocation describe the flight across these steps. A scroll or an off-target arrival
 * changes the target position and enters playAnimationToFinalPosition again.
 */
#include <cmath>

#include "board/model/BlockerFlyingBubble.h"
#include "board/model/BlockerRules.h"
#include "board/model/BoardEvents.h"
#include "board/model/Level.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/events/AnimationConstants.h"

namespace tw = engine::tween;

namespace {
/// Off its cell by more than this on arrival, the bubble flies on to it.
constexpr float kArrivalTolerance = 0.1f;
}  // namespace

// The wings are reused, so what belongs to the last carry is cleared before they are attached
// again. The first enabling only records that it happened; from the second on the idle clip is
// started here.
void BlockerFlyingBubble::onEnabled() {
  attachedBubble = nullptr;
  shouldFlyToNewLocation = false;
  isFlyingToNewLocation = false;
  currentFinalPosition.reset();
  currentAniamtion = {};
  EventManager::RegisterListener<EGameScrolledEvent>(this);
  if (isInitializationCompleted) loop(_Idle);
  isInitializationCompleted = true;
}

void BlockerFlyingBubble::onDisabled() {
  EventManager::UnregisterListener<EGameScrolledEvent>(this);
  currentAniamtion = {};
}

void BlockerFlyingBubble::loop(const std::string& clip) {
  if (engine::SkeletonAnimation* a = animator.get()) a->setAnimation(0, clip, true);
}

// Outside a turn, or without a turn controller, the flight starts at once. Otherwise the flag
// stays set and flyToNewLocation has to be called once the turn is over.
void BlockerFlyingBubble::enableFlyToNewLocation() {
  shouldFlyToNewLocation = true;
  loop(_Flying);
  const Bubble* carried = attachedBubble.get();
  const BoardEvents* logic = carried ? carried->gameLogic.get() : nullptr;
  if (!logic || !logic->isTurnActive()) flyToNewLocation();
}

void BlockerFlyingBubble::flyToNewLocation() {
  // A second call during a flight must not pick another cell, since the first is already claimed
  // on the board.
  if (isFlyingToNewLocation) return;
  shouldFlyToNewLocation = false;
  Bubble* carried = attachedBubble.get();
  BoardEvents* logic = carried ? carried->gameLogic.get() : nullptr;
  if (!carried || !logic || !logic->level) return;
  const bool birdLevel = logic->levelKind() == LevelObjectiveType::BirdEscape;
  const auto slots = blocker_rules::wingSlots(*logic->level, logic->layoutInfo, birdLevel, logic->birdCell());
  if (slots.empty()) {
    // Nowhere to land: the bubble goes at the end of the frame, without score,
    // and leaves the floating list so no pooled object stays in it.
    engine::Ref<Bubble> gone(carried);
    engine::Ref<BoardEvents> logicRef(logic);
    logic->removeFloatingObject(carried);
    // The routine resumes after this function has returned. It takes its references as parameters,
    // which the coroutine keeps, because captures would belong to a lambda that is gone by then;
    // both are looked up again before use.
    logic->startRoutine([](engine::Ref<Bubble> b, engine::Ref<BoardEvents> l) -> engine::Routine {
      co_await engine::EndOfFrame{};
      if (BoardEvents* owner = l.get())
        if (Bubble* bubble = b.get()) owner->destroyFlyingBubble(bubble);
    }(gone, logicRef));
    logic->checkTurnCompletion();
    return;
  }
  const int pick = runtime().service<engine::Random>().next(static_cast<int>(slots.size()));
  isFlyingToNewLocation = true;
  currentFinalPosition = slots[static_cast<std::size_t>(pick)];
  playAnimationToFinalPosition();
}

void BlockerFlyingBubble::playAnimationToFinalPosition() {
  Bubble* carried = attachedBubble.get();
  BoardEvents* logic = carried ? carried->gameLogic.get() : nullptr;
  if (!carried || !logic || !logic->level || !currentFinalPosition) return;
  const LevelUtils::EmptyTileInfo& target = *currentFinalPosition;
  engine::log::info("Flying to new location ({}, {})", target.Position.x, target.Position.y);
  // A flight bent on its way keeps its end time: the time flown since it began is taken off.
  const double now = runtime().time().time;
  float seconds = AnimationConstants::flyingBubbleFlyDuration;
  // With a duration of 1 s, a scroll after 0.4 s leaves 0.6 s. flightStartedAt_ is kept, so
  // another scroll at 0.7 s leaves 0.3 s. A correction after arrival finds the handle already
  // emptied by arrive and gets the full duration.
  if (currentAniamtion.isActive()) {
    seconds = std::max(0.f, seconds - static_cast<float>(now - flightStartedAt_));
    currentAniamtion.kill();
  } else {
    flightStartedAt_ = now;
  }
  loop(_Flying);
  // The board cell changes at once; the old one only while it still holds this bubble.
  Level& level = *logic->level;
  // Row and Column still name the old cell here, so it is released before they are overwritten.
  level.ClearCellIfHolds(carried);
  carried->Row = target.Row;
  carried->Column = target.Column;
  // With Rows at 1, a target in row 1 lies past the end, so a row is added before the bubble is
  // stored.
  if (target.Row >= level.Rows) level.AddBottomRow();
  level.SetTile(target.Row, target.Column, carried);
  const engine::Vec3 to{target.Position, carried->transform().position().z};
  engine::Ref<BlockerFlyingBubble> self(this);
  currentAniamtion = tw::moveTo(carried->transform(), to, seconds).setEase(tw::Ease::Linear).onComplete([self] {
    if (BlockerFlyingBubble* w = self.get()) w->arrive();
  });
}

void BlockerFlyingBubble::arrive() {
  Bubble* carried = attachedBubble.get();
  BoardEvents* logic = carried ? carried->gameLogic.get() : nullptr;
  if (!carried || !logic || !logic->level || !currentFinalPosition) return;
  engine::log::info("Flying bubble: Animation completed");
  carried->IsBeingDestroyed = false;
  currentAniamtion = {};
  const LevelUtils::EmptyTileInfo& target = *currentFinalPosition;
  const engine::Vec3 grid = LevelUtils::getGamePositionFromGridPosition(target.Row, target.Column, logic->layoutInfo,
                                                                        logic->level->topLineY());
  const engine::Vec3 at = carried->transform().position();
  const bool timer = logic->levelKind() == LevelObjectiveType::Timer;
  // On timer levels only x can trigger a correction, and y is set straight to the cell below. On
  // other levels a y error of 0.15 exceeds the tolerance of 0.1 and starts another flight.
  if (std::fabs(at.x - grid.x) > kArrivalTolerance || (!timer && std::fabs(at.y - grid.y) > kArrivalTolerance)) {
    engine::log::info("Flying bubble: Correcting position");
    currentFinalPosition->Position = grid.xy();
    playAnimationToFinalPosition();
    return;
  }
  if (timer) carried->transform().setPosition({grid.x, grid.y, at.z});
  loop(_Idle);
  logic->level->SetTile(target.Row, target.Column, carried);
  // The flight flag is cleared last, so the calls from here on still see the wings in flight. A
  // scroll event raised meanwhile does not restart the flight, because currentAniamtion is already
  // empty.
  logic->removeFloatingObject(carried);
  logic->checkTurnCompletion();
  logic->performScroll();
  isFlyingToNewLocation = false;
}

void BlockerFlyingBubble::HandleEvent(EGameScrolledEvent) {
  if (!isFlyingToNewLocation || !currentAniamtion.isActive() || !currentFinalPosition) return;
  const Bubble* carried = attachedBubble.get();
  const BoardEvents* logic = carried ? carried->gameLogic.get() : nullptr;
  if (!logic || !logic->level) return;
  // Row and column stay the same; only their world position is worked out again from the moved top
  // line.
  currentFinalPosition->Position =
      LevelUtils::getGamePositionFromGridPosition(currentFinalPosition->Row, currentFinalPosition->Column,
                                                  logic->layoutInfo, logic->level->topLineY())
          .xy();
  playAnimationToFinalPosition();
}
