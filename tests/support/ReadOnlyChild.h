#pragma once
// Runs code in a child process for which a directory cannot be written: as
// user nobody when the tests run as root (whom file modes do not stop, so a
// mode of 0555 alone proves nothing), as the current user otherwise. The
// caller makes `dir` (and what it wants read-only in it) read-only first; the
// child may chmod it back to play "the cause goes away". The child reports
// failed checks as lines, answered by inProcessThatCannotWrite:
//   for (auto& line : qmtest::inProcessThatCannotWrite(dir, [&](auto& f) {
//          CHILD_EXPECT(f, open(...) works);
//        }))
//     ADD_FAILURE() << line;
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qmtest {

inline constexpr uid_t kNobody = 65534;

/// `dir` must sit directly in a temp dir of its own (TempDir / "data"): the
/// child is let into that parent. Answers the failed checks and how the child ended.
inline std::vector<std::string> inProcessThatCannotWrite(const std::filesystem::path& dir,
                                                         const std::function<void(std::vector<std::string>&)>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return {"no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    std::vector<std::string> failures;
    if (::getuid() == 0) {
      // The temp root is root's and 0700: let nobody in, and give it the dir.
      bool ok = ::chmod(dir.parent_path().c_str(), 0711) == 0;
      for (auto& e : std::filesystem::recursive_directory_iterator(dir))
        ok = ok && ::lchown(e.path().c_str(), kNobody, kNobody) == 0;
      ok = ok && ::chown(dir.c_str(), kNobody, kNobody) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
      if (!ok) failures.push_back(std::string("cannot become nobody: ") + std::strerror(errno));
    }
    if (failures.empty()) body(failures);
    for (auto& f : failures) {
      const std::string line = f + "\n";
      if (::write(fds[1], line.data(), line.size()) < 0) break;
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::vector<std::string> lines;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    lines.push_back("child ended with status " + std::to_string(status));
  for (std::size_t at = 0, nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(out.substr(at, nl - at));
  return lines;
}

}  // namespace qmtest

/// Records a failed check in the child (no gtest assertions across fork).
#define CHILD_EXPECT(failures, cond)                                                                    \
  do {                                                                                                  \
    if (!(cond)) (failures).push_back(std::string(#cond) + " (line " + std::to_string(__LINE__) + ")"); \
  } while (false)
