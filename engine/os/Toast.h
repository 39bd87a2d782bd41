#pragma once
// Short text notices shown over everything for about two seconds, one at a
// time, in the order they were asked for. This is the model only (text,
// remaining time, queue); the UI layer draws current().
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"

namespace engine::os {

struct ToastMessage {
  std::string text;
  float remainingSeconds = 0;
};

class Toast : public Service {
 public:
  static constexpr float kShortSeconds = 2.0f;
  /// Most notices waiting behind the shown one; older waiting ones are dropped.
  static constexpr std::size_t kMaxWaiting = 4;

  /// Counts down in the LateUpdate phase of `rt`, in game time.
  explicit Toast(Runtime& rt);

  /// Shows `text` now when nothing is shown, else after the ones before it.
  /// Empty text is ignored.
  void show(std::string text, float durationSeconds = kShortSeconds);
  /// The notice on screen, if any.
  const std::optional<ToastMessage>& current() const { return current_; }
  std::size_t waitingCount() const { return waiting_.size(); }
  /// 0 while a notice is shown (it counts down every frame).
  double secondsUntilDue() const override { return current_ ? 0 : kNever; }
  const char* name() const override { return "toast"; }
  /// Removes the shown notice and everything waiting.
  void clear();
  /// Advances the countdown; the frame hook calls it. A notice shown during
  /// this frame starts counting in the next one.
  void advance(float dt);

  /// Raised when a notice appears on screen (text).
  Signal<const std::string&> shown;

 private:
  void next();

  Runtime& rt_;
  std::uint64_t shownFrame_ = ~std::uint64_t{0};
  std::optional<ToastMessage> current_;
  std::deque<ToastMessage> waiting_;
  ScopedConnection hook_;
};

}  // namespace engine::os
