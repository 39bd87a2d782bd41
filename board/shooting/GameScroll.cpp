/*
 * Moves the whole board by one distance at a time: the bubbles, the top line, the bird, the shared
 * cell positions and the stored height all take the same step. ScrollLevel is the common path for
 * the start scroll, the per-turn scroll, the timer descent and the continue, and it hands over to
 * FixBubblePositions when the board is to stay pinned. Cells are measured from the top line, so
 * the line has to travel with the bubbles. The end of the top line's tween stands for the end of
 * an animated scroll: input is unlocked there, the event is raised and the grid is checked.
 * SetGameInfo must run before any scroll, since it supplies the row height.
 */
#include "board/shooting/GameScroll.h"

#include <algorithm>
#include <cmath>

#include "board/logic/GameLogic.h"
#include "board/model/Bubble.h"
#include "board/model/Level.h"
#include "board/model/LevelInfo.h"
#include "board/model/LevelUtils.h"
#include "board/model/TimerGoal.h"
#include "board/shooting/Bird.h"
#include "board/shooting/ScrollRules.h"
#include "board/shooting/ShootingScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "foundation/events/AnimationConstants.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/Events.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/ui/CanvasUtils.h"

namespace tw = engine::tween;

namespace {
constexpr float kRowHeightPerTile = 0.85f;
/// Off its cell by more than this, a bubble is put back on it.
constexpr float kIntegrityTolerance = 0.1f;

// Bubbles and the top line share this ease and the same duration, so the gaps between them stay
// constant while they move.
tw::Tween linearMoveY(engine::Transform& tr, float y, float seconds) {
  return tw::moveY(tr, y, seconds).setEase(tw::Ease::Linear);
}
}  // namespace

// ---- set-up -------------------------------------------------------------------------------

void GameScroll::SetGameInfo(Level& board, float tileH, std::vector<std::vector<engine::Vec2>>* positions,
                             engine::GameObject* topLineObject, GameLogic& logic) {
  engine::log::info("Game scroll set game info");
  level = &board;
  // From here on tileHeight is the distance between two rows, not the height of a tile: a tile
  // height of 1 gives 0.85.
  tileHeight = tileH * kRowHeightPerTile;
  tilePositions = positions;
  topLine = topLineObject;
  gameLogic = &logic;
  const LevelInfo* info = logic.levelInfo;
  // Only the first goal decides the kind of level; without level info or goals it counts as an
  // ordinary one.
  levelObjective = info && !info->Goals.empty() ? info->Goals.front() : nullptr;
  isTimerLevel_ = levelObjective && levelObjective->GetLevelType() == LevelObjectiveType::Timer;
  // Speed is in thousandths of a row per frame, and the minus sign makes the board go down: a
  // Speed of 20 gives -0.02 rows each frame.
  if (isTimerLevel_)
    if (const auto* timer = dynamic_cast<const TimerGoal*>(levelObjective.get()))
      timerLevelSpeed = static_cast<float>(timer->Speed) * -0.001f;
  engine::prefs().setFloat(kScrolledHeightKey, 0);
}

// Looked up afresh on each call; the result is null when the logic, the bird's object or its
// component is absent, so callers test it.
Bird* GameScroll::bird() const {
  const GameLogic* logic = gameLogic.get();
  engine::GameObject* obj = logic ? logic->GOBird.get() : nullptr;
  return obj ? obj->getComponent<Bird>() : nullptr;
}

float GameScroll::topLineY() const {
  const engine::GameObject* line = topLine.get();
  return line ? line->transform().position().y : (level ? level->topLineY() : 0.f);
}

float GameScroll::bottomLineY() const {
  // The line counts once the start scroll has placed and shown it.
  const engine::GameObject* line = GOBottomLine.get();
  // The very low fallback keeps every "below the line" test false while no line is shown.
  return line && line->activeInHierarchy() ? line->transform().position().y : -1e9f;
}

// While boosters or voids are still chaining, the end of a scroll must not give input back in the
// middle of the chain.
void GameScroll::unlockInput() {
  const GameLogic* logic = gameLogic.get();
  if (logic && (logic->IsChainingBoosters || logic->IsChainingVoids)) return;
  if (gameScreen) gameScreen->UnlockInput();
}

void GameScroll::addScrolledHeight(float d) {
  engine::Store& store = engine::prefs();
  store.setFloat(kScrolledHeightKey, store.getFloat(kScrolledHeightKey, 0) + d);
}

// The positions jump by the full distance at once, even when the bubbles take time to get there,
// so they describe where the board will be.
void GameScroll::shiftTilePositions(float d) {
  if (!tilePositions) return;
  for (auto& row : *tilePositions)
    for (engine::Vec2& p : row) p.y += d;
}

// ---- the start scroll -----------------------------------------------------------------------

void GameScroll::prepareLevelStartScroll() {
  // Set before ScrollLevel below, which passes it to boardMoves when asking whether the board
  // moves or is pinned.
  isPlayingStartScroll = true;
  for (engine::ui::RectTransform* view : {bgScrollView.get(), gameElementsScrollView.get()})
    if (view) view->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // All sizes follow the canvas height: at 1000 the contents become 570 wide and 1000 high, and
  // the main background and the game elements start 1000 lower.
  if (engine::ui::RectTransform* canvas = RTBgCanvas.get()) {
    const float h = canvas->size().y;
    for (engine::ui::RectTransform* r : {RTBgSky.get(), RTBgMain.get(), RTScrollGameElements.get()})
      if (r) {
        r->setSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, 0.57f * h);
        r->setSizeWithCurrentAnchors(engine::ui::Axis::Vertical, h);
      }
    for (engine::ui::RectTransform* r : {RTBgMain.get(), RTScrollGameElements.get()})
      if (r) r->setAnchoredPosition({0, -h});
  }
  // With 12 row lists and a gap of 5 the board drops 17 rows; the duration of 0 places it there
  // without a tween.
  const int rowLists = level ? static_cast<int>(level->Tiles.size()) : 0;
  ScrollLevel(-static_cast<float>(rowLists + upperRowsGap), 0, false);
}

void GameScroll::playLevelStartScroll() { startRoutine(startScroll()); }

engine::Routine GameScroll::startScroll() {
  co_await engine::WaitSeconds{AnimationConstants::levelStartScrollDelay};
  const int rowLists = level ? static_cast<int>(level->Tiles.size()) : 0;
  // Never under one second, so ScrollLevel cannot take it for the 0.1 that means seconds per row:
  // 12 lists give 1 s, 45 give 1.5 s.
  const float duration = scroll_rules::startScrollDuration(rowLists);
  for (engine::ui::RectTransform* view : {bgScrollView.get(), gameElementsScrollView.get()})
    if (view) tw::anchorsBy(*view, {0, 1}, duration);
  // The distance is measured from where the lowest bubble is now, so the drop in
  // prepareLevelStartScroll must already have happened.
  ScrollLevel(getCurrentScrollHeight(), duration, false);
  co_await engine::WaitSeconds{duration};

  isBirdLevel = levelObjective && levelObjective->GetLevelType() == LevelObjectiveType::BirdEscape;
  if (engine::GameObject* line = GOBottomLine.get()) {
    if (isTimerLevel_) {
      if (engine::ui::RectTransform* pivot = bottomLinePivot.get())
        line->transform().setPosition(engine::Vec3{CanvasUtils::CanvasToWorldPoint(*pivot), 0});
      line->setActive(true);
    } else if (isBirdLevel) {
      // On bird levels the line goes two row heights under the lowest bubble. With rows 0.85 apart
      // and that bubble at 1.5, the line lies at -0.2.
      const Bubble* lowest = level ? level->GetGroundBubble() : nullptr;
      const float y = lowest ? lowest->worldPosition().y - 2 * tileHeight : 0.f;
      line->transform().setPosition({0, y, 0});
      line->setActive(true);
    }
  }
  if (isTimerLevel_) isScrollDisabled = true;  // the descent starts with play
  isPlayingStartScroll = false;
  if (gameScreen) gameScreen->openObjectivePopup();
}

void GameScroll::Reset() {
  isScrollDisabled = false;
  for (BirdFamily* parent : {birdMother.get(), birdFather.get()})
    if (parent) parent->playAnxiousAnimation();
  // The drop comes first, because the routine started next measures its rise from the dropped
  // board.
  prepareLevelStartScroll();
  playLevelStartScroll();
}

// ---- heights ---------------------------------------------------------------------------------

float GameScroll::getCurrentScrollHeight() const {
  // With no bubble on the board the input keeps its default lowestY, and the bird is not compared
  // with anything.
  const Bubble* lowest = level ? level->GetGroundBubble() : nullptr;
  scroll_rules::HeightInput in;
  if (lowest) in.lowestY = lowest->worldPosition().y;
  in.rowHeight = tileHeight;
  in.birdLevel = isBirdLevel;
  // Five rows is already far: a bird in row 3 with the lowest bubble in row 8 counts, in row 4 it
  // does not.
  if (const Bird* b = bird(); b && lowest) in.birdFarFromLowest = std::abs(b->row - lowest->Row) >= 5;
  in.timerLevel = isTimerLevel_;
  const engine::Camera* cam = cameraMain ? cameraMain.get() : engine::Camera::main();
  in.orthographicSize = cam ? cam->orthographicSize : 5.f;
  return scroll_rules::currentScrollHeight(in);
}

// ---- per turn -----------------------------------------------------------------------------------

void GameScroll::PerformScroll() {
  // Timer levels are moved by update instead, so a finished turn adds no scroll of its own.
  if (!isTimerLevel_) UpdateScroll();
}

void GameScroll::UpdateScroll() {
  // Runs before the height is measured, so a bubble that strayed from its cell does not distort
  // the distance.
  enforceGridIntegrity();
  if (!isScrollDisabled) {
    const float rows = getCurrentScrollHeight();
    // A remainder of up to a tenth of a row is left alone. Bird levels go through ScrollLevel even
    // then, and return without unlocking here because the scroll does that itself.
    if (std::fabs(rows) > 0.1f || isBirdLevel) {
      ScrollLevel(rows, scroll_rules::kSecondsPerRow, false);
      return;
    }
  } else if (isBirdLevel) {
    // Zero rows move nothing, but the non-zero duration takes the animated path, so the completion
    // steps still follow. Zero rows also leave isScrollDisabled set.
    ScrollLevel(0, 0.01f, false);
    if (Bird* b = bird(); b && b->fixBubblePosition) {
      // Cleared before the pinning, so one request from the bird pins the board once.
      b->fixBubblePosition = false;
      FixBubblePositions();
    }
  }
  unlockInput();
}

// ---- the primitive ----------------------------------------------------------------------------------

void GameScroll::ScrollLevel(float rows, float animationDuration, bool initiatedByBird) {
  // Three rows at a row height of 0.85 are 2.55 world units up; negative rows go down.
  const float d = rows * tileHeight;
  const float duration = scroll_rules::scrollDuration(rows, animationDuration);
  addScrolledHeight(d);
  shiftTilePositions(d);
  if (!level) return;

  if (!scroll_rules::boardMoves(isTimerLevel_, level->GetGround(), isBirdLevel, isPlayingStartScroll)) {
    // Only the first request that finds the board at rest lays out the pinned rows; later ones
    // merely give input back until the board moves again.
    if (!isScrollLocked) {
      FixBubblePositions();
      isScrollLocked = true;
    } else {
      unlockInput();
    }
    return;
  }
  isScrollLocked = false;
  // A real move switches scrolling back on, while a zero-row request leaves it off.
  if (rows != 0 && isScrollDisabled) isScrollDisabled = false;

  const float bottom = bottomLineY();
  GameLogic* logic = gameLogic.get();
  Bubble* lowest = nullptr;
  int lowestRow = 0;
  for (const auto& row : level->Tiles)
    for (Bubble* b : row) {
      if (!b) continue;
      engine::Transform& tr = b->transform();
      const float oldY = tr.position().y;
      const float newY = oldY + d;
      if (animationDuration == 0) {
        tr.setPosition({tr.position().x, newY, tr.position().z});
      } else {
        linearMoveY(tr, newY, duration);
        // The test uses the bubble's lower edge at its destination. The delay is its travel time
        // to the line at 0.1 s per row: a bubble 1.7 above the line with rows of 0.85 falls after
        // 0.2 s.
        if (isBirdLevel && logic && newY - 0.5f * tileHeight < bottom)
          logic->destroyBubbleFallingDelayed(b, (oldY - bottom) / tileHeight * scroll_rules::kSecondsPerRow);
      }
      if (b->Row > lowestRow) {
        lowest = b;
        lowestRow = b->Row;
      }
    }

  if (!initiatedByBird)
    if (Bird* b = bird()) b->updateForScroll(d, duration);

  // The continue's climb is left out because the lowest bubble is still near the line when it
  // begins, which would fail the level again.
  if (isTimerLevel_ && !isPlayingTimerLevelContinueScroll && lowest && logic && logic->GameStarted &&
      !lowest->IsBeingDestroyed && scroll_rules::timerReachedBottom(bottom, lowest->worldPosition().y, tileHeight)) {
    engine::log::info("Level failed");
    logic->timerLevelFailed();
  }

  engine::GameObject* line = topLine.get();
  // Without a top line there is no tween to wait for, so input returns at once and no event is
  // raised.
  if (!line) {
    unlockInput();
    return;
  }
  engine::Transform& lt = line->transform();
  // The immediate path raises no event either, so the timer descent, which comes through here each
  // frame, does not flood the listeners.
  if (animationDuration == 0) {
    lt.setPosition({lt.position().x, lt.position().y + d, lt.position().z});
    unlockInput();
    return;
  }
  // The tween may outlive this component, so the callback goes through a Ref and stops when it is
  // empty.
  engine::Ref<GameScroll> self(this);
  trackMove(linearMoveY(lt, lt.position().y + d, duration).onComplete([self] {
    GameScroll* s = self.get();
    if (!s) return;
    s->unlockInput();
    EventManager::RaiseEvent(EGameScrolledEvent{});
    s->enforceGridIntegrity();
  }));
}

void GameScroll::trackMove(tw::Tween move) {
  // Finished moves are dropped whenever a new one is added, which keeps the list from growing over
  // a long level.
  std::erase_if(boardMoves_, [](const tw::Tween& t) { return !t.isActive(); });
  boardMoves_.push_back(std::move(move));
}

bool GameScroll::boardMoving() const {
  // Only top line tweens are recorded, so an immediate move, such as a step of the timer descent,
  // does not count as moving.
  return std::any_of(boardMoves_.begin(), boardMoves_.end(), [](const tw::Tween& t) { return t.isActive(); });
}

// ---- pinned layout and integrity -----------------------------------------------------------------

void GameScroll::FixBubblePositions() {
  engine::log::info("Scroll: Fixing bubble position");
  if (!level) return;
  // Row 0 lies at 5.5 row heights: with rows of 0.85 that is 4.675, and row 3 comes to 2.125.
  const float y0 = scroll_rules::pinnedRowY(0, tileHeight);
  // How far the top line stands above six row heights. At 6.8 with rows of 0.85 it is 1.7, so the
  // bird and the cell positions go down by 1.7.
  const float d = topLineY() - 6 * tileHeight;
  const float duration = scroll_rules::pinDuration(d, tileHeight);
  const float bottom = bottomLineY();
  GameLogic* logic = gameLogic.get();
  for (std::size_t g = 0; g < level->Tiles.size(); ++g)
    for (Bubble* b : level->Tiles[g]) {
      if (!b) continue;
      // The target depends on the row list's index, not on the present height, so pinning twice
      // gives the same layout.
      const float target = y0 - static_cast<float>(g) * tileHeight;
      const float oldY = b->worldPosition().y;
      linearMoveY(b->transform(), target, duration);
      if (isBirdLevel && logic && target - bottom < 0.5f * tileHeight)
        logic->destroyBubbleFallingDelayed(b, (oldY - bottom) / tileHeight * scroll_rules::kSecondsPerRow);
    }
  if (Bird* b = bird()) b->updateForScroll(-d, duration);
  if (engine::GameObject* line = topLine.get()) {
    engine::Ref<GameScroll> self(this);
    trackMove(linearMoveY(line->transform(), scroll_rules::pinnedTopLineY(tileHeight), duration).onComplete([self] {
      GameScroll* s = self.get();
      if (!s) return;
      s->unlockInput();
      EventManager::RaiseEvent(EGameScrolledEvent{});
      s->enforceGridIntegrity();
    }));
  } else {
    unlockInput();
  }
  addScrolledHeight(-d);
  shiftTilePositions(-d);
}

void GameScroll::enforceGridIntegrity() {
  const GameLogic* logic = gameLogic.get();
  if (!level || !logic) return;
  // Cells are computed from the top line's present height, so the check holds wherever the board
  // has scrolled to.
  const float y0 = topLineY();
  for (std::size_t r = 0; r < level->Tiles.size(); ++r)
    for (Bubble*& b : level->Tiles[r]) {
      if (!b) continue;
      // The loop variable is a reference into the grid, so writing null here empties the cell
      // itself.
      if (!b->gameObject().activeInHierarchy()) {
        b = nullptr;  // a bubble back in its pool has no cell
        continue;
      }
      // A bubble in flight is away from its cell on purpose and must not be pulled back.
      if (b->isFlyingBubble) continue;
      const engine::Vec3 cell = LevelUtils::getGamePositionFromGridPosition(b->Row, b->Column, logic->layoutInfo, y0);
      const engine::Vec3 at = b->worldPosition();
      if (std::fabs(at.x - cell.x) > kIntegrityTolerance || std::fabs(at.y - cell.y) > kIntegrityTolerance) {
        engine::log::info("Enforcing grid integrity");
        b->transform().setPosition({cell.x, cell.y, at.z});
      }
    }
}

// ---- the timer descent and its continue ------------------------------------------------------------

bool GameScroll::descending() const {
  // The pause, the start scroll, the continue's climb and a disabled scroll each stop the descent
  // on their own.
  return isTimerLevel_ && !isScrollDisabled && !paused_ && !isPlayingTimerLevelContinueScroll && !isPlayingStartScroll;
}

void GameScroll::awake() {
  // Last in the frame, so a descent that starts anywhere in it (a popup
  // closing, a routine ending) gets the next frame.
  frameEnd_ = runtime().onPhase(
      engine::FramePhase::Render, [this](float) { holdFramesWhileDescending(); }, 1000);
}

void GameScroll::update(float) {
  // The step ignores the frame time: -0.02 rows a frame is 1.2 rows a second at 60 frames, which
  // is why the frame rate is held steady meanwhile.
  if (descending()) ScrollLevel(timerLevelSpeed, 0, false);
}

// Without this a disabled scroll would keep the loop at the steady rate although nothing descends.
void GameScroll::onDisable() { steadyFrames_.release(); }

void GameScroll::holdFramesWhileDescending() {
  if (descending() && isActiveAndEnabled()) {
    // The hold is taken only when none is held, so repeated frames do not stack requests.
    if (!steadyFrames_.held()) steadyFrames_ = runtime().holdSteadyFrames();
  } else {
    steadyFrames_.release();
  }
}

void GameScroll::timerLevelContinuedForAd(bool forAd) { startRoutine(continueScroll(forAd)); }

engine::Routine GameScroll::continueScroll(bool forAd) {
  // Raised before the climb, because both the descent and the bottom line test in ScrollLevel look
  // at it.
  isPlayingTimerLevelContinueScroll = true;
  engine::log::info("Scrolling for timer level continued");
  const GameLogic* logic = gameLogic.get();
  const GameConfiguration& config = logic && logic->gameConfig ? *logic->gameConfig : GameConfiguration::Shipped();
  const int rows = forAd ? config.NumExtraBubblesAd : config.NumExtraBubblesGold;
  ScrollLevel(static_cast<float>(rows), AnimationConstants::durationTimerContinuedScroll, false);
  // The wait equals the climb's duration, so the descent resumes only when the board has reached
  // its new height.
  co_await engine::WaitSeconds{AnimationConstants::durationTimerContinuedScroll};
  isPlayingTimerLevelContinueScroll = false;
  isScrollDisabled = false;
}
