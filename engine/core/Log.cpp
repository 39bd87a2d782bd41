/*
 * Copies log lines into captures that code can read back, and decides what API misuse does to the
 * program. Each Capture keeps its own sink inside one distributing sink while it lives; logging
 * threads append there and readers copy or search under the same mutex. misuse() logs first, so
 * captures see its line too, then hands it to the calling thread's newest MisuseTrap or, in a
 * debug build without one, aborts.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine::log {

struct Capture::Sink : spdlog::sinks::base_sink<std::mutex> {
  std::vector<Line> captured;
  std::mutex readMutex;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    Level lv = Level::Info;
    switch (msg.level) {
      case spdlog::level::trace:
      case spdlog::level::debug: lv = Level::Debug; break;
      case spdlog::level::info: lv = Level::Info; break;
      case spdlog::level::warn: lv = Level::Warn; break;
      default: lv = Level::Error; break;
    }
    // base_sink already holds its own mutex here; readMutex is taken as well because the readers
    // in Capture lock only that one.
    std::lock_guard lock(readMutex);
    captured.push_back({lv, std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}
};

namespace {

// Captures come and go while other threads (a socket's IO thread) log, and the
// logger's own sink list is not guarded: captures join this distributing sink
// instead, which sits in the default logger for the whole run.
const std::shared_ptr<spdlog::sinks::dist_sink_mt>& captureSinks() {
  static const auto dist = [] {
    auto d = std::make_shared<spdlog::sinks::dist_sink_mt>();
    spdlog::default_logger()->sinks().push_back(d);
    return d;
  }();
  return dist;
}
// Installed before main, while no other thread logs.
[[maybe_unused]] const bool g_captureSinksInstalled = (captureSinks(), true);

}  // namespace

Capture::Capture() : sink_(std::make_shared<Sink>()) {
  captureSinks()->add_sink(sink_);
  spdlog::set_level(spdlog::level::debug);
}

Capture::~Capture() { captureSinks()->remove_sink(sink_); }

std::vector<Line> Capture::lines() const {
  std::lock_guard lock(sink_->readMutex);
  return sink_->captured;
}

bool Capture::contains(const std::string& text) const { return count(text) > 0; }

// Counts lines, not occurrences: a line holding `text` twice adds 1, and an empty `text` matches
// every line.
int Capture::count(const std::string& text) const {
  std::lock_guard lock(sink_->readMutex);
  return static_cast<int>(std::count_if(sink_->captured.begin(), sink_->captured.end(),
                                        [&](const Line& l) { return l.text.find(text) != std::string::npos; }));
}

void Capture::clear() {
  std::lock_guard lock(sink_->readMutex);
  sink_->captured.clear();
}

namespace {
thread_local MisuseTrap* g_trap = nullptr;
}

// Traps nest: each remembers the one before it and puts it back, so they must end in reverse order
// of creation.
MisuseTrap::MisuseTrap() : previous_(g_trap) { g_trap = this; }
MisuseTrap::~MisuseTrap() { g_trap = previous_; }

void misuse(const std::string& s) {
  spdlog::error("{}", s);
  if (g_trap) {
    g_trap->lines_.push_back(s);
    return;
  }
#ifndef NDEBUG
  // abort() does not flush the sinks, so buffered lines are written out first.
  spdlog::default_logger()->flush();
  std::fprintf(stderr, "API misuse: %s\n", s.c_str());
  std::abort();
#endif
}

void setLevel(Level level) {
  switch (level) {
    case Level::Debug: spdlog::set_level(spdlog::level::debug); break;
    case Level::Info: spdlog::set_level(spdlog::level::info); break;
    case Level::Warn: spdlog::set_level(spdlog::level::warn); break;
    case Level::Error: spdlog::set_level(spdlog::level::err); break;
  }
}

}  // namespace engine::log
