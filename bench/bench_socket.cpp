// Socket.IO requests with acks through the real npm socket.io peer on 127.0.0.1:
// 10,000 per iteration, one at a time (round trip) and all at once (pipelined).
// Acks come back the way the game gets them: the IO thread asks the dispatcher
// for a pump, the main thread drains it and the callback runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/SocketClient.h"
#include "engine/testing/SocketPeer.h"

namespace {

constexpr int kRequests = 10000;
using Clock = std::chrono::steady_clock;

engine::testing::SocketPeer& peer() {
  static engine::testing::SocketPeer p({{"default", {{"ack", {{{"status", "success"}, {"data", {{"id", "q"}}}}}}}}});
  return p;
}

struct Connected {
  engine::Runtime runtime;
  engine::Dispatcher& dispatcher = runtime.dispatcher();
  std::unique_ptr<engine::net::SocketClient> client;
  bool ok = false;

  Connected() {
    engine::log::setLevel(engine::log::Level::Warn);
    client = std::make_unique<engine::net::SocketClient>(
        engine::net::SocketSettings{.url = peer().url(), .dispatcher = &dispatcher});
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (!client->isConnected() && Clock::now() < end) {
      dispatcher.waitForWork(std::chrono::milliseconds(5));
      dispatcher.drain();
    }
    ok = client->isConnected();
  }
  // Main loop stand-in: sleeps until the IO thread posts, then drains.
  template <class Pred>
  bool until(Pred pred) {
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (!pred()) {
      if (Clock::now() > end) return false;
      dispatcher.waitForWork(std::chrono::milliseconds(100));
      dispatcher.drain();
    }
    return true;
  }
};

const engine::OrderedJson& payload() {
  static const engine::OrderedJson p{{"id", "5f0c2a9e-guest"}, {"levelNumber", 12}};
  return p;
}

double medianMicros(std::vector<double>& samples) {
  if (samples.empty()) return 0;
  auto mid = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), mid, samples.end());
  return *mid;
}

// One request at a time: each waits for its ack before the next goes out.
void BM_SocketRoundTrip(benchmark::State& state) {
  Connected c;
  if (!c.ok) return state.SkipWithError("no connection to the peer");
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(kRequests));
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      bool answered = false;
      const auto sent = Clock::now();
      c.client->emit("getHighScores", payload(), [&](const engine::OrderedJson&) {
        answered = true;
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
      });
      if (!c.until([&] { return answered; })) return state.SkipWithError("an ack never came");
    }
  }
  state.counters["median_rtt_us"] = medianMicros(micros);
  state.counters["requests_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRequests, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SocketRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// All requests sent at once, then every ack awaited.
void BM_SocketPipelined(benchmark::State& state) {
  Connected c;
  if (!c.ok) return state.SkipWithError("no connection to the peer");
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(kRequests));
  for (auto _ : state) {
    int answered = 0;
    const auto sent = Clock::now();
    for (int i = 0; i < kRequests; ++i)
      c.client->emit("getHighScores", payload(), [&](const engine::OrderedJson&) {
        ++answered;
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
      });
    if (!c.until([&] { return answered == kRequests; })) return state.SkipWithError("acks went missing");
  }
  // From the start of the burst: queueing, not a round trip.
  state.counters["median_ack_after_us"] = medianMicros(micros);
  state.counters["requests_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRequests, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SocketPipelined)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
