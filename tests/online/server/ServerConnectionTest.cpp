// The connection: "open" and the login, close and error, pause and resume,
// reconnection, ping time-out, a malformed frame, TLS and no server at all.
#include "ServerFixture.h"
#include "engine/core/Log.h"
#include "foundation/data/PPSocialData.h"
#include "foundation/data/PlayerPrefsManager.h"

namespace {

using engine::OrderedJson;
using State = ServerCommunicator::EnumSocketState;

// A social id goes before a guest id, and with neither a guest account is requested. The first run
// reports no af_login here, because that report depends on the answer to createGuest. In no case
// does sending the login on "open" count as completing it.
TEST(ServerOpen, TheLoginByWhatIsStored) {
  struct Case {
    const char* what;
    std::function<void()> store;
    const char* sent;
    std::vector<std::string> analytics;
  };
  const Case cases[] = {
      {"social player",
       [] {
         PPSocialData::setGuestID("guest-1");
         PPSocialData::setFBID("fb-9");
       },
       "loginFacebook",
       {"af_login"}},
      {"guest", [] { PPSocialData::setGuestID("guest-1"); }, "loginGuest", {"af_login"}},
      {"first run", [] {}, "createGuest", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ServerSession s;
    // The ids have to be stored before connecting, since the handling of "open" picks the login
    // from them.
    c.store();
    ASSERT_TRUE(s.connect());
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(s.sentNames(), std::vector<std::string>{c.sent}) << "one login, nothing else";
    EXPECT_EQ(s.analytics.names(), c.analytics);
    EXPECT_EQ(s.hub.names(), std::vector<std::string>{"ESocketConnected"});
    EXPECT_FALSE(s.server().isLoginCompleted());
  }
}

TEST(ServerOpen, TwiceForOneConnectionConnectsAndLogsInOnce) {
  ServerSession s(OrderedJson{{"openTwice", true}});
  PPSocialData::setGuestID("guest-1");
  // Only binds, without waiting for the connection, so that the counter below is attached before
  // the first "open" arrives. The socket it attaches to exists once the session is bound.
  s.bind();
  int opens = 0;
  engine::ScopedConnection counting = s.server().socket()->onOpen().connect([&] { ++opens; });
  // Waits until both "open" events have been seen. Checking after the first would pass even if the
  // second caused another login.
  ASSERT_TRUE(s.pump([&] { return opens == 2 && s.connected(); }));
  s.settle();
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(s.sentNames(), std::vector<std::string>{"loginGuest"});
  EXPECT_EQ(s.hub.count("ESocketConnected"), 1);
  EXPECT_EQ(s.analytics.names(), std::vector<std::string>{"af_login"});
}

// On a first run the reports wait for the answer: "newLogin" gives af_createrole and then
// af_login, and the id from the answer is stored.
TEST(ServerOpen, TheFirstRunReportsTheNewAccountFromTheAnswer) {
  ServerSession s(
      OrderedJson{{"events",
                   {{"createGuest",
                     {{"ack", {{{"status", "success"}, {"data", {{"id", "g-new"}, {"loginState", "newLogin"}}}}}}}}}}});
  ASSERT_TRUE(s.connect());
  ASSERT_TRUE(s.pump([&] { return PPSocialData::isLoggedInGuest(); }));
  EXPECT_EQ(PPSocialData::getGuestID(), "g-new");
  EXPECT_EQ(s.analytics.names(), (std::vector<std::string>{"af_createrole", "af_login"}));
}

// A JavaScript server that cuts a name inside an emoji answers with half a
// character (a lone surrogate): the answer is read, the guest made once.
TEST(ServerOpen, AGuestAnswerWithHalfACharacterMakesOneGuest) {
  // loneSurrogate has the peer send the emoji in "name" cut in half. If the client took that for a
  // malformed frame, it would reset the connection and lose the id, so the test also checks that
  // the connection still stands.
  ServerSession s(
      OrderedJson{{"events",
                   {{"createGuest",
                     {{"ack",
                       {{{"status", "success"},
                         {"data", {{"id", "g-7"}, {"name", "Chef \xF0\x9F\x8D\xB3"}, {"loginState", "newLogin"}}}}}},
                      {"loneSurrogate", true}}}}}});
  ASSERT_TRUE(s.connect());
  ASSERT_TRUE(s.pump([&] { return PPSocialData::isLoggedInGuest(); }));
  EXPECT_EQ(PPSocialData::getGuestID(), "g-7");
  EXPECT_TRUE(s.connected());
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(s.sent("createGuest"), 1u);
  EXPECT_EQ(s.hub.count("EServerGuestCreated"), 1);
}

// A "createGuest" whose answer was lost may have made the account: asking on
// the next connection could make a second one, and a third...
TEST(ServerOpen, AGuestIsAskedForOncePerStart) {
  // With "drop" the peer ends the connection in place of answering, so the client cannot know
  // whether the account was made.
  ServerSession s(OrderedJson{{"events", {{"createGuest", {{"drop", true}}}}}});
  engine::log::Capture cap;
  ASSERT_TRUE(s.connect());
  ASSERT_TRUE(s.waitFor("createGuest", 1));
  // The loss has to be seen first; without this step the next wait would be satisfied by the old
  // connection.
  ASSERT_TRUE(s.pump([&] { return !s.connected(); }));
  ASSERT_TRUE(s.pump([&] { return s.connected(); }));  // 2 s later
  s.settle();
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(s.sent("createGuest"), 1u);
  EXPECT_EQ(cap.count("a guest account was asked for in this run already"), 1);
  EXPECT_FALSE(PPSocialData::isLoggedInGuest());
  // The limit of one request per run holds for the automatic one sent on "open". A direct call
  // still goes out and is the second that the peer receives.
  s.server().createGuest();  // a logout asks on purpose
  ASSERT_TRUE(s.waitFor("createGuest", 2));
}

// A request answered locally with "disconnected" never reached a server, so it must not use up the
// one automatic attempt. The peer therefore sees exactly one createGuest, the one sent on "open".
TEST(ServerOpen, AGuestRequestThatNeverLeftIsAskedAgain) {
  ServerSession s;
  s.server().createGuest();  // not bound yet: answered "disconnected" at once
  ASSERT_TRUE(s.connect());
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(s.sentNames(), std::vector<std::string>{"createGuest"});
}

// Three logins reach the peer: the first on "open", the second on resume and the third after the
// reconnection. Losing the connection has to clear the completed login, or the third would not be
// certain.
TEST(ServerConnection, ALostLoginIsRepeated) {
  ServerSession s;
  PPSocialData::setGuestID("guest-1");
  ASSERT_TRUE(s.connect());
  s.t.runtime.setPaused(true);
  s.t.runtime.setPaused(false);  // connected: the login goes at once and counts as completed
  ASSERT_TRUE(s.waitFor("loginGuest", 2));
  EXPECT_TRUE(s.server().isLoginCompleted());
  s.peer->drop();  // the resume's login may have been lost with it
  // The state is checked while disconnected, before the reconnection can send another login and
  // hide what the loss itself did.
  ASSERT_TRUE(s.pump([&] { return !s.connected(); }));
  EXPECT_FALSE(s.server().isLoginCompleted());
  ASSERT_TRUE(s.pump([&] { return s.connected(); }));
  s.settle();
  ASSERT_TRUE(s.waitFor("loginGuest", 3));
  EXPECT_EQ(s.analytics.names(), (std::vector<std::string>{"af_login", "af_login", "af_login"}))
      << "one report per login sent";
}

// Resume chooses differently from "open": a social player who also has a guest id sends
// loginFacebook on "open" but loginGuest here. Pausing clears the completed login, and resuming
// sets it again as soon as the login is sent, without waiting for an answer.
TEST(ServerConnection, ResumeWhileConnectedLogsInAtOnce) {
  struct Case {
    const char* what;
    std::function<void()> store;
    const char* sent;
  };
  const Case cases[] = {
      {"a social player with a guest id sends loginGuest",
       [] {
         PPSocialData::setFBID("fb-9");
         engine::prefs().setString("guest_id", "guest-1");
       },
       "loginGuest"},
      {"a social player without one sends loginFacebook", [] { PPSocialData::setFBID("fb-9"); }, "loginFacebook"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ServerSession s;
    c.store();
    ASSERT_TRUE(s.connect());
    // Counted before the pause, so that a login already sent on "open" is not taken for the one
    // sent on resume.
    const std::size_t before = s.sent(c.sent);
    s.analytics.clear();
    s.t.runtime.setPaused(true);
    EXPECT_FALSE(s.server().isLoginCompleted());
    s.t.runtime.setPaused(false);
    EXPECT_TRUE(s.server().isLoginCompleted());
    ASSERT_TRUE(s.waitFor(c.sent, before + 1));
    EXPECT_EQ(s.analytics.names(), std::vector<std::string>{"af_login"});
  }
}

TEST(ServerConnection, ResumeWithoutIdsOnlyReconnects) {
  // createGuest is left unanswered so that no id gets stored, which keeps the player without ids
  // until the resume.
  ServerSession s(OrderedJson{{"events", {{"createGuest", {{"noAck", true}}}}}});
  ASSERT_TRUE(s.connect());  // sends createGuest
  s.analytics.clear();
  s.t.runtime.setPaused(true);
  s.t.runtime.setPaused(false);
  ASSERT_TRUE(s.flush());
  // The resume adds nothing to the list: with no id there is no login to send, and it does not ask
  // for a second guest account either.
  EXPECT_EQ(s.sentNames(), std::vector<std::string>{"createGuest"});
  EXPECT_TRUE(s.analytics.events.empty());
  EXPECT_FALSE(s.server().isLoginCompleted());
}

// While disconnected, a resume sends no login, reports none and does not count one as completed.
// The login follows on the next "open", so the player's return is reported once and not twice.
TEST(ServerConnection, ResumeWhileDisconnectedLeavesTheLoginToTheNextOpen) {
  ServerSession s;
  PPSocialData::setGuestID("guest-1");
  ASSERT_TRUE(s.connect());
  ASSERT_TRUE(s.waitFor("loginGuest", 1));
  // Stopping the peer, rather than only dropping the connection, keeps the client from getting
  // back in before the pause and resume have been checked.
  s.peer->stop();
  ASSERT_TRUE(s.pump([&] { return !s.connected(); }));
  s.analytics.clear();
  s.t.runtime.setPaused(true);
  s.t.runtime.setPaused(false);
  EXPECT_TRUE(s.analytics.events.empty()) << "no login was sent";
  EXPECT_FALSE(s.server().isLoginCompleted());
  s.peer->start();
  ASSERT_TRUE(s.pump([&] { return s.connected(); }));
  s.settle();
  ASSERT_TRUE(s.waitFor("loginGuest", 2));
  EXPECT_EQ(s.analytics.names(), std::vector<std::string>{"af_login"});
}

TEST(ServerConnection, PauseDoesNotSendAWaitingUpload) {
  ServerSession s;
  PPSocialData::setGuestID("guest-1");
  ASSERT_TRUE(s.connect());
  // Changing the coins starts the delayed upload that the pause must leave alone.
  PlayerPrefsManager::Instance()->updateGoldCoins(321);
  s.t.runtime.setPaused(true);
  EXPECT_FALSE(s.server().isLoginCompleted());
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(s.sent("saveData"), 0u);
  // The upload is sent by driver time: after 1.1 seconds it has gone out, although the game is
  // still paused.
  s.t.driver.runFor(1.1);
  ASSERT_TRUE(s.waitFor("saveData", 1));
}

// The reason "transport close" marks an end of the connection that no one announced. The client
// comes back by itself once the peer listens again, and the hub sees connected, disconnected,
// connected in that order.
TEST(ServerConnection, ReconnectsAfterThePeerStopsAndStartsAgain) {
  ServerSession s;
  PPSocialData::setGuestID("guest-1");
  engine::log::Capture cap;
  ASSERT_TRUE(s.connect());
  ASSERT_TRUE(s.waitFor("loginGuest", 1));
  s.peer->stop();
  ASSERT_TRUE(s.pump([&] { return !s.connected(); }));
  EXPECT_EQ(s.server().socketState(), State::disconnected);
  EXPECT_TRUE(cap.contains("Socket Disconnected transport close"));
  s.peer->start();
  ASSERT_TRUE(s.pump([&] { return s.connected(); }));
  s.settle();
  ASSERT_TRUE(s.waitFor("loginGuest", 2));
  EXPECT_EQ(s.hub.names(), (std::vector<std::string>{"ESocketConnected", "ESocketDisconnected", "ESocketConnected"}));
}

TEST(ServerConnection, AServerThatStopsPingingIsLeftAndJoinedAgain) {
  // Both times are in milliseconds. A client gives up when no ping has come for their sum, here
  // 300 + 500 = 800 ms, which keeps the test short.
  ServerSession s(OrderedJson{{"pingInterval", 300}, {"pingTimeout", 500}});
  PPSocialData::setGuestID("guest-1");
  engine::log::Capture cap;
  ASSERT_TRUE(s.connect());
  s.peer->silence();
  ASSERT_TRUE(s.pump([&] { return !s.connected(); }));
  EXPECT_TRUE(cap.contains("Socket Disconnected ping timeout"));
  ASSERT_TRUE(s.pump([&] { return s.connected(); }));
  s.settle();
  EXPECT_TRUE(s.waitFor("loginGuest", 2));
}

TEST(ServerConnection, AMalformedFrameResetsTheConnectionAndRequestsStillEndOnce) {
  // The probe is never answered, so it is still waiting when the malformed frame arrives.
  ServerSession s(OrderedJson{{"events", {{"probe", {{"noAck", true}}}}}});
  PPSocialData::setGuestID("guest-1");
  ASSERT_TRUE(s.connect());
  std::vector<std::string> acks;
  s.server().sendSocketEvent("probe", OrderedJson::object(),
                             [&](const engine::Json& a) { acks.push_back(engine::json::dump(a)); });
  ASSERT_TRUE(s.waitFor("probe", 1));
  engine::log::Capture cap;
  // In Socket.IO "4" is a message and "3" an acknowledgement, after which the number of the
  // request or the data should follow. The "x" is neither, so the frame cannot be read and the
  // connection is closed with "parse error".
  s.peer->sendRaw("43x[not json");
  ASSERT_TRUE(s.pump([&] { return !s.connected(); }));
  EXPECT_TRUE(cap.contains("Socket Disconnected parse error"));
  // Losing the connection does not end the waiting request; its own time-out does. The extra 0.1
  // seconds takes the clock past the limit, and the callback must have run exactly once, with
  // "timeout".
  s.t.driver.runFor(ServerCommunicator::kAckTimeoutSeconds + 0.1);
  EXPECT_EQ(acks, std::vector<std::string>{R"([{"status":"timeout"}])"});
  ASSERT_TRUE(s.pump([&] { return s.connected(); }));
  s.settle();
  EXPECT_TRUE(s.waitFor("loginGuest", 2));
}

TEST(ServerConnection, RefusedAttemptsInARowAreOneStateChange) {
  // The peer refuses far more attempts than the test makes, so none of them gets through.
  ServerSession s(OrderedJson{{"refuse", 100}});
  PPSocialData::setGuestID("guest-1");
  engine::log::Capture cap;
  s.bind();
  ASSERT_TRUE(s.pump([&] { return s.server().socketState() == State::error; }));
  for (int i = 0; i < 2; ++i) {  // each resume asks for a connection at once: another refused attempt
    // Read before the resume, so that the wait below ends only on a refusal that this resume
    // caused.
    const int refusals = s.peer->refusals();
    s.t.runtime.setPaused(true);
    s.t.runtime.setPaused(false);
    ASSERT_TRUE(s.peer->waitFor([&] { return s.peer->refusals() > refusals; }));
  }
  s.settle();
  // At least three attempts were refused, yet the hub event and the log line come once, because
  // the state was already error and did not change again.
  EXPECT_EQ(s.hub.names(), std::vector<std::string>{"ESocketDisconnected"});
  EXPECT_EQ(cap.count("Socket Error"), 1);
  EXPECT_EQ(s.server().socketState(), State::error);
  EXPECT_TRUE(s.analytics.events.empty()) << "no login was sent";
}

TEST(ServerConnection, AServersMultiLineRefusalStaysOnOneLogLine) {
  // The message contains a line break followed by text that looks like a log line. It has to stay
  // in the line of the error, with the break written as \n.
  ServerSession s(OrderedJson{{"refuse", 100}, {"refuseMessage", "no\n[info] Socket connected ws://elsewhere"}});
  engine::log::Capture cap;
  s.bind();
  ASSERT_TRUE(s.pump([&] { return s.server().socketState() == State::error; }));
  EXPECT_EQ(cap.count("Socket Error connect error: no\\n[info] Socket connected ws://elsewhere"), 1);
  for (const auto& line : cap.lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
}

TEST(ServerConnection, WithoutAServerTheGameGoesOn) {
  ServerSession s;
  ServerSettings settings;
  settings.port = 1;  // nothing listens there
  engine::log::Capture cap;
  // Binds straight to the chosen port in place of the session's own peer, which is running but
  // must not be reached.
  s.server().setSocket(settings);
  ASSERT_TRUE(s.pump([&] { return s.server().socketState() == State::error; }));
  std::vector<std::string> acks;
  s.server().requestDailyBonusStatus();
  s.server().sendSocketEvent("probe", OrderedJson::object(),
                             [&](const engine::Json& a) { acks.push_back(engine::json::dump(a)); });
  // No pump runs between the call and this check: without a connection a request is answered with
  // "disconnected" before sendSocketEvent returns. The daily bonus request ends the same way, so
  // its hub event is raised too.
  EXPECT_EQ(acks, std::vector<std::string>{R"([{"status":"disconnected"}])"});
  EXPECT_EQ(s.hub.names(), (std::vector<std::string>{"ESocketDisconnected", "EServerReceivedDailyBonusStatus"}));
  EXPECT_EQ(cap.count("Socket Error"), 1);
}

// A second bind leaves the first client in place and only logs a message. The comparison of the
// pointers shows that the socket was not replaced, so handlers attached to it stay valid.
TEST(ServerConnection, ASecondClientIsRefused) {
  ServerSession s;
  ASSERT_TRUE(s.connect());
  engine::net::SocketClient* first = s.server().socket();
  engine::log::Capture cap;
  s.bind();
  EXPECT_EQ(s.server().socket(), first);
  EXPECT_TRUE(cap.contains("a client is already bound"));
}

TEST(ServerConnection, TheSchemeMayTurnOnTls) {
  // Declared before the session, so the directory with the certificate is removed only after the
  // session has ended.
  qmtest::TempDir certDir;
  const engine::testing::PeerTls tls = engine::testing::writeTestCertificate(certDir.path().string());
  ServerSession s(OrderedJson::object(), &tls);
  PPSocialData::setGuestID("guest-1");
  ServerSettings settings;
  settings.host = "wss://127.0.0.1";
  settings.port = s.peer->port();
  settings.caFile = tls.certFile;
  s.server().setSocket(settings);
  ASSERT_TRUE(s.connect());
  EXPECT_EQ(s.server().socket()->url().rfind("wss://", 0), 0u);
  EXPECT_TRUE(s.waitFor("loginGuest", 1));
}

}  // namespace
