/*
 * Translates between text frames and packets. decodePacket() checks the size and picks the
 * Engine.IO type from the first character; type 4 goes on to readSocketIo(), which picks the
 * Socket.IO type from the second. Both read through one Reader, which consumes the text from the
 * front and keeps the first fault, so the helpers can fail and return without passing errors up. A
 * packet is handed out only when no fault was recorded. The encoders build their text directly.
 */
#include "engine/net/SocketPacket.h"

#include <limits>

namespace engine::net {

namespace {

// Printable, short form of untrusted text for a log line.
std::string shown(std::string_view s) {
  std::string out;
  for (char ch : s.substr(0, 40)) out += (ch >= 0x20 && ch < 0x7f) ? ch : '?';
  if (s.size() > 40) out += "...";
  return out;
}

std::string typeName(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    // Signed, unsigned and floating-point numbers all end here.
    default: return "a number";
  }
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The value of the escape "\uXXXX" at `at`, or -1.
int unicodeEscape(std::string_view s, std::size_t at) {
  // A position past the end also gives -1, so callers may probe for a following escape without
  // checking the length.
  if (at + 6 > s.size() || s[at] != '\\' || s[at + 1] != 'u') return -1;
  int v = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    if (!isHex(s[i])) return -1;
    const char c = s[i];
    // Setting bit 0x20 folds upper case to lower: 'E' becomes 'e', and 'e' - 'a' + 10 is 14.
    v = v * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return v;
}

// Length of the well-formed UTF-8 character at `at` (1 to 4), or 0.
std::size_t utf8Length(std::string_view s, std::size_t at) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(at);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  unsigned lo = 0x80, hi = 0xBF;  // the range of the second byte
  // C0 and C1 are left out because they could only start overlong forms of ASCII; they fall
  // through to 0.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    // E0 80 80 is refused here, since its second byte 0x80 lies below 0xA0.
    if (c == 0xE0) lo = 0xA0;  // no overlong forms
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // The length test comes first, so a character cut off by the end of the text is refused before
  // its missing bytes are read.
  if (at + n > s.size() || b(at + 1) < lo || b(at + 1) > hi) return 0;
  for (std::size_t i = at + 2; i < at + n; ++i)
    if ((b(i) & 0xC0) != 0x80) return 0;
  return n;
}

// JSON text with every byte that is not UTF-8 and every lone surrogate escape
// (a JavaScript string cut inside a character) turned into U+FFFD; none when
// there is nothing to repair. One pass, so a frame of any size costs its length.
std::optional<std::string> repairedText(std::string_view s) {
  // Created by the first replacement, so text with nothing to repair is never copied.
  std::optional<std::string> out;
  std::size_t copied = 0;  // s[0, copied) is in `out` already
  auto replace = [&](std::size_t at, std::size_t n, std::string_view with) {
    if (!out) {
      out.emplace();
      out->reserve(s.size() + 16);
    }
    // Carries over the untouched stretch since the last replacement, then skips the n bytes being
    // replaced.
    out->append(s.substr(copied, at - copied));
    out->append(with);
    copied = at + n;
  };
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\\') {
      const int v = unicodeEscape(s, i);
      if (v < 0) {
        i += 2;  // another escape (or a broken one, which the parser names)
        continue;
      }
      if (v >= 0xD800 && v <= 0xDBFF) {
        const int next = unicodeEscape(s, i + 6);
        if (next >= 0xDC00 && next <= 0xDFFF) {
          i += 12;
          continue;
        }
        replace(i, 6, "\\ufffd");
      } else if (v >= 0xDC00 && v <= 0xDFFF) {
        replace(i, 6, "\\ufffd");
      }
      i += 6;
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = utf8Length(s, i);
    if (n == 0) {
      // Only one byte is given up, so a good character behind a broken lead is kept: E2 41 becomes
      // U+FFFD followed by 'A'.
      replace(i, 1, "\xEF\xBF\xBD");
      ++i;
    } else {
      i += n;
    }
  }
  if (out) out->append(s.substr(copied));
  return out;
}

// Reads one frame front to back and remembers the first fault.
class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  std::string_view rest() const { return rest_; }
  bool atEnd() const { return rest_.empty(); }

  void fail(std::string what) {
    // Later faults are ignored, since they often only follow from the first.
    if (ok()) error_ = std::move(what);
  }

  /// The next character, consumed; '\0' at the end.
  char take() {
    if (rest_.empty()) return '\0';
    const char c = rest_.front();
    rest_.remove_prefix(1);
    return c;
  }

  /// Decimal digits at the front, if any. Fails on a number beyond 64 bits.
  std::optional<std::uint64_t> digits(std::string_view what) {
    std::size_t n = 0;
    while (n < rest_.size() && rest_[n] >= '0' && rest_[n] <= '9') ++n;
    // Having no digits is not a fault here: an event may omit its ack id, while the ack case
    // insists on one.
    if (n == 0) return std::nullopt;
    const std::string_view text = rest_.substr(0, n);
    rest_.remove_prefix(n);
    std::uint64_t value = 0;
    for (char c : text) {
      const auto d = static_cast<std::uint64_t>(c - '0');
      // Tested before multiplying, so the value cannot wrap. For 18446744073709551615 the last
      // step compares 1844674407370955161 with the same number and passes; a final 6 lowers the
      // bound by one and fails.
      if (value > (std::numeric_limits<std::uint64_t>::max() - d) / 10) {
        fail(std::string(what) + " " + shown(text) + " is out of range");
        return std::nullopt;
      }
      value = value * 10 + d;
    }
    return value;
  }

  /// The rest of the frame as JSON (member order is not kept: a map reads
  /// any number of members in n log n). Text that is not UTF-8 and lone
  /// surrogates read as U+FFFD (repaired() is set).
  std::optional<Json> json(std::string_view what) {
    if (!ok()) return std::nullopt;
    if (rest_.empty()) {
      fail(std::string(what) + " has no payload");
      return std::nullopt;
    }
    // Has to stay alive during the parse, which reads a view of it when a repair was made.
    const auto repaired = repairedText(rest_);
    repaired_ = repaired_ || repaired.has_value();
    auto v = engine::json::parse(repaired ? std::string_view(*repaired) : rest_);
    if (!v) fail(std::string(what) + " payload is not JSON: " + shown(rest_));
    // The JSON takes the whole remainder, so callers need no expectEnd() afterwards.
    rest_ = {};
    return v;
  }

  bool repaired() const { return repaired_; }

  void expectEnd(std::string_view what) {
    if (ok() && !rest_.empty()) fail(std::string(what) + " carries unexpected data: " + shown(rest_));
  }

 private:
  std::string_view rest_;
  std::string error_;
  bool repaired_ = false;
};

// Returns none after recording the fault in the reader.
std::optional<std::chrono::milliseconds> positiveMs(Reader& r, const Json& obj, const char* key) {
  const Json* v = engine::json::member(obj, key);
  if (!v) {
    r.fail(std::string("open packet: ") + key + " is missing");
    return std::nullopt;
  }
  // The type test refuses 25000.5 and text such as "25000"; the message then names the type
  // instead of a value.
  const auto n = v->is_number_integer() ? engine::json::readInt64(*v) : std::nullopt;
  // The upper bound of one day keeps the sum of interval and timeout, used as the ping deadline,
  // at two days or less.
  if (!n || *n <= 0 || *n > 24LL * 3600 * 1000) {
    r.fail(std::string("open packet: ") + key + " is " + (n ? std::to_string(*n) : typeName(*v)) +
           ", needs a whole number of milliseconds from 1 to 86400000");
    return std::nullopt;
  }
  return std::chrono::milliseconds{*n};
}

void readOpen(Reader& r, Packet& p) {
  const auto doc = r.json("open packet");
  if (!doc) return;
  if (!doc->is_object()) return r.fail("open packet is " + typeName(*doc) + ", needs an object");
  const auto sid = engine::json::readString(*doc, "sid");
  if (!sid || sid->empty()) return r.fail("open packet: sid is missing");
  p.open.sid = *sid;
  // After a bad pingInterval the next line still runs, but the first fault is the one kept and the
  // partly filled packet is discarded.
  if (auto ms = positiveMs(r, *doc, "pingInterval")) p.open.pingInterval = *ms;
  if (auto ms = positiveMs(r, *doc, "pingTimeout")) p.open.pingTimeout = *ms;
  // Optional: without it the packet keeps its default limit.
  if (const Json* m = engine::json::member(*doc, "maxPayload")) {
    const auto n = m->is_number_integer() ? engine::json::readInt64(*m) : std::nullopt;
    if (!n || *n <= 0) return r.fail("open packet: maxPayload is not a positive whole number");
    p.open.maxPayload = static_cast<std::size_t>(*n);
  }
}

void readSocketIo(Reader& r, Packet& p) {
  const char type = r.take();
  if (type == '\0') return r.fail("message packet is empty");
  // A namespace path stands directly after the type, as in "40/admin,", so one test before the
  // switch covers all types.
  if (!r.atEnd() && r.rest().front() == '/') return r.fail("packet for another namespace: " + shown(r.rest()));
  switch (type) {
    case '0': {
      p.kind = PacketKind::Connect;
      const auto doc = r.json("connect packet");
      if (!doc) return;
      const auto sid = engine::json::readString(*doc, "sid");
      if (!sid || sid->empty()) return r.fail("connect packet: sid is missing");
      p.sid = *sid;
      return;
    }
    case '1': p.kind = PacketKind::Disconnect; return r.expectEnd("disconnect packet");
    case '2': {
      p.kind = PacketKind::Event;
      // 42["a",1] has no ack id, while 4212["a",1] has ack id 12.
      p.ackId = r.digits("ack id");
      // digits() returns none both for a missing number and for one out of range; only the
      // reader's state tells them apart.
      if (!r.ok()) return;
      // An opening brace is let through so that the later check can say that an object came where
      // an array is needed.
      if (!r.atEnd() && r.rest().front() != '[' && r.rest().front() != '{')
        return r.fail("event: bad ack id " + shown(r.rest()));
      auto doc = r.json("event");
      if (!doc) return;
      if (!doc->is_array()) return r.fail("event is " + typeName(*doc) + ", needs an array");
      if (doc->empty()) return r.fail("event has no name");
      if (!(*doc)[0].is_string()) return r.fail("event name is " + typeName((*doc)[0]) + ", needs a string");
      p.event = (*doc)[0].get<std::string>();
      // Leaves only the arguments: ["a",1,2] becomes event "a" with data [1,2].
      doc->erase(doc->begin());
      p.data = std::move(*doc);
      return;
    }
    case '3': {
      p.kind = PacketKind::Ack;
      p.ackId = r.digits("ack id");
      if (!r.ok()) return;
      if (!p.ackId) return r.fail("ack without an ack id: " + shown(r.rest()));
      auto doc = r.json("ack");
      if (!doc) return;
      // An empty array passes, as an ack may carry no arguments.
      if (!doc->is_array()) return r.fail("ack is " + typeName(*doc) + ", needs an array");
      p.data = std::move(*doc);
      return;
    }
    case '4': {
      p.kind = PacketKind::ConnectError;
      // A refusal without a reason is valid, so the missing payload is not passed to json(), which
      // would fail on it.
      if (r.atEnd()) return;
      if (auto doc = r.json("connect error")) p.data = std::move(*doc);
      return;
    }
    case '5':
    case '6': return r.fail("binary packets are not supported");
    default: return r.fail("bad Socket.IO packet type " + shown(std::string_view(&type, 1)));
  }
}

}  // namespace

DecodedPacket decodePacket(std::string_view frame, std::size_t maxPayload) {
  DecodedPacket out;
  // Checked before parsing, so an oversized frame costs no decoding. A frame of exactly maxPayload
  // bytes passes.
  if (frame.size() > maxPayload) {
    out.error =
        "frame of " + std::to_string(frame.size()) + " bytes is over the maxPayload of " + std::to_string(maxPayload);
    return out;
  }
  Reader r(frame);
  Packet p;
  switch (r.take()) {
    case '\0': r.fail("empty frame"); break;
    case '0':
      p.kind = PacketKind::Open;
      readOpen(r, p);
      break;
    case '1':
      p.kind = PacketKind::Close;
      r.expectEnd("close packet");
      break;
    case '2':
      p.kind = PacketKind::Ping;
      r.expectEnd("ping");
      break;
    case '3':
      p.kind = PacketKind::Pong;
      r.expectEnd("pong");
      break;
    case '4': readSocketIo(r, p); break;
    case '5': r.fail("upgrade packet on a WebSocket-only connection"); break;
    case '6':
      p.kind = PacketKind::Noop;
      r.expectEnd("noop");
      break;
    default: r.fail("bad Engine.IO packet type " + shown(frame.substr(0, 1))); break;
  }
  // The result holds either a packet or an error, never both.
  if (r.ok()) {
    out.packet = std::move(p);
    out.repaired = r.repaired();
  } else {
    out.error = r.error();
  }
  return out;
}

// The 4 is the Engine.IO message type and the second digit the Socket.IO type, in the order
// decodePacket() reads them. A pong belongs to Engine.IO alone and has one digit.
std::string encodeConnect() { return "40"; }
std::string encodeDisconnect() { return "41"; }
std::string encodePong() { return "3"; }

// Event "chat" with payload {"a":1} and ack id 7 becomes 427["chat",{"a":1}].
std::string encodeEvent(std::string_view event, const OrderedJson& payload, std::optional<std::uint64_t> ackId) {
  std::string out = "42";
  if (ackId) out += std::to_string(*ackId);
  out += '[';
  // Dumped as JSON so that quotes and control characters in the name are escaped.
  out += engine::json::dump(OrderedJson(std::string(event)));
  out += ',';
  out += engine::json::dump(payload);
  out += ']';
  return out;
}

}  // namespace engine::net
