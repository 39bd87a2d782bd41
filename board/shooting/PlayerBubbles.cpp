/*
 * Runs the launcher's queue of two or three bubbles, from filling it through firing to refilling
 * it at the turn's end. The slots hold the waiting bubbles, while currentBubble is the one that
 * flies: normally the primary, or the booster bubble while a booster is armed. ShootBubble empties
 * the primary slot, and the turn-completed event then asks queue_rules which step refills it. Slot
 * moves are animated by animateSwap, and the slots are mostly rewritten in its callbacks, so
 * swappingBubbles and spawningNextBubbles mark the time in which they are not settled. Initialize
 * must come before SpawnInitialBubbles, since it sets the count and the queue length.
 */
#include "board/shooting/PlayerBubbles.h"

#include <algorithm>
#include <cmath>

#include "board/boosters/Orb.h"
#include "board/logic/GameLogic.h"
#include "board/model/BlockerBubble.h"
#include "board/model/BoardSounds.h"
#include "board/model/BubbleFactory.h"
#include "board/model/BubblePool.h"
#include "board/model/CollectableBubble.h"
#include "board/model/ColorBubble.h"
#include "board/model/Level.h"
#include "board/model/LevelInfo.h"
#include "board/model/PoolReturn.h"
#include "board/shooting/Chef.h"
#include "board/shooting/Shooter.h"
#include "board/shooting/ShootingScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPConstants.h"
#include "foundation/events/AnimationConstants.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/ui/CanvasUtils.h"

namespace tw = engine::tween;
using AC = AnimationConstants;

namespace {
constexpr float kDegreesPerRadian = 57.29578f;

/// Reads a pre-game booster flag; a flag of exactly 1 is consumed (stored back as 0).
bool consumeFlag(std::string_view key) {
  engine::Store& store = engine::prefs();
  if (store.getInt(key, 0) != 1) return false;
  store.setInt(key, 0);
  return true;
}
}  // namespace

engine::Vec3 QueuePivot::position() const {
  // Converted on each call, so the slot follows the canvas when its layout changes; only the depth
  // comes from the fixed point.
  if (engine::ui::RectTransform* r = rect.get()) return engine::Vec3{CanvasUtils::CanvasToWorldPoint(*r), world.z};
  return world;
}

// ---- lifecycle -----------------------------------------------------------------------

void PlayerBubbles::awake() {
  // Both registrations are undone in onDestroy, or events would still be sent to a destroyed
  // queue.
  EventManager::RegisterListener<ETurnCompletedEvent>(this);
  EventManager::RegisterListener<EIGBStatusEvent>(this);
}

void PlayerBubbles::onDestroy() {
  engine::log::info("Destroying player bubbles");
  EventManager::UnregisterListener<ETurnCompletedEvent>(this);
  EventManager::UnregisterListener<EIGBStatusEvent>(this);
}

bool PlayerBubbles::isTimerLevel() const {
  return currentLevelInfo && currentLevelInfo->levelType() == LevelObjectiveType::Timer;
}

int PlayerBubbles::randomIndexFor(int n) {
  // An empty choice yields index 0 without asking for a random number, so callers must not index
  // an empty list with it. A supplied randomIndex takes precedence over the runtime's generator.
  if (n <= 0) return 0;
  return randomIndex ? randomIndex(n) : runtime().service<engine::Random>().next(n);
}

void PlayerBubbles::Initialize(const LevelInfo& levelInfo, Level& board, GameLogic& logic) {
  currentLevelInfo = &levelInfo;
  gameLogic = &logic;
  level = &board;
  swappingBubbles = spawningNextBubbles = IsIGBActive = false;
  // A fresh attempt: nothing of the last one's charge, pre-game boosters or
  // win bonus carries over (a replay from the win popup comes here too).
  stopAllRoutines();
  // Slot moves are sequences tied to this object. One left over from the last attempt would write
  // its old bubbles into the new slots when it ended.
  tw::killTweensOf(gameObject());
  isChargeShotPGBEnabled = isSuperSwapActive = false;
  shouldEquipChargedShot_ = equipingChargeShotAnimRunning = chargedShotEquipped_ = false;
  playingEndGameSequence_ = false;
  meter_.reset();
  returnSlots();  // a restart leaves no bubble of the last attempt on the launcher
  setOrbFill(0, 0);
  StopEnergyOrbParticles();
  // The count and the queue length get their base values before setupForPGB, which builds on them:
  // 25 bubbles become 30 with the extra-bubbles booster, and two slots become three with the super
  // swap.
  numBubblesLeft_ = levelInfo.NumBubbles;
  updateBubblesLeftText();
  shooterBubbleCount = 2;
  setupForPGB();
  chargedOrb_ = EnergyOrb ? EnergyOrb->getComponent<Orb>() : nullptr;
}

void PlayerBubbles::setupForPGB() {
  // Each flag is cleared as it is read, so a booster serves one attempt and a restart does not get
  // it again unless the flag is set anew.
  if (consumeFlag(PPConstants::pgbExtraBubblesState)) {
    numBubblesLeft_ += 5;  // a fixed five, whatever the shop's pack sizes
    updateBubblesLeftText();
  }
  if (consumeFlag(PPConstants::pgbSuperSwapState)) {
    isSuperSwapActive = true;
    shooterBubbleCount = 3;
  }
  if (consumeFlag(PPConstants::pgbChargeFillState)) isChargeShotPGBEnabled = true;
}

void PlayerBubbles::updateBubblesLeftText() {
  if (engine::ui::Text* t = numBubblesText.get()) t->text = queue_rules::counterText(numBubblesLeft_, isTimerLevel());
}

// ---- making queue bubbles -----------------------------------------------------------------

Bubble* PlayerBubbles::createBubbleWithColour(ColorBubbleType colour, engine::Vec3 at, engine::Vec3 scale) {
  // Without a factory or a usable bubble the result is null, and the caller's slot simply stays
  // empty.
  engine::GameObject* obj = BubbleFactory ? BubbleFactory->CreateBubbleWithColor(colour) : nullptr;
  Bubble* b = obj ? obj->getComponent<Bubble>() : nullptr;
  if (!b) {
    engine::log::error("Created null bubble");
    return nullptr;
  }
  // A pooled bubble carries nothing of its last use into the queue.
  if (level) level->ClearCellIfHolds(b);
  b->removeWebAndWings();
  b->score = 0;
  // Tweens go before the new position and scale are set; a leftover move would otherwise carry the
  // bubble away from its slot.
  stopTweensOf(*obj);
  obj->transform().setPosition(at);
  obj->transform().localScale = scale;
  b->SetColliderEnabled(true);
  return b;
}

Bubble* PlayerBubbles::CreateRandomBubbleFromGrid(engine::Vec3 at, engine::Vec3 scale) {
  const std::vector<ColorBubbleType> colours =
      level ? queue_rules::boardColours(*level) : std::vector<ColorBubbleType>{};
  // The choice is made among the colours on the board now, and the random source is passed in so
  // that randomIndex governs it too.
  const ColorBubbleType colour = colourChoice.choose(colours, [this](int n) { return randomIndexFor(n); });
  return createBubbleWithColour(colour, at, scale);
}

void PlayerBubbles::returnBubble(engine::Ref<Bubble>& slot) {
  if (Bubble* b = slot.get()) returnToPool(&b->gameObject());
  // The slot is emptied even if its bubble is already gone, so no caller is left with a stale
  // reference.
  slot = nullptr;
}

void PlayerBubbles::returnSlots() {
  for (engine::Ref<Bubble>* slot : {&primaryBubble, &secondaryBubble, &tertiaryBubble}) returnBubble(*slot);
  // currentBubble usually names one of the bubbles just returned, so it must not survive them.
  currentBubble = nullptr;
}

// ---- the initial queue --------------------------------------------------------------------

void PlayerBubbles::SpawnInitialBubbles() {
  if (Shooter* s = shooter.get()) s->transform().setPosition(primaryBubblePivot.position());
  returnSlots();  // a continue starts from a fresh queue
  // A level may fix the first two bubbles; the third slot is filled at random in either case.
  const bool fixed = currentLevelInfo && currentLevelInfo->areStartingBubbleSet;
  const engine::Vec3 p = primaryBubblePivot.position(), s = secondaryBubblePivot.position();
  primaryBubble = fixed ? createBubbleWithColour(currentLevelInfo->startingBubbleFirst, p, AC::swapPrimaryBubbleScale)
                        : CreateRandomBubbleFromGrid(p, AC::swapPrimaryBubbleScale);
  secondaryBubble =
      fixed ? createBubbleWithColour(currentLevelInfo->startingBubbleSecond, s, AC::swapSecondaryBubbleScale)
            : CreateRandomBubbleFromGrid(s, AC::swapSecondaryBubbleScale);
  if (shooterBubbleCount >= 3)
    tertiaryBubble = CreateRandomBubbleFromGrid(tertiaryBubblePivot.position(), AC::swapTertirayBubbleScale);
  // Set once the slots are filled, so the first shot takes the primary.
  currentBubble = primaryBubble;

  if (isChargeShotPGBEnabled) {
    if (!GameScreen || !GameScreen->shouldShowTutorial()) {
      equipChargedShot();
    } else {
      // The lesson comes first: the orb shows full and the charged shot comes at the first turn's end.
      setOrbFill(1, 0);
      // Read at the turn's end, where turnCompletedStep can pick the charged shot because of it.
      shouldEquipChargedShot_ = true;
    }
  }
}

// ---- validity -------------------------------------------------------------------------------

void PlayerBubbles::updateShooterBubbles() {
  const std::vector<ColorBubbleType> colours =
      level ? queue_rules::boardColours(*level) : std::vector<ColorBubbleType>{};
  for (engine::Ref<Bubble>* slot : {&primaryBubble, &secondaryBubble, &tertiaryBubble}) {
    // Empty slots and bubbles that are not colour bubbles fail the cast and are left as they are.
    auto* colour = dynamic_cast<ColorBubble*>(slot->get());
    if (!colour || std::find(colours.begin(), colours.end(), colour->Type) != colours.end()) continue;
    // Position and scale are copied before the bubble goes back to its pool, so the replacement
    // appears in the same place and size, even in the middle of a move. With red and blue queued
    // and only blue and green on the board, red is replaced and blue stays.
    const engine::Vec3 at = colour->transform().position();
    const engine::Vec3 scale = colour->transform().localScale;
    // Compared before the slot is overwritten, because afterwards nothing tells whether the
    // replaced bubble was the one to fly.
    const bool wasCurrent = currentBubble == colour;
    returnToPool(&colour->gameObject());
    *slot = CreateRandomBubbleFromGrid(at, scale);
    if (wasCurrent) currentBubble = slot->get();
  }
  // While a booster is armed its bubble must stay current, so the primary is taken only without
  // one.
  if (!IsIGBActive) currentBubble = primaryBubble;
}

// ---- slot moves ---------------------------------------------------------------------------

tw::Sequence PlayerBubbles::animateSwap(Bubble& bubble, Move move, bool reversed, std::function<void()> then) {
  const engine::Vec3 p = primaryBubblePivot.position(), s = secondaryBubblePivot.position(),
                     t = tertiaryBubblePivot.position();
  // Start, a bend and the end; the bend sends bubbles that change places along different curves,
  // so they do not pass through each other on one line.
  std::vector<engine::Vec3> points;
  engine::Vec3 scale = AC::swapPrimaryBubbleScale, reversedScale = AC::swapPrimaryBubbleScale;
  switch (move) {
    case Move::SecondaryToPrimary:
      points = {s, s + engine::Vec3{0.05f, 0.5f, 0}, p};
      scale = AC::swapPrimaryBubbleScale;
      reversedScale = AC::swapSecondaryBubbleScale;
      break;
    case Move::PrimaryToSecondary:
      points = {p, p - engine::Vec3{0, 0.5f, 0}, s};
      scale = AC::swapSecondaryBubbleScale;
      reversedScale = AC::swapPrimaryBubbleScale;
      break;
    case Move::TertiaryToSecondary:
      points = {t, t + engine::Vec3{0.5f, -0.2f, 0}, s};
      scale = AC::swapSecondaryBubbleScale;
      reversedScale = AC::swapTertirayBubbleScale;
      break;
    case Move::PrimaryToTertiary:
      points = {p, p - engine::Vec3{0.5f, 0.4f, 0}, t};
      scale = AC::swapTertirayBubbleScale;
      reversedScale = AC::swapPrimaryBubbleScale;
      break;
    case Move::PrimaryToCharge:
      // Only two points, so the bubble goes straight to the orb and keeps its size.
      points = {p, chargedShotPivot.position()};
      scale = reversedScale = AC::swapPrimaryBubbleScale;
      break;
  }
  // The same path run backwards ends at the slot it used to start from, so it takes that slot's
  // scale. SecondaryToPrimary reversed goes from primary to secondary and ends at the secondary
  // scale.
  if (reversed) {
    std::reverse(points.begin(), points.end());
    scale = reversedScale;
  }
  tw::PathOptions options;
  options.type = tw::PathType::CatmullRom;
  options.resolution = 10;
  engine::Ref<PlayerBubbles> self(this);
  // The flag goes up when the sequence starts and comes down after `then` has run, so the slots
  // are rewritten while swaps and shots are still refused. Moves started together take equally
  // long and share this one flag.
  return tw::sequence(gameObject())
      .appendCallback([self] {
        if (PlayerBubbles* q = self.get()) q->swappingBubbles = true;
      })
      .append(tw::pathTo(bubble.transform(), points, AC::swapBubbleDuration, options))
      .join(tw::scaleTo(bubble.transform(), scale, AC::swapBubbleDuration))
      .appendCallback([self, then = std::move(then)] {
        if (then) then();
        if (PlayerBubbles* q = self.get()) q->swappingBubbles = false;
      });
}

// ---- swap -------------------------------------------------------------------------------------

void PlayerBubbles::SwapBubbles() {
  // The decision is left to swapStep, which sees the whole state; the method only carries out what
  // it returns.
  const queue_rules::SwapStep step = queue_rules::swapStep({.swapping = swappingBubbles,
                                                            .spawning = spawningNextBubbles,
                                                            .boosterArmed = IsIGBActive,
                                                            .endGameBonus = playingEndGameSequence_,
                                                            .secondaryPresent = static_cast<bool>(secondaryBubble),
                                                            .tertiaryPresent = static_cast<bool>(tertiaryBubble),
                                                            .queueLength = shooterBubbleCount,
                                                            .bubblesLeft = numBubblesLeft_});
  Bubble* primary = primaryBubble.get();
  Bubble* secondary = secondaryBubble.get();
  Bubble* tertiary = tertiaryBubble.get();
  if (step == queue_rules::SwapStep::Refused || !primary || !secondary) return;
  if (step == queue_rules::SwapStep::SwapTwo) {
    // The new current bubble is set at once, though the slots change only at the end; ShootBubble
    // refuses to fire while the move runs.
    currentBubble = secondary;
    animateSwap(*secondary, Move::SecondaryToPrimary, false);
    // One callback writes both slots, so they change together: A, B becomes B, A. The other move
    // carries no callback for that reason.
    animateSwap(*primary, Move::PrimaryToSecondary, false, [this, primary, secondary] {
      primaryBubble = secondary;
      secondaryBubble = primary;
    });
    return;
  }
  animateSwap(*secondary, Move::SecondaryToPrimary, false);
  animateSwap(*tertiary, Move::TertiaryToSecondary, false);
  // The queue turns by one place: A, B, C becomes B, C, A. All three slots and the current bubble
  // are written together when the primary's move ends.
  animateSwap(*primary, Move::PrimaryToTertiary, false, [this, primary, secondary, tertiary] {
    primaryBubble = secondary;
    secondaryBubble = tertiary;
    tertiaryBubble = primary;
    currentBubble = secondary;
  });
}

// ---- firing -----------------------------------------------------------------------------------

bool PlayerBubbles::ShootBubble(engine::Vec2 shootDir, engine::Vec2 /*hitPoint*/, std::vector<engine::Vec3> path,
                                std::vector<Bubble*> collidedBubbles, bool isShootingTopRow,
                                std::optional<LevelUtils::Cell> aimedCell) {
  Bubble* shot = currentBubble.get();
  // The refusals come before any change, so a false result leaves the turn number, the count and
  // the input as they were.
  if (!shot || swappingBubbles || equipingChargeShotAnimRunning) return false;
  if (GameScreen && GameScreen->IsInputLocked()) return false;
  GameLogic* logic = gameLogic.get();
  if (logic) {
    logic->currentTurnActive = true;
    ++logic->turnNumber;
  }
  // Must run while currentBubble still names the booster, because the animation is looked up
  // through it.
  if (IsIGBActive) animateIfIGBEquipped(IGBBubble::IGBBubbleAnimationType::takeoff);
  if (Shooter* s = shooter.get()) s->SetInputEnabled(false);
  BoardSounds::Play(runtime(), "Shoot");
  // The lock also blocks a second shot, since ShootBubble tests it on entry.
  if (GameScreen) GameScreen->LockInput();
  if (Chef* c = chef.get()) c->PlayShootingAnimation();
  lastShotDir_ = {shootDir.x, shootDir.y, 0};
  if (logic && logic->scoreManager) logic->scoreManager->startnewTurn();

  // The stored type is used only while a booster is armed; it is set by the activated event,
  // before the booster bubble exists.
  const std::optional<IGBBubbleType> booster = IsIGBActive ? inGameBoosterType : std::nullopt;
  shot->aimedCell = aimedCell;
  if (isShootingTopRow) {
    shot->ShootTopRow(path, collidedBubbles);
  } else if (booster == IGBBubbleType::Beam) {
    // Turns the beam from pointing up into the shot's direction: straight up (0, 1) gives 0
    // degrees, (1, 1) gives -45, which leans it to the right.
    shot->transform().localEulerAngles.z = -std::atan2(shootDir.x, shootDir.y) * kDegreesPerRadian;
    shot->Shoot(path, collidedBubbles);
  } else if (booster == IGBBubbleType::Hook) {
    shot->Shoot(path, collidedBubbles);
    // The first bubble on the list is the one the hook brings back; an empty list means it returns
    // with nothing.
    hookedBubble = collidedBubbles.empty() ? nullptr : collidedBubbles.front();
    startRoutine(hookCompletion());
  } else {
    shot->Shoot(path, collidedBubbles);
  }
  shot->CollidingWithAnotherBubble = false;
  lastShotBubble_ = shot;

  // An ordinary shot leaves the primary slot empty for the turn's end to fill. A booster was never
  // in that slot, so the waiting primary stays.
  if (primaryBubble == shot) primaryBubble = nullptr;
  // Tap-and-blast and beam bubbles stay current after the shot; for the others nothing is left to
  // fire until the queue sets a new one.
  if (booster != IGBBubbleType::TapAndBlast && booster != IGBBubbleType::Beam) currentBubble = nullptr;
  if (IsIGBActive) return true;  // booster shots do not count
  // Timer levels do not use up bubbles. Elsewhere the count falls by one and stops at 0, so the
  // last shot takes it from 1 to 0.
  if (!isTimerLevel()) {
    --numBubblesLeft_;
    if (numBubblesLeft_ <= 0) {
      primaryBubble = nullptr;
      numBubblesLeft_ = 0;
    }
  }
  updateBubblesLeftText();
  return true;
}

// ---- the turn's end -----------------------------------------------------------------------------

void PlayerBubbles::HandleEvent(ETurnCompletedEvent) {
  const GameLogic* logic = gameLogic.get();
  // The step is chosen from the state after the shot, when the count has already gone down and the
  // primary slot is normally empty.
  const queue_rules::TurnStep step = queue_rules::turnCompletedStep({.gameHasEnded = logic && logic->gameHasEnded,
                                                                     .shouldEquipChargedShot = shouldEquipChargedShot_,
                                                                     .primaryPresent = static_cast<bool>(primaryBubble),
                                                                     .queueLength = shooterBubbleCount,
                                                                     .bubblesLeft = numBubblesLeft_});
  switch (step) {
    case queue_rules::TurnStep::Nothing: return;
    case queue_rules::TurnStep::EquipChargedShot:
      // Raised before equipping starts, because ShootBubble refuses to fire while it is set.
      equipingChargeShotAnimRunning = true;
      equipChargedShot();
      return;
    case queue_rules::TurnStep::Validate: updateShooterBubbles(); return;
    case queue_rules::TurnStep::Spawn: SpawnNextBubbles(); return;
    case queue_rules::TurnStep::AdvanceTwo: advanceTwo(); return;
    case queue_rules::TurnStep::AdvanceOne: advanceOne(); return;
  }
}

// The queue shrinks here: the secondary moves up and no new bubble is made.
void PlayerBubbles::advanceOne() {
  Bubble* secondary = secondaryBubble.get();
  if (!secondary) return;
  animateSwap(*secondary, Move::SecondaryToPrimary, false, [this, secondary] {
    primaryBubble = secondary;
    currentBubble = secondary;
    updateShooterBubbles();
    secondaryBubble = nullptr;
  });
}

// A three-slot queue shrinks by one: with the primary fired, B and C move up to primary and
// secondary and the last slot empties.
void PlayerBubbles::advanceTwo() {
  Bubble* secondary = secondaryBubble.get();
  Bubble* tertiary = tertiaryBubble.get();
  if (!secondary) return;
  animateSwap(*secondary, Move::SecondaryToPrimary, false, [this, secondary] {
    primaryBubble = secondary;
    currentBubble = secondary;
    updateShooterBubbles();
  });
  if (!tertiary) {
    // The running move holds the bubble itself, so its slot can be emptied at once without
    // disturbing the callback.
    secondaryBubble = nullptr;
    return;
  }
  animateSwap(*tertiary, Move::TertiaryToSecondary, false, [this, tertiary] {
    secondaryBubble = tertiary;
    updateShooterBubbles();
    tertiaryBubble = nullptr;
  });
}

void PlayerBubbles::SpawnNextBubbles() {
  Bubble* secondary = secondaryBubble.get();
  // A second call during the move or the growth is dropped, so one turn never makes two new
  // bubbles.
  if (spawningNextBubbles || !secondary) return;
  // Stays set until the new bubble has grown or one of the early exits is taken, since the
  // remaining slots are settled only then.
  spawningNextBubbles = true;
  animateSwap(*secondary, Move::SecondaryToPrimary, false, [this, secondary] {
    primaryBubble = secondary;
    currentBubble = secondary;
    // Puts the bubble exactly on its slot, whose position may have changed during the move if the
    // canvas was laid out again.
    secondary->transform().setPosition(primaryBubblePivot.position());
    // The count includes the bubble that has just moved up. At 1 it is the last one, so the
    // secondary slot is emptied and nothing is made behind it.
    if (numBubblesLeft_ <= 1) {
      secondaryBubble = nullptr;
      spawningNextBubbles = false;
      return;
    }
    // CreateNextBubbleAtSecondaryPosition: the new bubble grows in the last slot.
    const bool three = shooterBubbleCount >= 3;
    const QueuePivot& pivot = three ? tertiaryBubblePivot : secondaryBubblePivot;
    const engine::Vec3 slotScale = three ? AC::swapTertirayBubbleScale : AC::swapSecondaryBubbleScale;
    Bubble* oldTertiary = three ? tertiaryBubble.get() : nullptr;
    // The old third bubble moves up while the new one grows in the slot it leaves; both slots are
    // written when the growth ends.
    if (oldTertiary) animateSwap(*oldTertiary, Move::TertiaryToSecondary, false);
    // Starts at zero size, and the tween below brings it to the slot's scale.
    Bubble* fresh = CreateRandomBubbleFromGrid(pivot.position(), {0, 0, 0});
    // When no bubble can be made the queue still closes up, and the flag must drop, or later calls
    // would be turned away.
    if (!fresh) {
      secondaryBubble = oldTertiary;
      tertiaryBubble = nullptr;
      spawningNextBubbles = false;
      return;
    }
    // Either bubble may be gone before the growth ends, so the callback holds references and tests
    // them instead of using bare pointers.
    engine::Ref<Bubble> freshRef(fresh), oldRef(oldTertiary);
    tw::scaleTo(fresh->transform(), slotScale, AC::spawnNextBubbleDuration).onComplete([this, freshRef, oldRef, three] {
      Bubble* b = freshRef.get();
      // If the end-of-game bonus began during the growth, the new bubble is shrunk to nothing
      // again.
      if (playingEndGameSequence_ && b) b->transform().localScale = {0, 0, 0};
      spawningNextBubbles = false;
      if (three) {
        secondaryBubble = oldRef;
        tertiaryBubble = freshRef;
        if (b) b->transform().setPosition(tertiaryBubblePivot.position());
      } else {
        secondaryBubble = freshRef;
        if (b) b->transform().setPosition(secondaryBubblePivot.position());
      }
      // Checks the slots once more, because the board's colours may have changed since this
      // bubble's colour was chosen.
      updateShooterBubbles();
    });
  });
}

// ---- putting a bubble back ------------------------------------------------------------------------

void PlayerBubbles::replaceLastBubble(Bubble* bubble) {
  if (!bubble) return;
  engine::Ref<Bubble> given(bubble);
  // The charged shot puts the primary itself back: it waits in the secondary
  // slot, and the primary slot stays free for what comes (never one bubble in two slots).
  const bool primaryPutBack = bubble == primaryBubble.get();
  const engine::Ref<Bubble> comingUp = primaryPutBack ? engine::Ref<Bubble>() : given;
  switch (queue_rules::putBackStep(static_cast<bool>(primaryBubble), shooterBubbleCount, numBubblesLeft_)) {
    case queue_rules::PutBackStep::IntoEmptyPrimary:
      // The free slot takes the bubble directly. This case returns early, so the count is not
      // raised; the two push-back cases go on to raise it.
      primaryBubble = given;
      currentBubble = given;
      return;
    case queue_rules::PutBackStep::PushBackThree: {
      // The last bubble gives up its place: A, B, C with X put back becomes X, A, B, and C returns
      // to its pool.
      returnBubble(tertiaryBubble);
      Bubble* primary = primaryBubble.get();
      Bubble* secondary = secondaryBubble.get();
      // Reversed, so this one goes from secondary to tertiary and the next from primary to
      // secondary.
      if (secondary) animateSwap(*secondary, Move::TertiaryToSecondary, true);
      animateSwap(*primary, Move::SecondaryToPrimary, true, [this, comingUp, primary, secondary] {
        tertiaryBubble = secondary;
        secondaryBubble = primary;
        primaryBubble = comingUp;
        // Becomes null when the primary itself was put back, as comingUp is then empty; nothing
        // can be fired until the slot is filled.
        currentBubble = primaryBubble;
        if (GameScreen) GameScreen->UnlockInput();
      });
      break;
    }
    case queue_rules::PutBackStep::PushBackTwo: {
      // If both slots name the same bubble it must not be returned, because it is the one about to
      // move. Otherwise A, B with X put back becomes X, A, and B goes to its pool.
      if (secondaryBubble.get() != primaryBubble.get()) returnBubble(secondaryBubble);
      Bubble* primary = primaryBubble.get();
      // It leaves the primary slot for the secondary one at once: one bubble, one slot.
      secondaryBubble = primary;
      primaryBubble = nullptr;
      currentBubble = nullptr;
      animateSwap(*primary, Move::SecondaryToPrimary, true, [this, comingUp] {
        primaryBubble = comingUp;
        currentBubble = primaryBubble;
        if (GameScreen) GameScreen->UnlockInput();
      });
      break;
    }
  }
  // The count rises right away, not when the move ends: with 7 left it shows 8 while the bubbles
  // are still sliding.
  ++numBubblesLeft_;
  updateBubblesLeftText();
}

void PlayerBubbles::removeExtraBubble() {
  hookedBubble = nullptr;
  // The third slot goes unless the super swap booster granted it for the whole attempt.
  if (!isSuperSwapActive) shooterBubbleCount = 2;
}

// ---- in-game boosters ---------------------------------------------------------------------------------

void PlayerBubbles::CreateInGameBoosterBubble(IGBBubbleType type) {
  if (IsIGBActive && currentBubble && currentBubble != primaryBubble) {
    // Switching boosters: only the old booster bubble goes. The booster bar
    // announced the new one already; the queue stays hidden for it.
    returnBubble(currentBubble);
  }
  ObjectPool* pool = BubblePool ? BubblePool->GetPurchasableBoosterBubblePool(type) : nullptr;
  engine::GameObject* obj = pool ? pool->GetObject() : nullptr;
  Bubble* booster = obj ? obj->getComponent<Bubble>() : nullptr;
  // On failure the method leaves before arming anything, so the primary keeps its collider and no
  // new booster becomes current.
  if (!booster) {
    engine::log::error("No bubble for the in-game booster {}", EnumName(type));
    return;
  }
  IsIGBActive = true;
  // The booster takes the primary's place on the launcher, so the waiting bubble's collider is off
  // until restoreAfterBooster turns it on again.
  if (Bubble* p = primaryBubble.get()) p->SetColliderEnabled(false);
  booster->gameLogic = gameLogic.get();
  booster->transform().setPosition(primaryBubble ? primaryBubble->transform().position()
                                                 : primaryBubblePivot.position());
  currentBubble = booster;
}

void PlayerBubbles::animateIfIGBEquipped(IGBBubble::IGBBubbleAnimationType animation) {
  // Does nothing when the current bubble is not a booster or there is none.
  if (auto* booster = dynamic_cast<IGBBubble*>(currentBubble.get())) booster->playAnimation(animation);
}

void PlayerBubbles::OnIGBBubbleShot() {
  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::shot, IGBBubbleType::Beam));
}

void PlayerBubbles::OnIGBBubbleUsed() {
  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::used, IGBBubbleType::Beam));
}

void PlayerBubbles::showQueue(bool shown) {
  if (shown) {
    // Works from the recorded list instead of the slots, so pictures hidden earlier come back even
    // if their bubbles have changed slots since.
    for (const engine::Ref<engine::Renderer>& r : hiddenRenderers_)
      if (engine::Renderer* renderer = r.get()) renderer->setEnabled(true);
    hiddenRenderers_.clear();
    return;
  }
  // Only the pictures hide: the bubbles' own moves and growth go on.
  for (const engine::Ref<Bubble>& slot : {tertiaryBubble, secondaryBubble, primaryBubble}) {
    Bubble* b = slot.get();
    if (!b) continue;
    // Only enabled renderers are recorded: one that was already off stays off when the queue
    // returns, and hiding twice records nothing twice.
    for (engine::Renderer* r : b->gameObject().getComponentsInChildren<engine::Renderer>(true))
      if (r->enabled()) {
        r->setEnabled(false);
        hiddenRenderers_.emplace_back(r);
      }
  }
}

void PlayerBubbles::restoreAfterBooster() {
  IsIGBActive = false;
  showQueue(true);
  // The booster is over, so the next shot is the waiting primary again, or nothing if that slot is
  // empty.
  currentBubble = primaryBubble;
  if (Bubble* p = primaryBubble.get()) p->SetColliderEnabled(true);
  if (engine::ui::Button* b = buttonSwitch.get()) b->interactable = true;
  inGameBoosterType.reset();
}

void PlayerBubbles::HandleEvent(EIGBStatusEvent evt) {
  switch (evt.currentIGBEvent) {
    case EnumIGBEventType::activated:
      // Comes before the booster bubble is made, so the hiding touches only the queue and the
      // booster stays visible.
      showQueue(false);
      if (engine::ui::Button* b = buttonSwitch.get()) b->interactable = false;
      inGameBoosterType = evt.boosterType;
      return;
    case EnumIGBEventType::shot: return;
    case EnumIGBEventType::used:
      // The hook is no longer current after its shot, so it is found through lastShotBubble_. The
      // type must be read here, before restoreAfterBooster clears it.
      if (inGameBoosterType == IGBBubbleType::Hook)
        if (Bubble* hook = lastShotBubble_.get()) returnToPool(&hook->gameObject());
      restoreAfterBooster();
      return;
    case EnumIGBEventType::cancelled:
      // An armed booster that was not fired goes back to its pool; the comparison keeps a waiting
      // primary from being returned in its place.
      if (currentBubble && currentBubble != primaryBubble) returnBubble(currentBubble);
      restoreAfterBooster();
      return;
  }
}

engine::Routine PlayerBubbles::hookCompletion() {
  // Held through the whole throw, so a turn that completes meanwhile cannot start SpawnNextBubbles
  // while a bubble may still be put back.
  spawningNextBubbles = true;
  OnIGBBubbleShot();
  co_await engine::WaitSeconds{2 * AC::hookDuration};
  // Read again after the wait, since the hooked bubble may have gone in the meantime; null then
  // means nothing is put back.
  Bubble* hooked = hookedBubble.get();
  // A hooked collectable was popped by the hook's throw, which counted it for
  // the goal; a hooked iron blocker was popped too. Neither enters the queue.
  const auto* blocker = dynamic_cast<const BlockerBubble*>(hooked);
  const bool collectable = dynamic_cast<const CollectableBubble*>(hooked) != nullptr;
  if (hooked && !collectable && (!blocker || blocker->Type != BlockerBubbleType::IronBubble)) {
    // Gives the bubble the size of the primary slot, because replaceLastBubble assigns it there
    // without animating it.
    hooked->transform().localScale = AC::swapPrimaryBubbleScale;
    // Happens before the used event, whose handler shows the queue and sets the current bubble
    // from the primary slot.
    replaceLastBubble(hooked);
  }
  hookedBubble = nullptr;
  OnIGBBubbleUsed();
  spawningNextBubbles = false;
}

// ---- continue and end --------------------------------------------------------------------------------

void PlayerBubbles::OnGameContinuedForAd(bool forAd) {
  const GameConfiguration& config = GameConfig ? *GameConfig : GameConfiguration::Shipped();
  // The offer replaces the count instead of adding to it: an offer of 10 leaves exactly 10, and
  // the two bubbles spawned below are among them.
  numBubblesLeft_ = forAd ? config.NumExtraBubblesAd : config.NumExtraBubblesGold;
  updateBubblesLeftText();
  // A move or growth interrupted by the game's end may have left these set, and the new queue
  // would then refuse swaps and shots.
  swappingBubbles = false;
  spawningNextBubbles = false;
  SpawnInitialBubbles();
}

void PlayerBubbles::OnGameEnded() { StopEnergyOrbParticles(); }
