/*
 * Chooses the icon once, in start(), from the server communicator's state; a missing communicator
 * counts as disconnected, and so does any state other than connected, such as error.
 */
#include "online/server/SocketState.h"

#include "online/server/ServerCommunicator.h"

void SocketState::start() {
  serverCommunicator = ServerCommunicator::Instance();
  if (serverCommunicator && serverCommunicator->socketState() == ServerCommunicator::EnumSocketState::connected)
    setSocketConnected();
  else
    setSocketDisconnected();
}

void SocketState::setSocketConnected() {
  if (engine::ui::Image* image = UIImage.get()) image->sprite = spriteWifiConnected;
}

void SocketState::setSocketDisconnected() {
  if (engine::ui::Image* image = UIImage.get()) image->sprite = spriteWifiDisconnected;
}
