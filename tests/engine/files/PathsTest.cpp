/*
 * Runs the path and file helpers against a fresh temporary directory per test and checks both the
 * results and what is left on disk. Permission bits are part of the contract: directories come out
 * as 0700 and files as 0600. Failures are expected as false or an empty optional, with a log line
 * naming the path, which a log Capture records. The data directory test also changes the process
 * environment, so each of its cases holds an EnvGuard that puts the old values back before the
 * next one starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "tests/support/TempDir.h"

namespace files = engine::files;

namespace {

// Sets or clears environment variables for one test, restoring them after.
class EnvGuard {
 public:
  void set(const char* name, const char* value) {
    // Only the first set of a name records the old value. A second set of the same name would
    // otherwise save the test's own value and restore that.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // An empty optional means the variable was not set at all, which the destructor restores
      // with unsetenv. A variable set to "" is kept apart from that.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvGuard() {
    for (auto& [k, v] : saved_) {
      if (v)
        ::setenv(k.c_str(), v->c_str(), 1);
      else
        ::unsetenv(k.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace

// Leading slashes of the child are dropped. With plain std::filesystem, "/data" / "/prefs.db"
// would give "/prefs.db" and lose the base.
TEST(Paths, JoinTreatsChildAsRelative) {
  struct Case {
    const char* base;
    const char* child;
    const char* want;
  } cases[] = {
      {"/data", "prefs.db", "/data/prefs.db"},
      {"/data", "/prefs.db", "/data/prefs.db"},
      {"/data", "//a/b", "/data/a/b"},
      {"/data/", "x", "/data/x"},
      {"/data", "", "/data"},
      {"rel", "x/y", "rel/x/y"},
  };
  for (const auto& c : cases) EXPECT_EQ(files::join(c.base, c.child).string(), c.want) << c.base << " + " << c.child;
}

TEST(Paths, DataDirChoosesOverrideThenXdgThenHome) {
  qmtest::TempDir tmp;
  const std::string root = tmp.path().string();
  const std::string home = root + "/home/.local/share/quillmoor";
  // "@" stands for the temp root.
  struct Case {
    // nullopt unsets the variable, while "" sets it to an empty string. The table expects both to
    // fall through to the next choice, and a relative XDG path is passed over in favour of the
    // home directory.
    std::optional<std::string> qm, xdg;
    std::string want;
  } cases[] = {
      {"@/override", "@/xdg", "@/override"},      {"", "@/xdg", "@/xdg/quillmoor"},  // empty counts as unset
      {std::nullopt, "@/xdg", "@/xdg/quillmoor"}, {std::nullopt, "relative/xdg", home},
      {std::nullopt, std::nullopt, home},
  };
  // With a root of /tmp/t, "@/xdg" becomes "/tmp/t/xdg". Text without a leading "@", such as
  // "relative/xdg", is returned as it is.
  auto expand = [&](std::string s) { return s.empty() || s[0] != '@' ? s : root + s.substr(1); };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EnvGuard env;
    env.set("HOME", (root + "/home").c_str());
    std::string qm = cases[i].qm ? expand(*cases[i].qm) : "", xdg = cases[i].xdg ? expand(*cases[i].xdg) : "";
    env.set("QM_DATA_DIR", cases[i].qm ? qm.c_str() : nullptr);
    env.set("XDG_DATA_HOME", cases[i].xdg ? xdg.c_str() : nullptr);
    const std::string want = expand(cases[i].want);
    EXPECT_EQ(files::dataDir().string(), want) << "case " << i;
    // Nothing in the test creates this directory, so finding it with mode 0700 shows that
    // dataDir() makes it as well as naming it.
    EXPECT_EQ(qmtest::modeOf(want), 0700u) << "case " << i;
  }
}

TEST(Paths, EnsureDirCreatesNestedAndRejectsFiles) {
  qmtest::TempDir tmp;
  auto nested = tmp.path() / "a" / "b" / "c";
  EXPECT_TRUE(files::ensureDir(nested));
  EXPECT_EQ(qmtest::modeOf(nested), 0700u);
  EXPECT_TRUE(files::ensureDir(nested));  // already there

  std::ofstream(tmp.path() / "plain") << "x";
  engine::log::Capture cap;
  EXPECT_FALSE(files::ensureDir(tmp.path() / "plain"));
  // The parent of "sub" is a regular file, so no directory can be created below it.
  EXPECT_FALSE(files::ensureDir(tmp.path() / "plain" / "sub"));
  EXPECT_TRUE(cap.contains("plain"));
}

TEST(Paths, AtomicWriteReplacesAndReadsBack) {
  qmtest::TempDir tmp;
  auto f = tmp.path() / "save.json";
  // The length is given because the text holds a zero byte; built from the pointer alone, the
  // string would stop after "a". The four bytes are a, zero, b and 0xff.
  std::string binary("a\0b\xff", 4);
  EXPECT_TRUE(files::writeFileAtomic(f, "first"));
  EXPECT_TRUE(files::writeFileAtomic(f, binary));
  EXPECT_EQ(files::readFile(f), binary);
  EXPECT_EQ(qmtest::modeOf(f), 0600u);
  // No temporary file is left behind.
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(tmp.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(Paths, FailuresLogAndLeaveOldFile) {
  qmtest::TempDir tmp;
  engine::log::Capture cap;
  // Both calls return nullopt for the missing file. Only the one passing true as second argument
  // logs it, so the order of the two checks matters: the capture keeps what it has seen.
  EXPECT_EQ(files::readFile(tmp.path() / "missing"), std::nullopt);
  EXPECT_FALSE(cap.contains("missing"));  // absence is normal
  EXPECT_EQ(files::readFile(tmp.path() / "missing", true), std::nullopt);
  EXPECT_TRUE(cap.contains("missing"));

  // Writing into a directory that does not exist fails and says so.
  EXPECT_FALSE(files::writeFileAtomic(tmp.path() / "nodir" / "f", "x"));
  EXPECT_TRUE(cap.contains("nodir"));

  // A directory in the way of the rename: the write fails, the directory stays.
  std::filesystem::create_directory(tmp.path() / "taken");
  std::ofstream(tmp.path() / "taken" / "keep") << "x";
  // The directory is not empty, so a rename of a file onto it cannot succeed. The file "keep"
  // shows that its contents were not cleared to make room.
  EXPECT_FALSE(files::writeFileAtomic(tmp.path() / "taken", "x"));
  EXPECT_TRUE(std::filesystem::exists(tmp.path() / "taken" / "keep"));
  int leftovers = 0;
  for (auto& e : std::filesystem::directory_iterator(tmp.path()))
    if (e.path().filename().string().find(".tmp-") != std::string::npos) ++leftovers;
  // The failed write has to remove its own temporary file, recognised here by ".tmp-" in its name.
  EXPECT_EQ(leftovers, 0);
}

TEST(Paths, AppendAddsToTheEndAndCreatesPrivateFiles) {
  qmtest::TempDir tmp;
  auto f = tmp.path() / "events.jsonl";
  EXPECT_TRUE(files::appendFile(f, "one\n"));
  EXPECT_TRUE(files::appendFile(f, "two\n"));
  EXPECT_EQ(files::readFile(f), "one\ntwo\n");
  EXPECT_EQ(qmtest::modeOf(f), 0600u);

  // The capture starts after the two good appends, so it sees only the failing ones.
  engine::log::Capture cap;
  EXPECT_FALSE(files::appendFile(tmp.path() / "nodir" / "f", "x"));
  EXPECT_TRUE(cap.contains("nodir"));
  EXPECT_FALSE(files::appendFile(tmp.path(), "x")) << "a directory is not a file";
}
