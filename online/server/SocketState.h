#pragma once
// SocketState: the connection icon. On its first frame it shows
// spriteWifiConnected when the game server is connected and
// spriteWifiDisconnected otherwise; it does not follow later changes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

class ServerCommunicator;

class SocketState : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> UIImage;
  engine::SpritePtr spriteWifiConnected;
  engine::SpritePtr spriteWifiDisconnected;
  ServerCommunicator* serverCommunicator = nullptr;

  /// Show the sprite; nothing without an image.
  void setSocketConnected();
  void setSocketDisconnected();

 protected:
  void start() override;
};
