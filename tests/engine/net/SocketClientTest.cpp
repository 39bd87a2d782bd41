// The Socket.IO client against the real npm `socket.io` peer on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/SocketClient.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/SocketPeer.h"
#include "tests/support/TempDir.h"

using engine::Json;
using engine::OrderedJson;
using engine::net::SocketClient;
using engine::net::SocketSettings;
using engine::testing::SocketPeer;

namespace {

// A client on a test runtime, recording its notifications.
struct Client {
  // Members are destroyed in reverse order: the connections go first, so no handler can reach the
  // counters after they are gone, then the client, and last the runtime whose dispatcher the
  // client was given.
  engine::testing::TestRuntime t;
  std::unique_ptr<SocketClient> client;
  int opens = 0;
  std::vector<std::string> closes;
  std::vector<std::string> errors;
  std::vector<engine::ScopedConnection> connections;

  // Overwrites any dispatcher in the settings with the test runtime's. The client may begin
  // connecting as soon as it is built, but its notifications wait for a frame, so handlers
  // attached right after construction miss nothing. They capture this, so a Client must stay where
  // it was built.
  explicit Client(SocketSettings s) {
    s.dispatcher = &t.runtime.dispatcher();
    client = std::make_unique<SocketClient>(std::move(s));
    connections.emplace_back(client->onOpen().connect([this] { ++opens; }));
    connections.emplace_back(client->onClose().connect([this](const std::string& r) { closes.push_back(r); }));
    connections.emplace_back(client->onError().connect([this](const std::string& e) { errors.push_back(e); }));
  }
  Client(const SocketPeer& peer, std::chrono::milliseconds reconnectDelay = std::chrono::milliseconds(2000))
      : Client(SocketSettings{.url = peer.url(), .reconnectDelay = reconnectDelay}) {}

  template <class Pred>
  bool until(Pred pred) {
    // Runs frames until the predicate holds. Client callbacks are delivered inside those frames,
    // so waiting on the peer alone would never change opens, closes or errors.
    return t.driver.runUntilReal(pred);
  }
  // Counts from the construction of the Client, not from this call: untilOpens(2) returns at once
  // if two opens have already been seen.
  bool untilOpens(int n) {
    return until([&] { return opens >= n; });
  }
};

// Builds the peer's instruction to answer an event. The argument is the whole argument list of the
// ack, so ack({1}) gives {"ack":[1]}.
OrderedJson ack(OrderedJson args) { return OrderedJson{{"ack", std::move(args)}}; }

// A TCP listener on 127.0.0.1 that speaks nothing: each accepted socket is closed at once.
class MuteListener {
 public:
  MuteListener() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      throw std::runtime_error("MuteListener: cannot listen on 127.0.0.1");
    port_ = ntohs(a.sin_port);
  }
  ~MuteListener() { ::close(fd_); }
  MuteListener(const MuteListener&) = delete;
  MuteListener& operator=(const MuteListener&) = delete;
  int port() const { return port_; }
  void acceptAndClose() {
    const int s = ::accept(fd_, nullptr, nullptr);
    if (s >= 0) ::close(s);
  }

 private:
  int fd_;
  int port_ = 0;
};

}  // namespace

// ---- connection -------------------------------------------------------------

TEST(SocketClient, HasASessionIdOnlyOnceTheNamespaceConnectIsAnswered) {
  SocketPeer peer;
  // With autoConnect off, the state before any attempt can be checked without a race.
  Client c(SocketSettings{.url = peer.url(), .autoConnect = false});
  EXPECT_FALSE(c.client->isConnected());
  EXPECT_EQ(c.client->sessionId(), "");
  c.client->connect();
  ASSERT_TRUE(c.untilOpens(1));
  EXPECT_TRUE(c.client->isConnected());
  // The peer runs on its own schedule, so its record of the connection is waited for before its
  // session ids are indexed.
  ASSERT_TRUE(peer.waitFor([&] { return peer.connects() == 1; }));
  EXPECT_EQ(c.client->sessionId(), peer.sessionIds()[0]);
  EXPECT_EQ(c.client->url(), peer.url());
  EXPECT_TRUE(c.errors.empty());
}

TEST(SocketClient, OpenFiresForEachConnectAnswerOfTheServer) {
  SocketPeer peer({{"openTwice", true}});
  Client c(peer);
  ASSERT_TRUE(c.untilOpens(2));
  // Two opens but one connection: the second notification comes from a repeated answer, not from a
  // reconnect.
  ASSERT_TRUE(peer.waitFor([&] { return peer.connects() == 1; }));
  EXPECT_EQ(c.client->sessionId(), peer.sessionIds()[0]);
}

// Deadlines of a second or more: a loaded machine must not miss them.
TEST(SocketClient, AnswersPingsAndEachPingPutsOffTheTimeout) {
  // Silent for 100 + 900 ms counts as lost: pings every 100 ms keep the one
  // connection for several times that.
  SocketPeer peer({{"pingInterval", 100}, {"pingTimeout", 900}});
  Client c(peer);
  ASSERT_TRUE(c.untilOpens(1));
  ASSERT_TRUE(peer.waitFor([&] { return peer.pongs() >= 30; }, std::chrono::seconds(30)));
  c.t.driver.step();
  EXPECT_TRUE(c.client->isConnected());
  EXPECT_TRUE(c.closes.empty());
  EXPECT_EQ(peer.connects(), 1);
  EXPECT_TRUE(peer.disconnectReasons().empty());
}

TEST(SocketClient, APeerThatStopsPingingIsTakenAsLostAndReconnected) {
  // The client learns both times from the server and gives up after their sum without a ping, here
  // 100 + 900 = 1000 ms. The short reconnect delay only keeps the second half of the test quick.
  SocketPeer peer({{"pingInterval", 100}, {"pingTimeout", 900}});
  Client c(peer, std::chrono::milliseconds(50));
  ASSERT_TRUE(c.untilOpens(1));
  peer.silence();
  ASSERT_TRUE(c.until([&] { return !c.closes.empty(); }));
  EXPECT_EQ(c.closes[0], "ping timeout");
  ASSERT_TRUE(c.untilOpens(2));
  EXPECT_TRUE(peer.waitFor([&] { return peer.connects() == 2; }));
}

TEST(SocketClient, ReconnectsAfterThePeerStopsAndStartsAgain) {
  SocketPeer peer;
  Client c(peer, std::chrono::milliseconds(100));
  ASSERT_TRUE(c.untilOpens(1));
  ASSERT_TRUE(peer.waitFor([&] { return peer.connects() == 1; }));
  const int port = peer.port();
  peer.stop();
  ASSERT_TRUE(c.until([&] { return !c.closes.empty(); }));
  EXPECT_EQ(c.closes[0], "transport close");
  EXPECT_FALSE(c.client->isConnected());
  EXPECT_EQ(c.client->sessionId(), "");
  peer.start();
  // The client keeps the address it was built with, so it can find the restarted peer only if the
  // port is the same.
  EXPECT_EQ(peer.port(), port);
  ASSERT_TRUE(c.untilOpens(2));
  EXPECT_TRUE(c.client->isConnected());
  ASSERT_TRUE(peer.waitFor([&] { return peer.connects() == 2; })) << peer.connects();
  // The new connection has a new session, so the last id recorded by the peer is compared, not the
  // first.
  EXPECT_EQ(c.client->sessionId(), peer.sessionIds().back());
}

// Other tests leave these fields out and rely on the defaults, for instance on a client that
// connects without being told to.
TEST(SocketClient, ReconnectsEveryTwoSecondsByDefault) {
  EXPECT_EQ(SocketSettings{}.reconnectDelay, std::chrono::milliseconds(2000));
  EXPECT_TRUE(SocketSettings{}.autoConnect);
  EXPECT_TRUE(SocketSettings{}.reconnect);
}

TEST(SocketClient, ARefusingServerGivesOneErrorThenTheConnectionOnceItAccepts) {
  SocketPeer peer({{"refuse", 3}});
  engine::log::Capture log;
  Client c(peer, std::chrono::milliseconds(30));
  ASSERT_TRUE(c.untilOpens(1));
  ASSERT_TRUE(peer.waitFor([&] { return peer.connects() == 1; }));
  EXPECT_EQ(peer.refusals(), 3);
  // Three attempts are refused, yet only the first reports an error and writes a log line. The
  // retries after it stay silent until one succeeds.
  ASSERT_EQ(c.errors.size(), 1u);
  EXPECT_EQ(c.errors[0], "connect error: refused");
  // No close is reported, since a connection that never opened cannot be lost.
  EXPECT_TRUE(c.closes.empty());
  EXPECT_EQ(log.count("Socket: cannot connect to " + peer.url() + " (connect error: refused); retrying every 30 ms"),
            1);
  EXPECT_EQ(log.count("Socket: connected to"), 1);
}

TEST(SocketClient, ServerDisconnectClosesAndTheClientComesBack) {
  SocketPeer peer;
  Client c(peer, std::chrono::milliseconds(50));
  ASSERT_TRUE(c.untilOpens(1));
  peer.disconnectAll();
  // The client returns by itself even though the server ended the connection on purpose. Only its
  // own disconnect(), tested next, keeps it down.
  ASSERT_TRUE(c.untilOpens(2));
  ASSERT_EQ(c.closes.size(), 1u);
  EXPECT_EQ(c.closes[0], "io server disconnect");
}

TEST(SocketClient, DisconnectLeavesTheNamespaceAndStaysDown) {
  SocketPeer peer;
  Client c(peer, std::chrono::milliseconds(20));
  ASSERT_TRUE(c.untilOpens(1));
  c.client->disconnect();
  ASSERT_TRUE(c.until([&] { return !c.closes.empty(); }));
  // Comparing the whole list also rules out a second close, such as one for the transport going
  // down after the namespace was left.
  EXPECT_EQ(c.closes, std::vector<std::string>{"io client disconnect"});
  EXPECT_FALSE(c.client->isConnected());
  ASSERT_TRUE(peer.waitFor([&] { return !peer.disconnectReasons().empty(); }));
  EXPECT_EQ(peer.disconnectReasons()[0], "client namespace disconnect");
  // Down until asked again.
  c.client->connect();
  ASSERT_TRUE(c.untilOpens(2));
  EXPECT_TRUE(peer.waitFor([&] { return peer.connects() == 2; }));
}

// Without a server, attempts go on quietly: one error, one log line.
TEST(SocketClient, WithNoServerAttemptsWriteOneLogLineAndOneError) {
  MuteListener listener;
  const int port = listener.port();
  engine::log::Capture log;
  const std::string url = "ws://127.0.0.1:" + std::to_string(port) + "/socket.io/?EIO=4&transport=websocket";
  Client c(SocketSettings{.url = url, .reconnectDelay = std::chrono::milliseconds(10)});
  // Each attempt is one accepted socket, closed at once: the handshake fails.
  for (int attempts = 0; attempts < 5; ++attempts) listener.acceptAndClose();
  ASSERT_TRUE(c.until([&] { return !c.errors.empty(); }));
  c.t.driver.stepFrames(3);
  EXPECT_EQ(c.errors.size(), 1u);
  EXPECT_NE(c.errors[0].find("WebSocket handshake failed"), std::string::npos) << c.errors[0];
  EXPECT_EQ(log.count("Socket: "), 1);
  EXPECT_EQ(log.count("Socket: cannot connect to " + url), 1);
  EXPECT_TRUE(c.closes.empty());
  EXPECT_EQ(c.opens, 0);
}

// A lookup can hang for as long as a broken network's resolver takes.
TEST(SocketClient, QuittingNeverWaitsForAHangingNameLookup) {
  auto release = std::make_shared<std::promise<void>>();
  auto asked = std::make_shared<std::atomic<bool>>(false);
  auto c = std::make_unique<Client>(
      SocketSettings{.url = "ws://game.example:5000/socket.io/?EIO=4&transport=websocket",
                     .lookup = [asked, released = release->get_future().share()](const std::string&, std::string*) {
                       *asked = true;
                       released.wait();
                       return std::vector<std::string>{};
                     }});
  ASSERT_TRUE(c->until([&] { return asked->load(); }));
  c.reset();  // returns with the lookup still hanging
  release->set_value();
}

TEST(SocketClient, AHostNameIsLookedUpAndEachOfItsAddressesTried) {
  SocketPeer peer;
  engine::log::Capture log;
  const std::string url = "ws://game.example:" + std::to_string(peer.port()) + "/socket.io/?EIO=4&transport=websocket";
  std::vector<std::string> asked;
  std::mutex askedMutex;
  Client found(SocketSettings{.url = url, .lookup = [&](const std::string& host, std::string*) {
                                std::lock_guard lock(askedMutex);
                                asked.push_back(host);
                                return std::vector<std::string>{"not an address", "127.0.0.1"};
                              }});
  ASSERT_TRUE(found.untilOpens(1));
  {
    std::lock_guard lock(askedMutex);
    EXPECT_EQ(asked, std::vector<std::string>{"game.example"});
  }
  Client unknown(SocketSettings{.url = url, .lookup = [](const std::string&, std::string* error) {
                                  *error = "Host not found";
                                  return std::vector<std::string>{};
                                }});
  ASSERT_TRUE(unknown.until([&] { return !unknown.errors.empty(); }));
  EXPECT_EQ(unknown.errors[0], "cannot resolve game.example: Host not found");
}

// The kernel completes the TCP handshake of a listener that never accepts;
// after that the server says nothing, neither to the WebSocket upgrade nor
// to the TLS greeting.
TEST(SocketClient, ASilentServerFailsTheAttemptAfterTheHandshakeTimeOut) {
  for (const std::string scheme : {"ws", "wss"}) {
    SCOPED_TRACE(scheme);
    MuteListener listener;
    const std::string url =
        scheme + "://127.0.0.1:" + std::to_string(listener.port()) + "/socket.io/?EIO=4&transport=websocket";
    Client c(SocketSettings{.url = url,
                            .reconnectDelay = std::chrono::milliseconds(10),
                            .handshakeTimeout = std::chrono::milliseconds(200)});
    ASSERT_TRUE(c.until([&] { return !c.errors.empty(); }));
    EXPECT_EQ(c.errors, std::vector<std::string>{"the handshake took longer than 200 ms"});
    EXPECT_EQ(c.opens, 0);
  }
}

TEST(SocketClient, ABadAddressIsReportedOnceAndNeverTried) {
  engine::log::Capture log;
  Client c(SocketSettings{.url = "http://example.com/"});
  ASSERT_TRUE(c.until([&] { return !c.errors.empty(); }));
  EXPECT_EQ(c.errors[0], "bad address 'http://example.com/': needs ws:// or wss://");
  EXPECT_EQ(log.count("Socket: cannot connect to http://example.com/"), 1);
  // Asking again does not repeat the error: the count stays at one after two more frames.
  c.client->connect();
  c.t.driver.stepFrames(2);
  EXPECT_EQ(c.errors.size(), 1u);
}

// ---- malformed frames ---------------------------------------------------------

TEST(SocketClient, AMalformedFrameResetsTheConnectionWithALogLine) {
  struct Case {
    std::string frame;
    std::string logged;
  };
  // The first digit is the Engine.IO type, and 4 means a message whose next digit is the Socket.IO
  // type. So "49bad" has the unknown type 9, while "431{" is an ack (3) with id 1 and the broken
  // payload "{". In "43x[]" no digits follow the 3, so there is no id. A leading 0 is an open
  // packet, which may come only once per connection.
  const std::vector<Case> cases = {
      {"49bad", "bad Socket.IO packet type 9"},
      {"7", "bad Engine.IO packet type 7"},
      {"431{", "ack payload is not JSON: {"},
      {"43x[]", "ack without an ack id: x[]"},
      {R"(42[1])", "event name is a number, needs a string"},
      {R"(0{"sid":"x","pingInterval":1,"pingTimeout":1})", "a second open packet"},
  };
  SocketPeer peer;
  engine::log::Capture log;  // before the client: its IO thread logs too
  Client c(peer, std::chrono::milliseconds(10));
  int opens = 0;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.frame);
    // Each bad frame costs one connection, so row n waits for open number n. Sending earlier could
    // put the frame on a connection that is already being torn down.
    ASSERT_TRUE(c.untilOpens(++opens));
    const auto closesBefore = c.closes.size();
    peer.sendRaw(row.frame);
    ASSERT_TRUE(c.until([&] { return c.closes.size() > closesBefore; }));
    EXPECT_EQ(c.closes.back(), "parse error");
    // The log gathers lines from all rows. A count of one works because every row has its own
    // error text.
    EXPECT_EQ(log.count("Socket: lost the connection to " + peer.url() + " (parse error: " + row.logged +
                        "); retrying every 10 ms"),
              1);
  }
  // Waits for one open more than there are rows, which shows that the client also recovered from
  // the last frame. The losses were reported as closes, so errors stays empty.
  ASSERT_TRUE(c.untilOpens(++opens));
  EXPECT_TRUE(c.errors.empty());
}

TEST(SocketClient, AFrameOverTheMaxPayloadResetsTheConnection) {
  // The limit is set on the peer alone. The client has to pick it up from the server and apply it
  // to what it receives.
  SocketPeer peer({{"maxPayload", 100}});
  engine::log::Capture log;
  Client c(peer, std::chrono::milliseconds(10));
  ASSERT_TRUE(c.untilOpens(1));
  peer.sendRaw("431[\"" + std::string(94, 'x') + "\"]");  // 101 bytes: read whole, refused by the decoder
  ASSERT_TRUE(c.until([&] { return c.closes.size() == 1; }));
  EXPECT_EQ(log.count("(parse error: frame of 101 bytes is over the maxPayload of 100)"), 1);
  ASSERT_TRUE(c.untilOpens(2));
  // This frame is 5007 bytes long and is given up before it has been read whole, so the log line
  // below can state the limit but not the size.
  peer.sendRaw("431[\"" + std::string(5000, 'x') + "\"]");  // refused by the read itself
  ASSERT_TRUE(c.until([&] { return c.closes.size() == 2; }));
  EXPECT_EQ(c.closes, (std::vector<std::string>{"parse error", "parse error"}));
  EXPECT_EQ(log.count("(parse error: a frame over the maxPayload of 100)"), 1);
}

TEST(SocketClient, AnEventOverTheServersMaxPayloadIsNotSent) {
  SocketPeer peer({{"maxPayload", 100}, {"events", {{"big", ack({1})}, {"small", ack({2})}}}});
  engine::log::Capture log;
  Client c(peer);
  ASSERT_TRUE(c.untilOpens(1));
  int answered = 0;
  c.client->emit("big", OrderedJson(std::string(200, 'x')), [&](const Json&) { ++answered; });
  c.client->emit("small", OrderedJson("x"), [&](const Json&) { ++answered; });
  ASSERT_TRUE(c.until([&] { return answered == 1; }));
  EXPECT_EQ(c.client->pendingAcks(), 0u);
  ASSERT_TRUE(peer.waitForEvents("small", 1));
  EXPECT_TRUE(peer.events("big").empty());
  EXPECT_EQ(log.count("Socket: 'big' is 213 bytes, over the server's maxPayload of 100; not sent"), 1);
  EXPECT_TRUE(c.client->isConnected());
}

// ---- hostile and odd servers --------------------------------------------------

TEST(SocketClient, ALoneSurrogateInAnAnswerIsRepairedAndTheConnectionStays) {
  // A JavaScript server cutting "Chef <cooking emoji>" by UTF-16 units sends "Chef \ud83c".
  SocketPeer peer({{"events",
                    {{"named",
                      {{"ack", {{{"status", "success"}, {"data", {{"id", "g-7"}, {"name", "Chef \xF0\x9F\x8D\xB3"}}}}}},
                       {"loneSurrogate", true}}}}}});
  engine::log::Capture log;
  Client c(peer, std::chrono::milliseconds(10));
  ASSERT_TRUE(c.untilOpens(1));
  std::vector<std::string> names;
  c.client->emit("named", OrderedJson::object(), [&](const auto& args) {
    names.push_back(args.at(0).at("data").at("name").template get<std::string>());
  });
  ASSERT_TRUE(c.until([&] { return !names.empty() || !c.closes.empty(); }));
  EXPECT_EQ(names, std::vector<std::string>{"Chef \xEF\xBF\xBD"}) << "U+FFFD in place of the half emoji";
  EXPECT_TRUE(c.closes.empty());
  EXPECT_TRUE(c.client->isConnected());
  EXPECT_EQ(log.count("Socket: lost the connection"), 0);
}

TEST(SocketClient, AnAnswerOfNinetyThousandMembersArrivesWhole) {
  SocketPeer peer({{"events", {{"big", {{"ackKeys", 90000}}}}}});  // a 979 KB frame
  Client c(peer);
  ASSERT_TRUE(c.untilOpens(1));
  std::size_t members = 0;
  c.client->emit("big", OrderedJson::object(), [&](const auto& args) { members = args.at(0).at("data").size(); });
  ASSERT_TRUE(c.until([&] { return members > 0; }));
  EXPECT_EQ(members, 90000u);
  EXPECT_TRUE(c.closes.empty());
}

TEST(SocketClient, TheClientKeepsItsOwnReadLimitWhateverTheServerSays) {
  struct Case {
    const char* what;
    std::size_t ownLimit;
    int serverMaxPayload;
    int padding;  // the answer's frame is this plus 30 bytes
    bool read;
  };
  const Case cases[] = {
      {"a server raising maxPayload to 100 MB", 1'000'000, 100'000'000, 1'100'000, false},
      {"a smaller limit of the client's", 1000, 1'000'000, 2000, false},
      {"a frame within both", 1000, 1'000'000, 500, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    SocketPeer peer({{"maxPayload", row.serverMaxPayload}, {"events", {{"big", {{"ackPad", row.padding}}}}}});
    engine::log::Capture log;
    Client c(
        SocketSettings{.url = peer.url(), .reconnectDelay = std::chrono::milliseconds(10), .maxPayload = row.ownLimit});
    ASSERT_TRUE(c.untilOpens(1));
    int answered = 0;
    c.client->emit("big", OrderedJson::object(), [&](const auto&) { ++answered; });
    ASSERT_TRUE(c.until([&] { return answered > 0 || !c.closes.empty(); }));
    EXPECT_EQ(answered, row.read ? 1 : 0);
    if (row.read) continue;
    EXPECT_EQ(c.closes, std::vector<std::string>{"parse error"});
    EXPECT_EQ(log.count("(parse error: a frame over the maxPayload of " + std::to_string(row.ownLimit) + ")"), 1);
  }
}

TEST(SocketClient, AMultiLineRefusalIsLoggedOnOneLine) {
  SocketPeer peer({{"refuse", 1}, {"refuseMessage", "refused\nSocket: connected to ws://elsewhere"}});
  engine::log::Capture log;
  Client c(peer, std::chrono::milliseconds(10));
  ASSERT_TRUE(c.untilOpens(1));
  EXPECT_EQ(c.errors, std::vector<std::string>{"connect error: refused\\nSocket: connected to ws://elsewhere"});
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
  EXPECT_EQ(log.count("(connect error: refused\\nSocket: connected to ws://elsewhere)"), 1);
  int connectedLines = 0;
  for (const auto& line : log.lines()) connectedLines += line.text.rfind("Socket: connected to", 0) == 0;
  EXPECT_EQ(connectedLines, 1) << "only the real connection";
}

TEST(SocketClient, TheUserAgentIsTheOneTheSettingsName) {
  SocketPeer peer;
  for (const char* agent : {"Bubbles/2.1", ""}) {
    Client c(SocketSettings{.url = peer.url(), .userAgent = agent});
    ASSERT_TRUE(c.untilOpens(1));
  }
  ASSERT_TRUE(peer.waitFor([&] { return peer.connects() == 2; }));
  EXPECT_EQ(peer.userAgents(), (std::vector<std::optional<std::string>>{"Bubbles/2.1", std::nullopt}));
}

// ---- events and acks ----------------------------------------------------------

TEST(SocketClient, EventsReachThePeerWithTheirMembersInOrder) {
  SocketPeer peer;
  Client c(peer);
  ASSERT_TRUE(c.untilOpens(1));
  OrderedJson payload;
  payload["id"] = "guest-1";
  payload["fbID"] = "";
  payload["goldCoins"] = 250;
  payload["levels"] = OrderedJson::array({OrderedJson{{"level", 1}, {"stars", 3}, {"score", 1200}}});
  payload["powerUps"] = OrderedJson{{"TapAndBlast", 2}, {"ColorBomb", 0}};
  payload["lives"] = 5;
  payload["ratio"] = 0.5;
  payload["flag"] = true;
  payload["none"] = nullptr;
  c.client->emit("saveData", payload);
  c.client->emit("getDailyBonusStatus", OrderedJson{{"id", "guest-1"}}, [](const Json&) {});
  ASSERT_TRUE(peer.waitForEvents("getDailyBonusStatus", 1));
  const auto events = peer.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "saveData");
  EXPECT_EQ(events[0].ackId, std::nullopt);
  EXPECT_EQ(events[0].payload,
            R"({"id":"guest-1","fbID":"","goldCoins":250,"levels":[{"level":1,"stars":3,"score":1200}],)"
            R"("powerUps":{"TapAndBlast":2,"ColorBomb":0},"lives":5,"ratio":0.5,"flag":true,"none":null})");
  EXPECT_EQ(events[1].name, "getDailyBonusStatus");
  ASSERT_TRUE(events[1].ackId.has_value());
  EXPECT_EQ(events[1].frame, "42" + std::to_string(*events[1].ackId) + R"(["getDailyBonusStatus",{"id":"guest-1"}])");
}

TEST(SocketClient, EachAckCallbackGetsTheArgumentsOfItsAck) {
  struct Case {
    std::string event;
    OrderedJson reply;
    std::string args;  // what the callback receives (member order aside)
  };
  const std::vector<Case> cases = {
      {"answer", ack({{{"status", "success"}, {"data", {{"id", "q"}, {"loginState", "newLogin"}}}}}),
       R"([{"status":"success","data":{"id":"q","loginState":"newLogin"}}])"},
      {"empty", ack(OrderedJson::array()), "[]"},
      {"noStatus", ack({{{"data", {{"z", 1}, {"a", 2}}}}}), R"([{"data":{"z":1,"a":2}}])"},
      {"several", ack({{{"status", "failed"}}, 2, "three"}), R"([{"status":"failed"},2,"three"])"},
      {"raw", {{"ackRaw", R"([{"timeToNext":"3600","dailyStreak":4}])"}}, R"([{"timeToNext":"3600","dailyStreak":4}])"},
      {"late", {{"ack", {{{"status", "late"}}}}, {"delayMs", 100}}, R"([{"status":"late"}])"},
  };
  OrderedJson events = OrderedJson::object();
  for (const auto& row : cases) events[row.event] = row.reply;
  SocketPeer peer({{"events", events}});
  Client c(peer);
  ASSERT_TRUE(c.untilOpens(1));
  std::map<std::string, std::vector<Json>> got;
  for (const auto& row : cases)
    c.client->emit(row.event, OrderedJson::object(),
                   [&got, name = row.event](const Json& args) { got[name].push_back(args); });
  ASSERT_TRUE(c.until([&] { return got.size() == cases.size(); })) << got.size();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.event);
    EXPECT_EQ(got[row.event], std::vector<Json>{*engine::json::parse(row.args)});
  }
  EXPECT_EQ(c.client->pendingAcks(), 0u);
}

TEST(SocketClient, TwoRequestsAckedInReverseOrderEachGetTheirOwnAnswer) {
  SocketPeer peer(
      {{"events",
        {{"slow", {{"ack", {{{"status", "slow"}}}}, {"delayMs", 150}}}, {"fast", ack({{{"status", "fast"}}})}}}});
  Client c(peer);
  ASSERT_TRUE(c.untilOpens(1));
  std::vector<std::string> order;
  c.client->emit("slow", OrderedJson::object(), [&](const Json& a) { order.push_back("slow:" + a[0].dump()); });
  c.client->emit("fast", OrderedJson::object(), [&](const Json& a) { order.push_back("fast:" + a[0].dump()); });
  ASSERT_TRUE(c.until([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{R"(fast:{"status":"fast"})", R"(slow:{"status":"slow"})"}));
}

TEST(SocketClient, AcksPendingWhenTheConnectionDropsNeverCallBack) {
  SocketPeer peer({{"events", {{"never", {{"noAck", true}}}}}});
  Client c(peer, std::chrono::milliseconds(20));
  ASSERT_TRUE(c.untilOpens(1));
  int called = 0;
  c.client->emit("never", OrderedJson::object(), [&](const Json&) { ++called; });
  c.client->emit("never", OrderedJson::object(), [&](const Json&) { ++called; });
  ASSERT_TRUE(peer.waitForEvents("never", 2));
  EXPECT_EQ(c.client->pendingAcks(), 2u);
  peer.drop();
  ASSERT_TRUE(c.until([&] { return !c.closes.empty(); }));
  EXPECT_EQ(c.client->pendingAcks(), 0u);
  ASSERT_TRUE(c.untilOpens(2));
  EXPECT_EQ(called, 0);
}

TEST(SocketClient, APeerDroppingOnAnEventLeavesNoAckWaiting) {
  SocketPeer peer({{"events", {{"slow", {{"noAck", true}}}, {"quit", {{"drop", true}}}}}});
  Client c(peer, std::chrono::milliseconds(20));
  ASSERT_TRUE(c.untilOpens(1));
  int called = 0;
  c.client->emit("slow", OrderedJson::object(), [&](const Json&) { ++called; });
  c.client->emit("quit", OrderedJson::object(), [&](const Json&) { ++called; });
  ASSERT_TRUE(c.until([&] { return !c.closes.empty(); }));
  EXPECT_EQ(c.closes[0], "transport close");
  EXPECT_EQ(c.client->pendingAcks(), 0u);
  ASSERT_TRUE(c.untilOpens(2));
  EXPECT_EQ(called, 0);
}

TEST(SocketClient, AnAckForAnIdNeverAskedIsIgnored) {
  SocketPeer peer({{"events", {{"real", ack({{{"status", "success"}}})}}}});
  Client c(peer);
  ASSERT_TRUE(c.untilOpens(1));
  peer.sendRaw(R"(43999[{"status":"forged"}])");
  std::vector<std::string> got;
  c.client->emit("real", OrderedJson::object(), [&](const Json& a) { got.push_back(a.dump()); });
  ASSERT_TRUE(c.until([&] { return !got.empty(); }));
  EXPECT_EQ(got, std::vector<std::string>{R"([{"status":"success"}])"});
  EXPECT_TRUE(c.client->isConnected());
  EXPECT_TRUE(c.closes.empty());
}

TEST(SocketClient, WhileNotConnectedEventsAreDroppedAndTheirAcksForgotten) {
  SocketPeer peer;
  Client c(SocketSettings{.url = peer.url(), .autoConnect = false});
  int called = 0;
  c.client->emit("lost", OrderedJson::object(), [&](const Json&) { ++called; });
  c.client->emit("lostToo", OrderedJson::object());
  EXPECT_EQ(c.client->pendingAcks(), 1u);
  ASSERT_TRUE(c.until([&] { return c.client->pendingAcks() == 0; }));
  EXPECT_EQ(called, 0);
  c.client->connect();
  ASSERT_TRUE(c.untilOpens(1));
  c.client->emit("sent", OrderedJson::object());
  ASSERT_TRUE(peer.waitForEvents("sent", 1));
  EXPECT_EQ(peer.events().size(), 1u);
}

// ---- delivery and shutdown ----------------------------------------------------

TEST(SocketClient, CallbacksRunOnTheMainThreadInTheFramesDispatcherDrain) {
  SocketPeer peer({{"events", {{"e", ack({1})}}}});
  Client c(peer);
  const auto main = std::this_thread::get_id();
  std::vector<std::thread::id> threads;
  c.client->onOpen().connect([&] { threads.push_back(std::this_thread::get_id()); });
  ASSERT_TRUE(c.untilOpens(1));
  bool inFrame = false;
  c.client->emit("e", OrderedJson::object(), [&](const Json&) {
    threads.push_back(std::this_thread::get_id());
    inFrame = c.t.runtime.inFrame();
  });
  ASSERT_TRUE(c.until([&] { return threads.size() == 2; }));
  EXPECT_EQ(threads, (std::vector<std::thread::id>{main, main}));
  EXPECT_TRUE(inFrame);
}

TEST(SocketClient, WithoutADispatcherNothingIsDeliveredUntilPump) {
  SocketPeer peer;
  SocketClient client({.url = peer.url()});
  int opens = 0;
  client.onOpen().connect([&] { ++opens; });
  // The connection is made without anyone calling pump, so isConnected() can be true while the
  // open notification is still waiting.
  ASSERT_TRUE(peer.waitFor([&] { return peer.connects() == 1 && client.isConnected(); }));
  EXPECT_EQ(opens, 0);
  // Serves as a polling loop: each try pumps once, and the handler runs inside that call on this
  // thread.
  ASSERT_TRUE(peer.waitFor([&] {
    client.pump();
    return opens == 1;
  }));
}

TEST(SocketClient, NothingIsDeliveredAfterTheClientIsDestroyed) {
  SocketPeer peer({{"events", {{"e", ack({1})}}}});
  Client c(peer);
  ASSERT_TRUE(c.untilOpens(1));
  int called = 0;
  c.client->emit("e", OrderedJson::object(), [&](const Json&) { ++called; });
  // The ack has arrived and its pump is queued on the dispatcher.
  ASSERT_TRUE(c.t.runtime.dispatcher().waitForWork(std::chrono::seconds(10)));
  c.client.reset();
  c.t.driver.stepFrames(3);
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(peer.waitFor([&] { return !peer.disconnectReasons().empty(); }));
}

TEST(SocketClient, AHandlerMayDestroyTheClient) {
  SocketPeer peer({{"events", {{"e", ack({1})}}}});
  Client c(peer);
  ASSERT_TRUE(c.untilOpens(1));
  int called = 0;
  for (int i = 0; i < 3; ++i)
    c.client->emit("e", OrderedJson::object(), [&](const Json&) {
      ++called;
      c.client.reset();
    });
  ASSERT_TRUE(peer.waitForEvents("e", 3));
  ASSERT_TRUE(c.until([&] { return called > 0; }));
  c.t.driver.stepFrames(5);
  EXPECT_EQ(called, 1);
}

// ---- TLS ------------------------------------------------------------------------

TEST(SocketClient, SpeaksWssToAPeerWithATrustedCertificate) {
  qmtest::TempDir dir;
  const auto tls = engine::testing::writeTestCertificate(dir.path().string());
  SocketPeer peer({{"events", {{"e", ack({{{"status", "success"}}})}}}}, tls);
  ASSERT_EQ(peer.url().rfind("wss://", 0), 0u);
  Client c(SocketSettings{.url = peer.url(), .caFile = tls.certFile});
  ASSERT_TRUE(c.untilOpens(1));
  std::string got;
  c.client->emit("e", OrderedJson{{"b", 1}, {"a", 2}}, [&](const Json& a) { got = a.dump(); });
  ASSERT_TRUE(c.until([&] { return !got.empty(); }));
  EXPECT_EQ(got, R"([{"status":"success"}])");
  ASSERT_TRUE(peer.waitForEvents("e", 1));
  EXPECT_EQ(peer.events("e")[0].payload, R"({"b":1,"a":2})");
}

TEST(SocketClient, RefusesWssToAPeerWhoseCertificateIsNotTrusted) {
  qmtest::TempDir dir;
  const auto tls = engine::testing::writeTestCertificate(dir.path().string());
  SocketPeer peer(OrderedJson::object(), tls);
  Client c(SocketSettings{.url = peer.url(), .reconnectDelay = std::chrono::milliseconds(20)});
  ASSERT_TRUE(c.until([&] { return !c.errors.empty(); }));
  EXPECT_NE(c.errors[0].find("TLS handshake failed"), std::string::npos) << c.errors[0];
  EXPECT_EQ(c.opens, 0);
  // The handshake fails before any Socket.IO packet is exchanged, so the peer never counts a
  // connection.
  EXPECT_EQ(peer.connects(), 0);
}

TEST(SocketClient, ATrustedCertificateFileThatCannotBeReadIsNamed) {
  qmtest::TempDir dir;
  const auto tls = engine::testing::writeTestCertificate(dir.path().string());
  const std::string garbage = dir.path().string() + "/garbage.pem";
  {
    std::ofstream out(garbage);
    out << "not a certificate\n";
  }
  SocketPeer peer(OrderedJson::object(), tls);
  for (const std::string& caFile : {dir.path().string() + "/missing.pem", garbage, dir.path().string()}) {
    SCOPED_TRACE(caFile);
    engine::log::Capture log;
    Client c(SocketSettings{.url = peer.url(), .reconnectDelay = std::chrono::milliseconds(20), .caFile = caFile});
    ASSERT_TRUE(c.until([&] { return !c.errors.empty(); }));
    EXPECT_NE(c.errors[0].find("cannot read the trusted certificates " + caFile), std::string::npos) << c.errors[0];
    EXPECT_EQ(log.count("cannot read the trusted certificates " + caFile), 1);
    EXPECT_EQ(c.opens, 0);
  }
}
