/*
 * Keeps one Socket.IO connection alive on an IO thread and reports to the main thread through a
 * locked mailbox. Public calls post work to the IO thread, where a state machine runs from
 * Connecting through Opening and Joining to Connected, and a loss or failure leads to Waiting or
 * Idle. What happens there goes through deliver() into the mail list, and pump() turns it into
 * signals and ack callbacks on the main thread. Ack bookkeeping is split: the main thread owns the
 * callbacks, the IO thread the ids sent on the current connection, and mailbox items keep the two
 * in step.
 */
#include "engine/net/SocketClient.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/net/SocketPacket.h"
#include "engine/net/SocketUrl.h"
#include "engine/net/WebSocketIo.h"

namespace engine::net {

namespace {

// What the IO thread hands to the main thread.
struct Inbound {
  enum class Kind { Open, Close, Error, Ack, AckDropped };
  Kind kind = Kind::Open;
  std::string text;
  std::uint64_t ackId = 0;
  Json args;
  std::vector<std::uint64_t> lostAcks;  // Close: acks asked on the connection that ended

  static Inbound of(Kind kind, std::string text = {}) {
    Inbound in;
    in.kind = kind;
    in.text = std::move(text);
    return in;
  }
};

// The server's reason, on one line: it reaches log lines.
std::string connectErrorText(const Json& data) {
  // An object's message comes first, then a bare string; another value is dumped as JSON so that
  // no detail is lost.
  if (auto m = engine::json::readString(data, "message")) return log::escaped(*m);
  if (auto s = engine::json::readString(data)) return log::escaped(*s);
  return data.is_null() ? std::string("no reason given") : engine::json::dump(data);
}

}  // namespace

// Must be owned by a shared_ptr, because deliver() hands the dispatcher a weak reference to it.
// Fields are grouped by owning thread; only the mailbox, the connected flag and the session id are
// touched from both.
struct SocketClient::Impl final : WebSocketLink::Handler, std::enable_shared_from_this<SocketClient::Impl> {
  explicit Impl(SocketSettings s)
      : settings(std::move(s)), io(IoSettings{.caFile = settings.caFile, .lookup = settings.lookup}) {
    std::string error;
    parsed = parseSocketUrl(settings.url, &error);
    // A bad address does not throw here. The text waits until the first attempt, which reports it
    // like other connection errors.
    if (!parsed) badUrl = error;
    reconnectTimer = io.timer();
    pingTimer = io.timer();
    handshakeTimer = io.timer();
  }

  // ---- fixed at construction ------------------------------------------------
  SocketSettings settings;
  std::optional<SocketUrl> parsed;
  std::string badUrl;

  // ---- shared between the threads -------------------------------------------
  std::mutex mailMutex;
  std::vector<Inbound> mail;
  // True from the moment a pump is posted until that pump takes the mail, so a burst of arrivals
  // costs one post.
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
  // Callbacks waiting for an answer, by ack id. An entry leaves when its ack arrives, its event is
  // dropped or its connection closes.
  std::unordered_map<std::uint64_t, PendingAck> acks;
  // Incremented before use, so the first id is 1 and 0 stays free to mean "no ack" in send().
  std::uint64_t nextAckId = 0;
  bool destroyed = false;

  // ---- IO thread ----------------------------------------------------------------
  enum class State { Idle, Connecting, Opening, Joining, Connected, Waiting };
  IoThread io;  // before what lives on it: stopped first, destroyed last
  std::unique_ptr<IoThread::Timer> reconnectTimer;
  std::unique_ptr<IoThread::Timer> pingTimer;
  std::unique_ptr<IoThread::Timer> handshakeTimer;
  std::shared_ptr<WebSocketLink> session;
  State state = State::Idle;
  // Set by connect() and cleared by disconnect(); a retry is scheduled only while it holds.
  bool wanted = false;
  // Limits the log to one warning per outage; cleared when a connection joins the namespace.
  bool downLogged = false;
  // Limits error notifications in the same way, but is also cleared when an open connection is
  // lost, so the first failed retry is told.
  bool errorReported = false;
  OpenPacket openPacket;
  // Ids sent on this connection and not answered yet. They tell which callbacks are lost when it
  // ends.
  std::unordered_set<std::uint64_t> sentAcks;

  // ---- to the main thread -----------------------------------------------------
  void deliver(Inbound in) {
    bool ask = false;
    {
      std::lock_guard lock(mailMutex);
      mail.push_back(std::move(in));
      if (settings.dispatcher && !pumpAsked) ask = pumpAsked = true;
    }
    // Posted after the mailbox lock is released, so the dispatcher's own work never runs under it.
    // If three items arrive before a pump, the first posts and the other two are only appended.
    if (ask)
      settings.dispatcher->post([weak = weak_from_this()] {
        // A pump still queued when the client is gone finds nothing to lock. Otherwise the shared
        // reference keeps this object alive even if a handler destroys the client.
        if (auto self = weak.lock()) self->pump();
      });
  }

  void pump() {
    std::vector<Inbound> items;
    {
      std::lock_guard lock(mailMutex);
      // Taking the whole list under the lock lets handlers run without it. Clearing pumpAsked in
      // the same step means that an item added afterwards asks for a new pump.
      items.swap(mail);
      pumpAsked = false;
    }
    for (auto& in : items) {
      // Checked before each item, since the previous handler may have destroyed the client; the
      // remaining items are then discarded.
      if (destroyed) return;
      // The try block sits inside the loop so that an exception from one item does not lose those
      // behind it.
      try {
        switch (in.kind) {
          case Inbound::Kind::Open: openSignal.emit(); break;
          case Inbound::Kind::Close:
            // The lost callbacks are removed without being run, and before the signal, so a close
            // handler sees pendingAcks() without them.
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
            // Moved out and erased before the call: the callback may emit again and change the
            // map, and it cannot run twice even if it throws.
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
    // connect() can arrive during a reconnect wait; the pending timer must not start a second
    // attempt.
    reconnectTimer->cancel();
    // Not retried, because the settings are fixed and the same address would fail again.
    if (!parsed) return attemptFailed("bad address '" + settings.url + "': " + badUrl, false);
    state = State::Connecting;
    // Limits announced by the previous server must not carry over into readLimit() for this
    // attempt.
    openPacket = OpenPacket{};
    std::string why;
    session = io.open(
        *parsed,
        {.handshakeTimeout = settings.handshakeTimeout, .userAgent = settings.userAgent, .readLimit = readLimit()},
        *this, &why);
    if (!session) return attemptFailed(why, false);
    // One deadline covers the whole way to the namespace answer, so a server that accepts the
    // socket and then stays silent still fails the attempt.
    handshakeTimer->start(settings.handshakeTimeout, [this] {
      if (state == State::Connected) return;
      down("transport error",
           "the handshake took longer than " + std::to_string(settings.handshakeTimeout.count()) + " ms");
    });
  }

  // The client's own cap, or the server's maxPayload when that is smaller.
  std::size_t readLimit() const { return std::min(settings.maxPayload, openPacket.maxPayload); }

  // Restarted by the open packet and by each ping, not by other traffic. With an interval of 25000
  // and a timeout of 20000, the connection is dropped 45 seconds after the last ping.
  void armPing() {
    pingTimer->start(openPacket.pingInterval + openPacket.pingTimeout, [this] {
      if (state == State::Connected || state == State::Joining) down("ping timeout", "");
    });
  }

  // Releases the link and stops the timers. It leaves state, wanted and sentAcks to the caller and
  // tolerates a missing session, so it can run twice for one failure.
  void endSession() {
    if (session) session->close();
    session.reset();
    pingTimer->cancel();
    handshakeTimer->cancel();
    reconnectTimer->cancel();
    connected = false;
    std::lock_guard lock(sidMutex);
    sid.clear();
  }

  // The connection ended or an attempt failed: tell, log once, try again.
  void down(const std::string& reason, const std::string& detail) {
    // Only a joined connection yields a close notification; an end before that counts as a failed
    // attempt and yields an error.
    const bool wasOpen = state == State::Connected;
    endSession();
    if (wasOpen) {
      // Logged before it is told, so the line is there when the main thread hears of it.
      log::warn("Socket: lost the connection to {} ({}{}){}", settings.url, reason, detail.empty() ? "" : ": " + detail,
                retryText());
      auto close = Inbound::of(Inbound::Kind::Close, reason);
      // The ids travel with the close because the callbacks belong to the main thread. The set is
      // then emptied for the next connection.
      close.lostAcks.assign(sentAcks.begin(), sentAcks.end());
      sentAcks.clear();
      deliver(std::move(close));
      // The loss is already in the log, so failed retries add no line, yet the first of them still
      // reaches the error signal.
      downLogged = true;
      errorReported = false;
      scheduleRetry();
    } else {
      // "transport error" is too general to show beside a detail, so the detail stands alone;
      // "connect error" with "refused" becomes "connect error: refused".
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
    // The delay is the same for each attempt and does not grow. The state check keeps a late tick
    // from disturbing an attempt that connect() has already begun.
    reconnectTimer->start(settings.reconnectDelay, [this] {
      if (state == State::Waiting) startAttempt();
    });
  }

  // ---- IO thread: session events ----------------------------------------------
  void linkReady() override { state = State::Opening; }

  void linkFailed(std::string what, LinkFailure kind) override {
    if (kind == LinkFailure::TooBig)
      return down("parse error", "a frame over the maxPayload of " + std::to_string(readLimit()));
    // A certificate the server's chain needed may be in the file that could not be read.
    if (state == State::Connecting && !io.caFileProblem().empty()) what += "; " + io.caFileProblem();
    down(kind == LinkFailure::PeerClosed ? "transport close" : "transport error", what);
  }

  void linkMessage(std::string text, bool binary) override {
    if (binary) return down("parse error", "a binary frame");
    auto decoded = decodePacket(text, readLimit());
    // A malformed frame ends the connection instead of being skipped.
    if (!decoded) return down("parse error", decoded.error);
    if (decoded.repaired)
      log::warn("Socket: a frame from {} held text that is not UTF-8 (or half a character); read with U+FFFD",
                settings.url);
    handle(*decoded.packet);
  }

  // Checks most packets against the current state, since the server decides the order. down()
  // resets session, so each case returns straight after it.
  void handle(Packet& p) {
    switch (p.kind) {
      case PacketKind::Open:
        if (state != State::Opening) return down("parse error", "a second open packet");
        // Stored first because readLimit() reads it: a client cap of 1000000 and a server value of
        // 100000 give 100000 from here on.
        openPacket = p.open;
        session->setReadLimit(readLimit());
        session->send(encodeConnect());
        state = State::Joining;
        armPing();
        return;
      case PacketKind::Connect: {
        // A second connect answer is accepted: it replaces the session id and fires open again,
        // but does not log or reset the outage flags.
        if (state != State::Joining && state != State::Connected)
          return down("parse error", "a connect packet before the open packet");
        {
          std::lock_guard lock(sidMutex);
          // Set before the open notification is delivered, so an open handler can already read the
          // new id.
          sid = p.sid;
        }
        const bool first = state == State::Joining;
        state = State::Connected;
        connected = true;
        handshakeTimer->cancel();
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
      case PacketKind::Event:
        log::debug("Socket: the server sent '{}'; nothing listens to it", log::escaped(p.event, 80));
        return;
      case PacketKind::Ack: {
        if (state != State::Connected) return down("parse error", "an ack before the connect packet");
        // A duplicate answer, or one to an id from an earlier connection, is no longer in the set
        // and stops here.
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
    // An attempt in progress or an open connection is left alone.
    if (state == State::Idle || state == State::Waiting) startAttempt();
  }

  void leave() {
    wanted = false;
    if (state == State::Connected) {
      // The member is reset first so that endSession() finds no session and does not close the
      // link before the disconnect packet is flushed.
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
      endSession();
      reconnectTimer->cancel();
    }
    state = State::Idle;
  }

  void send(const std::string& event, std::string frame, std::uint64_t ackId) {
    // Outgoing frames are held to the server's limit alone; the client's own maxPayload concerns
    // reading.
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
    // The callback was registered before the frame came here, so a dropped event must send its id
    // back or the entry would stay in acks.
    if (ackId) {
      auto dropped = Inbound::of(Inbound::Kind::AckDropped);
      dropped.ackId = ackId;
      deliver(std::move(dropped));
    }
  }
};

SocketClient::SocketClient(SocketSettings settings) : impl_(std::make_shared<Impl>(std::move(settings))) {
  // Done only once make_shared has finished, as deliver() relies on the shared ownership.
  if (impl_->settings.autoConnect) connect();
}

SocketClient::~SocketClient() {
  // The flag stops a pump that is running now, and stop() ends the IO thread before impl_ is
  // released. The posted tasks hold a plain pointer to Impl and depend on that order.
  impl_->destroyed = true;
  impl_->io.stop();
}

void SocketClient::connect() {
  impl_->io.post([impl = impl_.get()] { impl->wantConnection(); });
}

void SocketClient::disconnect() {
  impl_->io.post([impl = impl_.get()] { impl->leave(); });
}

bool SocketClient::isConnected() const { return impl_->connected; }

std::string SocketClient::sessionId() const {
  std::lock_guard lock(impl_->sidMutex);
  return impl_->sid;
}

const std::string& SocketClient::url() const { return impl_->settings.url; }

void SocketClient::emit(std::string_view event, const OrderedJson& payload) {
  // The frame is encoded on the calling thread and the name copied, so neither argument has to
  // outlive the call.
  impl_->io.post([impl = impl_.get(), name = std::string(event), frame = encodeEvent(event, payload)]() mutable {
    impl->send(name, std::move(frame), 0);
  });
}

void SocketClient::emit(std::string_view event, const OrderedJson& payload, AckHandler onAck) {
  const auto id = ++impl_->nextAckId;
  // Registered before the post, so the answer cannot reach pump() ahead of its callback.
  impl_->acks[id] = {std::string(event), std::move(onAck)};
  impl_->io.post([impl = impl_.get(), name = std::string(event), frame = encodeEvent(event, payload, id),
                  id]() mutable { impl->send(name, std::move(frame), id); });
}

Signal<>& SocketClient::onOpen() { return impl_->openSignal; }
Signal<const std::string&>& SocketClient::onClose() { return impl_->closeSignal; }
Signal<const std::string&>& SocketClient::onError() { return impl_->errorSignal; }

void SocketClient::pump() {
  auto keep = impl_;  // a handler may destroy this client
  keep->pump();
}

std::size_t SocketClient::pendingAcks() const { return impl_->acks.size(); }

}  // namespace engine::net
