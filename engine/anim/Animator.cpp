#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void Animator::addState(AnimClip clip, std::string next) {
  std::string name = clip.name;
  states_[name] = StateDef{std::move(clip), std::move(next)};
}

void Animator::mapTrigger(std::string trigger, std::string state) {
  triggerStates_[std::move(trigger)] = std::move(state);
}

void Animator::setTrigger(const std::string& trigger) {
  if (!isTriggerSet(trigger)) triggers_.push_back(trigger);
  if (isActiveAndEnabled()) runtime().requestFrame();  // the next update takes it
}
void Animator::resetTrigger(const std::string& trigger) { std::erase(triggers_, trigger); }
bool Animator::isTriggerSet(const std::string& trigger) const {
  return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

void Animator::play(const std::string& state) {
  if (!hasState(state)) {
    log::warn("Animator: no state \"{}\" on {}", state, name());
    return;
  }
  enter(state, 0);
  applyCurrent();
  if (isActiveAndEnabled()) runtime().requestFrame();  // the next update plays it on
}

bool Animator::isPlaying(const std::string& state) const {
  if (current_ != state || current_.empty()) return false;
  return !finished_;
}

void Animator::captureRestPose() {
  rest_ = Pose::of(transform());
  hasRest_ = true;
}

void Animator::enter(const std::string& state, float time) {
  if (!hasRest_) captureRestPose();
  current_ = state;
  time_ = time;
  finished_ = false;
  enteredAt_ = runtime().time().time;
}

void Animator::applyCurrent() {
  auto it = states_.find(current_);
  if (it == states_.end() || !it->second.clip.apply) return;
  const AnimClip& clip = it->second.clip;
  float t;
  if (clip.lengthSeconds <= 0)
    t = 1;
  else if (clip.loop)
    t = std::fmod(time_, clip.lengthSeconds) / clip.lengthSeconds;
  else
    t = math::clamp01(time_ / clip.lengthSeconds);
  clip.apply(gameObject(), rest_, t);
}

void Animator::update(float dt) {
  // A state entered earlier in this frame starts from its beginning, however
  // long the frame was (the first frame after the loop slept).
  if (enteredAt_ >= 0) dt = runtime().time().stepSince(enteredAt_, dt);
  enteredAt_ = -1;
  step(dt);
  askForNextFrame();
}

void Animator::askForNextFrame() {
  // A sleeping loop runs no update: ask for the frame the state needs next.
  if (!triggers_.empty()) {
    runtime().requestFrame();
    return;
  }
  if (current_.empty() || finished_) return;
  const StateDef& def = states_.at(current_);
  if (def.clip.loop) {
    if (def.clip.apply && !def.clip.still) runtime().requestFrame();  // it moves every frame
  } else {
    runtime().requestFrameIn(std::max(0.0, static_cast<double>(def.clip.lengthSeconds - time_)));
  }
}

void Animator::step(float dt) {
  if (!triggers_.empty()) {
    // One transition per update; remaining triggers wait for the next one.
    std::string trigger = triggers_.front();
    triggers_.erase(triggers_.begin());
    auto mapped = triggerStates_.find(trigger);
    const std::string& state = mapped != triggerStates_.end() ? mapped->second : trigger;
    if (hasState(state)) {
      enter(state, 0);
      applyCurrent();
      return;
    }
    log::warn("Animator: trigger \"{}\" names no state on {}", trigger, name());
  }
  if (current_.empty()) {
    if (!hasState(default_)) return;
    enter(default_, 0);
    applyCurrent();
    return;
  }
  if (finished_) return;
  time_ += dt;
  // Follow finished non-looping states, each passing its leftover time on.
  for (int hops = 0; hops < 8; ++hops) {
    const StateDef& def = states_.at(current_);
    if (def.clip.loop || time_ < def.clip.lengthSeconds) break;
    float leftover = time_ - std::max(0.f, def.clip.lengthSeconds);
    std::string finishedState = current_;
    std::string next = def.next;
    if (next.empty() && returnToDefault && finishedState != default_ && hasState(default_)) next = default_;
    time_ = def.clip.lengthSeconds;
    applyCurrent();  // its last frame
    if (next.empty() || !hasState(next)) {
      finished_ = true;
      stateFinished.emit(finishedState);
      return;
    }
    enter(next, leftover);
    stateFinished.emit(finishedState);
    if (current_ != next) return;  // a listener changed the state
  }
  applyCurrent();
}

}  // namespace engine
