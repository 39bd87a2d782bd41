/*
 * Pins down what a listener may do while its signal is being raised: add or remove listeners,
 * destroy another listener's owner, or destroy the signal. The dispatcher follows a similar rule,
 * leaving work posted during a drain for the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/Signal.h"

using engine::Connection;
using engine::ScopedConnection;
using engine::Signal;

TEST(Signal, ListenersRunInConnectionOrder) {
  Signal<int> s;
  std::vector<int> got;
  s.connect([&](int v) { got.push_back(v * 10 + 1); });
  s.connect([&](int v) { got.push_back(v * 10 + 2); });
  s.emit(3);
  EXPECT_EQ(got, (std::vector<int>{31, 32}));
}

TEST(Signal, AddDuringRaiseWaitsForNextRaiseAndRemovedUnreachedIsSkipped) {
  Signal<> s;
  std::vector<int> got;
  Connection second;
  s.connect([&] {
    got.push_back(1);
    second.disconnect();
    s.connect([&] { got.push_back(3); });
  });
  second = s.connect([&] { got.push_back(2); });
  s.emit();
  EXPECT_EQ(got, (std::vector<int>{1}));
  got.clear();
  s.emit();
  // This raise connects yet another listener that pushes 3, but it has to wait too, so 3 appears
  // once.
  EXPECT_EQ(got, (std::vector<int>{1, 3}));
}

TEST(Signal, ListenerMayDisconnectItselfDuringRaise) {
  Signal<> s;
  int calls = 0;
  // Declared before connect() so that the listener can capture it and disconnect itself.
  Connection c;
  c = s.connect([&] {
    ++calls;
    c.disconnect();
  });
  s.emit();
  s.emit();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(s.hasListeners());
}

TEST(Signal, ScopedConnectionDisconnectsAndOutlivingSignalIsSafe) {
  int calls = 0;
  auto s = std::make_unique<Signal<>>();
  {
    ScopedConnection sc = s->connect([&] { ++calls; });
    s->emit();
  }
  s->emit();
  EXPECT_EQ(calls, 1);
  ScopedConnection late = s->connect([&] { ++calls; });
  s.reset();
  EXPECT_FALSE(late.connected());
  late.disconnect();  // no crash after the signal is gone
}

TEST(Signal, DestroyingListenerStateInsideRaiseIsSafe) {
  Signal<> s;
  struct Owner {
    ScopedConnection c;
    int calls = 0;
  };
  auto a = std::make_unique<Owner>();
  auto b = std::make_unique<Owner>();
  // Destroying `b` also destroys its ScopedConnection, which removes the second listener before
  // the raise reaches it.
  a->c = s.connect([&] { b.reset(); });
  b->c = s.connect([&] { ++b->calls; });  // would touch freed memory if called
  s.emit();
  EXPECT_EQ(b, nullptr);
}

TEST(Signal, ListenerDestroyingTheSignalDuringEmitIsSafe) {
  auto sig = std::make_unique<Signal<int>>();
  std::vector<int> seen;
  sig->connect([&](int v) {
    seen.push_back(v);
    sig.reset();
  });
  sig->connect([&](int v) { seen.push_back(v * 10); });
  sig->emit(1);
  // The signal is gone after the first listener, so the raise must stop there: the second would
  // have added 10.
  EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST(Dispatcher, RunsPostedWorkInOrderAndDefersWorkPostedDuringDrain) {
  engine::Dispatcher d;
  std::vector<int> got;
  d.post([&] {
    got.push_back(1);
    d.post([&] { got.push_back(3); });
  });
  d.post([&] { got.push_back(2); });
  d.drain();
  // The drain takes only the work that was queued when it began; otherwise work that posts itself
  // again would never let it end.
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
  d.drain();
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
}
