#pragma once
// BuyLivesWidget: a small lives display (count and countdown, "Full" at the
// cap) whose button opens the lives popup, handing it this widget's lives
// service. Follows the lives service from its first frame to its destruction.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "foundation/events/GameConfiguration.h"
#include "meta/economy/CheckForFreeLives.h"

class BuyLivesWidget : public engine::Component {
 public:
  const GameConfiguration* GameConfig = &GameConfiguration::Shipped();
  engine::Ref<engine::ui::Text> numLivesText;
  engine::Ref<engine::ui::Text> timeToNextLifeText;
  /// Found on the first frame when not set.
  engine::Ref<CheckForFreeLives> freeLivesChecker;

  /// Opens "Popups/BuyLivesPopup" when the scene has a screen and no lives popup is open.
  void btnPressed();

 protected:
  void start() override;

 private:
  CheckForFreeLives::Subscription lives_;
};
