// The built program itself: its command line and its refusal to run twice on
// one data directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/files/DirectoryLock.h"
#include "engine/files/Paths.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

using qmtest::Ran;

namespace {

// Runs the game with `args` and `env` added to the environment; its output is
// kept in files under `tmp`.
Ran runGame(const qmtest::TempDir& tmp, std::vector<std::string> args, std::vector<std::string> env = {}) {
  // The arguments are taken by value and moved on, so a caller can pass temporary lists.
  return qmtest::runProgram(tmp.path(), QM_GAME_BINARY, std::move(args), std::move(env));
}

}  // namespace

TEST(GameProgram, HelpListsTheOptionsOnStdoutAndSucceeds) {
  qmtest::TempDir tmp;
  // Both spellings run as separate processes and must give the same result; the trace names the
  // one that failed.
  for (const char* flag : {"--help", "-h"}) {
    SCOPED_TRACE(flag);
    const Ran r = runGame(tmp, {flag});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: quillmoor [OPTION]...", 0), 0u) << r.out;
    for (const char* option : {"--demo", "--scene", "--screenshot", "--art-sheet", "--icon", "--help"})
      EXPECT_NE(r.out.find(option), std::string::npos) << option;
    // Help that was asked for goes to stdout alone, unlike the usage printed after a mistake,
    // which the next test expects on stderr.
    EXPECT_EQ(r.err, "");
  }
}

TEST(GameProgram, AMistakenCommandLineIsAnErrorWithTheUsage) {
  qmtest::TempDir tmp;
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--bogus"}, "quillmoor: unknown option '--bogus'\n"},
      {{"--scene"}, "quillmoor: option '--scene' needs a NAME\n"},
      {{"--demo", "--icon-size", "0"}, "quillmoor: option '--icon-size' cannot take '0'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Ran r = runGame(tmp, c.args);
    // Status 2 marks a mistaken command line; a refused data directory gives 1 and success 0.
    EXPECT_EQ(r.status, 2);
    // The message must open stderr, with the usage somewhere after it, so the reason is the first
    // thing read.
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    EXPECT_NE(r.err.find("Usage: quillmoor [OPTION]..."), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "nothing starts";
  }
}

TEST(GameProgram, ASecondCopyOnOneDataDirectoryIsRefused) {
  qmtest::TempDir tmp;
  const auto data = tmp.path() / "data";
  std::filesystem::create_directory(data);
  const auto shot = tmp.path() / "shot.png";
  // Points the child process at the directory the test claims, so that both compete for the same
  // lock.
  const std::string dataEnv = "QM_DATA_DIR=" + data.string();
  {
    // The test process itself plays the first copy, which is why the refusal below must name
    // getpid(). The claim lasts until the end of this block.
    auto first = engine::files::DirectoryLock::claim(data);  // the copy already playing
    ASSERT_TRUE(first.held());
    const Ran r = runGame(tmp, {"--screenshot", shot.string()}, {dataEnv});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("quillmoor: Quillmoor is already running (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(data.string()), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(shot)) << "no window, no frame";
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.db")) << "the other copy's settings are not touched";
  }
  // The same command runs again once the block has let go of the lock. Its success shows that the
  // claim caused the refusal, not the arguments or the directory.
  const Ran r = runGame(tmp, {"--screenshot", shot.string()}, {dataEnv});
  EXPECT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_TRUE(std::filesystem::exists(shot));
}
