#pragma once
// TweenManager: the runtime service that plays every tween and sequence.
//
// Created on first use (`rt.service<TweenManager>()`, or any tween factory,
// which reaches it through Runtime::current()). Once per frame, in the
// LateUpdate phase (after components' update and routines), it advances each
// running tween by the game time that passed since its last step.
//
// Start rule: a tween starts at the first manager step after it was made —
// in the same frame's LateUpdate when made during a frame (its first step
// then advances it by 0 s), else in the next frame. Starting means: after
// its delay, read the start values, fire onStart, show the first value. A
// zero-length tween or sequence therefore sets its end values and fires
// onComplete at that first step, never inside the factory call, so callbacks
// added right after creation are always in place.
//
// Overwrite rule: tweens on the same property all run; they are stepped in
// the order they were made, so the one made later writes last and wins each
// frame. Inside a sequence the step that starts later wins.
//
// Targets: a tween bound to an object that gets destroyed is dropped at its
// next step without callbacks. Tweens keep running on inactive objects.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/detail/Node.h"

namespace engine::tween {

class TweenManager final : public Service {
 public:
  explicit TweenManager(Runtime& rt);
  ~TweenManager() override;

  /// The current runtime's manager, created on first use.
  static TweenManager& current();

  /// Takes a new root node; it starts at the next step (see the start rule).
  void add(std::shared_ptr<detail::Node> node);
  /// Advances every root to the runtime's clock. The LateUpdate hook calls it;
  /// call it directly only outside a frame.
  void update();

  /// Kills every tween bound to `target` (also steps inside sequences, which
  /// then go on without them). With `complete` each jumps to its end values
  /// and fires onComplete first. Answers how many were hit.
  int killTweensOf(const TweenTarget& target, bool complete = false);
  /// Same, for tweens whose id is `id`.
  int killById(std::string_view id, bool complete = false);
  /// Every running root tween.
  int killAll(bool complete = false);
  /// True while some running tween (or step of one) is bound to `target`.
  bool isTweening(const TweenTarget& target) const;
  /// Running root tweens and sequences.
  std::size_t activeCount() const;
  /// 0 while any tween runs (its delay included).
  double secondsUntilDue() const override { return roots_.empty() ? kNever : 0; }
  const char* name() const override { return "tweens"; }

 private:
  template <class Pred>
  int killMatching(Pred pred, bool complete);

  Runtime& rt_;
  std::vector<std::shared_ptr<detail::Node>> roots_;
  ScopedConnection hook_;
};

// Free functions on the current runtime's manager.
inline int killTweensOf(const TweenTarget& target, bool complete = false) {
  return TweenManager::current().killTweensOf(target, complete);
}
inline int killTweensById(std::string_view id, bool complete = false) {
  return TweenManager::current().killById(id, complete);
}
inline int killAllTweens(bool complete = false) { return TweenManager::current().killAll(complete); }
inline bool isTweening(const TweenTarget& target) { return TweenManager::current().isTweening(target); }

}  // namespace engine::tween
