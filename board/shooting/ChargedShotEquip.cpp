// PlayerBubbles: the charge orb, the charged-shot equip and the win bonus.
#include <algorithm>

#include "board/boosters/ChargedShotBubble.h"
#include "board/boosters/Orb.h"
#include "board/boosters/WinBonus.h"
#include "board/logic/GameLogic.h"
#include "board/model/BoardSounds.h"
#include "board/model/BubbleFactory.h"
#include "board/model/BubblePool.h"
#include "board/model/ColorBubble.h"
#include "board/model/LevelInfo.h"
#include "board/model/PoolReturn.h"
#include "board/shooting/Chef.h"
#include "board/shooting/PlayerBubbles.h"
#include "board/shooting/ShootingScreen.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "foundation/events/AnimationConstants.h"
#include "foundation/ui/CanvasUtils.h"

namespace tw = engine::tween;

namespace {
constexpr float kFillSeconds = 0.1f;
constexpr engine::Color kRingYellow{1, 0.922f, 0.016f, 1};
}  // namespace

// ---- the meter ------------------------------------------------------------------------------

void PlayerBubbles::setOrbFill(float amount, float seconds) {
  engine::ui::Image* fill = EnergyOrbFill.get();
  if (!fill) return;
  // A fill still running would keep writing fillAmount and overwrite the new value, so it is
  // killed first, even when the amount is set directly.
  tw::killTweensOf(*fill);
  if (seconds <= 0)
    fill->fillAmount = amount;
  else
    tw::fillTo(*fill, amount, seconds);
}

// Only raises flags; the equip itself is equipChargedShot. The spawning flag already blocks
// feeding another bubble, and it stays up until the charged shot reaches the launcher or the equip
// fails.
void PlayerBubbles::chargeFull() {
  spawningNextBubbles = true;
  shouldEquipChargedShot_ = true;
  equipingChargeShotAnimRunning = true;
}

// The meter keeps a provisional amount apart from the shown one. This call adds to the first
// without touching the orb, so a full charge can be flagged before the orb displays it;
// FillChargedShot adds to the second.
void PlayerBubbles::setChargedShotFillTemp(float amount) {
  if (chargedShotEquipped_) return;
  if (meter_.addProvisional(amount)) chargeFull();
}

void PlayerBubbles::FillChargedShot(float amount) {
  if (chargedShotEquipped_) return;
  const ChargeMeter::ShownFill fill = meter_.addShown(amount);
  setOrbFill(meter_.shown(), kFillSeconds);
  if (fill.glow) {
    if (Orb* orb = chargedOrb_.get()) {
      orb->Glow();
      orb->Rays();
    }
    if (engine::ParticleSystem* p = EnergyOrbParticles.get()) p->play(true);
  }
  if (fill.full) chargeFull();
}

// An orb hidden by itself or by a parent object counts as no target.
engine::GameObject* PlayerBubbles::orbTarget() const {
  engine::GameObject* orb = EnergyOrb.get();
  return orb && orb->activeInHierarchy() ? orb : nullptr;
}

void PlayerBubbles::StopEnergyOrbParticles() {
  if (engine::ParticleSystem* p = EnergyOrbParticles.get(); p && p->isPlaying()) p->stop(true);
}

// ---- feeding the orb ------------------------------------------------------------------------

void PlayerBubbles::btnChargedShotPressed() {
  if (!IsIGBActive) consumeBubbleForChargedShot();
}

void PlayerBubbles::consumeBubbleForChargedShot() {
  Bubble* primary = primaryBubble.get();
  GameLogic* logic = gameLogic.get();
  if (chargedShotEquipped_ || !primary || !dynamic_cast<ColorBubble*>(primary)) return;
  // Not while the queue moves or the board is still busy with the last shot.
  if (swappingBubbles || spawningNextBubbles || playingEndGameSequence_) return;
  if ((logic && logic->gameHasEnded) || (GameScreen && GameScreen->IsInputLocked())) return;
  if (logic) {
    // Feeding the orb spends a turn just as a shot would, so the turn is opened before the
    // animation starts, and the callback asks for its completion.
    logic->currentTurnActive = true;
    ++logic->turnNumber;
  }
  if (Chef* c = chef.get()) c->setIdleReaction();
  engine::Ref<Bubble> fed(primary);
  animateSwap(*primary, Move::PrimaryToCharge, false, [this, fed] {
    const float rate = currentLevelInfo ? currentLevelInfo->chargedShotBubbleFillRate : 0.f;
    setChargedShotFillTemp(rate);
    FillChargedShot(rate);
    if (Bubble* b = fed.get()) returnToPool(&b->gameObject());
    // The slot is cleared only if it still holds the fed bubble; one that took its place during
    // the animation is kept.
    if (primaryBubble == fed.get()) primaryBubble = nullptr;
    currentBubble = nullptr;
    numBubblesLeft_ = std::max(numBubblesLeft_ - 1, 0);  // on timer levels too
    updateBubblesLeftText();
    // The check comes last, so it runs with the charge flags, the empty launcher and the reduced
    // bubble count already in place.
    if (GameLogic* l = gameLogic.get()) l->checkTurnCompletion();
  });
}

// ---- the equip ------------------------------------------------------------------------------

void PlayerBubbles::equipChargedShot() {
  if (chargedShotEquipped_ || IsIGBActive) return;
  if (Bubble* primary = primaryBubble.get())
    replaceLastBubble(primary);  // the charged shot is one more bubble
  else
    ++numBubblesLeft_;
  // From here until the last callback this flag keeps the primary bubble from being fed to the
  // orb. Setting chargedShotEquipped_ likewise makes both fill methods ignore further charge, so
  // the reset meter stays at zero.
  swappingBubbles = true;
  shouldEquipChargedShot_ = false;
  chargedShotEquipped_ = true;
  if (Orb* orb = chargedOrb_.get()) orb->Stop();
  if (engine::ParticleSystem* p = EnergyOrbParticles.get()) p->stop(true);
  meter_.reset();
  setOrbFill(0, kFillSeconds);

  ObjectPool* pool = BubblePool ? BubblePool->EnergyBubblePool.get() : nullptr;
  engine::GameObject* obj = pool ? pool->GetObject() : nullptr;
  auto* charged = obj ? obj->getComponent<ChargedShotBubble>() : nullptr;
  if (!charged) {
    engine::log::error("No charged-shot bubble to equip");
    // The sequence whose last callback lowers these flags is not built on this path, so they are
    // lowered here; otherwise feeding would stay blocked.
    swappingBubbles = spawningNextBubbles = equipingChargeShotAnimRunning = false;
    return;
  }
  charged->gameLogic = gameLogic.get();
  engine::Vec3 start = primaryBubblePivot.position();
  // The shot starts at the fill image if there is one, else at the orb, else at the launcher. The
  // canvas point supplies only x and y, so z is kept from the launcher.
  if (engine::ui::Image* fill = EnergyOrbFill.get())
    start = engine::Vec3{CanvasUtils::CanvasToWorldPoint(fill->rectTransform()), start.z};
  else if (engine::GameObject* orb = EnergyOrb.get())
    start = orb->transform().position();
  obj->transform().setPosition(start);
  obj->transform().localScale = AnimationConstants::swapPrimaryBubbleScale;

  engine::Ref<ChargedShotBubble> shot(charged);
  engine::GameObject* ring = charged->equipRing.get();
  engine::SpriteRenderer* ringArt = ring ? ring->getComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
  engine::Ref<engine::GameObject> ringRef(ring);
  tw::Sequence seq = tw::sequence(gameObject());
  seq.appendCallback([this, ringRef] {
       BoardSounds::Play(runtime(), "ChargeShotReady");
       if (engine::GameObject* r = ringRef.get()) r->setActive(true);
     })
      .append(tw::moveBy(obj->transform(), {0, 1.5f, 0}, 0.4f));
  // With the ring the move to the launcher starts at 0.8 s and the equip takes 1.4 s; without it
  // the move follows the 0.4 s rise and all is done after 1 s.
  if (ring && ringArt) {
    seq.join(tw::fade(*ringArt, 1, 0.4f))
        .join(tw::colorTo(*ringArt, kRingYellow, 0.4f))
        .join(tw::scaleTo(ring->transform(), 2.f, 0.6f).setDelay(0.2f))
        .join(tw::fade(*ringArt, 0, 0.2f).setDelay(0.2f));
  }
  // The move to the launcher follows the rise and the ring's whole group (0.8 s).
  seq.append(tw::moveTo(obj->transform(), primaryBubblePivot.position(), 0.6f)).appendCallback([this, shot] {
    // The launcher slots are filled before the text is refreshed, and the swapping flag falls
    // last, once the shot is in place.
    spawningNextBubbles = false;
    primaryBubble = shot.get();
    currentBubble = shot.get();
    updateBubblesLeftText();
    equipingChargeShotAnimRunning = false;
    swappingBubbles = false;
  });
}

// ---- the win bonus --------------------------------------------------------------------------

void PlayerBubbles::PlayEndGameSequence() {
  playingEndGameSequence_ = true;
  // Timer levels have no leftover bubbles to pay out, so the bonus runs with a count of zero.
  if (isTimerLevel()) numBubblesLeft_ = 0;
  if (BubbleFactory && currentLevelInfo) BubbleFactory->ResetAvailableShootingBubbles(*currentLevelInfo);
  startRoutine(endGameBonus());
  const int n = numBubblesLeft_;
  primaryBubble = nullptr;
  updateBubblesLeftText();
  if (GameScreen) {
    // The popup waits for the routine's opening 0.3 s plus one flight per bubble: 5 bubbles give 5
    // flight times + 0.3 s.
    GameScreen->OpenWinPopupAsync(AnimationConstants::gameEndBubbleDestrutionDuration * static_cast<float>(n) + 0.3f);
    GameScreen->CloseLevelCompletedAnimation();
  }
}

engine::Routine PlayerBubbles::endGameBonus() {
  co_await engine::WaitSeconds{0.3f};
  if (engine::GameObject* orb = EnergyOrb.get()) orb->setActive(false);
  // Read before the flights start, since each landing lowers the count.
  const std::vector<engine::Vec2> ends = win_bonus::endPositions(numBubblesLeft_);

  std::vector<engine::Ref<Bubble>> bubbles;
  for (const engine::Ref<Bubble>& b : {secondaryBubble, tertiaryBubble, currentBubble})
    if (b) bubbles.push_back(b);
  // Tops up the queued bubbles with random ones at the launcher: 5 left with 3 queued creates 2.
  // If the factory yields nothing the loop stops, and fewer bubbles fly.
  while (static_cast<int>(bubbles.size()) < numBubblesLeft_) {
    engine::GameObject* obj = BubbleFactory ? BubbleFactory->CreateRandomColorBubble() : nullptr;
    Bubble* b = obj ? obj->getComponent<Bubble>() : nullptr;
    if (!b) break;
    obj->transform().setPosition(primaryBubblePivot.position());
    bubbles.emplace_back(b);
  }
  const std::size_t taking = std::min(bubbles.size(), ends.size());

  // The flights run one after another in this sequence, while the loop below waits the same time
  // per bubble. Bubble i is thus burst about when its own flight ends, so both must use the same
  // duration.
  tw::Sequence flights = tw::sequence(gameObject());
  for (std::size_t i = 0; i < taking; ++i) {
    Bubble* b = bubbles[i].get();
    if (!b) continue;
    flights
        .append(tw::moveTo(b->transform(), engine::Vec3{ends[i], b->transform().position().z},
                           AnimationConstants::gameEndBubbleDestrutionDuration))
        .appendCallback([this] {
          numBubblesLeft_ = std::max(numBubblesLeft_ - 1, 0);
          updateBubblesLeftText();
          if (numBubblesLeft_ == 0)
            if (engine::ui::Text* t = numBubblesText.get()) t->text.clear();
        });
  }
  for (std::size_t i = 0; i < taking; ++i) {
    co_await engine::WaitSeconds{AnimationConstants::gameEndBubbleDestrutionDuration};
    // Fetched again after the wait, because the bubble may have gone in the meantime.
    Bubble* b = bubbles[i].get();
    if (!b) continue;
    // The score depends on the bubble's place in the order and must be set before DestroyBubble
    // receives it.
    b->score = win_bonus::burstScore(static_cast<int>(i));
    if (GameLogic* logic = gameLogic.get()) logic->DestroyBubble(b);
  }
  playingEndGameSequence_ = false;
}
