/*
 * Moves a component through its lifecycle in guarded steps. The flags make repeated calls
 * harmless, and each is set before its hook runs, so a hook that re-enters finds the new state.
 * Delayed calls are routines owned by the component, so they stop along with its other routines.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Runtime& Component::runtime() const { return owner_->runtime(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_) owner_->runtime().treeChanged();
  // Before awake just the flag is stored; GameObject reads it when the object becomes active.
  if (!awoken_ || destroyed_) return;
  if (on && owner_->activeInHierarchy())
    runEnable();
  else if (!on)
    runDisable(false);
}

void Component::runAwake() {
  if (awoken_ || destroyed_) return;
  awoken_ = true;
  awake();
}

void Component::runEnable() {
  if (enabledState_ || destroyed_ || !enabled_) return;
  enabledState_ = true;
  onEnable();
  if (!started_ && !destroyed_) owner_->runtime().scheduleStart(*this);
}

void Component::runDisable(bool deactivating) {
  // Comes before the enabledState_ check because disabling alone leaves routines running, and
  // deactivation must stop those too.
  if (deactivating) owner_->runtime().routines().stopOwnedBy(this);
  if (!enabledState_) return;
  enabledState_ = false;
  onDisable();
}

void Component::runDestroy() {
  if (destroyed_) return;
  runDisable(true);
  // onDisable can still start routines, since destroyed_ is not set yet; this stops them.
  owner_->runtime().routines().stopOwnedBy(this);
  destroyed_ = true;
  owner_->runtime().treeChanged();
  if (awoken_) onDestroy();
  owned_.clear();
  markDead();
}

RoutineHandle Component::startRoutine(Routine r) {
  if (destroyed_ || !owner_->activeInHierarchy()) {
    log::misuse("Routine not started: '{}' is {}", owner_->name(), destroyed_ ? "destroyed" : "inactive");
    return {};
  }
  return owner_->runtime().routines().start(std::move(r), this);
}

void Component::stopAllRoutines() { owner_->runtime().routines().stopOwnedBy(this); }

namespace {
// fn is taken by value so that the coroutine keeps it across the wait, after invoke has returned.
Routine delayed(float seconds, std::function<void()> fn) {
  co_await WaitSeconds{seconds};
  fn();
}
Routine repeating(const FrameTime& time, float first, float interval, std::function<void()> fn) {
  // Calls are due at first + k * interval; each wait aims at the next due time
  // so a frame's overshoot is not added to every interval. Lag longer than one
  // interval is dropped rather than caught up.
  double due = time.time + first;
  co_await WaitSeconds{first};
  for (;;) {
    fn();
    // With first and interval 1 from time 0, a call made at 1.2 waits 0.8, until 2. One made at
    // 3.5 is due again at once.
    due = std::max(due + interval, time.time);
    co_await WaitSeconds{static_cast<float>(due - time.time)};
  }
}
}  // namespace

RoutineHandle Component::invoke(float seconds, std::function<void()> fn) {
  return startRoutine(delayed(seconds, std::move(fn)));
}

RoutineHandle Component::invokeRepeating(float first, float interval, std::function<void()> fn) {
  return startRoutine(repeating(runtime().time(), first, interval, std::move(fn)));
}

}  // namespace engine
