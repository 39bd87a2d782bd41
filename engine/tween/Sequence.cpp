/*
 * Builder calls that place steps on a sequence's timeline. Each one resolves the weak handle
 * through seq(), works out an offset and passes a node to the sequence's insert(). Once the
 * sequence has ended, a tween step is left to play on its own and a callback is dropped, both with
 * a warning, while an interval is ignored silently.
 */
#include "engine/tween/Sequence.h"

#include <cassert>

#include "engine/core/Log.h"

namespace engine::tween {

Sequence sequence(TweenTarget target) {
  auto node = std::make_shared<detail::SequenceNode>();
  node->target = std::move(target);
  return Sequence(detail::launch(std::move(node)).weakNode());
}

// Null when the node is gone or no longer active. The raw pointer owns nothing, so use it within
// the call and do not store it.
detail::SequenceNode* Sequence::seq() const {
  auto n = node_.lock();
  if (!n || !n->active()) return nullptr;
  return static_cast<detail::SequenceNode*>(n.get());
}

void Sequence::add(double at, const Tween& step) {
  auto child = step.weakNode().lock();
  if (!child) return;  // already finished: nothing to add
  detail::SequenceNode* s = seq();
  if (!s) {
    log::warn("Tween: step added to a sequence that has ended; it plays on its own");
    return;
  }
  // A step must be a fresh tween: not started, not in another sequence.
  assert(!child->started && !child->parent && "only a tween that has not started can join a sequence");
  // Repeats the assert's conditions for builds without asserts, and keeps a sequence from
  // containing itself.
  if (child->started || child->parent || child.get() == s) return;
  s->insert(at, std::move(child));
}

// For an ended sequence the offset 0 is only a placeholder: add() looks the sequence up again and
// warns.
Sequence& Sequence::append(const Tween& step) {
  if (auto* s = seq())
    add(s->loopDuration(), step);
  else
    add(0, step);
  return *this;
}

Sequence& Sequence::join(const Tween& step) {
  if (auto* s = seq())
    add(s->lastStart(), step);
  else
    add(0, step);
  return *this;
}

Sequence& Sequence::insert(float atSeconds, const Tween& step) {
  add(atSeconds, step);
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  // A call node with a length but no function serves as the gap.
  if (auto* s = seq()) s->insert(s->loopDuration(), std::make_shared<detail::CallNode>(seconds, nullptr));
  return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
  if (auto* s = seq()) {
    // Shift first, so the new gap at 0 is not moved as well: steps at 0 and 0.3 go to 0.5 and 0.8
    // for a 0.5 s gap.
    s->shiftAll(seconds);
    s->insert(0, std::make_shared<detail::CallNode>(seconds, nullptr), false);
  }
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
  if (auto* s = seq())
    s->insert(s->loopDuration(), std::make_shared<detail::CallNode>(0, std::move(fn)));
  else
    log::warn("Tween: callback added to a sequence that has ended; dropped");
  return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> fn) {
  if (auto* s = seq())
    s->insert(atSeconds, std::make_shared<detail::CallNode>(0, std::move(fn)));
  else
    log::warn("Tween: callback added to a sequence that has ended; dropped");
  return *this;
}

}  // namespace engine::tween
