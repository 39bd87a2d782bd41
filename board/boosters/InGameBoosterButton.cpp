/*
 * Drives one booster button: Initialize settles whether it is available, a press leads to arming
 * or to the shop, and update restarts the ring's pulse. A press has no effect until gameScreen is
 * set. The shop and tween callbacks run after the method that made them has returned, so they hold
 * a Ref to the button and check it before use.
 */
#include "board/boosters/InGameBoosterButton.h"

#include "board/boosters/BoosterShop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/Events.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/ui/BaseScreen.h"

namespace {

void show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->setActive(on);
}

}  // namespace

int InGameBoosterButton::storedCount() const { return PPBoosterData::getIGBCount(boosterBubbleType); }

void InGameBoosterButton::Initialize(BoosterBarHost& screen, engine::SpritePtr boosterSprite) {
  pulseRunning_ = false;
  gameScreen = &screen;
  // A configuration assigned beforehand is kept; the shipped one is the fallback.
  if (!gameConfig) gameConfig = &GameConfiguration::Shipped();
  isAvailable = PPBoosterData::isIGBUnlocked(boosterBubbleType);
  // The unlock is written to the stored data, so a later Initialize finds the flag set and skips
  // this test.
  if (!isAvailable && booster_rules::unlocks(booster_rules::tutorialLevel(*gameConfig, boosterBubbleType),
                                             PPLevelData::getNextLevel())) {
    PPBoosterData::setIGBUnlocked(boosterBubbleType);
    isAvailable = true;
  }
  show(BackgroundRing, false);
  if (!isAvailable) {
    gameObject().setActive(false);
    return;
  }
  gameObject().setActive(true);
  // A null sprite leaves the picture that is already there.
  if (boosterImage && boosterSprite) boosterImage->sprite = std::move(boosterSprite);
  UpdateAmount();
}

void InGameBoosterButton::UpdateAmount() {
  const booster_rules::Badge b = booster_rules::badge(isAvailableInfinetly, storedCount());
  const engine::Ref<engine::GameObject>& pivot = b.availablePivot ? pivotAmountAvailable : pivotAmountUnavailable;
  if (GOAmount && pivot) GOAmount->transform().localPosition = pivot->transform().localPosition;
  if (!amountText) return;
  amountText->text = b.text;
  amountText->fontSize = b.fontSize;
  // The offset for the infinity sign has to be undone for a number, as the same text object serves
  // both.
  if (b.infinity)
    amountText->transform().localPosition = {booster_rules::kInfinityOffsetX, booster_rules::kInfinityOffsetY, 0};
  else
    amountText->transform().localPosition = {0, 0, 0};
}

void InGameBoosterButton::setupForTutorialLevel() {
  gameObject().setActive(true);
  show(BackgroundRing, true);
  isAvailable = true;
  // Set before UpdateAmount, which picks the badge by this flag. The stored unlock flag and count
  // are not touched.
  isAvailableInfinetly = true;
  UpdateAmount();
}

void InGameBoosterButton::OnButtonPressed() {
  // The guards come first, so a refused press leaves the player's aim alone.
  if (!gameScreen || !booster_rules::pressAccepted(isAvailable, gameScreen->boosterPlayState())) return;
  gameScreen->InterruptAim();
  if (isAvailableInfinetly) {
    // Initialize hides the ring, so it is shown again here.
    show(BackgroundRing, true);
    arm();
    if (!isTutorialStage1Complete) {
      // Set before the call, so a press made from inside the callback cannot report the stage
      // twice.
      isTutorialStage1Complete = true;
      if (onTutorialStage1Complete) onTutorialStage1Complete();
    }
    return;
  }
  if (storedCount() <= 0) {
    openShop();
    return;
  }
  // With a booster already active the press has still interrupted the aim, but nothing new is
  // armed.
  if (!gameScreen->boosterPlayState().boosterActive) arm();
}

// Shared by a direct press and by the closing shop. The caller checks the guards and gameScreen;
// nothing is tested here.
void InGameBoosterButton::arm() {
  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::activated, boosterBubbleType));
  gameScreen->ApplyBooster(boosterBubbleType);
}

void InGameBoosterButton::openShop() {
  engine::Ref<InGameBoosterButton> self(this);
  gameScreen->boosterScreen().OpenPopup<Popup>(kBuyBoostersPopupPath, [self](Popup& popup) {
    InGameBoosterButton* b = self.get();
    if (!b) return;
    // A popup of another type is not initialised, but its closing is still handled below.
    if (auto* shop = dynamic_cast<BoosterShop*>(&popup)) shop->Initialize(b->boosterBubbleType, *b);
    popup.own(popup.OnClose.connect([self] {
      InGameBoosterButton* me = self.get();
      if (!me || !me->gameScreen) return;
      engine::log::info("Closing booster popup");
      // The level may have moved on while the shop was open: arm only if a press would be taken now.
      if (me->storedCount() > 0 && booster_rules::mayArm(me->isAvailable, me->gameScreen->boosterPlayState()))
        me->arm();
      // Runs whether or not the booster was armed, so the badge shows what was bought.
      me->UpdateAmount();
    }));
  });
}

void InGameBoosterButton::update(float) {
  if (isAvailableInfinetly && !pulseRunning_) pulse();
}

// Runs one cycle of 0.2 + 0.5 + 0.5 = 1.2 s. Completion clears pulseRunning_, and the next update
// starts another cycle while the booster is unlimited; without a ring the flag stays false and
// nothing plays.
void InGameBoosterButton::pulse() {
  if (!BackgroundRing) return;
  pulseRunning_ = true;
  engine::Ref<InGameBoosterButton> self(this);
  engine::Transform& ring = BackgroundRing->transform();
  engine::tween::sequence(*BackgroundRing)
      .appendInterval(0.2f)
      .append(engine::tween::scaleTo(ring, engine::Vec3{0.9f, 0.9f, 1}, 0.5f).setEase(engine::tween::Ease::Linear))
      .append(engine::tween::scaleTo(ring, engine::Vec3{0.7f, 0.7f, 1}, 0.5f).setEase(engine::tween::Ease::Linear))
      .onComplete([self] {
        if (InGameBoosterButton* b = self.get()) b->pulseRunning_ = false;
      });
}
