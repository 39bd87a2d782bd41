/*
 * Feeds literal frames and addresses to the packet codec and the URL parser and compares the
 * results field by field. The larger decoding and address tests are tables: a loop runs one entry
 * at a time, names it with SCOPED_TRACE and checks the parsed value or the exact error text.
 * Encoding is checked against literal frames, then by decoding an encoded event again. The tests
 * share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/SocketPacket.h"
#include "engine/net/SocketUrl.h"

using engine::OrderedJson;
using engine::net::decodePacket;
using engine::net::PacketKind;

namespace {

// One frame that must decode. data is compared as JSON text, so "null" means the packet has no
// data, while "[]" is an array that is present but empty.
struct Accepted {
  std::string frame;
  PacketKind kind;
  std::optional<std::uint64_t> ackId;
  std::string event;  // Event: its name
  std::string data;   // dump of Packet::data
};

struct Rejected {
  std::string frame;
  std::string error;
};

}  // namespace

TEST(SocketPacket, DecodesEveryPacketTheServerSends) {
  // After the 4 of a message comes the Socket.IO type, then the digits of an optional ack id:
  // 4312[] reads as 4, 3, id 12, payload []. An event's name is taken out of its array, so
  // 427["news"] leaves [] as data. Objects dump with sorted keys whatever order the frame had. The
  // twenty-digit id is the largest std::uint64_t.
  const std::vector<Accepted> cases = {
      {"1", PacketKind::Close, {}, "", "null"},
      {"2", PacketKind::Ping, {}, "", "null"},
      {"3", PacketKind::Pong, {}, "", "null"},
      {"6", PacketKind::Noop, {}, "", "null"},
      {R"(40{"sid":"W49ugDXjKxTBQlhGAAAA"})", PacketKind::Connect, {}, "", "null"},
      {"41", PacketKind::Disconnect, {}, "", "null"},
      {R"(42["news",{"b":1,"a":[2,"x"]}])", PacketKind::Event, {}, "news", R"([{"a":[2,"x"],"b":1}])"},
      {R"(427["news"])", PacketKind::Event, 7, "news", "[]"},
      {R"(431[{"status":"success","data":{"z":1,"a":2}}])", PacketKind::Ack, 1, "",
       R"([{"data":{"a":2,"z":1},"status":"success"}])"},
      {"4312[]", PacketKind::Ack, 12, "", "[]"},
      {R"(433[{"status":"ok"},2,"three"])", PacketKind::Ack, 3, "", R"([{"status":"ok"},2,"three"])"},
      {"4318446744073709551615[]", PacketKind::Ack, 18446744073709551615ull, "", "[]"},
      {R"(44{"message":"refused"})", PacketKind::ConnectError, {}, "", R"({"message":"refused"})"},
      {"44", PacketKind::ConnectError, {}, "", "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    const auto d = decodePacket(c.frame);
    ASSERT_TRUE(d) << d.error;
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.packet->kind, c.kind);
    EXPECT_EQ(d.packet->ackId, c.ackId);
    EXPECT_EQ(d.packet->event, c.event);
    EXPECT_EQ(d.packet->data.dump(), c.data);
  }
}

// The two session ids are kept apart: the one in a 0 frame lands in packet->open.sid, the one in a
// 40 frame in packet->sid.
TEST(SocketPacket, ReadsTheOpenPacketAndTheSessionId) {
  const auto open = decodePacket(
      R"(0{"sid":"50D6yuS8iAXgZEMWAAAA","upgrades":[],"pingInterval":300,"pingTimeout":200,"maxPayload":4096})");
  ASSERT_TRUE(open) << open.error;
  EXPECT_EQ(open.packet->open.sid, "50D6yuS8iAXgZEMWAAAA");
  EXPECT_EQ(open.packet->open.pingInterval.count(), 300);
  EXPECT_EQ(open.packet->open.pingTimeout.count(), 200);
  EXPECT_EQ(open.packet->open.maxPayload, 4096u);

  // maxPayload may be left out and then takes the default. sid and pingInterval have no default;
  // the table of rejected frames shows them refused when missing.
  const auto noMax = decodePacket(R"(0{"sid":"a","pingInterval":25000,"pingTimeout":20000})");
  ASSERT_TRUE(noMax) << noMax.error;
  EXPECT_EQ(noMax.packet->open.maxPayload, engine::net::kDefaultMaxPayload);

  const auto connect = decodePacket(R"(40{"sid":"W49ugDXjKxTBQlhGAAAA"})");
  ASSERT_TRUE(connect);
  EXPECT_EQ(connect.packet->sid, "W49ugDXjKxTBQlhGAAAA");
}

TEST(SocketPacket, RejectsMalformedFramesNamingTheFault) {
  // Long enough to show that an error quotes just the start of a payload: the last case expects 40
  // characters, [" and 38 x, before the "...".
  const std::string big(5000, 'x');
  // Neighbouring cases mark where parsing stops. In 43x[] no digit follows the type, so the ack id
  // is missing; in 431x[] the id is 1 and x[] then fails as JSON. An event with a stray character
  // in the same place has a bad ack id instead. The frame with a NUL passes its length, 10,
  // because a string built from the literal alone would end at the \0; the message shows that byte
  // as ?.
  const std::vector<Rejected> cases = {
      {"", "empty frame"},
      {"7", "bad Engine.IO packet type 7"},
      {"x40", "bad Engine.IO packet type x"},
      {"5", "upgrade packet on a WebSocket-only connection"},
      {"2probe", "ping carries unexpected data: probe"},
      {"11", "close packet carries unexpected data: 1"},
      {"0", "open packet has no payload"},
      {"0{", "open packet payload is not JSON: {"},
      {"0[]", "open packet is an array, needs an object"},
      {R"(0{"pingInterval":1,"pingTimeout":1})", "open packet: sid is missing"},
      {R"(0{"sid":"a","pingTimeout":1})", "open packet: pingInterval is missing"},
      {R"(0{"sid":"a","pingInterval":"25000","pingTimeout":1})",
       "open packet: pingInterval is a string, needs a whole number of milliseconds from 1 to 86400000"},
      {R"(0{"sid":"a","pingInterval":0,"pingTimeout":1})",
       "open packet: pingInterval is 0, needs a whole number of milliseconds from 1 to 86400000"},
      {R"(0{"sid":"a","pingInterval":1,"pingTimeout":2.5})",
       "open packet: pingTimeout is a number, needs a whole number of milliseconds from 1 to 86400000"},
      {R"(0{"sid":"a","pingInterval":1,"pingTimeout":1,"maxPayload":-1})",
       "open packet: maxPayload is not a positive whole number"},
      {"4", "message packet is empty"},
      {"49", "bad Socket.IO packet type 9"},
      {R"(45-["a",{"_placeholder":true,"num":0}])", "binary packets are not supported"},
      {"46-0[]", "binary packets are not supported"},
      {"40", "connect packet has no payload"},
      {"40{}", "connect packet: sid is missing"},
      {R"(40{"sid":7})", "connect packet: sid is missing"},
      {"411", "disconnect packet carries unexpected data: 1"},
      {"42", "event has no payload"},
      {R"(42x["a"])", R"(event: bad ack id x["a"])"},
      {R"(42-1["a"])", R"(event: bad ack id -1["a"])"},
      {R"(42{"a":1})", "event is an object, needs an array"},
      {"42[]", "event has no name"},
      {"42[1]", "event name is a number, needs a string"},
      {R"(42["a",)", R"(event payload is not JSON: ["a",)"},
      {"43[]", "ack without an ack id: []"},
      {"43x[]", "ack without an ack id: x[]"},
      {"4399999999999999999999[]", "ack id 99999999999999999999 is out of range"},
      {"431x[]", "ack payload is not JSON: x[]"},
      {"431", "ack has no payload"},
      {R"(431{"a":1})", "ack is an object, needs an array"},
      {"431[1,", "ack payload is not JSON: [1,"},
      {std::string("431[1]\0[2]", 10), "ack payload is not JSON: [1]?[2]"},
      {R"(42/admin,["a"])", R"(packet for another namespace: /admin,["a"])"},
      {"431[\"" + big, "ack payload is not JSON: [\"" + std::string(38, 'x') + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame.substr(0, 60));
    // The limit is far above the longest frame, 5005 bytes, so that this one fails as JSON and not
    // for its size.
    const auto d = decodePacket(c.frame, 1'000'000);
    EXPECT_FALSE(d);
    EXPECT_EQ(d.error, c.error);
  }
}

// A JavaScript server cutting a string by UTF-16 units sends half a character
// as a lone surrogate escape; a careless one sends bytes that are not UTF-8.
// Neither is worth a connection: the text reads as U+FFFD.
TEST(SocketPacket, RepairsLoneSurrogatesAndBytesThatAreNotUtf8) {
  const std::string fffd = "\xEF\xBF\xBD";
  const std::string pan = "\xF0\x9F\x8D\xB3";  // U+1F373, \ud83c\udf73
  struct Case {
    std::string frame;
    std::string text;  // the string the frame carries, as read
    // True when decoding had to replace something, so changed text can be told from text that
    // arrived whole.
    bool repaired;
  };
  const std::vector<Case> cases = {
      {R"(431["Chef \ud83c"])", "Chef " + fffd, true},
      {R"(431["\udf73 tail"])", fffd + " tail", true},
      {R"(431["\ud83c\ud83c\udf73"])", fffd + pan, true},
      {R"(431["\ud83c\u0041"])", fffd + "A", true},
      {"431[\"a\xff\"]", "a" + fffd, true},
      {"431[\"cut \xF0\x9F\"]", "cut " + fffd + fffd, true},
      {"431[\"\xED\xA0\xBD\"]", fffd + fffd + fffd, true},
      {"431[\"\xC0\xAF\"]", fffd + fffd, true},
      {R"(431["\ud83c\udf73"])", pan, false},
      {"431[\"" + pan + "\"]", pan, false},
      {R"(431["\\ud83c"])", "\\ud83c", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    const auto d = decodePacket(c.frame);
    ASSERT_TRUE(d) << d.error;
    EXPECT_EQ(d.packet->data.at(0).get<std::string>(), c.text);
    EXPECT_EQ(d.repaired, c.repaired);
  }
  const auto event = decodePacket(R"(42["news",{"name":"\ud83c"}])");
  ASSERT_TRUE(event) << event.error;
  EXPECT_EQ(event.packet->data.at(0).at("name").get<std::string>(), fffd);
  // The frame ends inside the string, and replacing the surrogate does not supply the missing
  // quote and bracket.
  EXPECT_FALSE(decodePacket(R"(431["\ud83c)")) << "broken JSON stays a fault";
}

// The limit counts the whole frame, type digits included, and is inclusive: 4312[] has 6 bytes and
// passes at 6, 4312[1] has 7 and does not.
TEST(SocketPacket, RejectsFramesOverTheMaxPayload) {
  EXPECT_TRUE(decodePacket("4312[]", 6));
  const auto over = decodePacket("4312[1]", 6);
  EXPECT_FALSE(over);
  EXPECT_EQ(over.error, "frame of 7 bytes is over the maxPayload of 6");
}

TEST(SocketPacket, EncodesEventsWithTheirMemberOrder) {
  // OrderedJson keeps members in the order they were added, so z must stay before a in the frame.
  // A type that sorts its keys would fail here.
  OrderedJson payload;
  payload["id"] = "guest";
  payload["fbID"] = "";
  payload["goldCoins"] = 120;
  payload["levels"] = OrderedJson::array({OrderedJson{{"z", 1}, {"a", 2}}});
  EXPECT_EQ(engine::net::encodeEvent("saveData", payload),
            R"(42["saveData",{"id":"guest","fbID":"","goldCoins":120,"levels":[{"z":1,"a":2}]}])");
  // In 4242 the first 42 is the event type and the second is the ack id. The quotes in the name
  // must be escaped, or the array would not parse.
  EXPECT_EQ(engine::net::encodeEvent("get\"x\"", OrderedJson::object(), 42), R"(4242["get\"x\"",{}])");
  // Invalid UTF-8 never throws; it goes out as U+FFFD.
  EXPECT_EQ(engine::net::encodeEvent("e", OrderedJson("a\xff")), "42[\"e\",\"a\xEF\xBF\xBD\"]");
  // The bare 40 is the client's request. decodePacket refuses the same text, because there it
  // stands for the server's answer, which needs a sid.
  EXPECT_EQ(engine::net::encodeConnect(), "40");
  EXPECT_EQ(engine::net::encodePong(), "3");
  EXPECT_EQ(engine::net::encodeDisconnect(), "41");
}

TEST(SocketPacket, AnEncodedEventDecodesToTheSameEvent) {
  OrderedJson payload{{"b", true}, {"a", OrderedJson::array({1.5, "two", nullptr})}};
  const auto d = decodePacket(engine::net::encodeEvent("round", payload, 9));
  ASSERT_TRUE(d) << d.error;
  EXPECT_EQ(d.packet->event, "round");
  EXPECT_EQ(d.packet->ackId, 9u);
  ASSERT_EQ(d.packet->data.size(), 1u);
  // The payload is the one element left once the name is taken out. Converting it to engine::Json
  // makes the order of b and a irrelevant to the comparison.
  EXPECT_EQ(d.packet->data[0], engine::Json(payload));
}

namespace {

struct UrlCase {
  std::string url;
  bool ok;
  bool tls;
  std::string host;
  int port;
  std::string target;
  std::string error;
};

}  // namespace

TEST(SocketUrl, ReadsWsAndWssAddresses) {
  const std::string io = "/socket.io/?EIO=4&transport=websocket";
  // Without a port, ws means 80 and wss 443. A missing path or a lone / becomes the Socket.IO
  // target, but a query without a path just gets a / in front. Ports 0 and 65536 lie right outside
  // the range, while twenty digits count as a bad port, like 5x.
  const std::vector<UrlCase> cases = {
      {"ws://127.0.0.1:5000/socket.io/?EIO=4&transport=websocket", true, false, "127.0.0.1", 5000, io, ""},
      {"wss://game.example.com/socket.io/?EIO=4&transport=websocket", true, true, "game.example.com", 443, io, ""},
      {"ws://localhost", true, false, "localhost", 80, io, ""},
      {"ws://localhost:81/", true, false, "localhost", 81, io, ""},
      {"ws://[::1]:5000/x?y", true, false, "::1", 5000, "/x?y", ""},
      {"ws://h:5000?EIO=4", true, false, "h", 5000, "/?EIO=4", ""},
      {"http://h:5000/", false, false, "", 0, "", "needs ws:// or wss://"},
      {"ws://:5000/", false, false, "", 0, "", "the host is empty"},
      {"ws://user@h/", false, false, "", 0, "", "user info is not allowed"},
      {"ws://h:0/", false, false, "", 0, "", "the port is out of range"},
      {"ws://h:65536/", false, false, "", 0, "", "the port is out of range"},
      {"ws://h:99999999999999999999/", false, false, "", 0, "", "bad port"},
      {"ws://h:5x/", false, false, "", 0, "", "bad port"},
      {"ws://h h/", false, false, "", 0, "", "bad character in the host name"},
      {"ws://h/a b", false, false, "", 0, "", "the path has a space or a control character"},
      {"ws://[::1/", false, false, "", 0, "", "unclosed '[' in the host"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    std::string error;
    const auto u = engine::net::parseSocketUrl(c.url, &error);
    ASSERT_EQ(u.has_value(), c.ok) << error;
    EXPECT_EQ(error, c.error);
    if (!u) continue;
    EXPECT_EQ(u->tls, c.tls);
    EXPECT_EQ(u->host, c.host);
    EXPECT_EQ(u->port, c.port);
    EXPECT_EQ(u->target, c.target);
  }
  // host is stored without its brackets, so hostHeader has to put them back to keep the address
  // apart from the port.
  EXPECT_EQ(engine::net::parseSocketUrl("ws://[::1]:5000/")->hostHeader(), "[::1]:5000");
}

TEST(SocketUrl, BuildsTheServerAddressFromAHostSetting) {
  const std::string io = "/socket.io/?EIO=4&transport=websocket";
  EXPECT_EQ(engine::net::socketIoUrl("127.0.0.1", 5000), "ws://127.0.0.1:5000" + io);
  EXPECT_EQ(engine::net::socketIoUrl("ws://game.example.com/", 5000), "ws://game.example.com:5000" + io);
  EXPECT_EQ(engine::net::socketIoUrl("wss://game.example.com", 5000), "wss://game.example.com:5000" + io);
  EXPECT_EQ(engine::net::socketIoUrl("wss://game.example.com:8443", 5000), "wss://game.example.com:8443" + io);
}
