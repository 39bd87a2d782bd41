#pragma once
// Queue through which other threads (the socket client, web requests) hand work
// to the main thread. The Runtime drains it once per frame, after updates and
// tweens; work posted during a drain runs on the next frame.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Dispatcher {
 public:
  /// Thread-safe. Wakes a sleeping main loop (see setWakeHook).
  void post(std::function<void()> fn) {
    std::function<void()> wake;
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(fn));
      wake = wake_;
    }
    posted_.notify_all();
    if (wake) wake();
  }
  /// Called on the posting thread after each post; the main loop sets it to
  /// interrupt its idle wait. Thread-safe.
  void setWakeHook(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
  }
  /// Blocks until something is pending or `timeout` passes (real time);
  /// answers whether something is pending. For loops that sleep between frames.
  bool waitForWork(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, timeout, [this] { return !queue_.empty(); });
  }
  /// Main thread: runs everything posted before the call, in order.
  void drain() {
    std::vector<std::function<void()>> work;
    {
      std::lock_guard lock(mutex_);
      work.swap(queue_);
    }
    for (auto& fn : work) fn();
  }
  std::size_t pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<std::function<void()>> queue_;
  std::function<void()> wake_;
};

}  // namespace engine
