#pragma once
// Addresses of a Socket.IO server over a WebSocket:
//   ws://HOST:PORT/socket.io/?EIO=4&transport=websocket     plain
//   wss://HOST:PORT/socket.io/?EIO=4&transport=websocket    over TLS
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

/// Path and query of the Engine.IO 4 WebSocket transport.
inline constexpr std::string_view kSocketIoTarget = "/socket.io/?EIO=4&transport=websocket";

struct SocketUrl {
  bool tls = false;  ///< wss
  std::string host;  ///< name or address, without IPv6 brackets
  std::uint16_t port = 0;
  std::string target;  ///< path and query, starting with '/'

  /// The Host header's value ("host:port", IPv6 in brackets).
  std::string hostHeader() const;
  std::string text() const;
};

/// Reads "ws://" or "wss://" URLs. The port defaults to 80 / 443 and an empty
/// path to kSocketIoTarget. Nullopt, with the reason in `error`, for anything
/// else (another scheme, user info, an empty host, a bad port).
std::optional<SocketUrl> parseSocketUrl(std::string_view url, std::string* error = nullptr);

/// The URL of a game server from a host setting and a port: "example.com" and
/// "ws://example.com" give ws://example.com:PORT/socket.io/?EIO=4&transport=websocket,
/// "wss://example.com" the same over TLS. A port in the setting wins over `port`.
std::string socketIoUrl(std::string_view hostSetting, int port);

}  // namespace engine::net
