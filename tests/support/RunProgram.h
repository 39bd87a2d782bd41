#pragma once
// Runs a program to its end with its output kept in files under a folder:
// for tests of the built commands (the game, the packer).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/Paths.h"

extern char** environ;

namespace qmtest {

struct Ran {
  int status = -1;  ///< exit code, or -1 when it did not exit normally
  std::string out, err;
};

/// Runs `program` (looked up in PATH without a '/') with `args` and `env`
/// added to the environment (leak checks off: the program is not the test);
/// its stdout and stderr go to files under `dir`.
inline Ran runProgram(const std::filesystem::path& dir, const std::string& program, std::vector<std::string> args,
                      std::vector<std::string> env = {}) {
  const auto outFile = dir / "stdout", errFile = dir / "stderr";
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&io, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  env.push_back("ASAN_OPTIONS=detect_leaks=0");
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  Ran r;
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), &io, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&io);
  r.out = engine::files::readFile(outFile).value_or("");
  r.err = engine::files::readFile(errFile).value_or("");
  return r;
}

}  // namespace qmtest
