#pragma once
// A real static file server for tests, benchmarks and development: nginx
// (Debian's nginx-light) serving a folder on 127.0.0.1 and a free port, with a
// configuration written into its own temporary folder.
//
//   engine::testing::NginxServer server(folder);
//   client.get({.url = server.url("/files/index.json")}, ...);
//   server.requests("/files/index.json")   // how often it was asked for
//
// The constructor starts nginx (one process, in the foreground) and returns
// once the port accepts connections; the destructor stops it and removes its
// folder. nginx also dies with the thread that started it (a crashed test
// leaves no server behind). With `tls` it serves https with that key and certificate (see
// writeTestCertificate). Files are read when asked for, so a test may change
// the folder while the server runs. Throws std::runtime_error when nginx is
// missing (tools/install-deps installs it) or does not come up.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/testing/SocketPeer.h"

namespace engine::testing {

class NginxServer {
 public:
  explicit NginxServer(std::filesystem::path root, std::optional<PeerTls> tls = std::nullopt, int port = 0);
  ~NginxServer();
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;

  int port() const { return port_; }
  /// http://127.0.0.1:PORT (https:// with TLS) followed by `path`.
  std::string url(std::string_view path = "") const;
  /// Requests for `path` answered so far, read from the access log.
  int requests(std::string_view path) const;

 private:
  void launch();
  std::filesystem::path root_;
  std::filesystem::path dir_;
  std::optional<PeerTls> tls_;
  int port_ = 0;
  pid_t pid_ = -1;
};

/// A port on 127.0.0.1 that nothing listens on at the moment of asking.
int freeLoopbackPort();

}  // namespace engine::testing
