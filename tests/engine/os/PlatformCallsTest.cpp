/*
 * Checks the desktop services without touching a desktop: text wrapping for message boxes, the
 * clipboard, link opening and toasts. Most tests take a service from a TestRuntime, where the
 * clipboard stays in the process and links are recorded. Two build a UrlOpener around their own
 * recording backend to see what gets through or to make it refuse. Toast time passes when the
 * driver runs frames, so no test waits on a real clock.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/os/Clipboard.h"
#include "engine/os/MessageBox.h"
#include "engine/os/Toast.h"
#include "engine/os/UrlOpener.h"
#include "engine/testing/FrameDriver.h"

namespace {

using namespace engine::os;

TEST(MessageBoxText, LongTextIsWrappedAtSpacesIntoLinesTheBoxCanShow) {
  struct Case {
    const char* text;
    std::size_t columns;
    const char* wrapped;
  } cases[] = {
      {"short enough", 20, "short enough"},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"exactly nine", 12, "exactly nine"},
      {"spaces   between  words", 40, "spaces between words"},
      {"kept\nbreaks and more", 9, "kept\nbreaks\nand more"},
      {"in /a/very/long/path/of/the/data now", 10, "in\n/a/very/lo\nng/path/of\n/the/data\nnow"},
      {"", 10, ""},
  };
  // The limit is inclusive: "exactly nine" has 12 characters and fits 12 columns. With 9 columns
  // "breaks and" would need 10, so it is split, while "and more" needs 8. Runs of spaces shrink to
  // one, existing line breaks stay, and a word longer than a line is cut at the column limit, as
  // the path is after /a/very/lo.
  for (const auto& c : cases) EXPECT_EQ(wrapText(c.text, c.columns), c.wrapped) << c.text;
  // The refusal a second copy shows: every line fits the box.
  const std::string refusal =
      "Quillmoor is already running (process 4242) with the settings and progress in "
      "/home/player/.local/share/quillmoor. Switch to that window, or close it and start again.";
  const std::string box = wrapText(refusal, kMessageBoxColumns);
  std::istringstream lines(box);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) EXPECT_LE(line.size(), kMessageBoxColumns) << line;
  EXPECT_GE(count, 3);
}

TEST(Clipboard, HeadlessKeepsTextInProcess) {
  engine::testing::TestRuntime t;
  auto& clip = t.runtime.service<Clipboard>();
  EXPECT_FALSE(clip.usesSystemClipboard());
  EXPECT_EQ(clip.text(), "");
  clip.setText("guest-123");
  EXPECT_EQ(clip.text(), "guest-123");
  clip.setText("");
  EXPECT_EQ(clip.text(), "");
}

TEST(UrlOpener, HeadlessRecordsInsteadOfOpening) {
  engine::testing::TestRuntime t;
  auto& urls = t.runtime.service<UrlOpener>();
  ASSERT_NE(urls.recorder(), nullptr);
  EXPECT_TRUE(urls.open("mailto:help@example.com?subject=Quillmoor%20Support"));
  EXPECT_TRUE(urls.open("https://example.com/terms"));
  EXPECT_EQ(urls.recorder()->opened, (std::vector<std::string>{"mailto:help@example.com?subject=Quillmoor%20Support",
                                                               "https://example.com/terms"}));
}

// The scheme is matched without regard to case, something must follow it, and a space or line
// break anywhere refuses the link.
TEST(UrlOpener, RefusesWhatIsNotAPlainWebOrMailLink) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"http://a.b", true},          {"HTTPS://a.b/x?y=1", true},    {"mailto:x@y.z", true},      {"", false},
      {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"https:", false},           {"://x", false},
      {"https://a.b/x y", false},    {"https://a.b/\n", false},      {"x-open; rm -rf /", false},
  };
  RecordingUrlBackend* rec = nullptr;
  auto backend = std::make_unique<RecordingUrlBackend>();
  // The pointer is taken before the move leaves backend empty. It is used below while urls is
  // still alive.
  rec = backend.get();
  UrlOpener urls(std::move(backend));
  engine::log::Capture cap;
  int accepted = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(urls.open(c.url), c.ok) << c.url;
    accepted += c.ok;
  }
  // Three links are accepted, so three must have reached the backend: a refused one is stopped
  // before it gets there.
  EXPECT_EQ(static_cast<int>(rec->opened.size()), accepted);
  EXPECT_TRUE(cap.contains("refused to open \"file:///etc/passwd\""));
}

TEST(UrlOpener, BackendRefusalIsReported) {
  auto backend = std::make_unique<RecordingUrlBackend>();
  backend->accept = false;
  UrlOpener urls(std::move(backend));
  // The link itself is valid, so the false can come just from the backend.
  EXPECT_FALSE(urls.open("https://example.com"));
}

TEST(Toast, ShowsForTwoSecondsOfFrames) {
  engine::testing::TestRuntime t;
  auto& toast = t.runtime.service<Toast>();
  toast.show("Copied to Clipboard");
  ASSERT_TRUE(toast.current());
  EXPECT_EQ(toast.current()->text, "Copied to Clipboard");
  t.driver.runFor(1.9);
  ASSERT_TRUE(toast.current());
  // After 1.9 of 2 seconds 0.1 is left. Time moves in whole frames, hence the tolerance.
  EXPECT_NEAR(toast.current()->remainingSeconds, 0.1f, 0.02f);
  t.driver.runFor(0.2);
  EXPECT_FALSE(toast.current());
}

TEST(Toast, QueuedNoticesFollowInOrderEachWithFullTime) {
  engine::testing::TestRuntime t;
  auto& toast = t.runtime.service<Toast>();
  std::vector<std::string> seen;
  auto c = toast.shown.connect([&](const std::string& s) { seen.push_back(s); });
  toast.show("one");
  toast.show("two", 1.0f);
  toast.show("");  // ignored
  // "one" is on show and does not count as waiting.
  EXPECT_EQ(toast.waitingCount(), 1u);
  t.driver.runFor(2.05);
  ASSERT_TRUE(toast.current());
  EXPECT_EQ(toast.current()->text, "two");
  // "two" asked for 1 second and still has nearly all of it, so the time spent waiting behind
  // "one" is not charged to it.
  EXPECT_GT(toast.current()->remainingSeconds, 0.9f);
  t.driver.runFor(1.05);
  EXPECT_FALSE(toast.current());
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
  // The handler refers to seen, so it is disconnected while seen still exists.
  c.disconnect();
}

TEST(Toast, WaitingQueueIsBoundedDroppingTheOldest) {
  engine::testing::TestRuntime t;
  auto& toast = t.runtime.service<Toast>();
  toast.show("shown");
  for (int i = 0; i < 10; ++i) toast.show("w" + std::to_string(i));
  EXPECT_EQ(toast.waitingCount(), Toast::kMaxWaiting);
  t.driver.runFor(2.05);
  // "shown" is current and w0 to w9 queue behind it. That w6 comes next means w0 to w5 were
  // dropped and four were kept.
  EXPECT_EQ(toast.current()->text, "w6");
  toast.clear();
  EXPECT_FALSE(toast.current());
  EXPECT_EQ(toast.waitingCount(), 0u);
}

}  // namespace
