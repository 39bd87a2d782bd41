#pragma once
// The links from the economy to services built elsewhere: the purchase
// service, the notification scheduler, analytics, the rewarded-ads handler
// and the retry offer shown when the store does not answer. One set per
// runtime; each link falls back to a desktop stand-in while nothing is set:
//   purchases:      a store selling GameConfiguration::IapItems (desktop/DesktopStore.h)
//   notifications:  logs what it is asked
//   analytics:      logs the event and marks the first expenditure tracked
//   ads:            keeps the coin service it is handed
//   retry:          "Popups/retry_popup" (RetryPopup) with its Retry and Close
// Implementers set themselves when they start and clear themselves (null)
// when they go; the pointers are not owned. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "meta/economy/PurchaseService.h"

struct GameConfiguration;
class CoinsSystem;
class BaseScreen;

/// The local-notification scheduler, as far as lives need it.
class ILivesNotifications {
 public:
  virtual ~ILivesNotifications() = default;
  /// Cancels every notification, keeps the configuration, registers the channels.
  virtual void Initialize(const GameConfiguration& config) = 0;
  /// Cancels every displayed and scheduled notification (lives are full again).
  virtual void CancelNotification() = 0;
};

/// Analytics, as far as the economy reports.
class IEconomyAnalytics {
 public:
  virtual ~IEconomyAnalytics() = default;
  /// The first coin expenditure after a purchase ("Lives"); the tracking state becomes Tracked.
  virtual void trackFirstExpenditure(const std::string& item) = 0;
};

/// The rewarded-ads handler, which credits ad coins through the coin service it is handed.
class IRewardedAds {
 public:
  virtual ~IRewardedAds() = default;
  /// The coin service to credit; null: none (the currency bar is gone).
  virtual void setCoinsSystem(CoinsSystem* coins) = 0;
};

/// Offers to try again after something did not answer.
class IRetryPrompt {
 public:
  virtual ~IRetryPrompt() = default;
  /// Opens the retry popup on `screen`; its retry button closes it and runs `retry`.
  virtual void offerRetry(BaseScreen& screen, std::function<void()> retry) = 0;
};

class EconomyLinks : public engine::Service {
 public:
  explicit EconomyLinks(engine::Runtime& rt);
  ~EconomyLinks() override;
  static EconomyLinks& current() { return engine::Runtime::current().service<EconomyLinks>(); }

  IPurchaseService& purchases() { return purchases_ ? *purchases_ : *defaultPurchases_; }
  void setPurchases(IPurchaseService* p) { purchases_ = p; }
  ILivesNotifications& notifications() { return notifications_ ? *notifications_ : *defaultNotifications_; }
  void setNotifications(ILivesNotifications* n) { notifications_ = n; }
  IEconomyAnalytics& analytics() { return analytics_ ? *analytics_ : *defaultAnalytics_; }
  void setAnalytics(IEconomyAnalytics* a) { analytics_ = a; }
  IRewardedAds& ads() { return ads_ ? *ads_ : *defaultAds_; }
  void setAds(IRewardedAds* a) { ads_ = a; }
  IRetryPrompt& retry() { return retry_ ? *retry_ : *defaultRetry_; }
  void setRetry(IRetryPrompt* r) { retry_ = r; }

 private:
  IPurchaseService* purchases_ = nullptr;
  ILivesNotifications* notifications_ = nullptr;
  IEconomyAnalytics* analytics_ = nullptr;
  IRewardedAds* ads_ = nullptr;
  IRetryPrompt* retry_ = nullptr;
  std::unique_ptr<IPurchaseService> defaultPurchases_;
  std::unique_ptr<ILivesNotifications> defaultNotifications_;
  std::unique_ptr<IEconomyAnalytics> defaultAnalytics_;
  std::unique_ptr<IRewardedAds> defaultAds_;
  std::unique_ptr<IRetryPrompt> defaultRetry_;
};
