#include "meta/economy/EconomyLinks.h"

#include "foundation/events/GameConfiguration.h"
#include "meta/economy/desktop/DesktopStore.h"
#include "meta/economy/desktop/StandIns.h"

EconomyLinks::EconomyLinks(engine::Runtime& rt)
    : defaultPurchases_(
          std::make_unique<DesktopStore>(rt, GameConfiguration::Shipped(), DesktopStore::settingsFromEnvironment())),
      defaultNotifications_(std::make_unique<economy_stand_in::LoggedNotifications>()),
      defaultAnalytics_(std::make_unique<economy_stand_in::LoggedAnalytics>()),
      defaultAds_(std::make_unique<economy_stand_in::KeptCoinsAds>()),
      defaultRetry_(std::make_unique<economy_stand_in::RetryPrompt>()) {}

EconomyLinks::~EconomyLinks() = default;
