#pragma once
// Internal: a node that plays child nodes at time offsets.
//
// Children are kept sorted by start time (ties in the order they were added),
// and a forward step updates them in that order, so a later step on the same
// property wins and a callback placed after a move sees the move finished.
// Backward steps (yoyo) run in reverse and fire no callbacks.
#include <memory>
#include <vector>

#include "engine/tween/detail/Node.h"

namespace engine::tween::detail {

class SequenceNode final : public Node {
 public:
  struct Item {
    double start;
    std::shared_ptr<Node> node;
  };

  SequenceNode() { ease = Ease::Linear; }

  double loopDuration() const override;

  /// Adds `child` at `startSeconds` (clamped to ≥ 0) and takes ownership;
  /// with `markLast` it becomes the step that join() lines up with.
  void insert(double startSeconds, std::shared_ptr<Node> child, bool markLast = true);
  /// Start of the step added last (append, join, insert, interval, callback).
  double lastStart() const { return lastStart_; }
  /// Moves every step later by `seconds`.
  void shiftAll(double seconds);
  const std::vector<Item>& items() const { return items_; }

  void resetPass() override;
  void rewindValues() override;
  void shiftIncrement(int n) override;
  void visit(const std::function<void(Node&)>& fn) override;

 protected:
  void render(float t, double localSeconds, int loopIndex) override;
  void beginLoop(int loopIndex) override;

 private:
  void seek(double to);

  std::vector<Item> items_;
  double playhead_ = 0;
  double lastStart_ = 0;
};

}  // namespace engine::tween::detail
