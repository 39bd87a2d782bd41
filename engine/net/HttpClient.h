#pragma once
// HTTP GET requests (libcurl) on one worker thread, answered on the main thread.
//
//   auto& http = runtime.service<engine::net::HttpClient>();
//   http.get({.url = "https://example.org/file", .maxBodyBytes = 1 << 20}, [](engine::net::HttpResponse r) {
//     if (r.ok()) use(r.body); else if (r.noAnswer()) offline(); else failed(r.error);
//   });
//
// Rules:
// - Only https (certificate and host name verified) goes anywhere; plain http
//   is allowed to a loopback address only (127.0.0.0/8, ::1, localhost).
//   Other addresses, other schemes and redirects are refused (no request made).
// - Every body has a size limit: a declared length above it fails before the
//   body is read, and a body that grows past it (one without end) is cut off.
// - Time-outs: libcurl's connect and overall time-outs in real time, and the
//   overall one again in game time (the runtime's frames, so a test on a manual
//   clock can run a stalled server out). A time-out is `TimedOut`: no answer.
// - The answer (exactly one per request, unless cancelled) runs on the main
//   thread in the frame's dispatcher drain, or at the frame that passes its
//   game-time deadline. Nothing is delivered after cancel() or after the client
//   is destroyed (the runtime's services go at shutdown).
// Main thread only, except for the worker inside.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"

namespace engine::net {

struct HttpRequest {
  std::string url{};
  std::size_t maxBodyBytes = 8u << 20;
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 30;
  /// Extra trusted certificates (a PEM file: a test server's); empty: the system's.
  std::string caFile{};
};

struct HttpResponse {
  enum class Failure {
    None,
    NoConnection,  ///< no network, unknown host, refused or dropped connection
    TimedOut,      ///< no whole answer within the time-outs
    HttpStatus,    ///< the server answered with a status other than 2xx
    TooLarge,      ///< the body is longer than the request allows
    Truncated,     ///< the connection ended before the declared length
    Refused,       ///< not sent: the address breaks the rules above
    Tls,           ///< the certificate could not be verified
    Other,
  };
  Failure failure = Failure::None;
  /// The HTTP status; 0 when no HTTP answer arrived (and after a time-out).
  long status = 0;
  std::string body{};
  /// What went wrong, in a few words ("HTTP 404", "timed out after 30 s").
  std::string error{};

  bool ok() const { return failure == Failure::None; }
  /// No answer from a server: the network is down or the server stalls.
  bool noAnswer() const { return failure == Failure::NoConnection || failure == Failure::TimedOut; }
};

/// Why `url` may not be fetched, or nothing when it may (see the rules above).
std::optional<std::string> refusedUrlReason(std::string_view url);

class HttpClient : public Service {
 public:
  using Id = std::uint64_t;

  explicit HttpClient(Runtime& rt);
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET; `done` runs once on the main thread (never inside this call).
  Id get(HttpRequest request, std::function<void(HttpResponse)> done);
  /// The same, for a routine: `co_await http.get(request)`.
  Future<HttpResponse> get(HttpRequest request);
  /// Drops the request: its answer never runs.
  void cancel(Id id);
  /// Requests started and not yet answered.
  std::size_t inFlight() const { return pending_.size(); }

  double secondsUntilDue() const override;
  const char* name() const override { return "http"; }

 private:
  struct Worker;
  struct Pending {
    std::function<void(HttpResponse)> done;
    double deadline;
    double timeoutSeconds;
  };
  void deliver(Id id, HttpResponse response);
  void checkDeadlines();

  Runtime& rt_;
  std::shared_ptr<bool> alive_;
  std::unique_ptr<Worker> worker_;
  std::map<Id, Pending> pending_;
  Id nextId_ = 1;
  ScopedConnection deadlineHook_;
};

}  // namespace engine::net
