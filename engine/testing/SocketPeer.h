#pragma once
// A real Socket.IO server for tests and benchmarks: the npm `socket.io` peer
// of tests/peers/socketio/peer.js, run by Node on 127.0.0.1.
//
//   engine::testing::SocketPeer peer({{"events", {{"getHighScores", {{"ack", {{{"status", "success"}}}}}}}}});
//   engine::net::SocketClient client({.url = peer.url(), .dispatcher = &t.runtime.dispatcher()});
//   t.driver.runUntilReal([&] { return answered; });
//   peer.events("getHighScores")[0].payload   // the raw JSON text, member order as sent
//
// The scenario is a JSON object; its members (answers per event, delays, no
// ack, raw acks, hostile acks, dropping, refusing, no pings, raw frames, TLS)
// are listed at the top of peer.js. The constructor starts the peer on a free port and
// returns once it listens; the destructor always stops it (and the peer exits
// by itself when this process dies). stop() and start() restart it on the
// same port. Records arrive on a reader thread, a little after the client hears
// of the same thing: wait for them (waitFor) before reading. Every accessor is
// thread-safe. QM_PEER_TRACE=1 echoes each record on stderr.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/json/Json.h"

namespace engine::testing {

/// One event the peer received.
struct PeerEvent {
  std::string name;
  std::optional<std::uint64_t> ackId;
  std::string payload;  ///< raw JSON text of the event's first argument, exactly as sent
  std::string frame;    ///< the whole frame ("421[\"name\",{...}]")
};

/// Key and certificate files for a peer that serves wss.
struct PeerTls {
  std::string keyFile;
  std::string certFile;  ///< also the client's caFile
};

/// Writes a throwaway self-signed certificate for 127.0.0.1 and localhost
/// (valid for a day) and its key into `dir`.
PeerTls writeTestCertificate(const std::string& dir);

class SocketPeer {
 public:
  /// Starts the peer with `scenario` and waits until it listens. Throws
  /// std::runtime_error when Node or the peer's packages are missing or it
  /// does not come up.
  explicit SocketPeer(OrderedJson scenario = OrderedJson::object());
  /// SocketPeer peer({{"refuse", 2}}): a scenario written in place.
  explicit SocketPeer(OrderedJson::initializer_list_t scenario) : SocketPeer(OrderedJson(scenario)) {}
  /// Serves wss with `tls`.
  SocketPeer(OrderedJson scenario, const PeerTls& tls);
  SocketPeer(OrderedJson::initializer_list_t scenario, const PeerTls& tls) : SocketPeer(OrderedJson(scenario), tls) {}
  ~SocketPeer();
  SocketPeer(const SocketPeer&) = delete;
  SocketPeer& operator=(const SocketPeer&) = delete;

  int port() const { return port_; }
  /// ws://127.0.0.1:PORT/socket.io/?EIO=4&transport=websocket (wss:// with TLS).
  std::string url() const;
  bool running() const { return pid_ > 0; }

  /// Kills the peer (every connection drops at once). Records are kept, all
  /// it wrote up to the kill: a connect the client has seen answered is among them.
  void stop();
  /// Starts it again on the same port with the current scenario.
  void start();

  // Commands to the running peer; each returns once the peer has carried it out.
  /// Replaces the scenario for what comes next (the port and TLS stay).
  void setScenario(OrderedJson scenario);
  /// Closes every connection.
  void drop();
  /// Sends `text` as a raw frame on every connection.
  void sendRaw(const std::string& text);
  /// Stops pinging on the open connections.
  void silence();
  /// Sends the namespace disconnect (41) on every connection.
  void disconnectAll();

  // Records, since the first start.
  std::vector<PeerEvent> events() const;
  std::vector<PeerEvent> events(std::string_view name) const;
  int connects() const;
  /// The Socket.IO session id of each accepted connect, in order.
  std::vector<std::string> sessionIds() const;
  /// The User-Agent header of each accepted connect (none without one), in order.
  std::vector<std::optional<std::string>> userAgents() const;
  int refusals() const;
  /// Pongs received (answers to the peer's pings).
  int pongs() const;
  std::vector<std::string> disconnectReasons() const;

  /// Waits, in real time, until `pred` holds; it is checked whenever a record
  /// arrives. False after `timeout`.
  bool waitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  /// Waits until `n` events named `name` have arrived.
  bool waitForEvents(std::string_view name, std::size_t n,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

 private:
  void launch();
  void readRecords(int fd);
  void command(OrderedJson cmd);

  OrderedJson scenario_;
  bool tls_ = false;
  int port_ = 0;
  pid_t pid_ = -1;
  int toPeer_ = -1;
  std::thread reader_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<PeerEvent> events_;
  std::vector<std::string> sessionIds_;
  std::vector<std::optional<std::string>> userAgents_;
  int refusals_ = 0;
  int pongs_ = 0;
  std::vector<std::string> disconnects_;
  int listeningPort_ = 0;
  bool exited_ = false;
  std::int64_t doneSeq_ = 0;
  std::int64_t nextSeq_ = 0;
};

}  // namespace engine::testing
