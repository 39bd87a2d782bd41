/*
 * Connects a component's handlers to the static OnlineEvents signals and cuts them off again on
 * destruction. The list of connections is both the owner of the links and the sign that they
 * exist. Since start and onDestroy are final, derived classes put their own work in onFirstFrame
 * and onListenerDestroy.
 */
#include "foundation/ui/OnlineEventsListener.h"

// The handlers do nothing by default, so a derived class overrides just the events it cares about.
void OnlineEventsListener::ESocketConnected(const nlohmann::json&) {}
void OnlineEventsListener::ESocketDisconnected(const nlohmann::json&) {}
void OnlineEventsListener::ESaveDataUpdated(const nlohmann::json&) {}
void OnlineEventsListener::EFacebookSDKLogin(const nlohmann::json&) {}
void OnlineEventsListener::EFacebookFriendsFetch(const nlohmann::json&) {}
void OnlineEventsListener::EFacebookRequestsFetch(const nlohmann::json&) {}
void OnlineEventsListener::EFacebookSDKLogout(const nlohmann::json&) {}
void OnlineEventsListener::EServerGuestLogin(const nlohmann::json&) {}
void OnlineEventsListener::EServerFacebookLogin(const nlohmann::json&) {}
void OnlineEventsListener::EServerUserRequestsReceived(const nlohmann::json&) {}
void OnlineEventsListener::EServerLifeAccepted(const nlohmann::json&) {}
void OnlineEventsListener::EServerGetHighscores(const nlohmann::json&) {}

void OnlineEventsListener::start() {
  if (listensToOnlineEvents()) hook();
  onFirstFrame();
}

// Unhooking first means no event can reach a derived class while it tears itself down.
void OnlineEventsListener::onDestroy() {
  unhook();
  onListenerDestroy();
}

// Without this guard a second call would connect everything again and each event would be handled
// twice.
void OnlineEventsListener::hook() {
  if (hooked()) return;
  using Handler = void (OnlineEventsListener::*)(const nlohmann::json&);
  // Calling through the member pointer still picks the derived class's override. The lambda holds
  // a plain this, so the connection must not outlive the component.
  auto add = [this](JSONTesselEvent& ev, Handler h) {
    connections_.emplace_back(ev.connect([this, h](const nlohmann::json& d) { (this->*h)(d); }));
  };
  add(OnlineEvents::ESocketConnected, &OnlineEventsListener::ESocketConnected);
  add(OnlineEvents::ESocketDisconnected, &OnlineEventsListener::ESocketDisconnected);
  add(OnlineEvents::ESaveDataUpdated, &OnlineEventsListener::ESaveDataUpdated);
  add(OnlineEvents::EFacebookSDKLogin, &OnlineEventsListener::EFacebookSDKLogin);
  add(OnlineEvents::EFacebookFriendsFetch, &OnlineEventsListener::EFacebookFriendsFetch);
  add(OnlineEvents::EFacebookRequestsFetch, &OnlineEventsListener::EFacebookRequestsFetch);
  add(OnlineEvents::EFacebookSDKLogout, &OnlineEventsListener::EFacebookSDKLogout);
  add(OnlineEvents::EServerGuestCreated, &OnlineEventsListener::EServerGuestLogin);
  add(OnlineEvents::EServerFacebookLogin, &OnlineEventsListener::EServerFacebookLogin);
  add(OnlineEvents::EServerUserRequestsReceived, &OnlineEventsListener::EServerUserRequestsReceived);
  add(OnlineEvents::EServerLifeAccepted, &OnlineEventsListener::EServerLifeAccepted);
  add(OnlineEvents::EServerGetHighscores, &OnlineEventsListener::EServerGetHighscores);
}

// Destroying a ScopedConnection disconnects it; the emptied list also makes hooked() false.
void OnlineEventsListener::unhook() { connections_.clear(); }
