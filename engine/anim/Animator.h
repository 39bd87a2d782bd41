#pragma once
// A small state machine of named states, each playing one code-defined clip.
//
// - Triggers: setTrigger(name) marks a trigger; the animator's next update
//   consumes it and enters the trigger's state (by default the state of the
//   same name, or the one given to mapTrigger), restarting it when it is
//   already current. A trigger that names no state logs a line and is dropped.
//   Triggers set while the animator is disabled wait for it.
// - play(state) enters a state at once and shows its first frame.
// - Each update advances the current state by dt (never while disabled:
//   enabling resumes where it stopped). A non-looping state that reaches its
//   end raises `stateFinished` and goes to its `next` state (default: the
//   default state "Idle" when `returnToDefault` is set and such a state
//   exists), carrying the leftover time; otherwise it holds its last frame.
// - Until some state is entered, the default state is entered on the first update.
// Clips act on the object's rest pose, captured when the first state is entered.
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimClip.h"
#include "engine/core/Signal.h"

namespace engine {

class Animator : public Component {
 public:
  static constexpr const char* kDefaultState = "Idle";

  struct StateDef {
    AnimClip clip;
    /// State entered when a non-looping clip ends; empty: follow `returnToDefault`.
    std::string next;
  };

  /// Adds or replaces a state named after the clip.
  void addState(AnimClip clip, std::string next = {});
  bool hasState(const std::string& state) const { return states_.count(state) > 0; }
  /// Trigger `trigger` enters `state`.
  void mapTrigger(std::string trigger, std::string state);
  void setDefaultState(std::string state) { default_ = std::move(state); }
  /// Non-looping states without an explicit `next` go back to the default state.
  bool returnToDefault = true;

  void setTrigger(const std::string& trigger);
  void resetTrigger(const std::string& trigger);
  bool isTriggerSet(const std::string& trigger) const;
  /// Enters `state` now (unknown names log a line and change nothing).
  void play(const std::string& state);

  /// Name of the current state, empty before any.
  const std::string& currentState() const { return current_; }
  /// The current state is `state` and is still running (looping, or not at its end).
  bool isPlaying(const std::string& state) const;
  /// Seconds into the current state.
  float stateTime() const { return time_; }
  /// Re-reads the rest pose from the transform (after moving an animated object).
  void captureRestPose();

  /// Raised with the state's name when a non-looping state reaches its end.
  Signal<const std::string&> stateFinished;

 protected:
  void update(float dt) override;

 private:
  void step(float dt);
  void askForNextFrame();
  void enter(const std::string& state, float time);
  void applyCurrent();

  std::map<std::string, StateDef> states_;
  std::map<std::string, std::string> triggerStates_;
  std::vector<std::string> triggers_;  // in the order they were set, no repeats
  std::string default_ = kDefaultState;
  std::string current_;
  float time_ = 0;
  double enteredAt_ = -1;  // game time the state was entered, until the next update
  bool finished_ = false;
  bool hasRest_ = false;
  Pose rest_;
};

}  // namespace engine
