#pragma once
// Tween handles and the generic value tween.
//
//   using namespace engine::tween;
//   Tween t = to(owner, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.f, 0.4f)
//                 .setEase(Ease::Linear)
//                 .onComplete([&] { hide(); });
//
// A factory call makes the tween and hands it to the TweenManager, which
// plays it from its next step (TweenManager.h: start rule, overwrite rule).
// Settings made right after creation, in the same frame, all apply. Give the
// tween to a Sequence (append, join, insert) before it starts and it becomes
// a step of that sequence instead.
//
// A handle is weak: once the tween completed or was killed every call on it
// is a no-op and every query answers "not running". Copies name the same tween.
//
// `to` is the base of every value tween. The UI and sprite helpers build on
// it (engine/ui/UiTweens.h: fade of an image, a text or a canvas group, fill
// amount, anchored position, anchors, scroll position; engine/render/
// SpriteTweens.h: sprite fade and colour) — each a getter/setter pair on the
// component, with the component as the target.
#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/detail/Node.h"
#include "engine/tween/detail/ValueNodes.h"

namespace engine::tween {

class Sequence;

/// Controls shared by Tween and Sequence; setters return the handle for chaining.
template <class Self>
class TweenControls {
 public:
  /// Seconds before the first loop starts (start values are read after it).
  /// Inside a sequence the delay is part of the step: set it before adding the step.
  Self& setDelay(float seconds) {
    return set([&](detail::Node& n) { n.delay = std::max(0.f, seconds); });
  }
  Self& setEase(Ease e) {
    return set([&](detail::Node& n) { n.ease = e; });
  }
  /// `count` loops (kInfiniteLoops = forever) of the given kind.
  Self& setLoops(int count, LoopType type = LoopType::Restart) {
    return set([&](detail::Node& n) {
      n.loops = count;
      n.loopType = type;
    });
  }
  Self& setId(std::string id) {
    return set([&](detail::Node& n) { n.id = std::move(id); });
  }
  /// Binds to an object: killed silently when it is destroyed, found by killTweensOf.
  Self& setTarget(TweenTarget t) {
    return set([&](detail::Node& n) { n.target = std::move(t); });
  }
  /// Once, when the tween starts (after its delay).
  Self& onStart(std::function<void()> fn) {
    return set([&](detail::Node& n) { n.onStart = std::move(fn); });
  }
  /// After every step that showed a new value.
  Self& onUpdate(std::function<void()> fn) {
    return set([&](detail::Node& n) { n.onUpdate = std::move(fn); });
  }
  /// At the end of each loop, the last one included.
  Self& onStepComplete(std::function<void()> fn) {
    return set([&](detail::Node& n) { n.onStepComplete = std::move(fn); });
  }
  /// Once, when the last loop ends or complete() is called; never on kill().
  Self& onComplete(std::function<void()> fn) {
    return set([&](detail::Node& n) { n.onComplete = std::move(fn); });
  }
  /// Holds a root tween where it is; play() goes on from there.
  Self& pause() {
    return set([](detail::Node& n) { n.paused = true; });
  }
  Self& play() {
    return set([](detail::Node& n) { n.paused = false; });
  }

  /// Stops at once. With `complete`, first jumps to the end values and fires
  /// onComplete (see complete()).
  void kill(bool complete = false) {
    if (auto n = node_.lock(); n && n->active()) {
      if (complete)
        n->finish();
      else
        n->kill();
    }
  }
  /// Jumps to the end values (every callback still ahead fires, in order),
  /// fires onComplete and stops. An endless tween ends with its current loop.
  void complete() { kill(true); }
  /// Puts a tween of its own (not a step of a sequence) at `seconds` of its
  /// time, delay included, at once: the values of that moment show and the
  /// callbacks crossed on the way forward fire in order; it plays on from
  /// there. For work made inside another tween's callback that should count
  /// from the callback's own moment rather than from the frame's.
  Self& goTo(float seconds) {
    return set([&](detail::Node& n) {
      if (!n.parent && n.active()) n.goTo(std::max(0.0, static_cast<double>(seconds)));
    });
  }

  /// Not yet completed or killed (a step inside a sequence: neither it nor its sequence).
  bool isActive() const {
    auto n = node_.lock();
    return n && n->active();
  }
  /// Active and not paused.
  bool isPlaying() const {
    auto n = node_.lock();
    return n && n->active() && !n->paused;
  }
  explicit operator bool() const { return isActive(); }

  /// Seconds played since the start, the delay excluded; with `includeLoops`
  /// false, seconds into the current loop. 0 once the tween is gone.
  float elapsed(bool includeLoops = true) const {
    auto n = node_.lock();
    if (!n || !n->active()) return 0;
    double played = std::max(0.0, n->position - n->delay);
    if (includeLoops) return static_cast<float>(played);
    double d = n->loopDuration();
    return d > 0 ? static_cast<float>(played - d * n->loop) : 0.f;
  }
  /// Seconds of one loop, or of all loops (infinity when endless), delay excluded.
  float duration(bool includeLoops = true) const {
    auto n = node_.lock();
    if (!n) return 0;
    if (!includeLoops) return static_cast<float>(n->loopDuration());
    return static_cast<float>(n->totalDuration() - n->delay);
  }
  /// Loops finished so far (0 once the tween is gone).
  int completedLoops() const {
    auto n = node_.lock();
    if (!n) return 0;
    return n->loop + (n->completed ? 1 : 0);
  }
  /// The node behind the handle (for the library's own composition).
  const std::weak_ptr<detail::Node>& weakNode() const { return node_; }

 protected:
  TweenControls() = default;
  explicit TweenControls(std::weak_ptr<detail::Node> n) : node_(std::move(n)) {}

  template <class F>
  Self& set(F&& f) {
    if (auto n = node_.lock()) f(*n);
    return static_cast<Self&>(*this);
  }

  std::weak_ptr<detail::Node> node_;
};

/// Handle of one tween (or of a sequence, seen as a tween).
class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<detail::Node> n) : TweenControls(std::move(n)) {}
  template <class S>
  requires std::is_base_of_v<TweenControls<S>, S> Tween(const S& other) : TweenControls(other.weakNode()) {}
};

namespace detail {
/// Hands a fresh node to `manager` (default: the current runtime's) and returns its handle.
inline Tween launch(std::shared_ptr<Node> node, TweenManager* manager = nullptr) {
  std::weak_ptr<Node> w = node;
  (manager ? *manager : TweenManager::current()).add(std::move(node));
  return Tween(std::move(w));
}
}  // namespace detail

/// Tweens a value read by `get` and written by `set` to `end` over `seconds`,
/// bound to `target` (use `detached` for none). Start value: `get()` at the start.
template <detail::Tweenable T>
Tween to(TweenTarget target, std::type_identity_t<std::function<T()>> get,
         std::type_identity_t<std::function<void(T)>> set, T end, float seconds) {
  auto node = std::make_shared<detail::LerpNode<T>>(std::move(get), std::move(set), end, seconds, false);
  node->target = std::move(target);
  return detail::launch(std::move(node));
}
/// Unbound form of the above.
template <detail::Tweenable T>
Tween to(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set, T end,
         float seconds) {
  return to<T>(TweenTarget{}, std::move(get), std::move(set), end, seconds);
}
/// Same, moving by `by` from the start value.
template <detail::Tweenable T>
Tween by(TweenTarget target, std::type_identity_t<std::function<T()>> get,
         std::type_identity_t<std::function<void(T)>> set, T by, float seconds) {
  auto node = std::make_shared<detail::LerpNode<T>>(std::move(get), std::move(set), by, seconds, true);
  node->target = std::move(target);
  return detail::launch(std::move(node));
}

/// Calls `fn` after `seconds` of game time unless `target` is destroyed first;
/// pass `detached` for a call that must outlive every object.
inline Tween delayedCall(TweenTarget target, float seconds, std::function<void()> fn) {
  auto node = std::make_shared<detail::CallNode>(seconds, std::move(fn));
  node->target = std::move(target);
  return detail::launch(std::move(node));
}

}  // namespace engine::tween
