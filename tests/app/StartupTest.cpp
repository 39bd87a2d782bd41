// The start-up's single-copy claim and how its refusal reaches the player.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/Startup.h"
#include "tests/support/TempDir.h"

using engine::files::DirectoryLock;

namespace {

TEST(Startup, ASecondCopyIsRefusedWithABoxOnlyWhenItHasAWindow) {
  struct Case {
    const char* name;
    bool otherCopy;
    bool headless;
    int boxes;
  } cases[] = {
      {"the only copy", false, false, 0},
      {"a second copy in a window", true, false, 1},
      // Nobody could close a box no window shows: the run would block for good.
      {"a second copy taking a screenshot", true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::TempDir tmp;
    std::optional<DirectoryLock> other;
    if (c.otherCopy) other = DirectoryLock::claim(tmp.path());
    std::vector<std::string> shown;
    const auto claim = startup::claimDataDir(tmp.path(), c.headless, [&](const std::string&, const std::string& text) {
      shown.push_back(text);
      return true;
    });
    EXPECT_EQ(claim.has_value(), !c.otherCopy);
    EXPECT_EQ(static_cast<int>(shown.size()), c.boxes);
    if (!shown.empty()) {
      EXPECT_EQ(shown[0], startup::alreadyRunningText(tmp.path(), ::getpid()));
    }
  }
}

}  // namespace
