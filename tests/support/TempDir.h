#pragma once
// A fresh directory under the system temp dir, removed with everything in it
// when the fixture dies. `DataDirOverride` also points QM_DATA_DIR at a
// directory inside it, so code that saves never touches the real home.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace qmtest {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qm-test-XXXXXX").string();
    if (char* made = ::mkdtemp(tmpl.data())) path_ = made;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Sets QM_DATA_DIR to <temp>/data (not created yet) for its lifetime.
class DataDirOverride {
 public:
  DataDirOverride() : dir_(tmp_.path() / "data") {
    if (const char* old = std::getenv("QM_DATA_DIR")) previous_ = old;
    ::setenv("QM_DATA_DIR", dir_.c_str(), 1);
  }
  ~DataDirOverride() {
    if (previous_)
      ::setenv("QM_DATA_DIR", previous_->c_str(), 1);
    else
      ::unsetenv("QM_DATA_DIR");
  }
  const std::filesystem::path& dir() const { return dir_; }
  const std::filesystem::path& root() const { return tmp_.path(); }

 private:
  TempDir tmp_;
  std::filesystem::path dir_;
  std::optional<std::string> previous_;
};

/// Permission bits of `p` (0 when it does not exist).
inline unsigned modeOf(const std::filesystem::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

}  // namespace qmtest
