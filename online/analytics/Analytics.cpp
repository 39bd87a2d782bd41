/*
 * Turns game events into named events for the attribution SDK and the social app events. The
 * specific trackers end in trackAttributionEvent or trackFacebookEvent, which check
 * reportingAllowed and write only the name to the debug log when it says no. trackFBAppActivation
 * also calls the social SDK directly, so it makes that check itself. Several trackers read stored
 * progress instead of taking it as a parameter, so callers have to save first.
 */
#include "online/analytics/Analytics.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PPSocialData.h"
#include "online/analytics/AnalyticsSettings.h"

// Worked out again for each event, so a change to either switch applies from the next event on.
bool Analytics::reportingAllowed() {
  return !engine::Runtime::current().service<AnalyticsSettings>().developmentBuild() && enableAnalytics;
}

void Analytics::trackAttributionEvent(const std::string& eventName, const AttributionParams& eventData) {
  if (!reportingAllowed()) {
    engine::log::debug("Analytics: Tracking event {}", eventName);
    return;
  }
  IAttributionSdk& sdk = engine::Runtime::current().use<IAttributionSdk>();
  sdk.trackRichEvent(eventName, eventData);
  engine::log::debug("Analytics: Reporting {} event {}", sdk.serviceName(), eventName);
}

void Analytics::trackFacebookEvent(const std::string& eventName, const AppEventParams& eventData) {
  if (!reportingAllowed()) {
    engine::log::debug("Analytics: Tracking event {}", eventName);
    return;
  }
  engine::Runtime::current().use<ISocialAppEvents>().logAppEvent(eventName, std::nullopt, eventData);
  engine::log::debug("Analytics: Reporting facebook event {}", eventName);
}

void Analytics::trackLogin() { trackAttributionEvent("af_login"); }

void Analytics::trackCreateRole(const std::string& /*userID*/) {
  trackAttributionEvent("af_createrole");
  trackLogin();
}

// With a stored next level of 5, this sends "af_levelup" with "5", "af_levelup_5",
// "fb_mobile_level_achieved" with 5 and "qe_level_completed" with 4. A stored 4 sends no numbered
// event, as only 2, 3, 5 and 10 have one.
void Analytics::trackLevelUp() {
  const int n = PPLevelData::getNextLevel();
  trackAttributionEvent("af_levelup", {{"level", std::to_string(n)}});
  if (n == 2 || n == 3 || n == 5 || n == 10) trackAttributionEvent("af_levelup_" + std::to_string(n));
  trackFacebookEvent("fb_mobile_level_achieved", {{"fb_level", n}});
  trackLevelCompleted(n - 1);
}

void Analytics::trackLevelCompleted(int levelNumber) {
  trackFacebookEvent("qe_level_completed", {{"level", levelNumber}});
}

void Analytics::trackLevelStarted(int levelNumber) { trackFacebookEvent("qe_level_started", {{"level", levelNumber}}); }

// The level comes from storage, so the failure must be saved before this call or an earlier one is
// reported.
void Analytics::trackLevelFailed() {
  trackFacebookEvent("qe_level_failed", {{"level", PPLevelData::getLastLevelFailed()}});
}

void Analytics::trackInAppPurchase(const StoreProduct& product) {
  trackAttributionEvent("af_purchase", {{"af_revenue", product.localizedPriceString},
                                        {"af_currency", product.isoCurrencyCode},
                                        {"af_quantity", "1"},
                                        {"af_content_id", product.storeId},
                                        {"order_id", product.transactionID},
                                        {"af_receipt_id", product.receipt}});
  trackCustomPurchase(product.transactionID);
  // Only DoNotTrack moves on. A later purchase finds ShouldTrack or Tracked and leaves it, so the
  // first expenditure is not opened a second time.
  if (PPEconomyData::getFirstExpenditureTrackingEnabled() ==
      static_cast<int>(EnFirstExpenditureTrackingStatus::DoNotTrack))
    PPEconomyData::setFirstExpenditureTrackingState(static_cast<int>(EnFirstExpenditureTrackingStatus::ShouldTrack));
}

void Analytics::trackCustomPurchase(const std::string& transactionID) {
  trackFacebookEvent("qe_purchase", {{"last_level_attempted", PPLevelData::getLastPlayedLevel()},
                                     {"last_level_failed", PPLevelData::getLastLevelFailed()},
                                     {"transaction_id", transactionID}});
}

void Analytics::trackFirstExpenditure(const std::string& item) {
  if (PPEconomyData::getFirstExpenditureTrackingEnabled() !=
      static_cast<int>(EnFirstExpenditureTrackingStatus::ShouldTrack))
    return;
  trackFacebookEvent("qe_first_expenditure", {{"item", item}});
  // Set even when reporting is not allowed and the event went only to the debug log, so it is not
  // sent later either.
  PPEconomyData::setFirstExpenditureTrackingState(static_cast<int>(EnFirstExpenditureTrackingStatus::Tracked));
}

void Analytics::trackFBAppActivation() {
  if (!reportingAllowed()) {
    engine::log::debug("Analytics: Disabling facebook auto events");
    // Events the SDK sends by itself do not pass through reportingAllowed, so they have to be
    // switched off in the SDK.
    engine::Runtime::current().use<ISocialAppEvents>().setAutoLogAppEventsEnabled(false);
    return;
  }
  engine::Runtime::current().use<ISocialAppEvents>().activateApp();
  trackCustomFBLogin();
}

void Analytics::trackCustomFBLogin() {
  trackFacebookEvent("qe_login", {{"type", std::string(PPSocialData::isFacebookLoggedIn() ? "facebook" : "guest")}});
}
