/*
 * Opens and drops 200 log captures on one thread while a second thread logs without pause.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Log.h"

// A socket's IO thread logs while tests open and close captures.
TEST(Log, CapturesMayComeAndGoWhileAnotherThreadLogs) {
  std::atomic<bool> stop{false};
  std::atomic<int> written{0};
  std::thread other([&] {
    while (!stop) {
      engine::log::debug("Other: line {}", written.load());
      ++written;
    }
  });
  bool heard = false;
  for (int i = 0; i < 200; ++i) {
    engine::log::Capture capture;
    // Wait for two more lines: the first may have been logged before the capture opened, the
    // second cannot have been.
    const int before = written;
    while (written < before + 2) std::this_thread::yield();
    heard = heard || capture.contains("Other: line");
  }
  stop = true;
  other.join();
  EXPECT_TRUE(heard);
}
