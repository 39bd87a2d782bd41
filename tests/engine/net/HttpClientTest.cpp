// The HTTP client against a real nginx and the fault peer on 127.0.0.1: every
// answer and every failure ends in one classified response on the main thread.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/testing/FaultPeer.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/NginxServer.h"
#include "tests/support/TempDir.h"

using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using engine::testing::FaultPeer;
using engine::testing::NginxServer;
using Failure = HttpResponse::Failure;

namespace {

void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

struct Http {
  engine::testing::TestRuntime t;
  HttpClient& http = t.runtime.service<HttpClient>();
  const std::thread::id mainThread = std::this_thread::get_id();

  // Starts the request; the answer lands in `got`.
  void start(HttpRequest r, std::optional<HttpResponse>& got) {
    http.get(std::move(r), [this, &got](HttpResponse x) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      EXPECT_FALSE(got) << "answered twice";
      got = std::move(x);
    });
  }
  HttpResponse fetch(HttpRequest r) {
    std::optional<HttpResponse> got;
    start(std::move(r), got);
    EXPECT_TRUE(t.driver.runUntilReal([&] { return got.has_value(); }));
    return got.value_or(HttpResponse{});
  }
};

}  // namespace

TEST(HttpClient, ServesFilesAndClassifiesEveryFailure) {
  qmtest::TempDir root;
  writeFile(root.path() / "v1" / "package", std::string(3000, 'p'));
  NginxServer nginx(root.path());
  FaultPeer peer;
  const std::string exact(1000, 'e');
  peer.route("/500", FaultPeer::status(500, "oops"));
  peer.route("/exact", FaultPeer::bytes(exact));
  peer.route("/over", FaultPeer::bytes(exact + "!"));
  peer.route("/cut", FaultPeer::truncate(std::string(1000, 'c'), 400));
  peer.route("/endless", FaultPeer::endless());
  const int closedPort = engine::testing::freeLoopbackPort();

  struct Case {
    const char* what;
    std::string url;
    Failure failure;
    long status;
    bool noAnswer;
  };
  const Case cases[] = {
      {"a file", nginx.url("/v1/package"), Failure::None, 200, false},
      {"a missing file", nginx.url("/v1/other"), Failure::HttpStatus, 404, false},
      {"a server error", peer.url("/500"), Failure::HttpStatus, 500, false},
      {"a body at the limit", peer.url("/exact"), Failure::None, 200, false},
      {"a declared body over the limit", peer.url("/over"), Failure::TooLarge, 200, false},
      {"a body cut short", peer.url("/cut"), Failure::Truncated, 200, false},
      {"a body without end", peer.url("/endless"), Failure::TooLarge, 200, false},
      {"nothing listening", "http://127.0.0.1:" + std::to_string(closedPort) + "/x", Failure::NoConnection, 0, true},
      {"plain http to another host", "http://192.0.2.1/index.json", Failure::Refused, 0, false},
      {"another scheme", "ftp://127.0.0.1/index.json", Failure::Refused, 0, false},
      {"not an address", "::nonsense::", Failure::Refused, 0, false},
  };
  Http h;
  for (const Case& c : cases) {
    const HttpResponse r =
        h.fetch({.url = c.url, .maxBodyBytes = c.url.find("/v1/") != std::string::npos ? 4000u : 1000u});
    EXPECT_EQ(r.failure, c.failure) << c.what << ": " << r.error;
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.noAnswer(), c.noAnswer) << c.what;
    EXPECT_EQ(r.ok(), r.error.empty()) << c.what;
    if (!r.ok()) {
      EXPECT_TRUE(r.body.empty()) << c.what << ": a failed answer hands out no bytes";
    }
  }
  EXPECT_EQ(h.fetch({.url = nginx.url("/v1/package")}).body, std::string(3000, 'p'));
  EXPECT_EQ(h.fetch({.url = peer.url("/exact")}).body, exact);
  EXPECT_EQ(h.http.inFlight(), 0u);
}

TEST(HttpClient, AStalledServerTimesOutInGameTimeAsNoAnswer) {
  FaultPeer peer;
  peer.route("/stall", FaultPeer::stall());
  Http h;
  std::optional<HttpResponse> got;
  h.start({.url = peer.url("/stall"), .totalTimeoutSeconds = 20}, got);
  const double started = h.t.runtime.time().time;
  ASSERT_TRUE(h.t.driver.runUntilReal([&] { return peer.requests("/stall") == 1; }));
  // The loop is woken for the deadline, not before.
  EXPECT_NEAR(h.http.secondsUntilDue(), 20 - (h.t.runtime.time().time - started), 0.02);
  h.t.driver.runFor(19.5 - (h.t.runtime.time().time - started));
  EXPECT_FALSE(got) << "still waiting";
  h.t.driver.runFor(0.6);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->failure, Failure::TimedOut);
  EXPECT_EQ(got->status, 0);
  EXPECT_TRUE(got->noAnswer());
  EXPECT_EQ(got->error, "no whole answer within 20 s");
  EXPECT_EQ(h.http.secondsUntilDue(), engine::Service::kNever);
}

TEST(HttpClient, HttpsVerifiesTheCertificate) {
  qmtest::TempDir dir;
  writeFile(dir.path() / "root" / "file", "secret-free bytes");
  const auto tls = engine::testing::writeTestCertificate(dir.path().string());
  NginxServer nginx(dir.path() / "root", tls);
  Http h;
  const HttpResponse untrusted = h.fetch({.url = nginx.url("/file")});
  EXPECT_EQ(untrusted.failure, Failure::Tls) << untrusted.error;
  EXPECT_FALSE(untrusted.noAnswer()) << "a certificate that fails is not a missing network";
  const HttpResponse trusted = h.fetch({.url = nginx.url("/file"), .caFile = tls.certFile});
  EXPECT_TRUE(trusted.ok()) << trusted.error;
  EXPECT_EQ(trusted.body, "secret-free bytes");
}

TEST(HttpClient, NothingIsDeliveredAfterCancelOrDestruction) {
  FaultPeer peer;
  peer.route("/stall", FaultPeer::stall());
  {
    Http h;
    bool called = false;
    const auto id =
        h.http.get({.url = peer.url("/stall"), .totalTimeoutSeconds = 5}, [&](HttpResponse) { called = true; });
    ASSERT_TRUE(h.t.driver.runUntilReal([&] { return peer.requests("/stall") == 1; }));
    h.http.cancel(id);
    EXPECT_EQ(h.http.inFlight(), 0u);
    h.t.driver.runFor(6);
    EXPECT_FALSE(called);
  }
  bool called = false;
  {
    Http h;
    h.http.get({.url = peer.url("/stall")}, [&](HttpResponse) { called = true; });
    ASSERT_TRUE(h.t.driver.runUntilReal([&] { return peer.requests("/stall") == 2; }));
  }  // the runtime and its client go with the request in flight
  EXPECT_FALSE(called);
}
