/*
 * Runs a Socket.IO-style client over WebSocket, with the network on its own IO thread and the
 * handlers on the main thread. Calls such as connect and emit are posted to the IO thread, where a
 * session moves text frames and the client state machine decodes and answers them. Results travel
 * back as queued Inbound items, which pump() turns into signals and ack calls. The connection
 * state belongs to the IO thread and the handlers to the main thread; what both touch is the mail
 * queue, the session id and the connected flag. A lost connection or failed attempt leads to a
 * retry after a fixed delay while a connection is still wanted.
 */
#include "engine/net/SocketClient.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/SocketPacket.h"
#include "engine/net/SocketUrl.h"

namespace engine::net {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

using PlainStream = websocket::stream<beast::tcp_stream>;
using TlsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// What the IO thread hands to the main thread.
struct Inbound {
  // AckDropped makes the main thread forget a handler whose event was not sent; the handler is not
  // called.
  enum class Kind { Open, Close, Error, Ack, AckDropped };
  Kind kind = Kind::Open;
  std::string text;
  std::uint64_t ackId = 0;
  OrderedJson args;
  std::vector<std::uint64_t> lostAcks;  // Close: acks asked on the connection that ended

  static Inbound of(Kind kind, std::string text = {}) {
    Inbound in;
    in.kind = kind;
    in.text = std::move(text);
    return in;
  }
};

// Decides the reason text the client reports: PeerClosed becomes "transport close", TooBig "parse
// error" and Other "transport error".
enum class Failure { PeerClosed, TooBig, Other };

// One WebSocket connection, on the IO thread.
class Session {
 public:
  // Receives session events on the IO thread. The protected, non-virtual destructor means a
  // session cannot delete its sink through this interface; it merely borrows it.
  struct Sink {
    virtual void sessionReady(Session& s) = 0;
    virtual void sessionMessage(Session& s, std::string text, bool binary) = 0;
    virtual void sessionFailed(Session& s, std::string what, Failure kind) = 0;

   protected:
    ~Sink() = default;
  };
  virtual ~Session() = default;
  virtual void start() = 0;
  virtual void send(std::string frame) = 0;
  /// Cuts the connection now; the sink hears nothing more.
  virtual void close() = 0;
  /// Sends what is queued, then cuts the connection.
  virtual void closeAfterFlush() = 0;
  virtual void setReadLimit(std::size_t bytes) = 0;
};

Failure classify(const ErrorCode& ec) {
  // A peer may end with a WebSocket close frame, a plain TCP end, a reset, or a TLS stream cut
  // without its closing alert. These count alike as the peer leaving.
  if (ec == websocket::error::closed || ec == asio::error::eof || ec == asio::error::connection_reset ||
      ec == ssl::error::stream_truncated)
    return Failure::PeerClosed;
  if (ec == websocket::error::message_too_big || ec == beast::http::error::body_limit) return Failure::TooBig;
  return Failure::Other;
}

// Drives resolve, connect, optional TLS and the WebSocket handshake as a chain of callbacks, then
// keeps one read pending. The callbacks hold a shared_ptr to the session, so it outlives its
// owner's reference until they have run; it must therefore be created with make_shared before
// start().
template <class Stream>
class WsSession final : public Session, public std::enable_shared_from_this<WsSession<Stream>> {
  static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

 public:
  // The trailing arguments build the stream: the io_context alone for a plain one, the io_context
  // and the TLS context for a TLS one.
  template <class... StreamArgs>
  WsSession(asio::io_context& io, Sink& sink, SocketUrl url, std::chrono::milliseconds timeout, StreamArgs&&... args)
      : resolver_(io), ws_(std::forward<StreamArgs>(args)...), sink_(sink), url_(std::move(url)), timeout_(timeout) {}

  void start() override {
    resolver_.async_resolve(url_.host, std::to_string(url_.port),
                            [self = this->shared_from_this()](ErrorCode ec, tcp::resolver::results_type results) {
                              self->onResolve(ec, std::move(results));
                            });
  }

  void send(std::string frame) override {
    // Frames sent before the handshake finishes wait in the queue and onHandshake starts them.
    // Once open, a new write begins only when none is running, because Beast allows one pending
    // write per stream.
    if (closed_) return;
    queue_.push_back(std::move(frame));
    if (open_ && !writing_) writeNext();
  }

  void close() override {
    if (closed_) return;
    // Set before the socket is touched: the cancelled operations still run their callbacks, which
    // see the flag and return without reporting a failure.
    closed_ = true;
    resolver_.cancel();
    ErrorCode ignored;
    auto& socket = beast::get_lowest_layer(ws_).socket();
    if (socket.is_open()) socket.shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).close();
  }

  void closeAfterFlush() override {
    // With nothing open or nothing to write there is no flush to wait for. Otherwise onWrite
    // closes once the queue is empty.
    if (!open_ || (!writing_ && queue_.empty()))
      close();
    else
      closeWhenFlushed_ = true;
  }

  void setReadLimit(std::size_t bytes) override {
    // One byte more than allowed reaches the decoder, which names the fault;
    // anything longer fails in the read itself.
    ws_.read_message_max(bytes + 1);
  }

 private:
  void onResolve(ErrorCode ec, tcp::resolver::results_type results) {
    if (closed_) return;
    if (ec) return fail("cannot resolve " + url_.host + ": " + ec.message(), Failure::Other);
    // This deadline is not renewed in onConnect, so the TCP connect and the TLS handshake share
    // one timeout.
    beast::get_lowest_layer(ws_).expires_after(timeout_);
    beast::get_lowest_layer(ws_).async_connect(
        results, [self = this->shared_from_this()](ErrorCode e, const tcp::endpoint&) { self->onConnect(e); });
  }

  void onConnect(ErrorCode ec) {
    if (closed_) return;
    if (ec) return fail(ec.message(), Failure::Other);
    ErrorCode ignored;
    // Turns off Nagle's algorithm, so small frames are not held back to be merged with later ones.
    beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
    if constexpr (kTls) {
      SSL* native = ws_.next_layer().native_handle();
      ErrorCode notIp;
      // Parsing is used as a test: an error means the host is a name. Names are sent as SNI and
      // matched against the certificate's names; a literal address is matched against its IP
      // entries and sent without SNI, which does not carry addresses.
      asio::ip::make_address(url_.host, notIp);
      X509_VERIFY_PARAM* param = SSL_get0_param(native);
      X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
      bool checked = false;
      if (notIp) {
        SSL_set_tlsext_host_name(native, url_.host.c_str());
        checked = X509_VERIFY_PARAM_set1_host(param, url_.host.c_str(), url_.host.size()) == 1;
      } else {
        checked = X509_VERIFY_PARAM_set1_ip_asc(param, url_.host.c_str()) == 1;
      }
      // Must come before the handshake: without an expected name, any certificate from a trusted
      // issuer would pass for this host.
      if (!checked) return fail("cannot check the certificate against " + url_.host, Failure::Other);
      ws_.next_layer().set_verify_mode(ssl::verify_peer);
      ws_.next_layer().async_handshake(ssl::stream_base::client,
                                       [self = this->shared_from_this()](ErrorCode e) { self->onTls(e); });
    } else {
      onTls({});
    }
  }

  void onTls(ErrorCode ec) {
    if (closed_) return;
    if (ec) return fail("TLS handshake failed: " + ec.message(), Failure::Other);
    // The WebSocket layer has its own timers from here on, and a leftover TCP deadline would cut a
    // healthy connection. The idle timeout is off because the client watches the server's pings
    // itself in armPing.
    beast::get_lowest_layer(ws_).expires_never();
    websocket::stream_base::timeout t{};
    t.handshake_timeout = timeout_;
    t.idle_timeout = websocket::stream_base::none();
    t.keep_alive_pings = false;
    ws_.set_option(t);
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::request_type& req) { req.set(beast::http::field::user_agent, "Quillmoor"); }));
    setReadLimit(kDefaultMaxPayload);
    ws_.async_handshake(url_.hostHeader(), url_.target,
                        [self = this->shared_from_this()](ErrorCode e) { self->onHandshake(e); });
  }

  void onHandshake(ErrorCode ec) {
    if (closed_) return;
    if (ec) return fail("WebSocket handshake failed: " + ec.message(), Failure::Other);
    ws_.text(true);
    open_ = true;
    // Told before the first read, so the client is already in its Opening state when a message
    // arrives. The sink may close the session during the call, hence the check after it.
    sink_.sessionReady(*this);
    if (closed_) return;
    read();
    if (!queue_.empty() && !writing_) writeNext();
  }

  void read() {
    ws_.async_read(buffer_, [self = this->shared_from_this()](ErrorCode ec, std::size_t) { self->onRead(ec); });
  }

  void onRead(ErrorCode ec) {
    if (closed_) return;
    if (ec) return fail(ec.message(), classify(ec));
    std::string text = beast::buffers_to_string(buffer_.data());
    // async_read appends to the buffer, so without this the next message would begin with the
    // previous one.
    buffer_.consume(buffer_.size());
    sink_.sessionMessage(*this, std::move(text), !ws_.got_text());
    if (closed_) return;
    read();
  }

  void writeNext() {
    writing_ = true;
    // The write refers to the string's own memory, so the frame stays at the front until onWrite
    // pops it. Appending to a deque does not move its existing elements, so send() may queue more
    // meanwhile.
    ws_.async_write(asio::buffer(queue_.front()),
                    [self = this->shared_from_this()](ErrorCode ec, std::size_t) { self->onWrite(ec); });
  }

  void onWrite(ErrorCode ec) {
    writing_ = false;
    if (closed_) return;
    if (ec) return fail(ec.message(), classify(ec));
    queue_.pop_front();
    if (!queue_.empty())
      writeNext();
    else if (closeWhenFlushed_)
      close();
  }

  void fail(std::string what, Failure kind) {
    if (closed_) return;
    // Closing first makes the other pending callbacks return early, so the sink hears of one
    // failure per session.
    close();
    sink_.sessionFailed(*this, std::move(what), kind);
  }

  tcp::resolver resolver_;
  Stream ws_;
  Sink& sink_;
  SocketUrl url_;
  std::chrono::milliseconds timeout_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  bool open_ = false;
  bool writing_ = false;
  bool closed_ = false;
  bool closeWhenFlushed_ = false;
};

// Picks the most readable text: a "message" member, then a bare string, then the JSON itself.
// {"message":"full"} gives full, while {"code":3} gives {"code":3}.
std::string connectErrorText(const OrderedJson& data) {
  if (auto m = engine::json::readString(data, "message")) return *m;
  if (auto s = engine::json::readString(data)) return *s;
  return data.is_null() ? std::string("no reason given") : engine::json::dump(data);
}

}  // namespace

// Holds the state behind the client and acts as the sink of its sessions. It is shared so that a
// running pump() can outlive the SocketClient, while a dispatched pump holds a weak reference and
// does nothing once the client is gone.
struct SocketClient::Impl final : Session::Sink, std::enable_shared_from_this<SocketClient::Impl> {
  explicit Impl(SocketSettings s) : settings(std::move(s)) {
    std::string error;
    parsed = parseSocketUrl(settings.url, &error);
    if (!parsed) {
      badUrl = error;
      return;
    }
    if (parsed->tls) {
      try {
        tls = std::make_unique<ssl::context>(ssl::context::tls_client);
        ErrorCode ec;
        tls->set_default_verify_paths(ec);
        if (!settings.caFile.empty()) {
          tls->load_verify_file(settings.caFile, ec);
          if (ec) tlsError = "cannot read the trusted certificates " + settings.caFile + ": " + ec.message();
        }
        tls->set_verify_mode(ssl::verify_peer);
      } catch (const std::exception& e) {
        tlsError = std::string("TLS is not available: ") + e.what();
      }
    }
  }

  // ---- fixed at construction ------------------------------------------------
  SocketSettings settings;
  std::optional<SocketUrl> parsed;
  std::string badUrl;
  std::unique_ptr<ssl::context> tls;  // before io: streams made from it die with io's handlers
  std::string tlsError;

  // ---- shared between the threads -------------------------------------------
  std::mutex mailMutex;
  std::vector<Inbound> mail;
  // True while a pump is posted but has not yet taken the mail, so a burst of items costs one
  // dispatcher post. Guarded by mailMutex.
  bool pumpAsked = false;
  std::atomic<bool> connected{false};
  mutable std::mutex sidMutex;
  std::string sid;

  // ---- main thread ------------------------------------------------------------
  Signal<> openSignal;
  Signal<const std::string&> closeSignal;
  Signal<const std::string&> errorSignal;
  struct PendingAck {
    std::string event;
    AckHandler fn;
  };
  // Handlers stay on the main thread; the IO thread sees just their ids. An entry leaves when it
  // is answered, dropped or lost with its connection.
  std::unordered_map<std::uint64_t, PendingAck> acks;
  std::uint64_t nextAckId = 0;
  bool destroyed = false;

  // ---- IO thread ----------------------------------------------------------------
  enum class State { Idle, Connecting, Opening, Joining, Connected, Waiting };
  asio::io_context io;
  // Keeps io.run() from returning when nothing is pending, for example before the first connect().
  asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
  asio::steady_timer reconnectTimer{io};
  asio::steady_timer pingTimer{io};
  asio::steady_timer handshakeTimer{io};
  std::shared_ptr<Session> session;
  State state = State::Idle;
  bool wanted = false;
  // downLogged limits warnings to one per outage and errorReported does the same for error
  // signals; both are cleared when a connection succeeds. A loss followed by three failed retries
  // gives one warning, one close signal and one error signal.
  bool downLogged = false;
  bool errorReported = false;
  OpenPacket openPacket;
  // Ids sent on the current connection and not yet answered. They become lostAcks when it ends,
  // since a later connection cannot answer them.
  std::unordered_set<std::uint64_t> sentAcks;
  // Cancelling a timer cannot recall a callback that is already queued with success. Callbacks
  // therefore compare the value they captured: one that captured 7 does nothing after endSession
  // or startAttempt has moved it to 8.
  std::uint64_t timerGeneration = 0;
  std::thread thread;

  void startThread() {
    thread = std::thread([this] {
      for (;;) {
        try {
          // An exception from a handler leaves run(), and calling run() again resumes the
          // remaining work. A normal return means the context was stopped.
          io.run();
          return;
        } catch (const std::exception& e) {
          log::error("Socket: IO thread: {}", e.what());
        }
      }
    });
  }

  void stopThread() {
    // Abandons queued work, including unsent frames. After the join no IO callback can touch this
    // object.
    io.stop();
    if (thread.joinable()) thread.join();
  }

  // ---- to the main thread -----------------------------------------------------
  void deliver(Inbound in) {
    bool ask = false;
    {
      std::lock_guard lock(mailMutex);
      mail.push_back(std::move(in));
      if (settings.dispatcher && !pumpAsked) ask = pumpAsked = true;
    }
    // Posted after the lock is released, so a dispatcher that runs the task at once would not
    // deadlock on mailMutex in pump().
    if (ask)
      settings.dispatcher->post([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->pump();
      });
  }

  void pump() {
    std::vector<Inbound> items;
    {
      std::lock_guard lock(mailMutex);
      // Takes the whole batch, so handlers run without the lock and may call back into the client.
      // Mail that arrives meanwhile asks for a new pump.
      items.swap(mail);
      pumpAsked = false;
    }
    for (auto& in : items) {
      // A handler may destroy the client in the middle of the batch; the remaining items are then
      // discarded.
      if (destroyed) return;
      try {
        switch (in.kind) {
          case Inbound::Kind::Open: openSignal.emit(); break;
          case Inbound::Kind::Close:
            // The lost handlers are removed before the signal, so pendingAcks() no longer counts
            // them inside a close handler. They are never called.
            for (auto id : in.lostAcks) acks.erase(id);
            closeSignal.emit(in.text);
            break;
          case Inbound::Kind::Error: errorSignal.emit(in.text); break;
          case Inbound::Kind::AckDropped: acks.erase(in.ackId); break;
          case Inbound::Kind::Ack: {
            auto it = acks.find(in.ackId);
            if (it == acks.end()) {
              log::debug("Socket: ack {} answers no waiting event", in.ackId);
              break;
            }
            // Moved out and erased before the call, because the handler may emit again and a new
            // entry can invalidate the iterator.
            PendingAck pending = std::move(it->second);
            acks.erase(it);
            pending.fn(in.args);
            break;
          }
        }
      } catch (const std::exception& e) {
        log::error("Socket: a handler threw: {}", e.what());
      }
    }
  }

  // ---- IO thread: connection ----------------------------------------------------
  std::string retryText() const {
    return wanted && settings.reconnect ? "; retrying every " + std::to_string(settings.reconnectDelay.count()) + " ms"
                                        : std::string();
  }

  void startAttempt() {
    reconnectTimer.cancel();
    // The address and the TLS context are fixed at construction, so another attempt would fail in
    // the same way; hence no retry.
    if (!parsed) return attemptFailed("bad address '" + settings.url + "': " + badUrl, false);
    if (parsed->tls && !tls) return attemptFailed(tlsError, false);
    state = State::Connecting;
    openPacket = OpenPacket{};
    if (parsed->tls)
      session = std::make_shared<WsSession<TlsStream>>(io, *this, *parsed, settings.handshakeTimeout, io, *tls);
    else
      session = std::make_shared<WsSession<PlainStream>>(io, *this, *parsed, settings.handshakeTimeout, io);
    const auto generation = ++timerGeneration;
    // Covers the whole attempt from name lookup to the server's connect packet, including a server
    // that accepts the WebSocket and then stays silent.
    handshakeTimer.expires_after(settings.handshakeTimeout);
    handshakeTimer.async_wait([this, generation](ErrorCode ec) {
      if (ec || generation != timerGeneration || state == State::Connected) return;
      down("transport error",
           "the handshake took longer than " + std::to_string(settings.handshakeTimeout.count()) + " ms");
    });
    session->start();
  }

  // Restarted by the open packet and by later pings. With an interval of 25 s and a timeout of 20
  // s, the connection is dropped 45 s after the last one. It reuses the current generation, as
  // raising it while Joining would disable the handshake timer.
  void armPing() {
    const auto generation = timerGeneration;
    pingTimer.expires_after(openPacket.pingInterval + openPacket.pingTimeout);
    pingTimer.async_wait([this, generation](ErrorCode ec) {
      if (ec || generation != timerGeneration) return;
      if (state == State::Connected || state == State::Joining) down("ping timeout", "");
    });
  }

  // Tears down the session, its timers and the published status, but leaves state, wanted and
  // sentAcks to the caller. It may be called again or without a session.
  void endSession() {
    ++timerGeneration;
    if (session) session->close();
    session.reset();
    pingTimer.cancel();
    handshakeTimer.cancel();
    connected = false;
    std::lock_guard lock(sidMutex);
    sid.clear();
  }

  // The connection ended or an attempt failed: tell, log once, try again.
  void down(const std::string& reason, const std::string& detail) {
    const bool wasOpen = state == State::Connected;
    endSession();
    if (wasOpen) {
      // Logged before it is told, so the line is there when the main thread hears of it.
      log::warn("Socket: lost the connection to {} ({}{}){}", settings.url, reason, detail.empty() ? "" : ": " + detail,
                retryText());
      auto close = Inbound::of(Inbound::Kind::Close, reason);
      close.lostAcks.assign(sentAcks.begin(), sentAcks.end());
      sentAcks.clear();
      deliver(std::move(close));
      downLogged = true;
      errorReported = false;
      scheduleRetry();
    } else {
      // A bare "transport error" adds nothing, so its detail stands alone; other reasons are kept
      // in front. "connect error" with detail "full" is reported as "connect error: full".
      attemptFailed(detail.empty() ? reason : (reason == "transport error" ? detail : reason + ": " + detail), true);
    }
  }

  void attemptFailed(const std::string& what, bool retry) {
    endSession();
    sentAcks.clear();
    if (!downLogged) {
      downLogged = true;
      log::warn("Socket: cannot connect to {} ({}){}", settings.url, what, retry ? retryText() : "");
    }
    if (!errorReported) {
      errorReported = true;
      deliver(Inbound::of(Inbound::Kind::Error, what));
    }
    if (retry)
      scheduleRetry();
    else
      state = State::Idle;
  }

  void scheduleRetry() {
    if (!wanted || !settings.reconnect) {
      state = State::Idle;
      return;
    }
    state = State::Waiting;
    // Taken after endSession has raised the generation, so it matches until an attempt or
    // disconnect replaces it.
    const auto generation = timerGeneration;
    reconnectTimer.expires_after(settings.reconnectDelay);
    reconnectTimer.async_wait([this, generation](ErrorCode ec) {
      if (ec || generation != timerGeneration || state != State::Waiting) return;
      startAttempt();
    });
  }

  // ---- IO thread: session events ----------------------------------------------
  void sessionReady(Session& s) override {
    // A session being flushed after leave() is no longer the current one, so its late events are
    // ignored here and in the two callbacks below.
    if (&s != session.get()) return;
    state = State::Opening;
  }

  void sessionFailed(Session& s, std::string what, Failure kind) override {
    if (&s != session.get()) return;
    if (kind == Failure::TooBig)
      down("parse error", "a frame over the maxPayload of " + std::to_string(openPacket.maxPayload));
    else
      down(kind == Failure::PeerClosed ? "transport close" : "transport error", what);
  }

  void sessionMessage(Session& s, std::string text, bool binary) override {
    if (&s != session.get()) return;
    if (binary) return down("parse error", "a binary frame");
    auto decoded = decodePacket(text, openPacket.maxPayload);
    if (!decoded) return down("parse error", decoded.error);
    handle(*decoded.packet);
  }

  void handle(Packet& p) {
    switch (p.kind) {
      case PacketKind::Open:
        if (state != State::Opening) return down("parse error", "a second open packet");
        openPacket = p.open;
        // The server's limit replaces the default before the connection carries further messages,
        // and send() checks outgoing frames against the same value.
        session->setReadLimit(openPacket.maxPayload);
        session->send(encodeConnect());
        state = State::Joining;
        armPing();
        return;
      case PacketKind::Connect: {
        if (state != State::Joining && state != State::Connected)
          return down("parse error", "a connect packet before the open packet");
        {
          std::lock_guard lock(sidMutex);
          sid = p.sid;
        }
        // A repeated connect packet while Connected is accepted: it updates the session id and
        // signals open again, without another log line.
        const bool first = state == State::Joining;
        state = State::Connected;
        connected = true;
        handshakeTimer.cancel();
        if (first) {
          log::info("Socket: connected to {}", settings.url);
          downLogged = false;
          errorReported = false;
        }
        deliver(Inbound::of(Inbound::Kind::Open));
        return;
      }
      case PacketKind::ConnectError: return down("connect error", connectErrorText(p.data));
      case PacketKind::Ping:
        if (state != State::Joining && state != State::Connected)
          return down("parse error", "a ping before the open packet");
        session->send(encodePong());
        armPing();
        return;
      case PacketKind::Pong:
      case PacketKind::Noop: return;
      case PacketKind::Close: return down("transport close", "");
      case PacketKind::Disconnect: return down("io server disconnect", "");
      case PacketKind::Event: log::debug("Socket: the server sent '{}'; nothing listens to it", p.event); return;
      case PacketKind::Ack: {
        if (state != State::Connected) return down("parse error", "an ack before the connect packet");
        // Erasing doubles as the check, so a second ack with the same id, or one for an event of
        // an earlier connection, stops here.
        if (!sentAcks.erase(*p.ackId)) {
          log::debug("Socket: ack {} answers no event sent on this connection", *p.ackId);
          return;
        }
        auto ack = Inbound::of(Inbound::Kind::Ack);
        ack.ackId = *p.ackId;
        ack.args = std::move(p.data);
        deliver(std::move(ack));
        return;
      }
    }
  }

  // ---- IO thread: calls from the main thread --------------------------------------
  void wantConnection() {
    wanted = true;
    // An attempt in progress or a live connection is left alone. While Waiting, this skips the
    // rest of the delay.
    if (state == State::Idle || state == State::Waiting) startAttempt();
  }

  void leave() {
    wanted = false;
    if (state == State::Connected) {
      // The local reference keeps the session while it queues the disconnect packet. Resetting the
      // member first stops endSession from cutting the connection before the flush; the session's
      // pending write then keeps it alive.
      auto s = session;
      s->send(encodeDisconnect());
      s->closeAfterFlush();
      session.reset();
      endSession();
      auto close = Inbound::of(Inbound::Kind::Close, "io client disconnect");
      close.lostAcks.assign(sentAcks.begin(), sentAcks.end());
      sentAcks.clear();
      log::info("Socket: disconnected from {}", settings.url);
      deliver(std::move(close));
    } else {
      // No close signal is sent here, because no open connection was lost.
      endSession();
      reconnectTimer.cancel();
    }
    state = State::Idle;
  }

  void send(const std::string& event, std::string frame, std::uint64_t ackId) {
    // Events are not stored for a later connection: when not connected or over the limit they are
    // dropped, and a waiting ack handler is discarded through AckDropped.
    if (state == State::Connected && frame.size() <= openPacket.maxPayload) {
      session->send(std::move(frame));
      if (ackId) sentAcks.insert(ackId);
      return;
    }
    if (state == State::Connected)
      log::error("Socket: '{}' is {} bytes, over the server's maxPayload of {}; not sent", event, frame.size(),
                 openPacket.maxPayload);
    else
      log::debug("Socket: not connected; '{}' not sent", event);
    if (ackId) {
      auto dropped = Inbound::of(Inbound::Kind::AckDropped);
      dropped.ackId = ackId;
      deliver(std::move(dropped));
    }
  }
};

SocketClient::SocketClient(SocketSettings settings) : impl_(std::make_shared<Impl>(std::move(settings))) {
  impl_->startThread();
  if (impl_->settings.autoConnect) connect();
}

SocketClient::~SocketClient() {
  // Set first so that a pump() further up the call stack stops after the current handler. Since
  // stopThread joins the IO thread, the raw impl pointers in posted tasks stay valid while they
  // can run.
  impl_->destroyed = true;
  impl_->stopThread();
}

void SocketClient::connect() {
  asio::post(impl_->io, [impl = impl_.get()] { impl->wantConnection(); });
}

void SocketClient::disconnect() {
  asio::post(impl_->io, [impl = impl_.get()] { impl->leave(); });
}

// Follows the IO thread directly, so it can be true before the open signal has been pumped.
bool SocketClient::isConnected() const { return impl_->connected; }

std::string SocketClient::sessionId() const {
  std::lock_guard lock(impl_->sidMutex);
  return impl_->sid;
}

const std::string& SocketClient::url() const { return impl_->settings.url; }

void SocketClient::emit(std::string_view event, const OrderedJson& payload) {
  // The frame is encoded on the calling thread, so the payload need not outlive this call. Id 0
  // means that no ack is expected.
  asio::post(impl_->io, [impl = impl_.get(), name = std::string(event), frame = encodeEvent(event, payload)]() mutable {
    impl->send(name, std::move(frame), 0);
  });
}

void SocketClient::emit(std::string_view event, const OrderedJson& payload, AckHandler onAck) {
  // Incremented first, so ids start at 1 and never collide with the 0 that means no ack. The count
  // carries on across reconnects, which keeps late answers apart from new events.
  const auto id = ++impl_->nextAckId;
  impl_->acks[id] = {std::string(event), std::move(onAck)};
  asio::post(impl_->io, [impl = impl_.get(), name = std::string(event), frame = encodeEvent(event, payload, id),
                         id]() mutable { impl->send(name, std::move(frame), id); });
}

Signal<>& SocketClient::onOpen() { return impl_->openSignal; }
Signal<const std::string&>& SocketClient::onClose() { return impl_->closeSignal; }
Signal<const std::string&>& SocketClient::onError() { return impl_->errorSignal; }

void SocketClient::pump() {
  auto keep = impl_;  // a handler may destroy this client
  keep->pump();
}

// Reads the map without a lock, so it belongs on the main thread like emit() and pump().
std::size_t SocketClient::pendingAcks() const { return impl_->acks.size(); }

}  // namespace engine::net
