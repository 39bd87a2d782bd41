#pragma once
// Game-wide logging through spdlog. Plain English lines; areas use a fixed
// prefix in the text itself ("Economy: ", "Scroll: ").
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::log {

enum class Level { Debug, Info, Warn, Error };

template <class... A>
void debug(spdlog::format_string_t<A...> f, A&&... a) {
  spdlog::debug(f, std::forward<A>(a)...);
}
template <class... A>
void info(spdlog::format_string_t<A...> f, A&&... a) {
  spdlog::info(f, std::forward<A>(a)...);
}
template <class... A>
void warn(spdlog::format_string_t<A...> f, A&&... a) {
  spdlog::warn(f, std::forward<A>(a)...);
}
template <class... A>
void error(spdlog::format_string_t<A...> f, A&&... a) {
  spdlog::error(f, std::forward<A>(a)...);
}
/// API misuse, a programming error: logs the line as an error, then stops a
/// debug build as a failed assert does (unless a MisuseTrap exists). A release
/// build carries on, so the caller follows it with a safe fallback. Files,
/// saves, the network and downloads never count as misuse: they log one line
/// and fail soft.
void misuse(const std::string& s);
template <class... A>
void misuse(spdlog::format_string_t<A...> f, A&&... a) {
  misuse(fmt::format(f, std::forward<A>(a)...));
}
inline void debug(const std::string& s) { spdlog::debug("{}", s); }
inline void info(const std::string& s) { spdlog::info("{}", s); }
inline void warn(const std::string& s) { spdlog::warn("{}", s); }
inline void error(const std::string& s) { spdlog::error("{}", s); }

/// One captured line.
struct Line {
  Level level;
  std::string text;
};

/// Records every log line while it exists (tests read `lines()`), also lines
/// of other threads; lines still reach the normal sinks. Captures may come and
/// go while other threads log.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::vector<Line> lines() const;
  /// True when some captured line contains `text`.
  bool contains(const std::string& text) const;
  /// Number of captured lines containing `text`.
  int count(const std::string& text) const;
  void clear();

  struct Sink;

 private:
  std::shared_ptr<Sink> sink_;
};

/// While one exists on this thread, misuse() records its line instead of
/// stopping the program, so a test can check the line and the fallback.
class MisuseTrap {
 public:
  MisuseTrap();
  ~MisuseTrap();
  MisuseTrap(const MisuseTrap&) = delete;
  MisuseTrap& operator=(const MisuseTrap&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  friend void misuse(const std::string& s);
  std::vector<std::string> lines_;
  MisuseTrap* previous_;
};

/// Sets the default logger's level (debug in tests, info in the game).
void setLevel(Level level);

}  // namespace engine::log
