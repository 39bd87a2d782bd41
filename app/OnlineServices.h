#pragma once
// The online services in the game. The home scene gets, beside what the
// foundation builds, the connection icon (top left) and an OnlineStartup
// that, on the scene's first frame and once per process (while the server
// client holds no connection yet), initialises the notification scheduler,
// creates the two analytics listeners and binds the game-server client to the
// address of assets/config/GameServer.json (QM_SERVER overrides it).
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

class OnlineStartup : public engine::Component {
 protected:
  void start() override;
};

/// Registers the home scene again with the online pieces added. Call after
/// registerFoundationScenes.
void registerOnlineHome(engine::Runtime& rt);
