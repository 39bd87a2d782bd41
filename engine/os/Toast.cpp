/*
 * Keeps one current notice and a bounded queue behind it. show() fills the empty slot or queues;
 * the LateUpdate hook runs advance(), which counts down and lets next() promote the oldest waiting
 * notice. Both ways of becoming current emit `shown`.
 */
#include "engine/os/Toast.h"

#include "engine/core/Log.h"

namespace engine::os {

Toast::Toast(Runtime& rt) : rt_(rt) {
  hook_ = rt.onPhase(FramePhase::LateUpdate, [this](float dt) { advance(dt); });
}

void Toast::show(std::string text, float durationSeconds) {
  if (text.empty()) return;
  if (durationSeconds <= 0) durationSeconds = kShortSeconds;
  ToastMessage m{std::move(text), durationSeconds};
  if (!current_) {
    current_ = std::move(m);
    // Lets advance() skip this frame, so a long dt cannot eat into the time of a notice just
    // shown.
    shownFrame_ = rt_.time().frameCount;
    shown.emit(current_->text);
    return;
  }
  if (waiting_.size() >= kMaxWaiting) {
    log::debug("Toast: dropping \"{}\", too many waiting", waiting_.front().text);
    waiting_.pop_front();
  }
  waiting_.push_back(std::move(m));
}

void Toast::clear() {
  current_.reset();
  waiting_.clear();
}

void Toast::advance(float dt) {
  // Leftover time of a finished notice is not carried to the next: each one
  // gets its full duration on screen.
  if (!current_ || shownFrame_ == rt_.time().frameCount) return;
  current_->remainingSeconds -= dt;
  // The tolerance absorbs rounding left by repeated float subtraction.
  if (current_->remainingSeconds <= 1e-6f) next();
}

void Toast::next() {
  current_.reset();
  if (waiting_.empty()) return;
  current_ = std::move(waiting_.front());
  waiting_.pop_front();
  shown.emit(current_->text);
}

}  // namespace engine::os
