/*
 * Maps a sequence's eased progress to a playhead and moves its children to match. render() turns
 * progress into seconds, and seek() gives children their own time, in start order going forward
 * and in reverse going back. Between loops beginLoop() readies the children for another pass
 * without capturing their start values again.
 */
#include "engine/tween/detail/SequenceNode.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::tween::detail {

double SequenceNode::loopDuration() const {
  double end = 0;
  // Killed steps still count, so the sequence keeps its length and the other steps their times.
  for (const auto& it : items_) end = std::max(end, it.start + it.node->totalDuration());
  return end;
}

void SequenceNode::insert(double startSeconds, std::shared_ptr<Node> child, bool markLast) {
  assert(child && child.get() != this);
  startSeconds = std::max(0.0, startSeconds);
  child->parent = this;
  // upper_bound puts a new step after those with an equal start; seek() relies on the sorting to
  // stop early.
  auto pos = std::upper_bound(items_.begin(), items_.end(), startSeconds,
                              [](double s, const Item& it) { return s < it.start; });
  items_.insert(pos, Item{startSeconds, std::move(child)});
  if (markLast) lastStart_ = startSeconds;
}

void SequenceNode::shiftAll(double seconds) {
  for (auto& it : items_) it.start += seconds;
  lastStart_ += seconds;
}

void SequenceNode::render(float t, double localSeconds, int) {
  const double d = loopDuration();
  seek(std::isinf(d) ? localSeconds : static_cast<double>(t) * d);
}

void SequenceNode::seek(double to) {
  if (to >= playhead_) {
    playhead_ = to;
    // Indexes, not iterators: callbacks may add steps while this runs.
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const double start = items_[i].start;
      if (start > to) break;
      // Holds the child through its callbacks, which may insert steps and move items_ in memory.
      std::shared_ptr<Node> child = items_[i].node;
      child->goTo(to - start);
      if (killed) return;
    }
  } else {
    playhead_ = to;
    for (std::size_t i = items_.size(); i-- > 0;) {
      if (i >= items_.size()) continue;
      std::shared_ptr<Node> child = items_[i].node;
      if (!child->started) continue;
      // Steps that begin after the new playhead clamp to 0 and so show their start values again.
      child->goTo(std::max(0.0, to - items_[i].start));
      if (killed) return;
    }
  }
}

void SequenceNode::rewindValues() {
  // Reverse order puts back the values the earliest steps captured.
  if (!started || killed) return;
  for (std::size_t i = items_.size(); i-- > 0;) {
    std::shared_ptr<Node> child = items_[i].node;
    child->rewindValues();
  }
  playhead_ = 0;
}

void SequenceNode::beginLoop(int loopIndex) {
  switch (loopType) {
    case LoopType::Restart:
      rewindValues();
      for (auto& it : items_) it.node->resetPass();
      playhead_ = 0;
      break;
    case LoopType::Yoyo:
      // An odd loop runs back from the end and needs the children as they are. An even one plays
      // forward again, so completed must be cleared or finished steps would ignore it.
      if (loopIndex % 2 == 0) {
        for (auto& it : items_) it.node->resetPass();
        playhead_ = 0;
      }
      break;
    case LoopType::Incremental:
      for (auto& it : items_) {
        it.node->resetPass();
        // Nothing is rewound here, because the next loop goes on from where the last one ended.
        it.node->shiftIncrement(1);
      }
      playhead_ = 0;
      break;
  }
}

void SequenceNode::resetPass() {
  Node::resetPass();
  playhead_ = 0;
  for (auto& it : items_) it.node->resetPass();
}

void SequenceNode::shiftIncrement(int n) {
  for (auto& it : items_) it.node->shiftIncrement(n);
}

void SequenceNode::visit(const std::function<void(Node&)>& fn) {
  fn(*this);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    std::shared_ptr<Node> child = items_[i].node;
    child->visit(fn);
  }
}

}  // namespace engine::tween::detail
