/*
 * Sets the default development-build flag, which is on when QM_DEVELOPMENT_BUILD is undefined.
 */
#include "online/analytics/AnalyticsSettings.h"

#ifndef QM_DEVELOPMENT_BUILD
#define QM_DEVELOPMENT_BUILD 1
#endif

const bool AnalyticsSettings::kDevelopmentBuild = QM_DEVELOPMENT_BUILD != 0;
