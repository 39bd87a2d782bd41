#pragma once
// Where the analytics facade reports, per runtime: the attribution SDK, the
// social app events and whether this is a development build. Until something
// else is set, the desktop stand-ins write to <data dir>/analytics-events.jsonl.
// Set pointers are not owned; an implementer clears itself (null) when it goes.
//
// A development build reports nothing. It is the build's QM_DEVELOPMENT_BUILD
// CMake option (on by default in Debug builds, off otherwise); tests switch it
// per runtime with setDevelopmentBuild. Main thread only.
#include <memory>

#include "engine/core/Runtime.h"
#include "online/analytics/AnalyticsServices.h"

class AnalyticsLinks : public engine::Service {
 public:
  /// The value the build was made with.
  static const bool kDevelopmentBuild;

  explicit AnalyticsLinks(engine::Runtime& rt);
  ~AnalyticsLinks() override;
  static AnalyticsLinks& current() { return engine::Runtime::current().service<AnalyticsLinks>(); }

  IAttributionSdk& attribution();
  void setAttribution(IAttributionSdk* sdk) { attribution_ = sdk; }
  ISocialAppEvents& social();
  void setSocial(ISocialAppEvents* sdk) { social_ = sdk; }

  bool developmentBuild() const { return developmentBuild_; }
  void setDevelopmentBuild(bool on) { developmentBuild_ = on; }

 private:
  engine::Runtime& rt_;
  IAttributionSdk* attribution_ = nullptr;
  ISocialAppEvents* social_ = nullptr;
  std::unique_ptr<IAttributionSdk> desktopAttribution_;
  std::unique_ptr<ISocialAppEvents> desktopSocial_;
  bool developmentBuild_ = kDevelopmentBuild;
};
