/*
 * Each getter prefers the implementation set from outside; without one it builds the desktop
 * object on first use and keeps it for later calls.
 */
#include "online/analytics/AnalyticsLinks.h"

#include "online/analytics/DesktopAnalytics.h"

#ifndef QM_DEVELOPMENT_BUILD
// A build that does not define the macro gets 1 and so counts as a development build.
#define QM_DEVELOPMENT_BUILD 1
#endif

const bool AnalyticsLinks::kDevelopmentBuild = QM_DEVELOPMENT_BUILD != 0;

AnalyticsLinks::AnalyticsLinks(engine::Runtime& rt) : rt_(rt) {}
AnalyticsLinks::~AnalyticsLinks() = default;

IAttributionSdk& AnalyticsLinks::attribution() {
  if (attribution_) return *attribution_;
  if (!desktopAttribution_) desktopAttribution_ = std::make_unique<DesktopAttribution>(rt_);
  return *desktopAttribution_;
}

ISocialAppEvents& AnalyticsLinks::social() {
  if (social_) return *social_;
  if (!desktopSocial_) desktopSocial_ = std::make_unique<DesktopAppEvents>(rt_);
  return *desktopSocial_;
}
