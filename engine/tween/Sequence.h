#pragma once
// Sequence: tweens, intervals and callbacks laid out on one timeline.
//
//   Sequence s = sequence(*this)
//       .append(moveTo(tr, pos, 0.3f))            // 0.0 – 0.3
//       .join(scaleTo(tr, 1.5f, 0.3f))            // alongside the move
//       .appendInterval(0.1f)                     // 0.3 – 0.4
//       .appendCallback([&] { land(); })          // at 0.4
//       .insertCallback(0.1f, [&] { sparkle(); });
//
// Times are exact: a step that ends inside a frame hands the rest of the
// frame to the steps after it, so the callback above fires in the first frame
// whose time reaches 0.4 s after the start, with the move already at its end.
//
// Layout: append puts a step at the current end; join at the start of the
// step added last; insert at a given offset. A step's own delay and loops are
// part of its length, so set them before adding it. Steps may be added while
// the sequence runs: its length grows and steps not yet reached play. A
// sequence can hold sequences. Steps given to a sequence stop being tweens of
// their own (their handles still reach them: kill() drops the step).
//
// Loops: Restart puts every step back to the values captured at the first
// start (nothing is read again) and replays it, callbacks and zero-length
// steps included; Yoyo plays every second loop backwards, firing callbacks
// only on forward passes; Incremental moves each step on by its change.
// Sequences are linear unless given an ease; an ease remaps the whole timeline.
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/tween/detail/SequenceNode.h"

namespace engine::tween {

class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;

  /// Adds `step` at the current end.
  Sequence& append(const Tween& step);
  /// Adds `step` at the start of the step added last (0 when empty).
  Sequence& join(const Tween& step);
  /// Adds `step` at `atSeconds` from the sequence's start (delay excluded).
  Sequence& insert(float atSeconds, const Tween& step);
  /// Adds an empty stretch at the end.
  Sequence& appendInterval(float seconds);
  /// Moves every step later by `seconds`.
  Sequence& prependInterval(float seconds);
  /// Calls `fn` at the current end.
  Sequence& appendCallback(std::function<void()> fn);
  /// Calls `fn` at `atSeconds` from the start.
  Sequence& insertCallback(float atSeconds, std::function<void()> fn);

 private:
  friend Sequence sequence(TweenTarget target);
  explicit Sequence(std::weak_ptr<detail::Node> n) : TweenControls(std::move(n)) {}
  detail::SequenceNode* seq() const;
  void add(double at, const Tween& step);
};

/// A new, empty sequence bound to `target` (none by default); it plays from
/// the manager's next step like any tween.
Sequence sequence(TweenTarget target = {});

}  // namespace engine::tween
