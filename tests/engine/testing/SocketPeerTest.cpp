// The npm Socket.IO peer's records, as tests read them after stopping it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/SocketClient.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/SocketPeer.h"

namespace {

using engine::net::SocketClient;
using engine::net::SocketSettings;
using engine::testing::SocketPeer;

// Killed the moment the client is connected, the peer still has the
// connection on record, with the session id the client was given.
TEST(SocketPeer, AStopRightAfterTheOpenKeepsTheConnectRecord) {
  SocketPeer peer;
  engine::testing::TestRuntime t;
  SocketClient client(SocketSettings{
      .url = peer.url(), .reconnectDelay = std::chrono::milliseconds(20), .dispatcher = &t.runtime.dispatcher()});
  std::vector<std::string> sids;
  engine::ScopedConnection opened = client.onOpen().connect([&] { sids.push_back(client.sessionId()); });
  for (std::size_t n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(t.driver.runUntilReal([&] { return sids.size() == n; }));
    peer.stop();
    EXPECT_EQ(peer.sessionIds(), sids);
    peer.start();
  }
}

}  // namespace
