#pragma once
// Queue through which other threads (the socket client, web requests) hand work
// to the main thread. The Runtime drains it once per frame, after updates and
// tweens; work posted during a drain runs on the next frame.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Dispatcher {
 public:
  /// Thread-safe.
  void post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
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
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
