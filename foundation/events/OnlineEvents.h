#pragma once
// The hub of the online events: what the game-server client, the social
// network and the save record tell the user interface. Each event is a
// multicast signal; listeners run in the order they connected and should hold
// their connection in a ScopedConnection (or Component::own) so that none
// outlives its listener. The events live for the process. Main thread only.
#include <memory>

#include "engine/core/Signal.h"
#include "engine/json/Json.h"
#include "engine/render/Texture.h"

/// An online event carrying a JSON value (null when the raiser passes nothing).
using JSONTesselEvent = engine::Signal<const engine::Json&>;
/// An online event carrying a JSON value and a picture.
using JSONImageEvent = engine::Signal<const engine::Json&, std::shared_ptr<const engine::Texture>>;

struct OnlineEvents {
  static inline JSONTesselEvent ESocketConnected;
  static inline JSONTesselEvent ESocketDisconnected;
  /// A received save record was applied (or the store was reset); payload null.
  static inline JSONTesselEvent ESaveDataUpdated;
  static inline JSONTesselEvent EFacebookSDKLogin;
  static inline JSONTesselEvent EFacebookSDKLogout;
  static inline JSONImageEvent EFacebookImageFetched;
  static inline JSONTesselEvent EFacebookFriendsFetch;
  static inline JSONTesselEvent EFacebookRequestsFetch;
  static inline JSONTesselEvent EServerGuestCreated;
  static inline JSONTesselEvent EServerFacebookLogin;
  static inline JSONTesselEvent EServerUserRequestsReceived;
  static inline JSONTesselEvent EServerLifeRequested;
  static inline JSONTesselEvent EServerLifeSent;
  static inline JSONTesselEvent EServerLifeAccepted;
  static inline JSONTesselEvent EServerGetHighscores;
  static inline JSONTesselEvent EServerReceivedDailyBonusStatus;
  static inline JSONTesselEvent EServerReceivedDailyBonusReward;
};
