#pragma once
// A game-server session for tests: a runtime on the fake clock, the npm
// Socket.IO peer on 127.0.0.1, recording analytics and a recorder of the hub
// events the communicator raises. Game time stands still while the session
// waits for the network (pump); tests move it on explicitly (runFor).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../analytics/AnalyticsFakes.h"
#include "engine/json/Json.h"
#include "engine/store/Store.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/SocketPeer.h"
#include "foundation/events/OnlineEvents.h"
#include "online/server/ServerCommunicator.h"
#include "tests/support/TempDir.h"

/// Every hub event the communicator raises, in order, with its payload text.
struct HubRecorder {
  std::vector<std::pair<std::string, std::string>> raised;
  std::vector<engine::ScopedConnection> connections;

  HubRecorder() {
    const std::pair<const char*, JSONTesselEvent*> events[] = {
        {"ESocketConnected", &OnlineEvents::ESocketConnected},
        {"ESocketDisconnected", &OnlineEvents::ESocketDisconnected},
        {"ESaveDataUpdated", &OnlineEvents::ESaveDataUpdated},
        {"EServerGuestCreated", &OnlineEvents::EServerGuestCreated},
        {"EServerFacebookLogin", &OnlineEvents::EServerFacebookLogin},
        {"EServerUserRequestsReceived", &OnlineEvents::EServerUserRequestsReceived},
        {"EServerLifeRequested", &OnlineEvents::EServerLifeRequested},
        {"EServerLifeSent", &OnlineEvents::EServerLifeSent},
        {"EServerLifeAccepted", &OnlineEvents::EServerLifeAccepted},
        {"EServerGetHighscores", &OnlineEvents::EServerGetHighscores},
        {"EServerReceivedDailyBonusStatus", &OnlineEvents::EServerReceivedDailyBonusStatus},
        {"EServerReceivedDailyBonusReward", &OnlineEvents::EServerReceivedDailyBonusReward},
    };
    for (auto [name, event] : events)
      connections.emplace_back(event->connect(
          [this, n = std::string(name)](const engine::Json& j) { raised.emplace_back(n, engine::json::dump(j)); }));
  }
  int count(const std::string& name) const {
    int n = 0;
    for (auto& r : raised) n += r.first == name;
    return n;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& r : raised) out.push_back(r.first);
    return out;
  }
};

struct ServerSession {
  // Declared before the runtime, so they outlive its quit (which answers waiting requests).
  qmtest::DataDirOverride dataDir;
  RecordingAnalytics analytics;
  HubRecorder hub;
  engine::testing::TestRuntime t;
  std::unique_ptr<engine::testing::SocketPeer> peer;

  explicit ServerSession(engine::OrderedJson scenario = engine::OrderedJson::object(),
                         const engine::testing::PeerTls* tls = nullptr)
      : peer(tls ? std::make_unique<engine::testing::SocketPeer>(std::move(scenario), *tls)
                 : std::make_unique<engine::testing::SocketPeer>(std::move(scenario))) {
    t.runtime.provide<IAttributionSdk>(analytics);
    t.runtime.provide<ISocialAppEvents>(analytics);
    t.runtime.service<AnalyticsSettings>().setDevelopmentBuild(false);
  }

  ServerCommunicator& server() { return *ServerCommunicator::Instance(); }
  ServerSettings settings() const {
    ServerSettings s;
    s.host = "127.0.0.1";
    s.port = peer->port();
    return s;
  }
  void bind() { server().setSocket(settings()); }

  /// Frames of no game time until `pred` holds (false after `timeout` of real time).
  bool pump(const std::function<bool()>& pred, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      t.runtime.dispatcher().waitForWork(std::chrono::milliseconds(5));
      t.driver.step(0);
    }
    return true;
  }
  /// A few frames of no game time, so that what was handed over is handled.
  void settle() {
    for (int i = 0; i < 3; ++i) t.driver.step(0);
  }
  bool connected() { return server().socketState() == ServerCommunicator::EnumSocketState::connected; }
  /// Binds (if not yet) and waits for the handled "open" and what it sends.
  bool connect() {
    if (!server().socket()) bind();
    const bool ok = pump([this] { return connected(); });
    settle();
    return ok;
  }
  /// Waits until the peer has `n` events named `name`.
  bool waitFor(const std::string& name, std::size_t n) { return peer->waitForEvents(name, n); }
  std::size_t sent(const std::string& name) const { return peer->events(name).size(); }
  /// Sends a marker and waits for the peer to record it: what was sent before
  /// it is recorded too. Needs a connection.
  bool flush() {
    const std::size_t n = sent("flush") + 1;
    server().sendSocketEvent("flush", engine::OrderedJson::object());
    return waitFor("flush", n);
  }
  /// The peer's events but the markers.
  std::vector<std::string> sentNames() const {
    std::vector<std::string> out;
    for (const auto& e : peer->events())
      if (e.name != "flush") out.push_back(e.name);
    return out;
  }

  std::string deviceId() const { return ServerCommunicator::getDeviceID(); }
};
