// The shot resolution: attaching, the landing, waves, single destruction,
// covers, islands, falls and crediting.
#include "board/logic/GameLogic.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "board/logic/BoardScroll.h"
#include "board/logic/BubbleQueue.h"
#include "board/logic/ChargeOrb.h"
#include "board/logic/FloatingScore.h"
#include "board/logic/GoalCounter.h"
#include "board/logic/LineBlast.h"
#include "board/logic/PlayScreen.h"
#include "board/logic/RingOrder.h"
#include "board/logic/ScoreDisplay.h"
#include "board/model/BlockerBubble.h"
#include "board/model/BlockerFlyingBubble.h"
#include "board/model/BlockerSpiderWeb.h"
#include "board/model/BoardSounds.h"
#include "board/model/BubbleCover.h"
#include "board/model/BubbleFactory.h"
#include "board/model/ChargedShot.h"
#include "board/model/CollectableBubble.h"
#include "board/model/ColorBubble.h"
#include "board/model/Falling.h"
#include "board/model/FxPool.h"
#include "board/model/IGBBubble.h"
#include "board/model/Level.h"
#include "board/model/LevelInfo.h"
#include "board/model/LevelUtils.h"
#include "board/model/ParticleToTarget.h"
#include "board/model/PoolReturn.h"
#include "board/model/SpecialBubble.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/events/AnimationConstants.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/Events.h"
#include "foundation/events/ObjectPool.h"

namespace {

constexpr float kRingDelay = 0.05f;         // between two pops of a wave
constexpr float kLeaveAfterPop = 0.015f;    // a popped bubble leaves the board
constexpr float kIslandDropWait = 0.04f;    // before an island drops
constexpr float kChargedShotWait = 1.5f;    // the charged shot's push-out, then the blast
constexpr float kBoosterWait = 0.3f;        // in-game horizontal and colour bombs
constexpr float kSpecialBombWait = 0.3f;    // special horizontal and colour bombs
constexpr float kCoverBreakSeconds = 0.1f;  // a cover's animation before it goes
// The smallest same-colour group that pops, so a group of 2 stays and a group of 3 goes; the
// landing and delayedWave both test against it.
constexpr int kMatchSize = 3;

using Refs = std::vector<engine::Ref<Bubble>>;

// Routines keep their bubbles as Refs, because a raw pointer must not be trusted after a co_await:
// on waking, each bubble is asked for again and tested.
Refs refsOf(const std::vector<Bubble*>& list) {
  Refs out;
  out.reserve(list.size());
  for (Bubble* b : list) out.emplace_back(b);
  return out;
}

/// The bubbles whose handles still read: each is still the bubble it was when
/// the handle was taken (one that went back to its pool, and may be out again
/// as another, reads empty).
std::vector<Bubble*> stillOurs(const Refs& refs) {
  std::vector<Bubble*> out;
  out.reserve(refs.size());
  for (const auto& r : refs)
    if (Bubble* b = r.get()) out.push_back(b);
  return out;
}

/// For plain pointers within one call: the bubble is on the board side of its pool.
bool isOutOfPool(const Bubble* b) { return b && b->gameObject().activeInHierarchy(); }

std::vector<Bubble*> asBubbles(const std::vector<ColorBubble*>& list) { return {list.begin(), list.end()}; }

// popInSequence asks this before playing the pop, because ice takes the hit in DestroyBubble and
// the bubble under it stays whole.
bool isIced(const Bubble* b) {
  const auto* cb = dynamic_cast<const ColorBubble*>(b);
  return cb && cb->CoverType == CoverType::Ice;
}

/// The animator on the bubble's first child, when it is active.
engine::Animator* artAnimator(Bubble& b) {
  engine::GameObject* art = b.gameObject().childCount() > 0 ? b.gameObject().child(0) : nullptr;
  auto* anim = art ? art->getComponent<engine::Animator>() : nullptr;
  return anim && anim->isActiveAndEnabled() ? anim : nullptr;
}

// Searches direct children only and returns the first one that carries a T, or null.
template <class T>
engine::GameObject* childWith(engine::GameObject& obj) {
  for (std::size_t i = 0; i < obj.childCount(); ++i)
    if (obj.child(i)->getComponent<T>()) return obj.child(i);
  return nullptr;
}

// Covers both the board special and the in-game booster. Their effect is shown when they go off,
// so DestroyBubble uses this to avoid showing it a second time.
bool isColourBomb(const Bubble* b) {
  if (const auto* s = dynamic_cast<const SpecialBubble*>(b)) return s->Type == SpecialBubbleType::ColorBomb;
  if (const auto* g = dynamic_cast<const IGBBubble*>(b)) return g->Type == IGBBubbleType::ColorBomb;
  return false;
}

}  // namespace

bool GameLogic::onBoard(const Bubble* b) const {
  // The indices are tested before the cast to size_t, since a negative Row or Column would turn
  // into a huge index.
  if (!b || !level || b->Row < 0 || b->Column < 0 || static_cast<std::size_t>(b->Row) >= level->Tiles.size())
    return false;
  const auto& row = level->Tiles[static_cast<std::size_t>(b->Row)];
  // Row and Column alone prove nothing, as the cell may have been cleared or given to another
  // bubble. The cell has to hold this very pointer.
  return static_cast<std::size_t>(b->Column) < row.size() && row[static_cast<std::size_t>(b->Column)] == b;
}

engine::Random& GameLogic::rng() { return runtime().service<engine::Random>(); }

void GameLogic::playSound(std::string_view name) { BoardSounds::Play(runtime(), name); }

// ---- the open-wave counter -------------------------------------------------------

GameLogic::OpenWave::OpenWave(OpenWave&& other) noexcept : logic_(std::move(other.logic_)), epoch_(other.epoch_) {
  other.logic_.reset();
}

GameLogic::OpenWave& GameLogic::OpenWave::operator=(OpenWave&& other) noexcept {
  if (this != &other) {
    release(false);
    logic_ = std::move(other.logic_);
    epoch_ = other.epoch_;
    other.logic_.reset();
  }
  return *this;
}

GameLogic::OpenWave::~OpenWave() { release(false); }

void GameLogic::OpenWave::close() { release(true); }

void GameLogic::OpenWave::release(bool endTurn) {
  GameLogic* logic = logic_.get();
  logic_.reset();
  if (!logic || epoch_ != logic->waveEpoch_ || logic->countCluster_ == 0) return;
  if (--logic->countCluster_ == 0 && endTurn && logic->currentTurnActive) logic->checkTurnCompletion();
}

GameLogic::OpenWave GameLogic::openWave() {
  ++countCluster_;
  ++wavesOpened_;
  return OpenWave(*this, waveEpoch_);
}

void GameLogic::resetWaves() {
  countCluster_ = 0;
  wavesOpened_ = 0;
  ++waveEpoch_;
}

// ---- attaching the shot --------------------------------------------------------

void GameLogic::HandleMatches(Bubble* shot, Bubble* touched) {
  if (!shot || !touched || !level) return;
  if (lastShotBubble.get() == shot && onBoard(shot)) {
    // A flight that touched several bubbles hands each over; the shot stays where it first settled.
    engine::log::debug("Shot already attached at ({}, {}); ignoring another touched bubble", shot->Row, shot->Column);
    return;
  }
  // Both Refs are set before attaching because the resolution started further down reads
  // lastTouchedBubble to resolve a booster.
  lastShotBubble = shot;
  lastTouchedBubble = touched;
  HandleMatches(shot, touched->Row, touched->Column);
}

void GameLogic::HandleMatches(Bubble* shot, int row, int column) {
  if (!shot || !level) return;
  const auto cells = LevelUtils::GetEmptyNeighboursRelative(*level, row, column, layoutInfo);
  const engine::Vec2 at = shot->worldPosition().xy();
  const LevelUtils::EmptyTileInfo* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& cell : cells) {
    const float d = engine::Vec2::distance(cell.Position, at);
    if (d < bestDistance) {  // ties: the earlier cell
      bestDistance = d;
      best = &cell;
    }
  }
  // The cell the ghost showed, while it is still one of them: the board may
  // have moved a little under the flight.
  if (const auto aimed = shot->aimedCell)
    for (const auto& cell : cells)
      if (cell.Row == aimed->row && cell.Column == aimed->column) best = &cell;
  if (!best) {
    engine::log::info("Returning here");
    checkTurnCompletion();
    if (gameScreen) gameScreen->UnlockInput();
    // The shot has nowhere to settle: it must not stay where its flight ended.
    returnToPool(&shot->gameObject());
    return;
  }
  const int r = best->Row, c = best->Column;
  if (r >= level->Rows) level->AddBottomRow();
  // Snap to the cell: the neighbour offsets are approximations of the grid.
  const engine::Vec3 p = LevelUtils::getGamePositionFromGridPosition(r, c, layoutInfo, level->topLineY());
  shot->transform().setPosition({p.x, p.y, shot->worldPosition().z});
  level->SetTile(r, c, shot);
  shot->Row = r;
  shot->Column = c;

  if (!dynamic_cast<ChargedShot*>(shot) && gameScreen) {
    static constexpr struct {
      int rows;
      float strength;
    } kNudges[] = {{-2, 0.025f}, {-1, 0.05f}, {1, 0.05f}, {2, 0.025f}};
    for (auto n : kNudges) gameScreen->MoveNeighbours(*shot, r + n.rows, n.strength);
    const engine::Vec3 dir = playerBubbles ? playerBubbles->LastShotDir() : engine::Vec3{0, 1, 0};
    engine::Ref<Bubble> ref(shot);
    engine::Ref<GameLogic> self(this);
    gameScreen->ShakeBubble(*shot, dir, 0.05f, [self, ref] {
      GameLogic* logic = self.get();
      if (!logic) return;
      if (!logic->isTimerLevel() && logic->gameScroll) logic->gameScroll->UpdateScroll();
      // The shot may have popped and come out of its pool again as the queue's
      // next bubble: only the one still on the board ends its shake.
      if (Bubble* b = ref.get(); isOutOfPool(b) && logic->onBoard(b)) stopTweensOf(b->gameObject());
    });
  }
  startRoutine(runPostShootingLogic(engine::Ref<Bubble>(shot)));
}

void GameLogic::HandleTopRowMatches(Bubble* shot) {
  if (!shot || !level) return;
  didBubbleCollideWithTop = true;
  lastShotBubble = shot;
  lastTouchedBubble = nullptr;
  if (const auto aimed = shot->aimedCell; aimed && aimed->row == 0 && !level->GetTile(0, aimed->column)) {
    HandleMatches(shot, 0, aimed->column);  // the ghost's cell, which the landing takes first
    return;
  }
  const engine::Vec2 at = shot->worldPosition().xy();
  const int width = level->widthOfRow(0);
  int bestColumn = 0;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int c = 0; c < width; ++c) {
    engine::Vec2 p = LevelUtils::getGamePositionFromGridPosition(0, c, layoutInfo, level->topLineY()).xy();
    if (tilePositions && !tilePositions->empty() && static_cast<std::size_t>(c) < tilePositions->front().size())
      p = tilePositions->front()[static_cast<std::size_t>(c)];
    const float d = engine::Vec2::distance(p, at);
    if (d <= bestDistance) {  // ties: the later cell
      bestDistance = d;
      bestColumn = c;
    }
  }
  HandleMatches(shot, 0, bestColumn);
}

// ---- resolving the landing -----------------------------------------------------

engine::Routine GameLogic::runPostShootingLogic(engine::Ref<Bubble> shotRef) {
  resetWaves();
  OpenWave resolution = openWave();  // the resolution itself, through its waits, until its last step

  // The flag belongs to this shot alone: read once, then cleared for the next one.
  const bool struckTopLine = std::exchange(didBubbleCollideWithTop, false);
  Bubble* shot = shotRef.get();
  auto* charged = dynamic_cast<ChargedShot*>(shot);
  auto* booster = dynamic_cast<IGBBubble*>(shot);
  if (shot && !charged) {
    for (const auto& n : refsOf(LevelUtils::GetNeighbours(*level, *shot))) {
      auto* special = dynamic_cast<SpecialBubble*>(n.get());
      if (special && onBoard(special)) resolveSpecialBubble(special, shot);
    }
    ResolveTouchedClouds(*shot);
    // A special bubble fired from the launcher (the hook put it into the queue)
    // goes off against the bubble it struck, unless a neighbour's blast took it.
    if (auto* fired = dynamic_cast<SpecialBubble*>(shot);
        fired && !fired->isResolved && !fired->IsBeingDestroyed && onBoard(fired))
      resolveSpecialBubble(fired, lastTouchedBubble.get());
    if (auto* colour = dynamic_cast<ColorBubble*>(shot); colour && onBoard(shot)) {
      const auto group = asBubbles(LevelUtils::GetMatches(*level, *colour));
      if (static_cast<int>(group.size()) >= kMatchSize) {
        burstScore(group, shot);
        checkAndDestroyTiles(group, false, kRingDelay, true);
      }
    }
  }

  if (charged) {
    const Refs targets = refsOf(charged->getBubblesToExplode(*level));
    std::vector<Bubble*> now;
    for (const auto& t : targets)
      if (t) now.push_back(t.get());
    burstScore(now, charged);
    if (fxPool) FxPool::spawnAt(fxPool->EnergyBubblePool.get(), charged->worldPosition());
    playSound("ChargeShot");
    co_await engine::WaitSeconds{kChargedShotWait};
    checkAndDestroyTiles(stillOurs(targets), false, 0, false);
    if (chargeOrb) chargeOrb->clearChargedShotEquipped();
  } else if (booster) {
    if (playerBubbles) playerBubbles->OnIGBBubbleShot();
    Bubble* touched = lastTouchedBubble.get();
    if (struckTopLine) {
      // It struck the top line: the right-most bubble of row 0 (not the booster, which now stands there).
      touched = nullptr;
      for (int c = level->widthOfRow(0) - 1; c >= 0 && !touched; --c)
        if (Bubble* b = level->GetTile(0, c); b != booster) touched = b;
    }
    const IGBBubbleType type = booster->Type;
    const engine::Vec3 at = booster->worldPosition();
    const Refs targets = refsOf(getValidExplosionBubbles(booster->Resolve(*level, booster, touched)));
    if (type == IGBBubbleType::HorizontalBomb) {
      if (fxPool) FxPool::spawnAt(fxPool->GetBoosterBubbleParticlePool(SpecialBubbleType::HorizontalBomb), at);
      co_await engine::WaitSeconds{kBoosterWait};
    }
    burstScore(stillOurs(targets), shotRef.get());
    if (type == IGBBubbleType::ColorBomb) {
      if (Bubble* b = shotRef.get(); b && fxPool) b->ShowExplosionFx(*fxPool);
      co_await engine::WaitSeconds{kBoosterWait};  // the trails fly; the resolution holds the turn open
      destroyTiles(stillOurs(targets), false, 0, false);
    } else {
      destroyTiles(stillOurs(targets), false, kRingDelay, false);
    }
    if (Bubble* b = shotRef.get()) checkAndDestroyBubble(b);
    if (playerBubbles) playerBubbles->OnIGBBubbleUsed();
  }

  // Checked once, when the resolution has set off everything it will.
  if (wavesOpened_ == 1 && countCluster_ == 1) {
    engine::log::info("No explosions turn complete ");
    playSound("BubblePopFail");
  }
  resolution.close();
}

void GameLogic::burstScore(const std::vector<Bubble*>& bubbles, const Bubble* exploder) {
  if (scoreManager) scoreManager->setBubblesBurstScore(bubbles, exploder);
}

void GameLogic::setBubblesBurstScore(const std::vector<Bubble*>& bubbles) {
  if (scoreManager) scoreManager->setBubblesBurstScore(bubbles, ScoreManager::Exploder::InGameBooster);
}

void GameLogic::setBubbleDroppedScore(Bubble* b) {
  if (scoreManager && b) scoreManager->setBubbleDroppedScore(*b);
}

// ---- waves -------------------------------------------------------------------

std::vector<Bubble*> GameLogic::getValidExplosionBubbles(const std::vector<Bubble*>& bubbles) {
  std::vector<Bubble*> valid;
  valid.reserve(bubbles.size());
  for (Bubble* b : bubbles) {
    // Marking happens inside the loop, so duplicates drop out too: from A, B, A the second A is
    // already marked and the result is A, B.
    if (!b || b->IsBeingDestroyed || !isOutOfPool(b)) continue;
    b->IsBeingDestroyed = true;
    valid.push_back(b);
  }
  return valid;
}

// Expects a list that is already marked, from getValidExplosionBubbles or stillTaken; it does not
// test the bubbles itself. Unmarked bubbles would be skipped by popInSequence.
void GameLogic::destroyTiles(std::vector<Bubble*> tiles, bool fall, float delaySeconds, bool simulateRing) {
  if (tiles.empty()) return;
  if (chargeOrb && levelInfo) chargeOrb->setChargedShotFillTemp(levelInfo->chargedShotMatchFillRate);
  sendChargeParticles(tiles);
  // Falling bubbles are handled right here and ignore delaySeconds. The pop list then stays empty,
  // so explodeInRings opens no wave and the caller's own count has to cover the fall.
  std::vector<Bubble*> pops;
  if (fall)
    for (Bubble* b : tiles) DestroyBubbleFalling(b);
  else
    pops = std::move(tiles);
  if (simulateRing) pops = SimulatedRingExplodeBubbles(pops);
  explodeInRings(pops, delaySeconds);
  UpdateAvailableColors();
  if (fall && gameScroll) gameScroll->PerformScroll();
}

void GameLogic::checkAndDestroyTiles(const std::vector<Bubble*>& tiles, bool fall, float delaySeconds,
                                     bool simulateRing) {
  destroyTiles(getValidExplosionBubbles(tiles), fall, delaySeconds, simulateRing);
}

void GameLogic::destroyTilesDelayed(const std::vector<Bubble*>& tiles, float delaySeconds, bool fall,
                                    bool completeMatches) {
  const auto valid = getValidExplosionBubbles(tiles);
  if (valid.empty()) return;
  startRoutine(delayedWave(refsOf(valid), delaySeconds, fall, completeMatches, openWave()));
}

engine::Routine GameLogic::delayedWave(Refs tiles, float delaySeconds, bool fall, bool completeMatches, OpenWave wait) {
  co_await engine::WaitSeconds{delaySeconds};
  const auto targets = stillOurs(tiles);
  if (completeMatches)
    for (Bubble* b : targets)
      if (auto* colour = dynamic_cast<ColorBubble*>(b); colour && onBoard(colour)) {
        const auto group = asBubbles(LevelUtils::GetMatches(*level, *colour));
        if (static_cast<int>(group.size()) >= kMatchSize) checkAndDestroyTiles(group, false, kRingDelay, false);
      }
  destroyTiles(targets, fall, kRingDelay, false);
  wait.close();
}

void GameLogic::checkAndDestroyTilesDelayed(const std::vector<Bubble*>& tiles, bool fall, float initialDelaySeconds,
                                            float delaySeconds, bool simulateRing) {
  const auto valid = getValidExplosionBubbles(tiles);
  if (valid.empty()) return;
  // Unlike destroyTilesDelayed, this takes no count for the wait. The caller needs another wave
  // open until then, as the colour bomb does by delaying its own destruction by the same 0.3 s.
  startRoutine(delayedCheckedWave(refsOf(valid), fall, initialDelaySeconds, delaySeconds, simulateRing));
}

engine::Routine GameLogic::delayedCheckedWave(Refs tiles, bool fall, float initialDelaySeconds, float delaySeconds,
                                              bool simulateRing) {
  co_await engine::WaitSeconds{initialDelaySeconds};
  destroyTiles(stillOurs(tiles), fall, delaySeconds, simulateRing);
}

std::vector<Bubble*> GameLogic::SimulatedRingExplodeBubbles(const std::vector<Bubble*>& bubbles) const {
  // The queue's last shot is preferred as the centre, with the last attached shot as fallback.
  // With neither, the bubbles pop in the order given.
  const Bubble* centre = playerBubbles ? playerBubbles->LastShotBubble() : nullptr;
  if (!centre) centre = lastShotBubble.get();
  if (!centre || bubbles.empty()) return bubbles;
  RingOrder order = RingOrder::around(*level, *centre, bubbles);
  if (!order.leftOver.empty()) {
    const std::size_t n = order.leftOver.size();
    engine::log::warn("This should never happen. Aborting loop.{}i is {}", n, 20);
    engine::log::warn("{}", n);
    for (const Bubble* b : order.leftOver) engine::log::warn("({}, {})", b->Row, b->Column);
    // They were taken by this wave: pop them last rather than leave them marked on the board.
    order.ordered.insert(order.ordered.end(), order.leftOver.begin(), order.leftOver.end());
  }
  return order.ordered;
}

void GameLogic::RingExplodeBubbles(std::vector<Bubble*> bubbles, bool /*transformVoids*/, float delaySeconds) {
  // Booster flights hand their own lists over: they go through the same marking as every wave.
  const auto valid = getValidExplosionBubbles(bubbles);
  if (valid.empty()) {
    RemoveFloatingBubbles(openWave());  // nothing left to pop: the island check still ends the turn
    return;
  }
  explodeInRings(valid, delaySeconds);
}

void GameLogic::explodeInRings(const std::vector<Bubble*>& bubbles, float delaySeconds) {
  if (bubbles.empty()) return;
  OpenWave ring = openWave();
  for (std::size_t i = 0; i < bubbles.size(); ++i) {
    const float wait = delaySeconds > 0 ? static_cast<float>(i) * delaySeconds : 0.f;
    const bool last = i + 1 == bubbles.size();
    startRoutine(popInSequence(engine::Ref<Bubble>(bubbles[i]), wait, last ? std::move(ring) : OpenWave()));
  }
}

engine::Routine GameLogic::popInSequence(engine::Ref<Bubble> ref, float waitSeconds, OpenWave ring) {
  if (waitSeconds > 0) co_await engine::WaitSeconds{waitSeconds};
  // A bubble that went back to its pool meanwhile (and may be in use again) is not this wave's: its handle is empty.
  if (Bubble* b = ref.get(); b && !isIced(b)) {
    b->Explode();
    if (auto* anim = artAnimator(*b)) anim->setTrigger("Explode");
  }
  co_await engine::WaitSeconds{kLeaveAfterPop};
  if (Bubble* b = ref.get()) DestroyBubble(b);
  if (ring.isOpen()) {
    RemoveFloatingBubbles(std::move(ring));
    if (gameScroll) gameScroll->PerformScroll();
    IsChainingBoosters = false;
  }
}

void GameLogic::sendChargeParticles(const std::vector<Bubble*>& tiles) {
  // Nothing is sent while a charged shot is equipped, so such waves do not fill the orb.
  if (!chargeOrb || chargeOrb->isChargedShotEquipped() || !fxPool || !levelInfo) return;
  engine::GameObject* orb = chargeOrb->orbTarget();
  ObjectPool* pool = fxPool->ExplosionFX.get();
  if (!orb || !pool) return;
  const float rate = levelInfo->chargedShotMatchFillRate;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    engine::GameObject* fx = FxPool::spawnAt(pool, tiles[i]->worldPosition());
    if (!fx) continue;
    fx->transform().localEulerAngles = tiles[i]->transform().localEulerAngles;
    auto* steer = fx->getComponent<ParticleToTarget>();
    if (!steer) continue;
    steer->Target = orb;
    // Every bubble sends a particle, but only the last one carries the callback. The orb thus
    // fills by one rate per wave, whether 3 or 10 bubbles popped.
    if (i + 1 != tiles.size()) continue;
    engine::Ref<GameLogic> self(this);
    // Runs when the particle reports back, perhaps after this component is gone or the level has
    // ended; hence the Ref and the gameHasEnded test before equipping.
    steer->setCallback([self, rate] {
      GameLogic* logic = self.get();
      if (!logic || !logic->chargeOrb) return;
      logic->chargeOrb->FillChargedShot(rate);
      if (logic->chargeOrb->shouldEquipChargedShot() && !logic->gameHasEnded) logic->chargeOrb->equipChargedShot();
    });
  }
}

// ---- single destruction ----------------------------------------------------------

void GameLogic::checkAndDestroyBubble(Bubble* b) {
  if (!b || b->IsBeingDestroyed || !isOutOfPool(b)) return;
  destroyNow(b, true);
}

void GameLogic::destroyNow(Bubble* b, bool islandCheck) {
  if (!isOutOfPool(b)) return;
  OpenWave wave = islandCheck ? openWave() : OpenWave();
  b->IsBeingDestroyed = true;  // no wave takes it any more
  DestroyBubble(b);
  if (islandCheck) RemoveFloatingBubbles(std::move(wave));
}

void GameLogic::DestroyBubble(Bubble* b) {
  if (!b) return;
  if (!isOutOfPool(b)) {
    engine::log::warn("Destroying ({}, {}) again: it is already back in its pool", b->Row, b->Column);
    return;
  }
  if (auto* colour = dynamic_cast<ColorBubble*>(b)) {
    if (colour->CoverType == CoverType::Cloud) {
      RemoveCover(*colour);
    } else if (colour->CoverType == CoverType::Ice) {
      RemoveCover(*colour);  // ice takes this destruction; the bubble stays
      colour->IsBeingDestroyed = false;
      return;
    }
    EventManager::RaiseEvent(BubblesCollectedEvent(colour->Type, 1));
  } else if (auto* special = dynamic_cast<SpecialBubble*>(b); special && !special->isResolved) {
    // It goes off instead; cleared first so that its own destruction can take it.
    special->IsBeingDestroyed = false;
    const SpecialBubbleType type = special->Type;
    resolveSpecialBubble(special, nullptr);
    // The wave has reached it: it leaves now, whatever its own list still does.
    if (type == SpecialBubbleType::HorizontalBomb || type == SpecialBubbleType::TintBomb) destroyNow(special, true);
    return;
  }
  if (fxPool && !isColourBomb(b)) b->ShowExplosionFx(*fxPool);
  b->playExplosionSound();
  if (level) level->ClearCellIfHolds(b);
  OnBubbleExploded(b);
  returnToPool(&b->gameObject());
}

void GameLogic::resolveSpecialBubble(SpecialBubble* special, Bubble* shot) {
  if (!special || !level) return;
  const auto targets = special->Resolve(*level, shot);
  burstScore(targets, special);
  level->ClearCellIfHolds(special);
  switch (special->Type) {
    case SpecialBubbleType::Bomb:
      // Destroyed at once, as one bubble is (no island check of its own), also
      // when another wave has taken it meanwhile; its own list ends with it
      // and passes it over, being back in its pool.
      destroyNow(special, false);
      destroyTiles(getValidExplosionBubbles(targets), false, kRingDelay, false);
      break;
    case SpecialBubbleType::HorizontalBomb:
      checkAndDestroyBubble(special);
      destroyTilesDelayed(targets, kSpecialBombWait, false, false);
      break;
    case SpecialBubbleType::DirectionalLineBlast:
      if (auto* line = dynamic_cast<LineBlast*>(special)) line->Shoot();
      destroyTiles(getValidExplosionBubbles(targets), false, kRingDelay, false);
      break;
    case SpecialBubbleType::FireCrackers:
      special->IsBeingDestroyed = false;
      destroyTilesDelayed(targets, AnimationConstants::fireCrackerFlyDuration, false, true);
      break;
    case SpecialBubbleType::TintBomb:
      engine::log::info("Bubbles to explode are {}", targets.size());
      destroyTiles(getValidExplosionBubbles(targets), false, kRingDelay, false);
      break;
    case SpecialBubbleType::ColorBomb:
      if (fxPool) special->ShowExplosionFx(*fxPool);
      special->IsBeingDestroyed = false;
      destroyTilesDelayed({special}, kSpecialBombWait, false, true);
      checkAndDestroyTilesDelayed(targets, false, kSpecialBombWait, 0, false);
      break;
  }
}

// ---- covers ----------------------------------------------------------------------

void GameLogic::RemoveCover(ColorBubble& bubble) {
  const CoverType type = bubble.CoverType;
  const engine::Vec3 at = bubble.worldPosition();
  // From here on the bubble counts as uncovered, although the cover's animation is still to play.
  // The old type is kept in a local because it selects the particles afterwards.
  bubble.CoverType = CoverType::None;
  engine::GameObject* cover = childWith<BubbleCover>(bubble.gameObject());
  if (!cover) return;
  // Off the bubble at once, so that the bubble's own return does not take it along.
  cover->setParent(nullptr, true);
  startRoutine(coverRemoval(engine::Ref<engine::GameObject>(cover), type, at));
}

// Works on the detached cover alone, with type and position passed by value, so it does not matter
// what happens to the bubble during the wait.
engine::Routine GameLogic::coverRemoval(engine::Ref<engine::GameObject> cover, CoverType type, engine::Vec3 at) {
  if (engine::GameObject* c = cover.get())
    if (auto* anim = c->getComponentInChildren<engine::Animator>()) anim->setTrigger("Explode");
  co_await engine::WaitSeconds{kCoverBreakSeconds};
  if (fxPool) FxPool::spawnAt(fxPool->GetCoverParticlePool(type), at);
  returnToPool(cover.get());
}

// Takes off the cover only: the neighbour stays on the board, and ice is left alone. The landing
// calls this before it gathers the shot's match.
void GameLogic::ResolveTouchedClouds(Bubble& shot) {
  if (!level) return;
  for (Bubble* n : LevelUtils::GetNeighbours(*level, shot))
    if (auto* colour = dynamic_cast<ColorBubble*>(n); colour && colour->CoverType == CoverType::Cloud)
      RemoveCover(*colour);
}

// ---- islands and falls -------------------------------------------------------------

void GameLogic::RemoveFloatingBubbles(OpenWave wave) { startRoutine(islandCheck(std::move(wave))); }

engine::Routine GameLogic::islandCheck(OpenWave wave) {
  Refs drop;
  if (level)
    for (const auto& island : LevelUtils::FindFloatingIslands(*level)) {
      const bool webbed = std::any_of(island.begin(), island.end(), [](const Bubble* b) { return b->hasSpiderWeb; });
      if (island.size() >= 2 && webbed) continue;  // the web holds it
      for (Bubble* b : island) drop.emplace_back(b);
    }
  for (const auto& r : drop) {
    Bubble* b = r.get();
    if (!b || b->IsBeingDestroyed) continue;
    if (auto* blocker = dynamic_cast<BlockerBubble*>(b); blocker && blocker->Type != BlockerBubbleType::IronBubble) {
      if (fxPool) blocker->ShowExplosionFx(*fxPool);
    } else if (dynamic_cast<ColorBubble*>(b)) {
      if (auto* anim = b->gameObject().getComponentInChildren<engine::Animator>()) anim->setTrigger("Falling");
    }
  }
  if (drop.empty()) {
    co_await engine::NextFrame{};
  } else {
    co_await engine::WaitSeconds{kIslandDropWait};
    // Those another wave took meanwhile are passed over by the marking.
    checkAndDestroyTiles(stillOurs(drop), true, kRingDelay, false);
  }
  wave.close();
}

void GameLogic::DestroyBubbleFalling(Bubble* b) {
  if (!b || !level) return;
  if (dynamic_cast<BlockerSpiderWeb*>(b)) {
    // A web cell on its own does not fall: it breaks.
    DestroyBubble(b);
    playSound("Sticky");
    return;
  }
  // The cell is freed at once while the object goes on falling, so the board treats the place as
  // empty from here.
  level->ClearCellIfHolds(b);
  if (auto* falling = b->getComponent<Falling>()) falling->Fall(*level);
  if (b->isFlyingBubble && b->wings) {
    // Each winged bubble is listed once, however often it is told to fall.
    const bool listed = std::any_of(floatingObjects.begin(), floatingObjects.end(),
                                    [b](const engine::Ref<Bubble>& r) { return r.get() == b; });
    if (!listed) floatingObjects.emplace_back(b);
    return;  // the wings carry it away: no score, no count
  }
  // Must come before OnBubbleExploded, which adds b->score to the total.
  setBubbleDroppedScore(b);
  OnBubbleExploded(b);
  if (auto* colour = dynamic_cast<ColorBubble*>(b)) EventManager::RaiseEvent(BubblesCollectedEvent(colour->Type, 1));
}

void GameLogic::destroyBubbleFallingDelayed(Bubble* b, float delaySeconds) {
  if (!b) return;
  startRoutine(delayedFall(engine::Ref<Bubble>(b), delaySeconds, openWave()));
}

engine::Routine GameLogic::delayedFall(engine::Ref<Bubble> ref, float delaySeconds, OpenWave wait) {
  co_await engine::WaitSeconds{delaySeconds};
  if (Bubble* b = ref.get(); b && !b->IsBeingDestroyed) {
    b->IsBeingDestroyed = true;
    DestroyBubbleFalling(b);
  }
  // A bird level's turn held open for its falls closes with the last of them.
  wait.close();
}

void GameLogic::handleBubbleHooked(Bubble* hooked) {
  if (!hooked || !level) return;
  level->ClearCellIfHolds(hooked);
  RemoveFloatingBubbles(openWave());
}

// ---- crediting -----------------------------------------------------------------------

void GameLogic::OnBubbleExploded(Bubble* b) {
  if (!b) return;
  b->removeWebAndWings();
  if (auto* collectable = dynamic_cast<CollectableBubble*>(b))
    EventManager::RaiseEvent(CollectablesCollectedEvent(collectable->Type, 1));
  if (gameState) {
    gameState->Score += b->score;
    if (gameUi) gameUi->UpdateScore(gameState->Score);
  }
  if (ObjectPool* pool = scoreTextPool.get()) {
    // A bubble already back in its pool (the win's board clear) shows it where it stood.
    const engine::Vec3 at = isOutOfPool(b) || !level ? b->worldPosition()
                                                     : LevelUtils::getGamePositionFromGridPosition(
                                                           b->Row, b->Column, layoutInfo, level->topLineY());
    if (engine::GameObject* text = pool->GetObject()) {
      text->transform().setPosition(at);
      if (auto* floating = text->getComponent<FloatingScore>()) floating->Initialize(b->score);
    }
  }
  if (hudGoals && level) hudGoals->updateObjectiveCount(*level, birdRow());
}

void GameLogic::destroyFlyingBubble(Bubble* b) {
  if (!b) return;
  std::erase_if(floatingObjects, [b](const engine::Ref<Bubble>& r) { return r.get() == b || !r; });
  b->removeWebAndWings();
  if (level) level->ClearCellIfHolds(b);
  returnToPool(&b->gameObject());
}

void GameLogic::UpdateAvailableColors() {
  if (BubbleFactory* factory = bubbleFactory.get(); factory && level) factory->PostTurnSetup(*level);
}
