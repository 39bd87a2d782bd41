/*
 * Runs a Store on a backend that can be switched to refuse writes and checks that SaveWarning
 * shows one toast per outage, however many saves fail. The toast's shown signal feeds a vector,
 * and a raw pointer to the backend switches it after the store has taken ownership.
 */
#include <gtest/gtest.h>

#include "engine/os/Toast.h"
#include "engine/store/Store.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/data/SaveWarning.h"
#include "tests/support/RefusingBackend.h"

TEST(SaveWarning, OneToastPerOutage) {
  engine::testing::TestRuntime t;
  qmtest::RefusingBackend::Map disk;
  auto b = std::make_unique<qmtest::RefusingBackend>(disk);
  // Taken before the move, which leaves b null.
  auto* backend = b.get();
  auto& store = t.runtime.addService<engine::Store>(std::move(b));
  t.runtime.service<SaveWarning>();
  auto& toast = t.runtime.service<engine::os::Toast>();
  std::vector<std::string> shown;
  engine::ScopedConnection c = toast.shown.connect([&](const std::string& text) { shown.push_back(text); });

  store.setInt("coins", 1);
  EXPECT_TRUE(shown.empty()) << "saving works: nothing to tell";
  // The second round shows that a recovery arms the warning again: one text is expected after
  // outage 1, two after outage 2.
  for (int outage = 1; outage <= 2; ++outage) {
    backend->refuse = true;
    for (int i = 0; i < 10; ++i) {
      store.setInt("coins", i);
      store.retry();
      t.driver.step();
    }
    EXPECT_EQ(shown, std::vector<std::string>(static_cast<std::size_t>(outage), SaveWarning::kText));
    EXPECT_EQ(toast.waitingCount(), 0u);
    backend->refuse = false;
    store.retry();
    t.driver.runFor(5);
    EXPECT_FALSE(toast.current()) << "saving works again: the toast is not repeated";
  }
}

TEST(SaveWarning, AStoreThatOpensUnableToWriteIsToldAtOnceAndOnce) {
  engine::testing::TestRuntime t;
  qmtest::RefusingBackend::Map disk{{"coins", 4321}};
  auto b = std::make_unique<qmtest::RefusingBackend>(disk);
  b->refuse = true;  // a full disk at start
  auto* backend = b.get();
  auto& toast = t.runtime.service<engine::os::Toast>();
  std::vector<std::string> shown;
  // Connected before the store and SaveWarning exist, so a toast shown during their start is
  // caught too.
  engine::ScopedConnection c = toast.shown.connect([&](const std::string& text) { shown.push_back(text); });
  auto& store = t.runtime.addService<engine::Store>(std::move(b));
  t.runtime.service<SaveWarning>();
  t.driver.step();
  EXPECT_EQ(store.getInt("coins"), 4321);
  EXPECT_EQ(shown, std::vector<std::string>{SaveWarning::kText}) << "before any change";
  for (int i = 0; i < 5; ++i) {
    store.setInt("coins", i);
    store.retry();
    t.driver.step();
  }
  EXPECT_EQ(shown.size(), 1u) << "the changes that follow tell nothing new";
  backend->refuse = false;
  EXPECT_TRUE(store.retry());
  // The refused writes left 4321 in the map; the retry that works stores the loop's last value, 4.
  EXPECT_EQ(disk["coins"], engine::StoreValue(4));
}
