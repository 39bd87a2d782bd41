/*
 * Checks that a directory can be claimed by one holder at a time, within a process and between
 * processes, and that the claim ends with its object or its process. A claim is Held, InUse when
 * someone else has it, or Unavailable when the lock file cannot be had. Tests on read-only
 * directories run their checks through a helper that returns failures as text lines, which the
 * test then reports.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/files/DirectoryLock.h"
#include "tests/support/ReadOnlyChild.h"
#include "tests/support/TempDir.h"

using engine::files::DirectoryLock;

TEST(DirectoryLock, OneHolderAtATimeAndTheClaimEndsWithItsObject) {
  qmtest::TempDir tmp;
  auto first = DirectoryLock::claim(tmp.path());
  ASSERT_EQ(first.status(), DirectoryLock::Status::Held);
  {
    auto second = DirectoryLock::claim(tmp.path());
    EXPECT_EQ(second.status(), DirectoryLock::Status::InUse);
    // The refused claim can name the holder, here this very process, so claims exclude each other
    // even inside one process.
    EXPECT_EQ(second.holder(), std::optional<long>(::getpid()));
  }
  DirectoryLock moved = std::move(first);
  EXPECT_EQ(DirectoryLock::claim(tmp.path()).status(), DirectoryLock::Status::InUse) << "a moved claim still holds";
  // Assigning over a held claim releases it, even though the new one fails. The last check of this
  // test depends on that.
  moved = DirectoryLock::claim(tmp.path() / "elsewhere-that-does-not-exist");
  EXPECT_EQ(moved.status(), DirectoryLock::Status::Unavailable);
  EXPECT_EQ(DirectoryLock::claim({}).status(), DirectoryLock::Status::Unavailable) << "no data dir: nothing to claim";
  EXPECT_TRUE(DirectoryLock::claim(tmp.path()).held());
}

TEST(DirectoryLock, AnotherProcessHoldsItUntilItDiesHoweverItDies) {
  qmtest::TempDir tmp;
  // The pipe tells the parent when the child has made its claim; without it the parent might try
  // first and win.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto held = DirectoryLock::claim(tmp.path());
    const char c = held.held() ? 'y' : 'n';
    // The child leaves through _exit(), so it never returns into the test framework's code or runs
    // the parent's copied destructors.
    if (::write(ready[1], &c, 1) != 1) ::_exit(2);
    ::pause();  // until killed
    ::_exit(0);
  }
  ::close(ready[1]);
  char c = 0;
  // Blocks until the child has reported.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(c, 'y');
  auto refused = DirectoryLock::claim(tmp.path());
  EXPECT_EQ(refused.status(), DirectoryLock::Status::InUse);
  EXPECT_EQ(refused.holder(), std::optional<long>(child));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // SIGKILL gives the child no chance to clean up, so the claim must end with the process itself.
  // Waiting for the child first makes sure it is gone.
  EXPECT_TRUE(DirectoryLock::claim(tmp.path()).held()) << "a killed holder leaves no stale claim";
}

TEST(DirectoryLock, AReadOnlyDirectoryIsClaimedThroughAnExistingLockFile) {
  struct Case {
    const char* name;
    bool lockFileThere;
    DirectoryLock::Status want;
  } cases[] = {
      {"lock file from an earlier run", true, DirectoryLock::Status::Held},
      {"no lock file", false, DirectoryLock::Status::Unavailable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::TempDir tmp;
    const auto dir = tmp.path() / "data";
    std::filesystem::create_directory(dir);
    if (c.lockFileThere) {
      // The temporary claim creates the lock file and lets go at the end of the statement. Only
      // the file is left, and it is then made read-only.
      DirectoryLock::claim(dir);
      ::chmod((dir / DirectoryLock::kFileName).c_str(), 0400);
    }
    ::chmod(dir.c_str(), 0555);
    for (auto& line : qmtest::inProcessThatCannotWrite(dir, [&](std::vector<std::string>& f) {
           auto lock = DirectoryLock::claim(dir);
           CHILD_EXPECT(f, lock.status() == c.want);
           // Made while the first claim is still alive, to show that a lock taken through a
           // read-only file excludes others too.
           if (c.lockFileThere) CHILD_EXPECT(f, DirectoryLock::claim(dir).status() == DirectoryLock::Status::InUse);
         }))
      ADD_FAILURE() << line;
    ::chmod(dir.c_str(), 0700);
  }
}

TEST(DirectoryLock, OfTwoCopiesOnAReadOnlyDirectoryOnlyTheFirstToWriteClaimsIt) {
  qmtest::TempDir tmp;
  const auto dir = tmp.path() / "data";
  std::filesystem::create_directory(dir);
  ::chmod(dir.c_str(), 0555);  // and no lock file from an earlier run
  for (auto& line : qmtest::inProcessThatCannotWrite(dir, [&](std::vector<std::string>& f) {
         engine::log::Capture cap;
         auto first = DirectoryLock::claim(dir);
         auto second = DirectoryLock::claim(dir);
         // Neither copy is refused because of the other: with no lock file to open, there is
         // nothing yet that could tell them apart.
         CHILD_EXPECT(f, first.status() == DirectoryLock::Status::Unavailable);
         CHILD_EXPECT(f, second.status() == DirectoryLock::Status::Unavailable);
         CHILD_EXPECT(f, cap.count("Permission denied") == 2);  // why the lock file cannot be made
         CHILD_EXPECT(f, !cap.contains("No such file or directory"));
         CHILD_EXPECT(f, !first.mayWrite() && !second.mayWrite());  // nothing may write while it is read-only
         ::chmod(dir.c_str(), 0700);                                // the cause goes away
         // mayWrite() tries the claim again when it was unavailable, so the status changes from
         // Unavailable to Held without a new object.
         CHILD_EXPECT(f, first.mayWrite() && first.held());
         // This retry comes second and finds the directory taken. Asking once more gives the same
         // answer, and the log line still appears only once.
         CHILD_EXPECT(f, !second.mayWrite() && second.status() == DirectoryLock::Status::InUse);
         CHILD_EXPECT(f, !second.mayWrite());
         CHILD_EXPECT(f, cap.count("another copy of the game claimed") == 1);
       }))
    ADD_FAILURE() << line;
  ::chmod(dir.c_str(), 0700);
}
