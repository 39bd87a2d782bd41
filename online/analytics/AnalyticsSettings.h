#pragma once
// Whether a runtime's analytics may report. A development build reports
// nothing: it is the build's QM_DEVELOPMENT_BUILD CMake option (on by default
// in Debug builds, off otherwise); tests switch it per runtime. Where the
// events go are the interface slots IAttributionSdk and ISocialAppEvents
// (AnalyticsServices.h). Main thread only.
#include "engine/core/Runtime.h"

class AnalyticsSettings : public engine::Service {
 public:
  /// The value the build was made with.
  static const bool kDevelopmentBuild;

  bool developmentBuild() const { return developmentBuild_; }
  void setDevelopmentBuild(bool on) { developmentBuild_ = on; }

 private:
  bool developmentBuild_ = kDevelopmentBuild;
};
