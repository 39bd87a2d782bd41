#pragma once
// Pointer and keys of the current frame. The platform backend feeds it in the
// Input phase; headless tests feed it through the same calls. Mouse and touch
// are one pointer. Positions are screen pixels, origin top-left.
#include <set>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/math/Vec.h"

namespace engine {

enum class Key { Escape, Back, Enter, Space, Left, Right, Up, Down, F1, Backspace, Other };

/// Which mouse button made the current press; touches are Primary.
enum class PointerButton { Primary, Secondary, Middle, Back };

class Input : public Service {
 public:
  // ---- read by the game ----
  bool pointerHeld() const { return held_; }
  bool pointerDownThisFrame() const { return down_; }
  bool pointerUpThisFrame() const { return up_; }
  Vec2 pointerPosition() const { return pos_; }
  /// Button of the current (or last) press.
  PointerButton pointerButton() const { return button_; }
  /// 1 while the pointer is held (a touch is on the screen), else 0.
  int touchCount() const { return held_ ? 1 : 0; }
  bool keyDownThisFrame(Key k) const { return keysDown_.count(k) > 0; }
  /// UTF-8 text typed this frame (for input fields).
  const std::string& textThisFrame() const { return text_; }

  /// True when some event arrived this frame.
  bool anyEventThisFrame() const { return events_; }
  /// 0 while the pointer is held or input came this frame (what it started
  /// shows from the next frame on).
  double secondsUntilDue() const override { return held_ || events_ ? 0 : kNever; }
  const char* name() const override { return "input"; }

  // ---- written by backends and tests ----
  /// Called once at the start of every frame before new events arrive.
  void beginFrame() {
    down_ = up_ = false;
    events_ = false;
    keysDown_.clear();
    text_.clear();
  }
  void pointerDown(Vec2 p, PointerButton b = PointerButton::Primary) {
    events_ = true;
    pos_ = p;
    if (!held_) {
      down_ = true;
      button_ = b;
    }
    held_ = true;
  }
  void pointerMove(Vec2 p) {
    events_ = events_ || !(p == pos_);
    pos_ = p;
  }
  void pointerUp(Vec2 p) {
    events_ = true;
    pos_ = p;
    if (held_) up_ = true;
    held_ = false;
  }
  void keyDown(Key k) {
    events_ = true;
    keysDown_.insert(k);
  }
  void typeText(const std::string& utf8) {
    events_ = events_ || !utf8.empty();
    text_ += utf8;
  }

 private:
  bool held_ = false, down_ = false, up_ = false, events_ = false;
  Vec2 pos_{};
  PointerButton button_ = PointerButton::Primary;
  std::set<Key> keysDown_;
  std::string text_;
};

}  // namespace engine
