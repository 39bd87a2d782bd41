#pragma once
// Socket.IO client of the default namespace (Engine.IO 4 / Socket.IO 5 over a
// WebSocket, ws or wss) with its own IO thread.
//
//   engine::net::SocketClient client({.url = engine::net::socketIoUrl("127.0.0.1", 5000),
//                                     .dispatcher = &runtime.dispatcher()});
//   client.onOpen().connect([&] { engine::log::info("session {}", client.sessionId()); });
//   client.emit("getDailyBonusStatus", payload, [](const engine::Json& args) { ... args[0] ... });
//
// Threads. The wire lives on the IO thread. Every member function is called on
// the main thread, and every callback (open, close, error, acks) runs on the
// main thread inside pump(). With a dispatcher in the settings the client asks
// it for a pump whenever something arrives, so callbacks run in the frame's
// dispatcher drain and an idle connection costs the main thread nothing (and
// a main loop that sleeps until the dispatcher has work wakes for it); without
// one, call pump() every frame. The dispatcher must outlive the client.
//
// Connection. connect() opens the WebSocket, reads the open packet, joins the
// default namespace ("40") and counts as connected once the server answers
// 40{"sid":...}: then isConnected() is true, sessionId() is that sid and
// "open" fires. Pings are answered at once; a server silent for longer than
// pingInterval + pingTimeout is taken as lost. While connection is wanted
// (after connect(), until disconnect()) a lost or failed connection is tried
// again every reconnectDelay. A malformed frame is logged and resets the
// connection (close reason "parse error"); text that is not UTF-8 and lone
// surrogates are no fault: they read as U+FFFD (one log line per frame).
// Frames are read up to the client's maxPayload setting, or the server's
// when that is smaller: a server cannot raise it. Without a server, attempts
// cost a socket each reconnectDelay and one log line per change of state.
//
// Notifications.
//   open   each namespace connect answer (a server may send two for one connection)
//   close  a connection that was open ended; the reason is one of "transport close",
//          "transport error", "ping timeout", "parse error", "io server disconnect",
//          "io client disconnect"
//   error  the first failed attempt after the client is made or a connection ends
//          (later failures of the same outage stay quiet): what went wrong
//          ("connect error: refused" from a refusing server, or the network error);
//          a server's own text in it is escaped onto one line
//
// Events and acks. emit() sends one event with one argument when connected and
// drops it otherwise. An ack callback runs at most once, with the ack's
// argument array (possibly empty). It does not run when the event was dropped,
// when the connection ends before the ack, or after the client is destroyed:
// callers that need an answer keep their own time-out.
//
// Destruction stops the IO thread, waiting at most for the frame it reads
// (decoding costs time linear in the frame, bounded by maxPayload); nothing
// is delivered after it. Boost.Beast and Asio stay inside WebSocketIo.cpp.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/Signal.h"
#include "engine/json/Json.h"

namespace engine::net {

struct SocketSettings {
  /// ws://HOST:PORT/socket.io/?EIO=4&transport=websocket, or wss:// (see socketIoUrl).
  std::string url{};
  /// Wait between attempts while the connection is down.
  std::chrono::milliseconds reconnectDelay{2000};
  /// connect() at construction.
  bool autoConnect = true;
  /// Try again after a lost or failed connection while connection is wanted.
  bool reconnect = true;
  /// The TCP, TLS and WebSocket handshakes and the open and connect packets
  /// must all be done within this.
  std::chrono::milliseconds handshakeTimeout{10'000};
  /// wss: a PEM file of extra trusted certificates (a test peer's own); the
  /// system's store is used as well. The server's name or address is always checked.
  std::string caFile{};
  /// The User-Agent header of the WebSocket handshake (the game names itself
  /// here); empty: none.
  std::string userAgent{};
  /// Longest frame read, whatever the server's open packet says (a smaller
  /// maxPayload of the server's lowers it).
  std::size_t maxPayload = 1'000'000;
  /// Stands in for the system's name lookup (tests): the addresses of a host
  /// name as numeric text, or none with the error set. Null: the system's.
  /// A lookup runs on a thread of its own that destruction never waits for.
  std::function<std::vector<std::string>(const std::string& host, std::string* error)> lookup{};
  /// Where pumps are asked for; null: the owner calls pump().
  Dispatcher* dispatcher = nullptr;
};

class SocketClient {
 public:
  /// Arguments of an ack: a JSON array, element 0 usually the answer object
  /// (the member order the server wrote is not kept).
  using AckHandler = std::function<void(const Json& args)>;

  explicit SocketClient(SocketSettings settings);
  ~SocketClient();
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;

  /// Wants the connection: opens it now when it is down (also cutting a
  /// reconnect wait short); nothing when it is open or opening.
  void connect();
  /// Leaves the namespace and closes; no reconnection until connect().
  void disconnect();
  /// True from the namespace connect answer until the connection is lost.
  bool isConnected() const;
  /// The Socket.IO session id; empty until the handshake is done and while down.
  std::string sessionId() const;
  const std::string& url() const;

  /// Sends ["event", payload] without asking for an ack.
  void emit(std::string_view event, const OrderedJson& payload);
  /// Sends ["event", payload] asking for an ack; `onAck` runs at most once.
  void emit(std::string_view event, const OrderedJson& payload, AckHandler onAck);

  Signal<>& onOpen();
  Signal<const std::string&>& onClose();
  Signal<const std::string&>& onError();

  /// Main thread: delivers what arrived since the last pump, in order.
  void pump();

  /// Acks asked for and neither answered nor given up yet.
  std::size_t pendingAcks() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine::net
