#pragma once
// An HTTP server that misbehaves on purpose, for what a healthy server never
// does: a status of its choice, a stall, a body cut short, a body without end,
// or bytes it is told to send. It runs in the test's own process on
// 127.0.0.1 and a free port, one thread per connection, and answers one
// request per connection.
//
//   engine::testing::FaultPeer peer;
//   peer.route("/index.json", FaultPeer::status(500));
//   peer.route("/files/a", FaultPeer::stall());
//   client.get({.url = peer.url("/files/a")}, ...);
//   peer.requests("/index.json")   // counted when the request is read, before answering
//
// A path without a route answers 404. Routes may change while it runs. The
// destructor closes every connection (stalled ones included) and joins.
#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::testing {

class FaultPeer {
 public:
  struct Behaviour {
    enum class Kind { Body, Stall, Truncate, Endless };
    Kind kind = Kind::Body;
    int status = 200;
    std::string body;
    /// Truncate: the bytes of `body` sent before the connection closes (the
    /// declared length stays the whole body's).
    std::size_t sendBytes = 0;
  };
  static Behaviour status(int code, std::string body = {}) { return {Behaviour::Kind::Body, code, std::move(body), 0}; }
  static Behaviour bytes(std::string body) { return {Behaviour::Kind::Body, 200, std::move(body), 0}; }
  /// Reads the request and never answers.
  static Behaviour stall() { return {Behaviour::Kind::Stall, 0, {}, 0}; }
  /// Declares `body`'s length, sends `sendBytes` of it, closes.
  static Behaviour truncate(std::string body, std::size_t sendBytes) {
    return {Behaviour::Kind::Truncate, 200, std::move(body), sendBytes};
  }
  /// A chunked body that never ends.
  static Behaviour endless() { return {Behaviour::Kind::Endless, 200, {}, 0}; }

  FaultPeer();
  ~FaultPeer();
  FaultPeer(const FaultPeer&) = delete;
  FaultPeer& operator=(const FaultPeer&) = delete;

  void route(std::string path, Behaviour b);
  int port() const { return port_; }
  std::string url(std::string_view path = "") const;
  int requests(std::string_view path) const;

 private:
  void acceptLoop();
  void serve(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Behaviour, std::less<>> routes_;
  std::map<std::string, int, std::less<>> counts_;
  std::vector<int> open_;
  std::vector<std::thread> threads_;
  std::thread acceptor_;
};

}  // namespace engine::testing
