/*
 * Turns pointer input into an aimed shot. Each frame, update() classes the pointer as press, hold
 * or release: holds go through HandleTouchMove() and ShowLine() to one of three traces picked by
 * the armed booster, and a release goes through HandleTouchUp() to the queue. The traces leave
 * their result in shared members (listLinePoints, collidedBubbles, predictionEmptyTile,
 * traceEnd_), and the release reads these instead of tracing again. HideLine() wipes much of that
 * state, so it has to run after the shot is handed over. lineHidden marks whether an aim is under
 * way, and the start and end effects run only when it changes.
 */
#include "board/shooting/Shooter.h"

#include "board/logic/GameLogic.h"
#include "board/model/Bubble.h"
#include "board/model/Level.h"
#include "board/shooting/Bird.h"
#include "board/shooting/Chef.h"
#include "board/shooting/LauncherMarkers.h"
#include "board/shooting/PlayerBubbles.h"
#include "board/shooting/ShootingScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "foundation/ui/CanvasUtils.h"

namespace {
constexpr float kLineWidth = 0.25f;
constexpr float kTopBarAimingAlpha = 0.2f;
constexpr float kTopBarFadeSeconds = 0.4f;
}  // namespace

// ---- lifecycle ----------------------------------------------------------------------

void Shooter::awake() { EventManager::RegisterListener<EIGBStatusEvent>(this); }

// Expects Initialize() to have set level already: the marker grid gets its row count here, and
// without a level it is built with 0 rows.
void Shooter::start() {
  if (!mainCamera) mainCamera = engine::Camera::main();
  if (engine::LineRenderer* line = lineRenderer.get()) {
    line->width = kLineWidth;
    line->setEnabled(false);
  }
  EventManager::RegisterListener<ETurnCompletedEvent>(this);
  gridAOEAnimator.build(level ? static_cast<int>(level->Tiles.size()) : 0);
  setGhostActive(false);
}

// Undoes both registrations: the booster one made in awake() and the turn one made in start().
void Shooter::onDestroy() {
  EventManager::UnregisterListener<ETurnCompletedEvent>(this);
  EventManager::UnregisterListener<EIGBStatusEvent>(this);
}

// Keeps a pointer to the board, not a copy, so the Level must outlive its use here.
void Shooter::Initialize(float /*height*/, const ScreenLayoutInfo& layout, Level& board,
                         LevelObjectiveType levelObjective) {
  layoutInfo = layout;
  level = &board;
  isTimerLevel = levelObjective == LevelObjectiveType::Timer;
  isBirdEscapeLevel = levelObjective == LevelObjectiveType::BirdEscape;
}

void Shooter::HandleEvent(ETurnCompletedEvent) { isInputEnabled = true; }

void Shooter::HandleEvent(EIGBStatusEvent evt) {
  // A target chosen for one booster never carries over to another use.
  if (evt.currentIGBEvent == EnumIGBEventType::shot) return;
  tappedBubble = nullptr;
  predictedHookBubble = nullptr;
}

// Clearing isUserPressing makes HandleTouchMove() ignore the rest of this press, even though
// update() still sees the pointer held. Aiming resumes with the next press.
void Shooter::Interupt() {
  isUserPressing = false;
  HideLine();
}

// ---- small helpers ----------------------------------------------------------------------

engine::Vec3 Shooter::launchPoint() const {
  // Only x and y come from the pivot; z stays the launcher's own, so the aim line starts at the
  // launcher's depth.
  if (engine::ui::RectTransform* pivot = primaryBubblePivot.get())
    return engine::Vec3{CanvasUtils::CanvasToWorldPoint(*pivot), transform().position().z};
  return transform().position();
}

Bird* Shooter::bird() const {
  const GameLogic* logic = gameLogic.get();
  engine::GameObject* obj = logic ? logic->GOBird.get() : nullptr;
  return obj ? obj->getComponent<Bird>() : nullptr;
}

// The booster type is read only while the queue reports an active booster. An empty result
// compares unequal to every booster type, so callers can test it with == directly.
std::optional<IGBBubbleType> Shooter::armedBooster() const {
  const ::PlayerBubbles* queue = PlayerBubbles.get();
  if (!queue || !queue->IsIGBActive) return std::nullopt;
  return queue->inGameBoosterType;
}

bool Shooter::targetable(const Bubble* b) { return b && b->isPresentInGrid(); }

// Without an event system nothing counts as a control, and the press belongs to the launcher.
bool Shooter::onControl(engine::Vec2 screen) {
  auto* events = runtime().findService<engine::ui::EventSystem>();
  return events && events->isPointerOverUI(screen);
}

bool Shooter::ghostShown() const {
  const PredictionBubble* ghost = GOPredictionBubble.get();
  return ghost && ghost->gameObject().activeSelf();
}

void Shooter::setGhostActive(bool on) {
  if (PredictionBubble* ghost = GOPredictionBubble.get()) ghost->gameObject().setActive(on);
}

void Shooter::fadeTopBar(float alpha) {
  if (engine::ui::CanvasGroup* bar = HUDtopBar.get()) engine::tween::fade(*bar, alpha, kTopBarFadeSeconds);
}

// ---- the frame ------------------------------------------------------------------------------

void Shooter::update(float) {
  // Nothing below runs while input is off, so no press can begin, move or fire between a shot and
  // the end of its turn.
  if (!isInputEnabled || (GameScreen && !GameScreen->CanPlayerShoot())) return;
  const engine::Input* input = runtime().findService<engine::Input>();
  if (!input) return;
  if (!mainCamera) mainCamera = engine::Camera::main();
  const engine::Camera* cam = mainCamera.get();
  if (!cam) return;
  const engine::Vec2 screen = input->pointerPosition();
  const bool above = cam->screenToWorld(screen).y >= launchPoint().y;
  // A press and release can arrive in the same frame. Such a frame does not return here but falls
  // through to the release branch, so a very quick tap still shoots.
  if (input->pointerDownThisFrame()) {
    // A press on a control (the pause button, the booster bar) is the control's.
    if (above && !onControl(screen)) {
      isMouseDown = isUserPressing = true;
      freshPress_ = true;
    }
    if (!input->pointerUpThisFrame()) return;  // nothing is traced in the frame a press begins
  }
  if (input->pointerUpThisFrame()) {
    // A press let go before it was traced (a quick tap) aims where it was let go.
    if (isMouseDown && freshPress_ && above) HandleTouchMove(screen);
    isMouseDown = false;
    HandleTouchUp();
    return;
  }
  // A press that began on a control or below the launcher never sets isMouseDown, so dragging it
  // upwards does not start an aim. Nor does sliding back up after the press has ended below.
  if (!input->pointerHeld() || !isMouseDown) return;
  if (above) {
    HandleTouchMove(screen);
    return;
  }
  // The finger slid below the launcher: the press ends without a shot.
  isMouseDown = false;
  // Has to be dropped here because HideLine() leaves it alone, and HandleTouchUp() goes on with a
  // hidden line while a tapped bubble is held. Otherwise lifting the finger could still fire at
  // it.
  tappedBubble = nullptr;
  HideLine();
}

// ---- aiming ------------------------------------------------------------------------------------

void Shooter::HandleTouchMove(engine::Vec2 touch) {
  if (const GameLogic* logic = gameLogic.get(); logic && logic->gameHasEnded) {
    HideLine();
    return;
  }
  // Returning here leaves freshPress_ set, so a press made while bubbles are spawning still gets
  // its unconditional first trace once spawning ends.
  if ((PlayerBubbles && PlayerBubbles->spawningNextBubbles) || !isUserPressing) return;
  // A new press always traces, wherever the last one ended.
  if (!isTimerLevel && !freshPress_ &&
      engine::Vec2::distance(touch, previousTouchLocation) < aim_geometry::kJitterPixels)
    return;
  freshPress_ = false;
  // Stored only for touches that pass the distance test, so slow drags add up. With a 3 pixel
  // threshold, moving from x = 100 to 102 is ignored, but going on to 104 is measured from 100 and
  // traces.
  previousTouchLocation = touch;
  const engine::Camera* cam = mainCamera.get();
  if (!cam) return;
  const engine::Vec2 world = cam->screenToWorld(touch).xy();
  const engine::Vec2 origin = transform().position().xy();
  const engine::Vec2 dir = (world - origin).normalized();
  // For example, a touch 10 units right and 5 up is at about 27 degrees and hides the line, while
  // 5 right and 10 up is at about 63 degrees and is traced.
  if (!aim_geometry::inAimCone(dir)) {
    HideLine();
    return;
  }
  if (const auto first = runtime().service<engine::Physics2D>().raycast(origin, dir)) {
    const int layer = first->collider->layer();
    static const int wall = engine::layerFromName("Wall"), bubble = engine::layerFromName("Bubble");
    // The top boundary counts like a wall: a straight shot to it must fire.
    if (layer == wall || layer == bubble || first->getComponent<TopBound>()) {
      // Stays set over later moves until a release uses it up. A release with the line hidden is
      // stopped before it looks at this flag.
      hitDetected = true;
      hitPoint = first->point;
      shootDir = dir;
    }
  }
  ShowLine();
  if (armedBooster() == IGBBubbleType::TapAndBlast) updateTappedBubble(world);
}

void Shooter::ShowLine() {
  // True only for the first trace of an aim, so the animations and the fade start once and not
  // again on every move.
  if (lineHidden) {
    if (PlayerBubbles) PlayerBubbles->animateIfIGBEquipped(IGBBubble::IGBBubbleAnimationType::aiming);
    if (::Chef* c = Chef.get()) c->PlayAimingAnimation();
    fadeTopBar(kTopBarAimingAlpha);
  }
  lineHidden = false;
  // Drops the last trace's hits but keeps at most the launch point, which is then refreshed
  // because the pivot may have moved.
  listLinePoints.resize(std::min<std::size_t>(listLinePoints.size(), 1));
  if (listLinePoints.empty()) listLinePoints.push_back(launchPoint());
  listLinePoints[0] = launchPoint();
  // The tap-and-blast booster shows no line and no ghost.
  if (armedBooster() == IGBBubbleType::TapAndBlast) return;
  // Shown before the trace runs, because configureLine() and raycast() switch it off again when
  // the booster or the result has no landing cell to show.
  if (PredictionBubble* ghost = GOPredictionBubble.get()) {
    ghost->gameObject().setActive(true);
    const ::PlayerBubbles* queue = PlayerBubbles.get();
    const Bubble* next =
        queue ? (queue->swappingBubbles ? queue->secondaryBubble.get() : queue->currentBubble.get()) : nullptr;
    ghost->setupForBubble(next);
  }
  if (engine::LineRenderer* line = lineRenderer.get()) line->setEnabled(true);
  configureLine();
}

void Shooter::configureLine() {
  // Only a trace that ends on the top row sets this again. Without the reset, a later shot at a
  // bubble would be reported to the queue as a top-row shot.
  isShootingTopRow = false;
  listLinePoints.resize(1);
  const std::optional<IGBBubbleType> booster = armedBooster();
  if (booster == IGBBubbleType::Hook) {
    setGhostActive(false);
    raycastHook();
  } else if (booster == IGBBubbleType::Beam) {
    setGhostActive(false);
    raycastBeamBooster();
  } else {
    raycast();
  }
}

// Translates physics hits into the plain records that aim_geometry::traceShot() works on; it calls
// the lambda for the legs of the path. The physics service is captured by reference, which holds
// because the caster is used only within this call.
aim_geometry::Trace Shooter::traceFrom(engine::Vec3 launch, engine::Vec2 dir) const {
  const engine::Physics2D& physics = runtime().service<engine::Physics2D>();
  const aim_geometry::RayCaster cast = [&physics](engine::Vec2 origin, engine::Vec2 legDir) {
    std::vector<aim_geometry::RayHit> out;
    for (const engine::RaycastHit2D& hit : physics.raycastAll(origin, legDir)) {
      aim_geometry::RayHit h{hit.point};
      engine::GameObject& obj = hit.gameObject();
      if (auto* b = obj.getComponent<Bubble>()) {
        // A bubble that cannot be aimed at is still recorded, but as Other, and the scan goes on
        // past it.
        h.kind = targetable(b) ? aim_geometry::HitKind::PresentBubble : aim_geometry::HitKind::Other;
        h.bubble = b;
      } else if (obj.getComponent<Sidewalls>()) {
        h.kind = aim_geometry::HitKind::Wall;
      } else if (obj.getComponent<TopBound>()) {
        h.kind = aim_geometry::HitKind::TopBound;
      }
      out.push_back(h);
      // Nothing beyond a present bubble or the top boundary matters.
      if (h.kind == aim_geometry::HitKind::PresentBubble || h.kind == aim_geometry::HitKind::TopBound) break;
    }
    return out;
  };
  return aim_geometry::traceShot(launch, dir, cast);
}

// Takes the empty cells around the struck bubble and lets predictCell() choose one by the hit
// point, with the tile height as its limit. The result is empty when there is no level or no cell
// qualifies.
std::optional<LevelUtils::EmptyTileInfo> Shooter::getPredictionShotBubbleTileInfo(const Bubble& bubble,
                                                                                  engine::Vec2 point) const {
  if (!level) return std::nullopt;
  const auto candidates = LevelUtils::GetEmptyNeighboursRelative(*level, bubble.Row, bubble.Column, layoutInfo);
  const auto pick = aim_geometry::predictCell(candidates, point, layoutInfo.TileHeight);
  if (!pick) return std::nullopt;
  return candidates[*pick];
}

LevelUtils::EmptyTileInfo Shooter::topRowCell(engine::Vec2 hit) const {
  const float topY = level ? level->topLineY() : 0.f;
  const LevelUtils::EmptyTileInfo nearest =
      LevelUtils::getEmptyTileInfoFromGamePosition(hit - engine::Vec2{0, aim_geometry::kTopRowProbe}, layoutInfo, topY);
  if (!level) return nearest;
  // A null tile means the cell is free. The row-0 cell nearest the hit is tried first, then the
  // column topRowColumn() offers, then the neighbours.
  const bool occupied = level->GetTile(0, nearest.Column) != nullptr;
  const int column =
      aim_geometry::topRowColumn(nearest.Column, occupied, hit.x, nearest.Position.x, level->widthOfRow(0));
  if (occupied && level->GetTile(0, column)) {
    // Both cells are taken: the shot settles in the empty cell around the
    // nearest one that lies nearest to where it ends.
    const auto around = LevelUtils::GetEmptyNeighboursRelative(*level, 0, nearest.Column, layoutInfo);
    // Infinity lifts the distance limit that the bubble prediction sets with the tile height, so
    // any empty neighbour can be picked here.
    const auto pick = aim_geometry::predictCell(around, hit, std::numeric_limits<float>::infinity());
    if (pick) return around[*pick];
  }
  return {0, column, LevelUtils::getGamePositionFromGridPosition(0, column, layoutInfo, topY).xy()};
}

void Shooter::raycast() {
  aim_geometry::Trace trace = traceFrom(launchPoint(), shootDir);
  // Recorded before the early return below, so hasTarget() always speaks of this trace and not of
  // the one before.
  traceEnd_ = trace.end;
  collidedBubbles.clear();
  if (trace.legs == 0) return;  // the ray met nothing: the line keeps its points
  listLinePoints = trace.points;
  PredictionBubble* ghost = GOPredictionBubble.get();
  const std::optional<IGBBubbleType> booster = armedBooster();

  if (trace.end == aim_geometry::Trace::End::Bubble && trace.struck) {
    collidedBubbles.push_back(trace.struck);
    predictionEmptyTile = getPredictionShotBubbleTileInfo(*trace.struck, listLinePoints.back().xy());
    if (!predictionEmptyTile) {
      // No free cell near the hit: the last valid prediction stands, while the
      // bubble it was made against is still on the board and its cell still free
      // (it may be from an earlier turn, and a shot may have settled there since).
      Bubble* last = lastCollidedBubble.get();
      const auto& fallback = previousPredictionEmptyTile;
      if (fallback && last && last->inItsCell() && !level->GetTile(fallback->Row, fallback->Column)) {
        predictionEmptyTile = previousPredictionEmptyTile;
        // The struck bubble and the line's end are switched along with the cell, so that the queue
        // receives a path, a bubble and a cell that belong together.
        collidedBubbles = {last};
        listLinePoints.back() = engine::Vec3{previousPredictionEmptyTile->Position, listLinePoints.back().z};
      } else {
        // Nothing to shoot at: no ghost, and a release fires nothing.
        engine::log::info("Nowhere to go ({}, {})", listLinePoints.back().x, listLinePoints.back().y);
        resetAOEAnimators();
        setGhostActive(false);
        // Makes hasTarget() false even though the ray did strike a bubble, which is what stops the
        // release from firing.
        traceEnd_ = aim_geometry::Trace::End::None;
      }
    }
    if (predictionEmptyTile) {
      if (ghost) {
        // The ghost sits on the cell itself, as the settled shot will.
        const engine::Vec3 cell = LevelUtils::getGamePositionFromGridPosition(
            predictionEmptyTile->Row, predictionEmptyTile->Column, layoutInfo, level->topLineY());
        ghost->transform().setPosition({cell.x, cell.y, ghost->transform().position().z});
      }
      if (booster == IGBBubbleType::ColorBomb || currentIsColorBomb()) showColorBombAOE();
      if (booster == IGBBubbleType::RainbowBubble) showRainbowBubbleAOE();
      if (booster == IGBBubbleType::HorizontalBomb) showHorizontalBombAOE();
      // The bird turns transparent only while the ghost shares its cell. With the bird at row 5,
      // column 3, a prediction of (5, 3) makes it transparent, and the next one at (5, 4) makes it
      // solid again.
      if (isBirdEscapeLevel)
        if (Bird* b = bird()) {
          if (b->row == predictionEmptyTile->Row && b->column == predictionEmptyTile->Column)
            b->makeTransparent();
          else
            b->makeSolid();
        }
      if (currentIsChargedShot()) showAOETilesForChargedShot();
      // The cell and the bubble it was predicted against are stored as a pair, for the fallback
      // above to use when a later trace finds no free cell.
      if (!previousPredictionEmptyTile || previousPredictionEmptyTile->Row != predictionEmptyTile->Row ||
          previousPredictionEmptyTile->Column != predictionEmptyTile->Column) {
        previousPredictionEmptyTile = predictionEmptyTile;
        lastCollidedBubble = collidedBubbles.front();
      }
    }
  } else if (trace.end == aim_geometry::Trace::End::TopRow) {
    previousCollidedBubbles.clear();
    isShootingTopRow = true;
    const LevelUtils::EmptyTileInfo cell = topRowCell(listLinePoints.back().xy());
    predictionEmptyTile = cell;
    if (ghost) ghost->transform().setPosition(engine::Vec3{cell.Position, ghost->transform().position().z});
    showTopRowAOE(cell);
  } else {
    // The legs ran out between the walls: there is nothing to shoot at.
    setGhostActive(false);
    resetAOEAnimators();
  }
  // Comes last because the fallback may have moved the final point onto the remembered cell.
  if (engine::LineRenderer* line = lineRenderer.get()) line->setPositions(listLinePoints);
}

// ---- release ---------------------------------------------------------------------------------------

void Shooter::HandleTouchUp() {
  isUserPressing = false;
  // A tapped bubble lets the release go on with the line hidden; any other release without a
  // visible line ends here.
  if (lineHidden && !tappedBubble) return;
  if (hitDetected) {
    hitDetected = false;
    const std::vector<engine::Vec3> path = listLinePoints;
    const std::optional<IGBBubbleType> booster = armedBooster();
    std::vector<Bubble*> struck = collidedBubbles;
    bool fire = true;
    // With no booster armed the value falls back to HorizontalBomb, whose case asks only for a
    // target. An ordinary shot therefore follows the same rule as that booster.
    switch (booster.value_or(IGBBubbleType::HorizontalBomb)) {
      // These two need a struck bubble as well as a target, so aiming them at the top row, where
      // collidedBubbles is empty, fires nothing.
      case IGBBubbleType::ColorBomb:
      case IGBBubbleType::RainbowBubble: fire = !struck.empty() && hasTarget(); break;
      case IGBBubbleType::Beam: fire = !struck.empty(); break;
      case IGBBubbleType::Hook:
        // When the hook has no valid target, struck holds a null pointer, but fire is then false
        // and the list is never passed on.
        fire = targetable(predictedHookBubble.get());
        struck = {predictedHookBubble.get()};
        break;
      case IGBBubbleType::TapAndBlast: {
        // Only a bubble still in its cell: one that left the board since it was tapped is not fired at.
        Bubble* tapped = tappedBubble.get();
        fire = tapped && tapped->inItsCell();
        struck = {tapped};
        break;
      }
      case IGBBubbleType::HorizontalBomb: fire = hasTarget(); break;
    }
    if (fire && PlayerBubbles) {
      std::optional<LevelUtils::Cell> aimed;
      // The ghost tells whether predictionEmptyTile belongs to this aim. Hook and beam traces hide
      // it, so a cell left over from an earlier trace is not sent as their landing cell.
      if (predictionEmptyTile && ghostShown())
        aimed = LevelUtils::Cell{predictionEmptyTile->Row, predictionEmptyTile->Column};
      const bool shot = PlayerBubbles->ShootBubble(shootDir, hitPoint, path, struck, isShootingTopRow, aimed);
      // The queue may refuse the shot; the booster is then not marked as used.
      if (shot && (booster == IGBBubbleType::Beam || booster == IGBBubbleType::TapAndBlast))
        PlayerBubbles->OnIGBBubbleUsed();
      if (shot && booster == IGBBubbleType::TapAndBlast) tappedBubble = nullptr;
    }
  }
  // Has to follow the shot: it hides the ghost, which ghostShown() reads above, and clears the
  // hook's target and the struck bubbles.
  HideLine();
}

void Shooter::HideLine() {
  // Guards only the effects that end an aim. The rest of the method runs on every call, so calling
  // it with the line already hidden still clears leftover previews.
  if (!lineHidden) {
    if (PlayerBubbles) PlayerBubbles->animateIfIGBEquipped(IGBBubble::IGBBubbleAnimationType::idle);
    const GameLogic* logic = gameLogic.get();
    // Once the game has ended the idle animation is not started, so hiding the line cannot replace
    // what Chef is playing by then.
    if (::Chef* c = Chef.get(); c && !(logic && logic->gameHasEnded)) c->PlayIdleAnimation();
    fadeTopBar(1);
  }
  if (isBirdEscapeLevel)
    if (Bird* b = bird()) b->makeSolid();
  setGhostActive(false);
  lineHidden = true;
  if (engine::LineRenderer* line = lineRenderer.get()) line->setEnabled(false);
  resetAOEAnimators();
  // The markers are gone: the next trace draws its previews afresh, whatever it strikes.
  collidedBubbles.clear();
  previousCollidedBubbles.clear();
  predictedHookBubble = nullptr;
}
