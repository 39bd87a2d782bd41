#include "meta/economy/EconomyLinks.h"

#include "foundation/events/GameConfiguration.h"
#include "meta/economy/desktop/DesktopStore.h"
#include "meta/economy/desktop/StandIns.h"

EconomyLinks::EconomyLinks(engine::Runtime& rt)
    : defaultPurchases_(
          std::make_unique<DesktopStore>(rt, GameConfiguration::Shipped(), DesktopStore::settingsFromEnvironment())),
      defaultNotifications_(std::make_unique<stand_ins::LoggedNotifications>()),
      defaultAnalytics_(std::make_unique<stand_ins::LoggedAnalytics>()),
      defaultAds_(std::make_unique<stand_ins::KeptCoinsAds>()),
      defaultRetry_(std::make_unique<stand_ins::RetryPrompt>()) {}

EconomyLinks::~EconomyLinks() = default;
