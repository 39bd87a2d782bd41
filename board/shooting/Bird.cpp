/*
 * Runs the bird's turn and moves the parents that shadow it. A call to updateLocation searches the
 * board for a path, plays it as a coroutine one cell at a time, then sets the parents hopping and
 * asks the game logic to check whether the turn is over. A parent turns its distance to the bird
 * into a chain of hops in one tween sequence, which is killed before another begins. Row and
 * column are shared by all steps: the search starts from them, the goal count reads the row, and
 * the resting position is computed from both.
 */
#include "board/shooting/Bird.h"

#include <algorithm>
#include <cmath>

#include "board/logic/BoardScroll.h"
#include "board/logic/GameLogic.h"
#include "board/logic/GoalCounter.h"
#include "board/model/BoardSounds.h"
#include "board/model/Bubble.h"
#include "board/model/Level.h"
#include "board/model/LevelUtils.h"
#include "engine/anim/Clips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/events/AnimationConstants.h"

namespace tw = engine::tween;

namespace {
constexpr int kTrack = 0;
constexpr int kPinRow = 5;
constexpr float kSeeThroughAlpha = 0.4f;
constexpr float kSettleSeconds = 0.2f;
constexpr float kRowHeightPerTile = 0.85f;
}  // namespace

// ---- the bird ------------------------------------------------------------------------------

void Bird::awake() {
  if (!animator) animator = getComponentInChildren<engine::SkeletonAnimation>(true);
  if (!sprite) sprite = getComponentInChildren<engine::SpriteRenderer>(true);
}

Level* Bird::board() const {
  const GameLogic* logic = gameLogic.get();
  return logic ? logic->level : nullptr;
}

BoardScroll* Bird::scroll() const {
  const GameLogic* logic = gameLogic.get();
  return logic ? logic->gameScroll : nullptr;
}

// Without a game logic or level the answer is the bird's present position, so a move to it goes
// nowhere. Heights are measured from the current top line, so a result obtained before a scroll
// must be corrected or computed again.
engine::Vec3 Bird::cellPosition(bird_rules::Cell c) const {
  const GameLogic* logic = gameLogic.get();
  const Level* lv = board();
  if (!logic || !lv) return transform().position();
  return LevelUtils::getGamePositionFromGridPosition(c.row, c.column, logic->layoutInfo, lv->topLineY());
}

void Bird::setupInitialLocation() {
  Level* lv = board();
  if (!lv) return;
  // Occupancy stays empty because the start depends only on the ground row and the widths. With
  // the lowest bubble in row 9 the bird starts in row 12, column 5.
  const bird_rules::Cell start = bird_rules::startCell({.rowLists = static_cast<int>(lv->Tiles.size()),
                                                        .evenWidth = lv->evenWidth,
                                                        .oddWidth = lv->oddWidth,
                                                        .ground = lv->GetGround(),
                                                        .occupied = {}});
  row = start.row;
  column = start.column;
  transform().setPosition(cellPosition(start));
  updateLocation();
  engine::log::info("Update location is {} column {}", row, column);
}

void Bird::updateLocation() {
  const GameLogic* logic = gameLogic.get();
  Level* lv = board();
  if (!logic || !lv || logic->gameHasEnded) return;
  // The lambda captures the plain level pointer, so this description must not outlive the call.
  bird_rules::Board b{.rowLists = static_cast<int>(lv->Tiles.size()),
                      .evenWidth = lv->evenWidth,
                      .oddWidth = lv->oddWidth,
                      .ground = lv->GetGround(),
                      .occupied = [lv](int r, int c) { return lv->GetTile(r, c) != nullptr; }};
  pathGridPositions = bird_rules::escapePath(b, {row, column});
  // A path of one cell is just the bird's own, so, like an empty path, it means staying put. The
  // turn is then reported at once, whereas a flight reports it after settling.
  if (pathGridPositions.size() > 1) {
    startRoutine(flight());
    return;
  }
  completeTurn();
}

// The flag is up just for the length of the call, where checkTurnCompletion can read it through
// isMovementCompleted. Left up, it would make a later check take this old move for a finished new
// one.
void Bird::completeTurn() {
  movementCompleted_ = true;
  if (GameLogic* logic = gameLogic.get()) logic->checkTurnCompletion();
  movementCompleted_ = false;
}

void Bird::recountObjective() {
  GameLogic* logic = gameLogic.get();
  if (logic && logic->hudGoals && logic->level) logic->hudGoals->updateObjectiveCount(*logic->level, row);
}

engine::Routine Bird::flight() {
  // A new move: the pin asked for by the last one has been read by its scroll.
  fixBubblePosition = false;
  engine::SkeletonAnimation* anim = animator.get();
  float chargeSeconds = 0;
  if (anim) {
    chargeSeconds = anim->clipDuration(charge);
    anim->setAnimation(kTrack, charge, false);
    anim->addAnimation(kTrack, flying, true, chargeSeconds);
  }
  co_await engine::WaitSeconds{chargeSeconds};

  const float stepSeconds = AnimationConstants::birdFlyDuration;
  // The path begins with the cell the bird is in, so the first pass normally moves it nowhere, yet
  // still takes a step's time and runs the scroll and pin checks.
  for (pathIndex = 0; pathIndex < static_cast<int>(pathGridPositions.size());) {
    const bird_rules::Cell cell = pathGridPositions[static_cast<std::size_t>(pathIndex)];
    row = cell.row;
    engine::Vec3 target = cellPosition(cell);
    const Level* lv = board();
    const Bubble* lowest = lv ? lv->GetGroundBubble() : nullptr;
    const int ground = lv ? lv->GetGround() : -1;
    const float tile = gameLogic ? gameLogic->layoutInfo.TileHeight : 0.f;
    // With the ground in row 12, a step to row 7 is 5 rows above it. That pulls the board if the
    // lowest bubble is higher than 0.85 tile heights; otherwise more than 5 rows are needed and
    // nothing moves.
    if (bird_rules::stepPullsBoard(lowest != nullptr, ground, cell.row, lowest ? lowest->worldPosition().y : 0.f, tile))
      if (BoardScroll* s = scroll()) {
        s->ScrollLevel(-1, 0.1f, true);
        engine::log::info("Scrolling cause of bird {}", tile);
        target.y -= tile * kRowHeightPerTile;  // the board moved down one row, so does the cell
      }
    const engine::Vec3 from = transform().position();
    tw::moveTo(transform(), target, stepSeconds).setEase(tw::Ease::Linear);
    // The tilt uses the target after any lowering, so a step up one row that also pulled the board
    // ends level and tilts like a sideways move.
    tw::rotateTo(transform(), bird_rules::stepTilt(from.xy(), target.xy()), stepSeconds / 3);
    co_await engine::WaitSeconds{stepSeconds};
    // The routine may resume a little before the move's last frame: it has arrived.
    transform().setPosition(target);

    row = cell.row;
    column = cell.column;
    if (GameLogic* logic = gameLogic.get(); logic && logic->gameState) logic->gameState->birdRow = row;
    ++pathIndex;
    recountObjective();
    const bool last = pathIndex >= static_cast<int>(pathGridPositions.size());
    BoardScroll* s = scroll();
    // Scrolling is switched off in the same block that tests it, so a path that meets row 5 again
    // does not pin twice.
    if (row == kPinRow && s && !s->scrollDisabled()) {
      fixBubblePosition = true;
      s->setScrollDisabled(true);
      transform().localEulerAngles.z = 0;
      if (anim) anim->addAnimation(kTrack, idle, true, anim->clipDuration(bump));
      if (!last) {
        // With the ground in row 12 the wait is (12 - 5) * 0.1 = 0.7 s; a ground row of 5 or less
        // gives none. The ground was read before this step's scroll.
        const float wait = static_cast<float>(std::max(ground - kPinRow, 0)) * 0.1f;
        if (wait > 0) co_await engine::WaitSeconds{wait};
      }
    }
  }

  // The parents are told once, after the last step, so they hop to where the bird ended instead of
  // chasing each cell.
  if (BirdFamily* m = birdMother.get()) m->moveForChildBirdMovement(*this);
  if (BirdFamily* f = birdFather.get()) f->moveForChildBirdMovement(*this);
  transform().localEulerAngles.z = 0;
  if (anim) {
    anim->setAnimation(kTrack, bump, false);
    anim->addAnimation(kTrack, idle, true, anim->clipDuration(bump));
  }
  co_await engine::WaitSeconds{kSettleSeconds};
  // Computed afresh because the top line may have moved during the flight. The turn is reported
  // last, with the bird already at its exact place.
  const engine::Vec3 exact = cellPosition({row, column});
  transform().setPosition(exact);
  engine::log::info("finalGridPosition grid position for bird = {}, {}", row, column);
  engine::log::info("Final bird position vector value = ({}, {})", exact.x, exact.y);
  completeTurn();
}

void Bird::updateForScroll(float heightDelta, float durationSeconds) {
  if (durationSeconds <= 0) {
    engine::Vec3 p = transform().position();
    p.y += heightDelta;
    transform().setPosition(p);
    return;
  }
  // The move is relative, so chained follows add up: two scrolls of -0.85 lower the bird by 1.7 in
  // total.
  tw::Tween move = tw::moveBy(transform(), {0, heightDelta, 0}, durationSeconds).setEase(tw::Ease::Linear);
  if (scrollAnimationSequence.isActive()) {
    scrollAnimationSequence.append(move);  // chained after the running follow
    return;
  }
  scrollAnimationSequence = tw::sequence(gameObject());
  scrollAnimationSequence.append(move);
}

void Bird::makeTransparent() {
  if (transparent_ == true) return;
  transparent_ = true;
  if (engine::SpriteRenderer* s = sprite.get()) s->setAlpha(kSeeThroughAlpha);
  if (engine::SkeletonAnimation* a = animator.get()) a->setAnimation(kTrack, squezze, true);
}

void Bird::makeSolid() {
  // An unset optional equals neither true nor false, so the first call of either makeSolid or
  // makeTransparent does its work; after that, repeats return here without restarting the clip.
  if (transparent_ == false) return;
  transparent_ = false;
  if (engine::SpriteRenderer* s = sprite.get()) s->setAlpha(1);
  if (engine::SkeletonAnimation* a = animator.get()) a->setAnimation(kTrack, idle, true);
}

void Bird::playCelebrationAnimation() {
  if (BirdFamily* m = birdMother.get()) m->moveForCelebration(*this);
  if (BirdFamily* f = birdFather.get()) f->moveForCelebration(*this);
  startRoutine(celebration());
}

engine::Routine Bird::celebration() {
  tw::moveBy(transform(), {0, -1, 0}, 0.7f).setEase(tw::Ease::Linear);
  co_await engine::WaitSeconds{0.7f};
  engine::SkeletonAnimation* anim = animator.get();
  const float chargeSeconds = anim ? anim->clipDuration(charge) : 0.f;
  if (anim) {
    anim->setAnimation(kTrack, charge, false);
    anim->addAnimation(kTrack, flying, true, chargeSeconds);
  }
  BoardSounds::Play(runtime(), "WinBirds");
  co_await engine::WaitSeconds{chargeSeconds};

  const Level* lv = board();
  float topY = lv ? lv->topLineY() : 0.f;
  if (const BirdFamily* m = birdMother.get()) topY += m->transform().localPosition.y;
  engine::Vec3 target = transform().position();
  target.y = topY - 0.7f;
  // In the outermost columns the bird is drawn 0.7 inwards: column 0 to the right, and column 10
  // of an 11-wide row to the left.
  if (column == 0) target.x += 0.7f;
  if (lv && column >= lv->widthOfRow(row) - 1) target.x -= 0.7f;
  tw::moveTo(transform(), target, 0.3f).setEase(tw::Ease::InOutBounce);
  co_await engine::WaitSeconds{0.3f + 0.6f};

  if (anim) anim->setAnimation(kTrack, smile, true);
  // At least 1.6 s have passed since the parents began their single celebration hop of 0.65 s, so
  // killing their sequence here does not cut it short.
  for (BirdFamily* parent : {birdMother.get(), birdFather.get()})
    if (parent) parent->playCelebrationAnimation();
  co_await engine::WaitSeconds{0.3f};
  BoardSounds::Play(runtime(), "BirdCelebrate");
}

// The names must match the default clip strings in the class, and the length of "charge" also
// times the code: flight and celebration wait for it before going on.
void Bird::addClips(engine::SkeletonAnimation& skeleton) {
  namespace clips = engine::clips;
  skeleton.addClip(clips::rest("idle", 1.f));
  skeleton.addClip(clips::scaleTo("squezze", 0.4f, 1.f, 0.85f));
  skeleton.addClip(clips::scalePulse("charge", 0.3f, 1.15f));
  skeleton.addClip(clips::rest("flying", 0.4f));
  skeleton.addClip(clips::shake("bump", 0.3f, 0.05f));
  skeleton.addClip(clips::scalePulse("smile", 0.8f, 1.1f, true));
}

// ---- the parents --------------------------------------------------------------------------------

void BirdFamily::awake() {
  if (!animator) animator = getComponentInChildren<engine::SkeletonAnimation>(true);
}

void BirdFamily::start() {
  const engine::Camera* cam = engine::Camera::main();
  const float width = cam ? 2 * cam->orthographicSize * cam->aspect() : 0.f;
  const bird_rules::ParentRange range = bird_rules::parentRange(isMotherBird, width);
  engine::log::info("Screen width is {}", static_cast<float>(bird_rules::roundHundredths(width)) / 2);
  minX = range.minX;
  maxX = range.maxX;
  engine::log::info("Min x = {} Max X = {}", minX, maxX);
  engine::Ref<BirdFamily> self(this);
  invoke(0.6f, [self] {
    if (BirdFamily* f = self.get()) BoardSounds::Play(f->runtime(), "BirdJump");
  });
}

void BirdFamily::moveForChildBirdMovement(const Bird& bird) {
  if (currentPosition == -1) currentPosition = transform().position().x;
  // The mother at x 0 with the bird at x 2 aims for 1.3. At a step of 0.5 that is 2.6 steps,
  // rounded to 3 hops of about 0.43 each.
  const std::vector<float> hops =
      bird_rules::parentHops(isMotherBird, currentPosition, bird.transform().position().x, {minX, maxX}, stepSize);
  if (hops.empty()) return;
  engine::log::info("Final position {} minX {} maxX {}", hops.back(), minX, maxX);
  playHops(hops);
}

void BirdFamily::moveForCelebration(const Bird& bird) {
  const float x = bird.transform().position().x;
  engine::log::info("Bird Child Position.x = {}", x);
  engine::log::info("{} Bird Position = {}", isMotherBird ? "Mother" : "Father", transform().position().x);
  currentAnimation.kill();
  arrayPositions.clear();
  if (currentPosition == -1) currentPosition = transform().position().x;
  // The hopping range is not passed here, so the celebration place depends on the bird's x alone.
  const auto [mother, father] = bird_rules::celebrationPlaces(x);
  playHops({isMotherBird ? mother : father});
}

void BirdFamily::playHops(std::vector<float> targets) {
  currentAnimation.kill();
  arrayPositions = std::move(targets);
  engine::SkeletonAnimation* anim = animator.get();
  if (anim) anim->timeScale = 1.5f;
  engine::Ref<BirdFamily> self(this);
  currentAnimation = tw::sequence(gameObject());
  for (float target : arrayPositions) {
    // The direction is chosen when the hop starts, not when the sequence is built, because
    // currentPosition has by then been advanced by the hop before. The target is captured by
    // value, so replacing arrayPositions does not affect it.
    currentAnimation.appendCallback([self, target] {
      BirdFamily* f = self.get();
      if (!f) return;
      if (engine::SkeletonAnimation* a = f->animator.get())
        a->setAnimation(kTrack, target > f->currentPosition ? f->jumpRight : f->jumpLeft, false);
      const engine::Camera* cam = engine::Camera::main();
      // The orthographic size is half the view height, so with a camera centred at y 0 a parent
      // above the top edge hops silently. Without a camera the sound plays.
      if (!cam || f->transform().position().y < cam->orthographicSize)
        f->invoke(0.2f, [self] {
          if (BirdFamily* g = self.get()) BoardSounds::Play(g->runtime(), "BirdJump");
        });
    });
    // A hop lasts 0.15 + 0.5 = 0.65 s, so three take 1.95 s.
    currentAnimation.append(tw::moveX(transform(), target, 0.5f).setDelay(0.15f));
    // The position advances only on landing. If the sequence is killed in mid-hop, currentPosition
    // still names the last place reached, and the next hops are planned from there.
    currentAnimation.appendCallback([self, target] {
      if (BirdFamily* f = self.get()) f->currentPosition = target;
    });
  }
  currentAnimation.appendCallback([self] {
    BirdFamily* f = self.get();
    if (!f) return;
    engine::SkeletonAnimation* a = f->animator.get();
    if (!a) return;
    a->timeScale = 1;
    // The mother's limit is the left end of her range, the father's the right end of his. The
    // tolerance absorbs float error in the comparison.
    const bool atLimit = f->isMotherBird ? std::fabs(f->currentPosition - f->minX) < 0.005f
                                         : std::fabs(f->currentPosition - f->maxX) < 0.005f;
    a->setAnimation(kTrack, atLimit ? f->idle : f->idleProfile, true);
  });
}

void BirdFamily::playCelebrationAnimation() {
  currentAnimation.kill();
  if (engine::SkeletonAnimation* a = animator.get()) {
    // Killing the sequence drops its closing callback, which would have put the hop speed of 1.5
    // back to 1, so it is reset here.
    a->timeScale = 1;
    a->setAnimation(kTrack, celebrationClip, true);
  }
}

void BirdFamily::playAnxiousAnimation() {
  if (engine::SkeletonAnimation* a = animator.get()) a->setAnimation(kTrack, anxious, true);
}

void BirdFamily::addClips(engine::SkeletonAnimation& skeleton) {
  namespace clips = engine::clips;
  skeleton.addClip(clips::shake("anxious", 0.8f, 0.03f));
  skeleton.addClip(clips::rest("idle", 1.f));
  skeleton.addClip(clips::rest("idleProfile", 1.f));
  skeleton.addClip(clips::scalePulse("jumpLeft", 0.5f, 1.1f));
  skeleton.addClip(clips::scalePulse("jumpRight", 0.5f, 1.1f));
  skeleton.addClip(clips::scalePulse("celebration", 0.6f, 1.15f, true));
}
