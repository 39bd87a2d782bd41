#pragma once
// Internal: the timeline node every tween, callback, interval and sequence is.
// Game code uses the handles in Tween.h and Sequence.h instead.
//
// A node is a function of its own time: goTo(seconds since its start, delay
// included) puts everything it drives where it belongs at that time. Loops and
// easing only remap that time; sequences map it onto their children. The
// runner (TweenManager) advances root nodes by the frame time, so a step that
// ends inside a frame hands the rest of that frame to whatever follows it.
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTarget.h"

namespace engine::tween::detail {

class SequenceNode;

class Node {
 public:
  virtual ~Node() = default;

  // ---- settings (before the first start; later changes apply from then on)
  double delay = 0;  ///< seconds before the first loop; not repeated by loops
  int loops = 1;     ///< kInfiniteLoops for endless
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  std::string id;
  TweenTarget target;                 ///< identity and liveness (killTweensOf)
  std::shared_ptr<const bool> guard;  ///< object the node writes into; its death kills the node
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

  // ---- state
  SequenceNode* parent = nullptr;
  bool started = false;    ///< start values captured, onStart fired
  bool completed = false;  ///< reached its end (a root is then removed)
  bool killed = false;
  bool paused = false;     ///< roots only
  double position = 0;     ///< seconds since start, delay included, clamped to the total
  int loop = 0;            ///< index of the current loop
  double lastRunTime = 0;  ///< runtime clock at the last runner step (roots)

  /// Seconds of one loop; infinity for a sequence holding an endless child.
  virtual double loopDuration() const = 0;
  /// delay + loops × loopDuration; infinity when endless. Zero-length nodes
  /// play one loop whatever the count.
  double totalDuration() const;
  int effectiveLoops() const;
  /// Every liveness token still alive.
  bool alive() const { return target.isAlive() && (!guard || *guard); }
  /// True when this node and every parent above it are still running.
  bool active() const;

  /// Puts the node at `seconds` (clamped to [0, total]) and fires the
  /// callbacks crossed on the way forward. A dead target kills it silently.
  void goTo(double seconds);
  /// Jumps to the end values, fires onComplete, then stops. An endless node
  /// ends with its current loop.
  void finish();
  void kill() { killed = true; }

  /// Back to the start of a pass without re-capturing start values (used when
  /// a parent loop begins again).
  virtual void resetPass();
  /// Shows the start values captured at the first start, firing nothing.
  virtual void rewindValues();
  /// Moves the node's values on by n whole changes (incremental parent loops).
  virtual void shiftIncrement(int /*n*/) {}
  /// Visits this node and every node below it.
  virtual void visit(const std::function<void(Node&)>& fn) { fn(*this); }

 protected:
  /// Once, at the first start (after the delay): read start values.
  virtual void capture() {}
  /// Shows the node at eased progress `t` of loop `loopIndex`; `localSeconds`
  /// is the uneased time inside the loop (for infinitely long sequences).
  virtual void render(float t, double localSeconds, int loopIndex) = 0;
  /// A new loop begins (loopIndex ≥ 1).
  virtual void beginLoop(int /*loopIndex*/) {}
  /// Forward arrival at the end, before onStepComplete and onComplete.
  virtual void reachedEnd() {}

 private:
  void renderLocal(double local, int loopIndex);
};

/// A stretch of time that shows nothing: intervals, delays, callbacks.
class CallNode final : public Node {
 public:
  CallNode(double seconds, std::function<void()> fn) : seconds_(seconds), fn_(std::move(fn)) { ease = Ease::Linear; }
  double loopDuration() const override { return seconds_; }

 protected:
  void render(float, double, int) override {}
  void reachedEnd() override {
    if (fn_) fn_();
  }

 private:
  double seconds_;
  std::function<void()> fn_;
};

}  // namespace engine::tween::detail
