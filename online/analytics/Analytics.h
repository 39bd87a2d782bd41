#pragma once
// Analytics: what players do, reported to the attribution SDK and the social
// network's app events (the runtime's IAttributionSdk and ISocialAppEvents). Reporting is allowed only outside a
// development build and while enableAnalytics is on; otherwise every event is
// only written to the debug log. Log lines carry the event name, never its
// parameters. The game's own event names begin with "qe_". Main thread only.
#include <string>

#include "online/analytics/AnalyticsServices.h"
#include "online/device/StoreProduct.h"

class Analytics {
 public:
  /// Master switch of both services; nothing in the game turns it off.
  static inline bool enableAnalytics = true;

  /// Not a development build, and enableAnalytics.
  static bool reportingAllowed();

  /// "af_login".
  static void trackLogin();
  /// "af_createrole" (the id is not sent), then trackLogin.
  static void trackCreateRole(const std::string& userID);
  /// After the next level was stored: "af_levelup" {"level": n}, "af_levelup_<n>"
  /// for n in {2, 3, 5, 10}, "fb_mobile_level_achieved" {"fb_level": n} and
  /// trackLevelCompleted(n - 1), n being the stored next level.
  static void trackLevelUp();
  /// "qe_level_completed" {"level"}.
  static void trackLevelCompleted(int levelNumber);
  /// "qe_level_started" {"level"}.
  static void trackLevelStarted(int levelNumber);
  /// "qe_level_failed" {"level": the stored last failed level}.
  static void trackLevelFailed();
  /// "af_purchase", then trackCustomPurchase; a DoNotTrack first-expenditure
  /// state becomes ShouldTrack.
  static void trackInAppPurchase(const StoreProduct& product);
  /// "qe_purchase" {"last_level_attempted", "last_level_failed", "transaction_id"}.
  static void trackCustomPurchase(const std::string& transactionID);
  /// "qe_first_expenditure" {"item"} once after a purchase: only while the
  /// stored state is ShouldTrack, which then becomes Tracked.
  static void trackFirstExpenditure(const std::string& item);
  /// The social SDK's start and every resume: its automatic events off when
  /// reporting is not allowed; otherwise activateApp, then trackCustomFBLogin.
  static void trackFBAppActivation();
  /// "qe_login" {"type": "facebook" or "guest"}.
  static void trackCustomFBLogin();

  static void trackAttributionEvent(const std::string& eventName, const AttributionParams& eventData = {});
  static void trackFacebookEvent(const std::string& eventName, const AppEventParams& eventData = {});
};
