/*
 * Turns a time on a node's own timeline into a loop index, an eased progress and callbacks. goTo()
 * clamps the time, captures start values once, crosses loop ends and shows the result through
 * renderLocal(); finish() sends the node to its total and then kills it. Callbacks may kill the
 * node, so goTo() checks killed again before going on.
 */
#include "engine/tween/detail/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/detail/SequenceNode.h"

namespace engine::tween::detail {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
// Loops a single step may cross one by one; more are skipped in one jump so a
// tiny loop duration cannot stall a frame.
constexpr int kMaxLoopsPerStep = 256;
}  // namespace

int Node::effectiveLoops() const {
  const double d = loopDuration();
  if (!(d > 0)) return 1;
  if (loops < 0) return kInfiniteLoops;
  return std::max(1, loops);
}

double Node::totalDuration() const {
  const double d = loopDuration();
  const int n = effectiveLoops();
  if (n == kInfiniteLoops || std::isinf(d)) return kInf;
  return std::max(0.0, delay) + std::max(0.0, d) * n;
}

bool Node::active() const {
  for (const Node* n = this; n; n = n->parent) {
    if (n->killed) return false;
    // Only a root's completion counts: a finished step stays active while its sequence runs, since
    // a later loop can play it again.
    if (!n->parent && n->completed) return false;
  }
  return true;
}

void Node::resetPass() {
  // started stays set, so the next pass neither captures values nor fires onStart again.
  completed = false;
  loop = 0;
  position = 0;
}

void Node::rewindValues() {
  if (started && !killed && alive()) render(0.f, 0, 0);
}

void Node::renderLocal(double local, int loopIndex) {
  const double d = loopDuration();
  float t;
  if (std::isinf(d))
    t = 0;
  else
    t = d > 0 ? static_cast<float>(std::clamp(local / d, 0.0, 1.0)) : 1.f;
  // Mirrored before easing, so the way back retraces the same values: a quarter into an odd loop,
  // t is 0.75.
  if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) t = 1 - t;
  render(evaluate(ease, t), local, loopIndex);
}

void Node::goTo(double requested) {
  if (killed) return;
  if (!alive()) {
    killed = true;  // the target is gone: stop without callbacks
    return;
  }
  const double total = totalDuration();
  const double pos = std::clamp(requested, 0.0, total);
  if (completed && pos >= total) return;
  position = pos;
  if (!started) {
    if (pos < delay) return;
    started = true;
    capture();
    if (onStart) onStart();
    if (killed) return;
  }

  const double d = loopDuration();
  const int n = effectiveLoops();
  const bool atEnd = pos >= total;
  const double play = std::max(0.0, pos - std::max(0.0, delay));
  int k;
  double local;
  if (std::isinf(d)) {
    k = 0;
    local = play;
  } else if (atEnd) {
    k = n - 1;
    local = d;
  } else if (!(d > 0)) {
    k = 0;
    local = 0;
  } else {
    // With a delay of 0.5, loops of 2 s and pos 3, play is 2.5, so k is 1 and local 0.5.
    const double whole = std::floor(play / d);
    k = whole > static_cast<double>(std::numeric_limits<int>::max() - 1) ? std::numeric_limits<int>::max() - 1
                                                                         : static_cast<int>(whole);
    local = play - whole * d;
    if (n != kInfiniteLoops && k >= n) {
      k = n - 1;
      local = d;
    }
  }

  if (k < loop) loop = k;  // moved backwards by a parent
  if (k - loop > kMaxLoopsPerStep) {
    // Going from loop 0 to k = 1000 skips 744 loops without their onStepComplete and leaves 256 to
    // cross.
    const int skip = k - loop - kMaxLoopsPerStep;
    if (loopType == LoopType::Incremental) shiftIncrement(skip);
    loop += skip;
    if (loopType == LoopType::Yoyo && (skip % 2) == 1) beginLoop(loop);
  }
  while (loop < k) {
    renderLocal(d, loop);
    if (onStepComplete) onStepComplete();
    if (killed) return;
    ++loop;
    beginLoop(loop);
    if (killed) return;
  }
  renderLocal(local, loop);
  if (killed) return;
  if (onUpdate) onUpdate();
  if (killed) return;

  if (!atEnd) {
    completed = false;
    return;
  }
  // A callback may have appended to this sequence: play the rest of the step.
  const double grown = totalDuration();
  // requested still holds the unclamped time: with total 2 and requested 2.1, a step appended by a
  // callback gets its 0.1 s now.
  if (grown > total && requested > pos) {
    goTo(requested);
    return;
  }
  if (pos < grown) {
    completed = false;
    return;
  }
  completed = true;
  reachedEnd();
  if (killed) return;
  if (onStepComplete) onStepComplete();
  if (killed) return;
  if (onComplete) onComplete();
}

void Node::finish() {
  if (killed) return;
  if (!(parent == nullptr && completed)) {
    // Caps an endless node at its current loop, which gives goTo() a finite total to reach.
    if (effectiveLoops() == kInfiniteLoops && !std::isinf(loopDuration())) loops = loop + 1;
    if (std::isinf(totalDuration())) {
      killed = true;  // no end to jump to
      return;
    }
    goTo(totalDuration());
  }
  killed = true;
}

}  // namespace engine::tween::detail
