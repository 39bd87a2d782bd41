/*
 * Runs one io_context on its own thread and carries WebSocket connections over it, plain or TLS,
 * through a single template. A connection advances as a chain of completions: name lookup,
 * connect, TLS where used, WebSocket handshake, then a repeating read beside a queue of writes.
 * The link's flags have no lock because these steps and the owner's calls share the IO thread; the
 * mailbox that lookup threads reach has a mutex. Link failures go through one function that closes
 * before it reports.
 */
#include "engine/net/WebSocketIo.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Log.h"

namespace engine::net {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

// Over the bare socket (and Asio's TLS stream): Beast's tcp_stream and
// ssl_stream would add their own timers and write buffering, doubling what
// this unit compiles. The connect and TLS handshake get a timer of the link's.
using PlainStream = websocket::stream<tcp::socket>;
using TlsStream = websocket::stream<ssl::stream<tcp::socket>>;

// A peer that drops TCP without ending TLS properly shows up as stream_truncated, so it counts as
// closed by the peer like a plain end of stream. Time-outs and protocol errors fall through to
// Other.
LinkFailure classify(const ErrorCode& ec) {
  if (ec == websocket::error::closed || ec == asio::error::eof || ec == asio::error::connection_reset ||
      ec == ssl::error::stream_truncated)
    return LinkFailure::PeerClosed;
  if (ec == websocket::error::message_too_big || ec == beast::http::error::body_limit) return LinkFailure::TooBig;
  return LinkFailure::Other;
}

// Where a detached lookup thread posts its answer: nowhere once the IO
// thread has gone.
struct LookupMailbox {
  // Impl::lookup holds it across both the null check and the post, so the io_context cannot be
  // destroyed between the two.
  std::mutex mutex;
  asio::io_context* io = nullptr;
};

using LookupDone = std::function<void(std::vector<std::string> addresses, std::string error)>;
using StartLookup = std::function<void(const std::string& host, LookupDone done)>;

std::vector<std::string> systemLookup(const std::string& host, std::string* error) {
  asio::io_context ctx;  // the synchronous resolve calls getaddrinfo on this thread
  tcp::resolver resolver(ctx);
  ErrorCode ec;
  // The service "0" has no effect on the result: only addresses are kept, and onLookup pairs them
  // with the URL's port.
  const auto results = resolver.resolve(host, "0", ec);
  std::vector<std::string> out;
  if (ec) {
    if (error) *error = ec.message();
    return out;
  }
  for (const auto& r : results) out.push_back(r.endpoint().address().to_string());
  return out;
}

template <class Stream>
class WsLink final : public WebSocketLink, public std::enable_shared_from_this<WsLink<Stream>> {
  static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

 public:
  // The trailing arguments build the stream: the io_context for a plain one, the io_context and
  // the TLS context for wss. Connecting waits for start(), since shared_from_this() works only
  // once a shared_ptr owns the link.
  template <class... StreamArgs>
  WsLink(asio::io_context& io, Handler& handler, SocketUrl url, LinkOptions options, StreamArgs&&... args)
      : ws_(std::forward<StreamArgs>(args)...),
        handshakeTimer_(io),
        handler_(handler),
        url_(std::move(url)),
        options_(std::move(options)) {}

  void start(const StartLookup& lookup) {
    ErrorCode notIp;
    const auto address = asio::ip::make_address(url_.host, notIp);
    if (!notIp) return connectTo({tcp::endpoint(address, url_.port)});
    // The answer may come after this link has gone: it holds the link weakly.
    lookup(url_.host, [weak = this->weak_from_this()](std::vector<std::string> addresses, std::string error) {
      if (auto self = weak.lock()) self->onLookup(std::move(addresses), error);
    });
  }

  void send(std::string text) override {
    if (closed_) return;
    queue_.push_back(std::move(text));
    // Before the handshake the text just waits for onHandshake. During a write it waits for
    // onWrite, because Beast allows only one outstanding write per stream.
    if (open_ && !writing_) writeNext();
  }

  void close() override {
    if (closed_) return;
    // Set before the socket is closed: pending operations then complete with an error, and their
    // handlers must find the link closed and stay silent. No WebSocket close frame is sent.
    closed_ = true;
    handshakeTimer_.cancel();
    ErrorCode ignored;
    auto& socket = beast::get_lowest_layer(ws_);
    if (socket.is_open()) socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
  }

  void closeAfterFlush() override {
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
  void onLookup(std::vector<std::string> addresses, const std::string& error) {
    if (closed_) return;
    std::vector<tcp::endpoint> endpoints;
    for (const auto& a : addresses) {
      ErrorCode bad;
      const auto address = asio::ip::make_address(a, bad);
      // Entries that are not numeric addresses are skipped; the lookup counts as failed only when
      // none is left.
      if (!bad) endpoints.emplace_back(address, url_.port);
    }
    if (endpoints.empty())
      return fail("cannot resolve " + url_.host + ": " + (error.empty() ? "no address" : error), LinkFailure::Other);
    connectTo(std::move(endpoints));
  }

  void connectTo(std::vector<tcp::endpoint> endpoints) {
    // The WebSocket handshake keeps its own time (the stream's option); this covers what comes before.
    handshakeTimer_.expires_after(options_.handshakeTimeout);
    handshakeTimer_.async_wait([weak = this->weak_from_this()](ErrorCode ec) {
      auto self = weak.lock();
      // cancel() cannot recall a wait that has already expired and is queued with no error.
      // Without the tlsDone_ test, a link that finished just in time would still be failed.
      if (ec || !self || self->tlsDone_) return;
      self->fail("the handshake took longer than " + std::to_string(self->options_.handshakeTimeout.count()) + " ms",
                 LinkFailure::Other);
    });
    // Endpoints are tried in turn until one accepts. The pending operation owns the link through
    // `self`, as later reads and writes do, so dropping the caller's pointer does not end the
    // connection; close() does.
    asio::async_connect(beast::get_lowest_layer(ws_), endpoints,
                        [self = this->shared_from_this()](ErrorCode e, const tcp::endpoint&) { self->onConnect(e); });
  }

  void onConnect(ErrorCode ec) {
    if (closed_) return;
    if (ec) return fail(ec.message(), LinkFailure::Other);
    ErrorCode ignored;
    beast::get_lowest_layer(ws_).set_option(tcp::no_delay(true), ignored);
    if constexpr (kTls) {
      SSL* native = ws_.next_layer().native_handle();
      ErrorCode notIp;
      asio::ip::make_address(url_.host, notIp);
      X509_VERIFY_PARAM* param = SSL_get0_param(native);
      X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
      bool checked = false;
      // SNI carries host names only, so it is sent just for a name; a numeric host is matched
      // against the certificate's IP entries. This must be set before the handshake, during which
      // OpenSSL makes the check.
      if (notIp) {
        SSL_set_tlsext_host_name(native, url_.host.c_str());
        checked = X509_VERIFY_PARAM_set1_host(param, url_.host.c_str(), url_.host.size()) == 1;
      } else {
        checked = X509_VERIFY_PARAM_set1_ip_asc(param, url_.host.c_str()) == 1;
      }
      if (!checked) return fail("cannot check the certificate against " + url_.host, LinkFailure::Other);
      ws_.next_layer().set_verify_mode(ssl::verify_peer);
      ws_.next_layer().async_handshake(ssl::stream_base::client,
                                       [self = this->shared_from_this()](ErrorCode e) { self->onTls(e); });
    } else {
      onTls({});
    }
  }

  void onTls(ErrorCode ec) {
    if (closed_) return;
    if (ec) return fail("TLS handshake failed: " + ec.message(), LinkFailure::Other);
    tlsDone_ = true;
    handshakeTimer_.cancel();
    websocket::stream_base::timeout t{};
    t.handshake_timeout = options_.handshakeTimeout;
    // With no idle limit and no keep-alive pings, a peer that goes silent is not noticed here; the
    // owner has to watch for that.
    t.idle_timeout = websocket::stream_base::none();
    t.keep_alive_pings = false;
    ws_.set_option(t);
    ws_.set_option(websocket::stream_base::decorator([agent = options_.userAgent](websocket::request_type& req) {
      if (agent.empty())
        req.erase(beast::http::field::user_agent);
      else
        req.set(beast::http::field::user_agent, agent);
    }));
    setReadLimit(options_.readLimit);
    ws_.async_handshake(url_.hostHeader(), url_.target,
                        [self = this->shared_from_this()](ErrorCode e) { self->onHandshake(e); });
  }

  void onHandshake(ErrorCode ec) {
    if (closed_) return;
    if (ec) return fail("WebSocket handshake failed: " + ec.message(), LinkFailure::Other);
    ws_.text(true);
    // Set before linkReady() so that a send() made inside it starts writing at once. The writing_
    // test below then prevents a second write of the same front element.
    open_ = true;
    handler_.linkReady();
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
    // Emptied before the next read, which would otherwise append to this message.
    buffer_.consume(buffer_.size());
    handler_.linkMessage(std::move(text), !ws_.got_text());
    // The handler may have closed the link. The next read starts only after it returns, so
    // messages are handed over one at a time and in order.
    if (closed_) return;
    read();
  }

  void writeNext() {
    writing_ = true;
    // The buffer only points at the string, so the front element stays queued until onWrite.
    // Adding to the back of a deque does not move it.
    ws_.async_write(asio::buffer(queue_.front()),
                    [self = this->shared_from_this()](ErrorCode ec, std::size_t) { self->onWrite(ec); });
  }

  void onWrite(ErrorCode ec) {
    writing_ = false;
    if (closed_) return;
    if (ec) return fail(ec.message(), classify(ec));
    queue_.pop_front();
    // With two texts queued and closeWhenFlushed_ set, the first completion starts the second
    // write, and the second finds the queue empty and closes.
    if (!queue_.empty())
      writeNext();
    else if (closeWhenFlushed_)
      close();
  }

  void fail(std::string what, LinkFailure kind) {
    if (closed_) return;
    // Closing first makes linkFailed the link's last call, made at most once, even if several
    // pending operations fail together.
    close();
    handler_.linkFailed(std::move(what), kind);
  }

  Stream ws_;
  asio::steady_timer handshakeTimer_;
  Handler& handler_;
  SocketUrl url_;
  LinkOptions options_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  bool open_ = false;
  bool writing_ = false;
  bool closed_ = false;
  bool closeWhenFlushed_ = false;
  bool tlsDone_ = false;  // connected, and through TLS where there is one
};

class SteadyTimer final : public IoThread::Timer {
 public:
  explicit SteadyTimer(asio::io_context& io) : timer_(io) {}

  void start(std::chrono::milliseconds delay, std::function<void()> fn) override {
    // If start() is called again when the first wait has expired but not yet run, that handler
    // carries 1 while generation_ is 2, so the old function is skipped.
    const auto generation = ++generation_;
    timer_.expires_after(delay);
    // A timer destroyed while waiting answers operation_aborted: `this` is not touched then.
    timer_.async_wait([this, generation, fn = std::move(fn)](ErrorCode ec) {
      if (ec || generation != generation_) return;
      fn();
    });
  }

  void cancel() override {
    ++generation_;
    timer_.cancel();
  }

 private:
  asio::steady_timer timer_;
  std::uint64_t generation_ = 0;
};

}  // namespace

struct IoThread::Impl {
  IoSettings settings;
  std::shared_ptr<LookupMailbox> mailbox = std::make_shared<LookupMailbox>();
  // Before io: streams made from it die with io's handlers.
  std::optional<ssl::context> tls;
  std::string tlsProblem;
  std::string caProblem;
  bool tlsTried = false;
  asio::io_context io;
  // Keeps run() from returning while there is nothing to do.
  asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
  std::thread thread;

  explicit Impl(IoSettings s) : settings(std::move(s)) {
    mailbox->io = &io;
    if (!settings.lookup) settings.lookup = systemLookup;
  }
  ~Impl() {
    // Waits for a lookup thread that is just posting; later ones find null and drop their answer.
    // This body runs before the io member is destroyed.
    std::lock_guard lock(mailbox->mutex);
    mailbox->io = nullptr;
  }

  // Looks `host` up on a thread of its own; `done` runs on the IO thread,
  // unless the IO thread has gone by then.
  void lookup(const std::string& host, LookupDone done) {
    // Captures copies and not `this`, since the detached thread may outlive Impl.
    std::thread([mailbox = mailbox, find = settings.lookup, host, done = std::move(done)]() mutable {
      std::string error;
      std::vector<std::string> addresses;
      // An exception leaving a thread's function would end the program, so it becomes the lookup's
      // error text.
      try {
        addresses = find(host, &error);
      } catch (const std::exception& e) {
        error = e.what();
      }
      std::lock_guard lock(mailbox->mutex);
      if (!mailbox->io) return;
      asio::post(*mailbox->io, [done = std::move(done), addresses = std::move(addresses), error]() mutable {
        done(std::move(addresses), error);
      });
    }).detach();
  }

  StartLookup startLookup() {
    return [this](const std::string& host, LookupDone done) { lookup(host, std::move(done)); };
  }

  ssl::context* tlsContext() {
    // Setup is tried once; later calls get the same context, or null with tlsProblem still set.
    if (tlsTried) return tls ? &*tls : nullptr;
    tlsTried = true;
    try {
      tls.emplace(ssl::context::tls_client);
      ErrorCode ec;
      tls->set_default_verify_paths(ec);
      if (!settings.caFile.empty()) {
        tls->load_verify_file(settings.caFile, ec);
        // Not fatal: the context is still returned, and the problem is kept for caFileProblem().
        if (ec) caProblem = "cannot read the trusted certificates " + settings.caFile + ": " + ec.message();
      }
      tls->set_verify_mode(ssl::verify_peer);
    } catch (const std::exception& e) {
      tls.reset();
      tlsProblem = std::string("TLS is not available: ") + e.what();
    }
    return tls ? &*tls : nullptr;
  }
};

IoThread::IoThread(IoSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {
  impl_->thread = std::thread([impl = impl_.get()] {
    for (;;) {
      try {
        // An exception from a handler leaves run(). Calling it again carries on with the remaining
        // handlers; a normal return means the context was stopped.
        impl->io.run();
        return;
      } catch (const std::exception& e) {
        log::error("Socket: IO thread: {}", e.what());
      }
    }
  });
}

IoThread::~IoThread() { stop(); }

void IoThread::post(std::function<void()> fn) { asio::post(impl_->io, std::move(fn)); }

void IoThread::stop() {
  // Makes run() return despite the work guard. The joinable() test lets the destructor call this
  // again after an explicit stop().
  impl_->io.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

std::unique_ptr<IoThread::Timer> IoThread::timer() { return std::make_unique<SteadyTimer>(impl_->io); }

std::shared_ptr<WebSocketLink> IoThread::open(const SocketUrl& url, const LinkOptions& options,
                                              WebSocketLink::Handler& handler, std::string* why) {
  if (!url.tls) {
    // The first io_context is for the link's timer, the last one for the stream.
    auto link = std::make_shared<WsLink<PlainStream>>(impl_->io, handler, url, options, impl_->io);
    link->start(impl_->startLookup());
    return link;
  }
  ssl::context* tls = impl_->tlsContext();
  if (!tls) {
    if (why) *why = impl_->tlsProblem;
    return nullptr;
  }
  auto link = std::make_shared<WsLink<TlsStream>>(impl_->io, handler, url, options, impl_->io, *tls);
  link->start(impl_->startLookup());
  return link;
}

const std::string& IoThread::caFileProblem() const { return impl_->caProblem; }

}  // namespace engine::net
