#pragma once
// The network thread of a socket client, with its timers and its WebSocket
// connections (ws, and wss over OpenSSL). The one unit that compiles
// Boost.Beast and Asio: the rest of engine/net and every caller see only this
// header, so they build in seconds.
//
//   engine::net::IoThread io({.caFile = settings.caFile});
//   io.post([&] { /* on the IO thread */ });
//   // on the IO thread:
//   auto timer = io.timer();
//   timer->start(std::chrono::milliseconds(500), [] { /* once, unless cancelled or started again */ });
//   std::string why;
//   auto link = io.open(url, {.handshakeTimeout = ..., .userAgent = "MyGame"}, handler, &why);
//
// Threads. post() may be called from any thread. Timers, links and their
// handlers live on the IO thread: make, use and drop them there (or after
// stop()). stop() (and destruction) ends the thread and waits for the
// handler that runs, if any; work queued and not yet run is dropped. Host
// names are looked up on a detached thread each, whose answer is dropped
// when it comes after the IO thread has gone: quitting never waits for one.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/SocketUrl.h"

namespace engine::net {

/// Why a WebSocket connection ended.
enum class LinkFailure {
  PeerClosed,  ///< the peer closed it (a close frame, end of stream, a reset)
  TooBig,      ///< a message longer than the read limit
  Other,       ///< a network, TLS or protocol error
};

/// One WebSocket connection, used on the IO thread only.
class WebSocketLink {
 public:
  /// What the link tells its owner, on the IO thread. After linkFailed, or
  /// after close(), it says nothing more.
  struct Handler {
    /// The WebSocket handshake is done; messages may go both ways.
    virtual void linkReady() = 0;
    virtual void linkMessage(std::string text, bool binary) = 0;
    virtual void linkFailed(std::string what, LinkFailure kind) = 0;

   protected:
    ~Handler() = default;
  };

  virtual ~WebSocketLink() = default;
  /// Queues one text message (sent once the link is ready).
  virtual void send(std::string text) = 0;
  /// Cuts the connection now.
  virtual void close() = 0;
  /// Sends what is queued, then cuts the connection.
  virtual void closeAfterFlush() = 0;
  /// Messages longer than `bytes` fail the link (LinkFailure::TooBig).
  virtual void setReadLimit(std::size_t bytes) = 0;
};

struct LinkOptions {
  /// The TCP, TLS and WebSocket handshakes must be done within this.
  std::chrono::milliseconds handshakeTimeout{10'000};
  /// The User-Agent header of the handshake; empty: none.
  std::string userAgent{};
  /// Until setReadLimit.
  std::size_t readLimit = 1'000'000;
};

/// The addresses of a host name (numeric text, "10.0.0.2" or "::1"), or none
/// with `error` set. Runs on a thread of its own.
using HostLookup = std::function<std::vector<std::string>(const std::string& host, std::string* error)>;

struct IoSettings {
  /// wss: a PEM file of extra trusted certificates; the system's store is used as well.
  std::string caFile{};
  /// Null: the system's name lookup. A lookup can hang for as long as the
  /// network's resolver takes; it runs on a thread that nothing waits for.
  HostLookup lookup{};
};

class IoThread {
 public:
  /// A one-shot timer on the IO thread.
  class Timer {
   public:
    virtual ~Timer() = default;
    /// Runs `fn` on the IO thread after `delay`, unless cancelled or started again first.
    virtual void start(std::chrono::milliseconds delay, std::function<void()> fn) = 0;
    virtual void cancel() = 0;
  };

  /// Starts the thread. TLS is set up at the first wss open(); a CA file that
  /// cannot be read leaves the system's certificates only (caFileProblem()).
  explicit IoThread(IoSettings settings = {});
  ~IoThread();
  IoThread(const IoThread&) = delete;
  IoThread& operator=(const IoThread&) = delete;

  /// Runs `fn` on the IO thread, in the order posted. Any thread.
  void post(std::function<void()> fn);
  /// Ends the thread; nothing runs after it returns. Not from the IO thread.
  void stop();

  /// IO thread.
  std::unique_ptr<Timer> timer();
  /// IO thread: connects to `url` and reports to `handler`, which must outlive
  /// the link or close() it first. Null, with `why`, when the link cannot
  /// even be tried (wss without TLS support).
  std::shared_ptr<WebSocketLink> open(const SocketUrl& url, const LinkOptions& options, WebSocketLink::Handler& handler,
                                      std::string* why);

  /// IO thread, after the first wss open(): "cannot read the trusted
  /// certificates FILE: reason", or empty.
  const std::string& caFileProblem() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
