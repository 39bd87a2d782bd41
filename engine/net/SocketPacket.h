#pragma once
// Engine.IO 4 / Socket.IO 5 frames of the default namespace over a WebSocket:
// one text message is one packet.
//
//   0{"sid":..,"pingInterval":..,"pingTimeout":..,"maxPayload":..}   open
//   1 close   2 ping   3 pong   6 noop
//   40{"sid":..}   namespace connected        41  namespace disconnected
//   42<id>["name",args...]   event (the id only when an ack is asked)
//   43<id>[args...]          ack of the event with that id
//   44{...}                  namespace connect refused
//
// decodePacket is a pure function over untrusted text: it never throws, and a
// rejected frame comes back with a line naming what was wrong.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace engine::net {

/// Largest frame accepted before the open packet says otherwise (the
/// reference server's default maxPayload).
inline constexpr std::size_t kDefaultMaxPayload = 1'000'000;

/// Values of the Engine.IO open packet.
struct OpenPacket {
  std::string sid;                                 ///< transport session, not the Socket.IO session id
  std::chrono::milliseconds pingInterval{25'000};  ///< the server pings this often
  std::chrono::milliseconds pingTimeout{20'000};   ///< grace after a missed ping
  std::size_t maxPayload = kDefaultMaxPayload;     ///< largest frame either side may send, in bytes
};

enum class PacketKind {
  Open,   ///< `open` is set
  Close,  ///< the server closes the transport
  Ping,   ///< answer with encodePong()
  Pong,
  Noop,
  Connect,       ///< `sid` is the Socket.IO session id
  Disconnect,    ///< the server left the namespace
  Event,         ///< `event` and its arguments in `data` (an array); `ackId` when it asks for an ack
  Ack,           ///< `ackId` and the arguments in `data` (an array)
  ConnectError,  ///< `data` is what the server gave (usually {"message": ...})
};

struct Packet {
  PacketKind kind = PacketKind::Noop;
  OpenPacket open;
  std::string sid;
  std::optional<std::uint64_t> ackId;
  std::string event;
  Json data;  ///< member order as read is not kept
};

/// A decoded packet, or the reason the frame was rejected.
struct DecodedPacket {
  std::optional<Packet> packet;
  std::string error;  ///< empty when `packet` is set
  /// Text that was not UTF-8, or a lone surrogate escape, was read as U+FFFD.
  bool repaired = false;
  explicit operator bool() const { return packet.has_value(); }
};

/// Reads one text frame. Frames longer than `maxPayload` bytes, unknown type
/// digits, bad ack ids, text that is not JSON, JSON of the wrong shape, binary
/// packets and packets for another namespace are rejected.
DecodedPacket decodePacket(std::string_view frame, std::size_t maxPayload = kDefaultMaxPayload);

/// "40": join the default namespace.
std::string encodeConnect();
/// "41": leave the default namespace.
std::string encodeDisconnect();
/// "3": the answer to a ping.
std::string encodePong();
/// 42["event",payload] or, with an ack id, 42<id>["event",payload]. Strings
/// with invalid UTF-8 are written with U+FFFD.
std::string encodeEvent(std::string_view event, const OrderedJson& payload,
                        std::optional<std::uint64_t> ackId = std::nullopt);

}  // namespace engine::net
