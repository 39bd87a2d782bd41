// Feeds arbitrary frames to the Socket.IO packet decoder. The first byte picks
// the maxPayload the frame is read under (128 and above: that many bytes;
// below: the default), the rest is the frame. Beyond "no crash, no sanitizer
// report" it checks that a rejection always names its fault, that nothing over
// the maxPayload is accepted, and that an accepted event encodes back to a
// frame that decodes to the same event.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/net/SocketPacket.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_socket_packet: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t maxPayload = data[0] < 128 ? engine::net::kDefaultMaxPayload : static_cast<std::size_t>(data[0]);
  const std::string_view frame(reinterpret_cast<const char*>(data + 1), size - 1);

  const auto d = engine::net::decodePacket(frame, maxPayload);
  if (!d) {
    if (d.error.empty()) fail("a rejection without a reason");
    return 0;
  }
  if (!d.error.empty()) fail("an accepted frame with an error");
  if (frame.size() > maxPayload) fail("a frame over the maxPayload was accepted");
  const auto& p = *d.packet;
  if ((p.kind == engine::net::PacketKind::Event || p.kind == engine::net::PacketKind::Ack) && !p.data.is_array())
    fail("arguments that are not an array");
  if (p.kind == engine::net::PacketKind::Ack && !p.ackId) fail("an ack without an id");
  if (p.kind == engine::net::PacketKind::Event && p.data.size() == 1) {
    const auto again = engine::net::decodePacket(engine::net::encodeEvent(p.event, p.data[0], p.ackId),
                                                 engine::net::kDefaultMaxPayload * 4);
    if (!again) fail("a re-encoded event was rejected");
    if (again.packet->event != p.event || again.packet->ackId != p.ackId || again.packet->data != p.data)
      fail("a re-encoded event changed");
  }
  return 0;
}
