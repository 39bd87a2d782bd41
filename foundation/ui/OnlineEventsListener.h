#pragma once
// Base of every screen and popup: twelve overridable handlers hooked to the
// OnlineEvents hub from the first frame until destruction.
//
// Order: the engine's start() hooks the handlers (unless the class opts out
// with listensToOnlineEvents() == false), then calls onFirstFrame(). An event
// raised before the first frame is not delivered. onDestroy() unhooks them,
// then calls onListenerDestroy().
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "foundation/events/OnlineEvents.h"

class OnlineEventsListener : public engine::Component {
 public:
  /// Whether the twelve handlers are currently hooked.
  bool hooked() const { return !connections_.empty(); }

  virtual void ESocketConnected(const nlohmann::json& data);
  virtual void ESocketDisconnected(const nlohmann::json& data);
  virtual void ESaveDataUpdated(const nlohmann::json& data);
  virtual void EFacebookSDKLogin(const nlohmann::json& data);
  virtual void EFacebookFriendsFetch(const nlohmann::json& data);
  virtual void EFacebookRequestsFetch(const nlohmann::json& data);
  virtual void EFacebookSDKLogout(const nlohmann::json& data);
  /// Hooked to OnlineEvents::EServerGuestCreated.
  virtual void EServerGuestLogin(const nlohmann::json& data);
  virtual void EServerFacebookLogin(const nlohmann::json& data);
  virtual void EServerUserRequestsReceived(const nlohmann::json& data);
  virtual void EServerLifeAccepted(const nlohmann::json& data);
  virtual void EServerGetHighscores(const nlohmann::json& data);

 protected:
  /// False for listeners that must not hear the hub (scripted lessons).
  virtual bool listensToOnlineEvents() const { return true; }
  /// Runs on the first frame, after the handlers are hooked.
  virtual void onFirstFrame() {}
  /// Runs on destruction, after the handlers are unhooked.
  virtual void onListenerDestroy() {}

  void start() final;
  void onDestroy() final;

 private:
  void hook();
  void unhook();

  std::vector<engine::ScopedConnection> connections_;
};
