#pragma once
// The online services in the game. The home scene gets the connection icon
// (top left) and an OnlineStartup that, on the scene's first frame and once per process (while the server
// client holds no connection yet), initialises the notification scheduler,
// creates the two analytics listeners (the first-launch one hears the
// lessons' dismissals) and binds the game-server client to the address of
// assets/config/GameServer.json (QM_SERVER overrides it), naming the game as
// its user agent.
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

class OnlineStartup : public engine::Component {
 public:
  /// What the game calls itself to its server.
  static constexpr const char* kUserAgent = "Quillmoor";

 protected:
  void start() override;
};

/// Adds the icon and the start-up to the home scene being built (its canvas is
/// the object named "Canvas").
void addOnlineServicesToHome(engine::Runtime& rt);
