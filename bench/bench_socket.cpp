// Socket.IO requests with acks through the real npm socket.io peer on 127.0.0.1:
// 10,000 per iteration, one at a time (round trip) and all at once (pipelined).
// Acks come back the way the game gets them: the IO thread asks the dispatcher
// for a pump, the main thread drains it and the callback runs.
//
// Hostile frames: decoding an answer of 90,000 members (979 KB, under the
// 1 MB limit), and quitting while such an answer is on its way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/SocketClient.h"
#include "engine/net/SocketPacket.h"
#include "engine/testing/SocketPeer.h"

namespace {

constexpr int kRequests = 10000;
using Clock = std::chrono::steady_clock;

constexpr int kHostileMembers = 90000;

engine::testing::SocketPeer& peer() {
  static engine::testing::SocketPeer p({{"default", {{"ack", {{{"status", "success"}, {"data", {{"id", "q"}}}}}}}},
                                        {"events", {{"big", {{"ackKeys", kHostileMembers}}}}}});
  return p;
}

// The ack the peer sends for "big": [{"status":"success","data":{"k0":0,"k1":1,...}}].
std::string hostileFrame() {
  std::string out = R"(431[{"status":"success","data":{)";
  for (int i = 0; i < kHostileMembers; ++i) {
    if (i) out += ',';
    out += "\"k" + std::to_string(i) + "\":" + std::to_string(i % 10);
  }
  out += "}}]";
  return out;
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
      c.client->emit("getHighScores", payload(), [&](const auto&) {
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
      c.client->emit("getHighScores", payload(), [&](const auto&) {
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

// One frame of 90,000 members, decoded as the IO thread decodes what arrives.
void BM_DecodeNinetyThousandMembers(benchmark::State& state) {
  const std::string frame = hostileFrame();
  for (auto _ : state) {
    auto d = engine::net::decodePacket(frame);
    if (!d || d.packet->data.at(0).at("data").size() != static_cast<std::size_t>(kHostileMembers))
      return state.SkipWithError(d ? "members went missing" : d.error.c_str());
    benchmark::DoNotOptimize(d);
  }
  state.counters["frame_kb"] = static_cast<double>(frame.size()) / 1000.0;
}
BENCHMARK(BM_DecodeNinetyThousandMembers)->Unit(benchmark::kMillisecond);

// Quitting (destroying the client) while answers of 90,000 members arrive:
// ten are asked for at once, and the client goes `delay` ms after the peer
// has the last request, while the IO thread reads and decodes them one after
// another. The time is what the main thread waits for the network thread.
void BM_QuitWithHostileAnswersArriving(benchmark::State& state) {
  constexpr std::size_t kBurst = 10;
  const auto delay = std::chrono::milliseconds(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Connected c;
    if (!c.ok) return state.SkipWithError("no connection to the peer");
    const std::size_t asked = peer().events("big").size() + kBurst;
    for (std::size_t i = 0; i < kBurst; ++i) c.client->emit("big", payload(), [](const auto&) {});
    if (!peer().waitForEvents("big", asked)) return state.SkipWithError("the peer never heard the requests");
    std::this_thread::sleep_for(delay);
    state.ResumeTiming();
    c.client.reset();
  }
}
BENCHMARK(BM_QuitWithHostileAnswersArriving)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

}  // namespace
