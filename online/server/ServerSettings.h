#pragma once
// Where the game server is: assets/config/GameServer.json
//   {"host": "127.0.0.1", "port": 5000}
// The host may carry the scheme and a port: "wss://game.example.com" turns on
// TLS, "ws://10.0.0.2:5001" names another port. An optional "caFile" (PEM)
// adds trusted certificates for a server with its own. QM_SERVER, when set,
// replaces the host ("127.0.0.1:5001", "wss://localhost:5443") for development.
// Settings that do not make a valid address are logged and the defaults kept.
// The app names itself in userAgent before binding the client.
#include <string>
#include <string_view>

struct ServerSettings {
  static constexpr int kDefaultPort = 5000;

  std::string host = "127.0.0.1";
  int port = kDefaultPort;
  std::string caFile;
  /// The User-Agent of the connection: the game's name, set by the app (not
  /// read from the file).
  std::string userAgent;

  /// ws[s]://host:port/socket.io/?EIO=4&transport=websocket
  std::string url() const;
  /// The address parses; otherwise `why` says what is wrong.
  bool valid(std::string* why = nullptr) const;

  /// Fields absent or of the wrong type keep their defaults (logged).
  static ServerSettings FromJsonText(std::string_view text);
  /// `settings` with the QM_SERVER override applied when `overrideHost` is set.
  static ServerSettings WithOverride(ServerSettings settings, const char* overrideHost);
  /// The shipped settings with the QM_SERVER override.
  static ServerSettings Load();
};
