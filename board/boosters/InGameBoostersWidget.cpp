/*
 * Keeps the booster bar in step with the booster in play: status events set activeBooster and
 * igbShot, and these decide whether cancelling is allowed and whose count is charged. Buttons and
 * sprites are matched by index, which is also the booster type's value.
 */
#include "board/boosters/InGameBoostersWidget.h"

#include "engine/core/GameObject.h"
#include "foundation/data/PPBoosterData.h"

void InGameBoostersWidget::Initialize(const GameConfiguration& gameConfig, const LevelInfo&, BoosterBarHost& screen) {
  gameScreen = &screen;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    InGameBoosterButton* b = buttons[i].get();
    if (!b) continue;
    // Has to precede the button's Initialize, which would otherwise fall back to the shipped
    // configuration.
    b->gameConfig = &gameConfig;
    b->Initialize(screen, boosterSprites[i]);
  }
  if (GOCancelButton) GOCancelButton->setActive(false);
}

void InGameBoostersWidget::start() { EventManager::RegisterListener<EIGBStatusEvent>(this); }

// Without this, events would still be sent to a destroyed bar.
void InGameBoostersWidget::onDestroy() { EventManager::UnregisterListener<EIGBStatusEvent>(this); }

void InGameBoostersWidget::HandleEvent(EIGBStatusEvent evt) {
  switch (evt.currentIGBEvent) {
    case EnumIGBEventType::activated:
      hideBar();
      activeBooster = evt.boosterType;
      igbShot = false;
      break;
    case EnumIGBEventType::shot: igbShot = true; break;
    case EnumIGBEventType::used:
      igbShot = true;
      // A use with no activation before it charges nothing, but still brings the bar back.
      if (activeBooster) {
        InGameBoosterButton* b = button(*activeBooster);
        // A missing button counts as limited, so the stored count is still charged.
        const bool unlimited = b && b->isAvailableInfinetly;
        PPBoosterData::setIGBCount(*activeBooster,
                                   booster_rules::countAfterUse(PPBoosterData::getIGBCount(*activeBooster), unlimited));
        // The badge reads the stored count, so it is refreshed after the new value is written.
        if (b) b->UpdateAmount();
      }
      // Comes last because showBar clears activeBooster, which the charge above needs.
      showBar();
      break;
    case EnumIGBEventType::cancelled: showBar(); break;
  }
}

void InGameBoostersWidget::btnCancelPressed() {
  if (igbShot || !activeBooster) return;
  if (gameScreen) gameScreen->InterruptAim();
  // Copied out because handling the cancelled event clears activeBooster.
  const IGBBubbleType type = *activeBooster;
  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::cancelled, type));
  showBar();
}

void InGameBoostersWidget::showBar() {
  activeBooster.reset();
  // Locked buttons stay hidden, although hideBar hides locked and unlocked ones alike.
  for (auto& b : buttons)
    if (b && b->isAvailable) b->gameObject().setActive(true);
  if (GOCancelButton) GOCancelButton->setActive(false);
}

void InGameBoostersWidget::hideBar() {
  for (auto& b : buttons)
    if (b) b->gameObject().setActive(false);
  if (GOCancelButton) GOCancelButton->setActive(true);
}
