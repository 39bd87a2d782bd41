// Every request with a callback ends in exactly one call of it.
#include "ServerFixture.h"
#include "engine/core/Log.h"
#include "foundation/data/PPSocialData.h"

namespace {

using engine::OrderedJson;

// Collects the calls of one callback as JSON text, so a test can check both what arrived and how
// often.
struct Calls {
  std::vector<std::string> acks;
  ServerCommunicator::Callback callback() {
    // The callback keeps a pointer to this object, which must stay in place until the request has
    // ended.
    return [this](const engine::Json& ack) { acks.push_back(engine::json::dump(ack)); };
  }
};

class ServerExactlyOnce : public ::testing::Test {
 protected:
  // With a guest id stored, "open" sends loginGuest, which asks for no acknowledgement, so the
  // login adds nothing to the pending requests.
  ServerExactlyOnce() { PPSocialData::setGuestID("guest-1"); }
  void answering(OrderedJson events) { s.peer->setScenario({{"events", std::move(events)}}); }
  ServerSession s;
};

TEST_F(ServerExactlyOnce, ByHowTheServerAnswers) {
  ASSERT_TRUE(s.connect());
  struct Case {
    const char* what;
    OrderedJson reply;
    std::string ack;
  };
  // Answers are passed on as the full argument list, even when empty or without a status. Only the
  // missing answer is replaced, by one argument with the status "timeout". Members come out
  // sorted, so "n" precedes "status".
  const Case cases[] = {
      {"ack in time", {{"ack", {{{"status", "success"}, {"n", 1}}}}}, R"([{"n":1,"status":"success"}])"},
      {"no ack", {{"noAck", true}}, R"([{"status":"timeout"}])"},
      {"empty ack", {{"ackRaw", "[]"}}, "[]"},
      {"ack without status", {{"ack", {{{"data", OrderedJson::object()}}}}}, R"([{"data":{}}])"},
      {"ack of several arguments", {{"ack", {{{"status", "success"}}, 2}}}, R"([{"status":"success"},2])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    answering({{"probe", c.reply}});
    Calls calls;
    const std::size_t before = s.sent("probe");
    s.server().sendSocketEvent("probe", {{"n", 1}}, calls.callback());
    ASSERT_TRUE(s.waitFor("probe", before + 1));
    // An expected answer has to arrive in real time before the clock moves, or the step below
    // would turn it into a time-out.
    if (c.ack != R"([{"status":"timeout"}])") {
      ASSERT_TRUE(s.pump([&] { return !calls.acks.empty(); }));
    }
    // Goes past the time-out in the answered cases too, which shows that the timer does not call
    // the callback a second time.
    s.t.driver.runFor(ServerCommunicator::kAckTimeoutSeconds + 0.1);
    ASSERT_EQ(calls.acks, std::vector<std::string>{c.ack});
    EXPECT_EQ(s.server().pendingRequests(), 0u);
  }
}

TEST_F(ServerExactlyOnce, ALateAckIsIgnored) {
  ASSERT_TRUE(s.connect());
  // The peer's delay is real time, while the request's time-out is game time. Moving the fake
  // clock therefore ends the request before the two seconds are over.
  answering({{"probe", {{"delayMs", 2000}, {"ack", {{{"status", "success"}}}}}}});
  Calls calls;
  engine::log::Capture cap;
  s.server().sendSocketEvent("probe", OrderedJson::object(), calls.callback());
  s.t.driver.runFor(ServerCommunicator::kAckTimeoutSeconds + 0.1);
  ASSERT_EQ(calls.acks, std::vector<std::string>{R"([{"status":"timeout"}])"});
  EXPECT_TRUE(cap.contains("Request timedout"));
  // The client still keeps track of the acknowledgement after the communicator has given up on it,
  // so a count of 0 shows that the late one has arrived.
  ASSERT_TRUE(s.pump([&] { return s.server().socket()->pendingAcks() == 0; }));  // the ack has come
  s.settle();
  EXPECT_EQ(calls.acks.size(), 1u);
}

TEST_F(ServerExactlyOnce, WithoutAConnectionTheAnswerComesBeforeReturning) {
  Calls calls;
  s.server().sendSocketEvent("probe", OrderedJson::object(), calls.callback());
  EXPECT_EQ(calls.acks, std::vector<std::string>{R"([{"status":"disconnected"}])"}) << "no client bound yet";

  ASSERT_TRUE(s.connect());
  s.peer->stop();
  ASSERT_TRUE(s.pump([&] { return !s.connected(); }));
  calls.acks.clear();
  s.server().sendSocketEvent("probe", OrderedJson::object(), calls.callback());
  EXPECT_EQ(calls.acks, std::vector<std::string>{R"([{"status":"disconnected"}])"});
  s.server().sendSocketEvent("probe", OrderedJson::object());  // no callback: dropped quietly
  // No timer may be left from the refused requests, so running past the time-out must not add a
  // call.
  s.t.driver.runFor(ServerCommunicator::kAckTimeoutSeconds + 0.1);
  EXPECT_EQ(calls.acks.size(), 1u);
}

TEST_F(ServerExactlyOnce, TwoRequestsOfOneTickAnsweredInReverseGetTheirOwnAnswers) {
  ASSERT_TRUE(s.connect());
  // The request sent first is answered 300 ms later than the other, so matching answers by order
  // of arrival would swap them.
  answering({{"slow", {{"delayMs", 300}, {"ack", {{{"status", "success"}, {"who", "slow"}}}}}},
             {"fast", {{"ack", {{{"status", "success"}, {"who", "fast"}}}}}}});
  Calls slow, fast;
  s.server().sendSocketEvent("slow", OrderedJson::object(), slow.callback());
  s.server().sendSocketEvent("fast", OrderedJson::object(), fast.callback());
  ASSERT_TRUE(s.pump([&] { return !fast.acks.empty(); }));
  EXPECT_TRUE(slow.acks.empty()) << "the fast one is answered first";
  ASSERT_TRUE(s.pump([&] { return !slow.acks.empty(); }));
  EXPECT_EQ(slow.acks, std::vector<std::string>{R"([{"status":"success","who":"slow"}])"});
  EXPECT_EQ(fast.acks, std::vector<std::string>{R"([{"status":"success","who":"fast"}])"});
}

TEST_F(ServerExactlyOnce, AConnectionDroppedWithAcksPendingTimesThemOut) {
  ASSERT_TRUE(s.connect());
  // "waits" is sent first and left unanswered; "drops" makes the peer cut the connection while
  // both are pending.
  answering({{"waits", {{"noAck", true}}}, {"drops", {{"drop", true}}}});
  Calls waits, drops;
  s.server().sendSocketEvent("waits", OrderedJson::object(), waits.callback());
  s.server().sendSocketEvent("drops", OrderedJson::object(), drops.callback());
  ASSERT_TRUE(s.pump([&] { return !s.connected(); }));
  EXPECT_TRUE(waits.acks.empty()) << "they wait for their time-out";
  // Both requests end through their own timers on game time, with "timeout" and not
  // "disconnected", which is the answer for requests made without a connection.
  s.t.driver.runFor(ServerCommunicator::kAckTimeoutSeconds + 0.1);
  EXPECT_EQ(waits.acks, std::vector<std::string>{R"([{"status":"timeout"}])"});
  EXPECT_EQ(drops.acks, std::vector<std::string>{R"([{"status":"timeout"}])"});
}

TEST_F(ServerExactlyOnce, QuittingAnswersWhatStillWaitsAndNothingAfter) {
  ASSERT_TRUE(s.connect());
  answering({{"probe", {{"ack", {{{"status", "success"}}}}}}});
  Calls calls;
  // The queue must be empty here, so that the work awaited below is the acknowledgement and not
  // something left from connecting.
  ASSERT_EQ(s.t.runtime.dispatcher().pending(), 0u);
  s.server().sendSocketEvent("probe", OrderedJson::object(), calls.callback());
  // The ack has come and waits for the main thread when the game quits.
  ASSERT_TRUE(s.t.runtime.dispatcher().waitForWork(std::chrono::seconds(10)));
  // Quitting ends the request with "disconnected" although its real answer is already queued.
  s.t.runtime.shutdown();
  EXPECT_EQ(calls.acks, std::vector<std::string>{R"([{"status":"disconnected"}])"});
  ASSERT_GT(s.t.runtime.dispatcher().pending(), 0u) << "the ack's delivery";
  // Delivers the queued acknowledgement after the quit; the request has ended, so the callback
  // must not be called again.
  s.t.runtime.dispatcher().drain();
  EXPECT_EQ(calls.acks.size(), 1u);
}

}  // namespace
