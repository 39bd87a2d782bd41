// Clipboard and toast through the platform bridge.
#include <gtest/gtest.h>

#include "engine/os/Clipboard.h"
#include "engine/os/Toast.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/data/PPSocialData.h"
#include "online/device/AndroidHelper.h"
#include "online/device/PlatformBridge.h"

namespace {

// Checks that copying the guest ID sets the clipboard and then shows a toast, first against a
// recording bridge and then against the bridge the runtime supplies by itself. The recorder writes
// each call as one line of text, so a single comparison covers arguments and order. Its activity
// flag stands for the Android activity, without which nothing may be called.
struct RecordingBridge final : IPlatformBridge {
  bool activity = true;
  std::vector<std::string> calls;
  bool hasCurrentActivity() const override { return activity; }
  void setClipboardPlainText(const std::string& label, const std::string& text) override {
    calls.push_back("clip " + label + ": " + text);
  }
  void runOnUiThread(std::function<void()> fn) override {
    calls.push_back("ui thread");
    // Runs the work at once instead of queueing it, so the toast is recorded directly after "ui
    // thread".
    fn();
  }
  void toast(const std::string& text, int duration) override {
    calls.push_back("toast " + text + " " + std::to_string(duration));
  }
  void exit(int status) override { calls.push_back("exit " + std::to_string(status)); }
};

class AndroidHelperCopy : public ::testing::Test {
 protected:
  AndroidHelperCopy() {
    t.runtime.provide<IPlatformBridge>(bridge);
    PPSocialData::setGuestID("guest-42");
  }
  engine::testing::TestRuntime t;
  RecordingBridge bridge;
};

TEST_F(AndroidHelperCopy, CopiesTheGuestIdThenToasts) {
  AndroidHelper::copyToClipboard();
  // The final 0 is the duration handed to the toast.
  EXPECT_EQ(bridge.calls,
            (std::vector<std::string>{"clip simple text: guest-42", "ui thread", "toast Copied to Clipboard 0"}));
}

TEST_F(AndroidHelperCopy, NothingWithoutAnActivity) {
  bridge.activity = false;
  AndroidHelper::copyToClipboard();
  // The toast is tried on its own as well, since it can be reached without going through the copy.
  AndroidHelper::DisplayToast("Press again to quit!");
  EXPECT_TRUE(bridge.calls.empty());
}

TEST(DesktopBridge, UsesTheEngineClipboardToastAndMainLoop) {
  // No bridge is provided here, so the helper works through the runtime's own one.
  engine::testing::TestRuntime t;
  t.runtime.addService<engine::os::Clipboard>(engine::os::Clipboard::InProcess{});
  PPSocialData::setGuestID("guest-7");
  AndroidHelper::copyToClipboard();
  EXPECT_EQ(t.runtime.service<engine::os::Clipboard>().text(), "guest-7");
  auto& toast = t.runtime.service<engine::os::Toast>();
  // Stops the test when no toast is showing, because the lines below dereference it.
  ASSERT_TRUE(toast.current());
  EXPECT_EQ(toast.current()->text, "Copied to Clipboard");
  EXPECT_FLOAT_EQ(toast.current()->remainingSeconds, engine::os::Toast::kShortSeconds);

  EXPECT_FALSE(t.runtime.quitRequested());
  // On this bridge exit only requests a quit from the runtime; the process carries on and the flag
  // can be read.
  t.runtime.use<IPlatformBridge>().exit(0);
  EXPECT_TRUE(t.runtime.quitRequested());
}

}  // namespace
