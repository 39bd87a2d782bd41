/*
 * Runs routines from their start to the destruction of their frames. start() runs a body to its
 * first wait, where the awaiter writes into the shared RoutineState what it waits for; resumeDue()
 * and resumeEndOfFrame() later resume the states whose wait is over. finish() destroys the frame,
 * but not while the routine is running, and ended states stay listed until compact().
 * secondsUntilDue() and dueReason() read the same states to tell when a routine next needs a
 * frame.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // frame times summed in double drift a little
}

RoutineScheduler::~RoutineScheduler() { stopAll(); }

RoutineHandle RoutineScheduler::start(Routine r, Component* owner) {
  if (!r.valid()) return {};
  auto h = r.release();
  auto s = std::make_shared<detail::RoutineState>();
  s->root = h;
  s->leaf = h;
  s->scheduler = this;
  if (owner) {
    s->owner = Ref<Component>(owner);
    s->hasOwner = true;
    s->ownerName = owner->name();
    ++owner->routineCount_;
  }
  // Must be set before the first resume: the awaiters reach the scheduler and their wait fields
  // through the promise's state.
  h.promise().state = s;
  states_.push_back(s);
  resume(s);
  return RoutineHandle(s);
}

void RoutineScheduler::resume(const std::shared_ptr<detail::RoutineState>& s) {
  if (s->done || s->stopped) return;
  s->wait = detail::WaitKind::None;
  s->until = nullptr;
  s->running = true;
  try {
    s->leaf.resume();
  } catch (...) {
    s->error = std::current_exception();
    s->done = true;
  }
  s->running = false;
  // A body's exception arrives here through the promise once the outermost coroutine ends; a
  // child's is first rethrown into its parent, which may catch it.
  if (s->done && s->error) {
    try {
      std::rethrow_exception(s->error);
    } catch (const std::exception& e) {
      log::error("Routine of '{}' failed: {}", s->hasOwner ? s->ownerName : "runtime", e.what());
    } catch (...) {
      log::error("Routine of '{}' failed with an unknown exception", s->hasOwner ? s->ownerName : "runtime");
    }
  }
  if (s->done || s->stopped) finish(s);
}

void RoutineScheduler::finish(const std::shared_ptr<detail::RoutineState>& s) {
  if (!s->root) return;
  auto root = s->root;
  // Cleared before destroy(), since destructors of the routine's locals may call back into the
  // scheduler; a second finish() then returns at once.
  s->root = {};
  s->leaf = {};
  s->until = nullptr;
  if (s->hasOwner)
    if (auto* o = s->owner.get()) --o->routineCount_;
  s->hasOwner = false;
  root.destroy();  // destroys children through the awaiting frames
}

void RoutineScheduler::stop(const std::shared_ptr<detail::RoutineState>& s) {
  if (!s || s->done || s->stopped) return;
  s->stopped = true;
  // A running coroutine must not be destroyed. One that stops itself goes on to its next
  // suspension, and resume() then finishes it.
  if (!s->running && s->scheduler) s->scheduler->finish(s);
}

void RoutineScheduler::resumeDue() {
  const double now = time_.time;
  const auto frame = time_.frameCount;
  // Routines started during the pass are appended past n and wait for the next pass. The second
  // loop bound covers a stopAll() from inside a routine, which shrinks the list.
  const std::size_t n = states_.size();
  for (std::size_t i = 0; i < n && i < states_.size(); ++i) {
    auto s = states_[i];
    if (s->done || s->stopped || s->running) continue;
    if (s->hasOwner && !s->owner) {
      stop(s);
      continue;
    }
    bool due = false;
    switch (s->wait) {
      // With a wake time of 1.5, a summed game time of 1.4999999 already counts, instead of
      // costing one more frame.
      case detail::WaitKind::Seconds: due = now + kTimeEpsilon >= s->wakeTime; break;
      case detail::WaitKind::NextFrame: due = frame >= s->wakeFrame; break;
      case detail::WaitKind::Until: due = !s->until || s->until(); break;
      case detail::WaitKind::EndOfFrame:
      case detail::WaitKind::None: break;
    }
    if (due) resume(s);
  }
  compact();
}

void RoutineScheduler::resumeEndOfFrame() {
  const std::size_t n = states_.size();
  for (std::size_t i = 0; i < n && i < states_.size(); ++i) {
    auto s = states_[i];
    if (s->done || s->stopped || s->running) continue;
    if (s->hasOwner && !s->owner) {
      stop(s);
      continue;
    }
    if (s->wait == detail::WaitKind::EndOfFrame) resume(s);
  }
  compact();
}

void RoutineScheduler::stopOwnedBy(const Component* owner) {
  if (owner->routineCount_ == 0) return;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    auto s = states_[i];
    // Compares identity(), because get() reads null once the owner is marked dead.
    if (s->hasOwner && s->owner.identity() == owner) stop(s);
  }
}

void RoutineScheduler::stopAll() {
  // Works on a copy, as destructors run by stop() may change states_.
  auto all = states_;
  for (auto& s : all) stop(s);
  compact();
}

void RoutineScheduler::compact() {
  states_.erase(std::remove_if(states_.begin(), states_.end(),
                               [](const auto& s) { return (s->done || s->stopped) && !s->running; }),
                states_.end());
}

// Returns 0 when a frame is needed now, a positive number of game seconds to wait, or -1 when the
// state asks for no frame. An overdue wait is clamped to 0 so that it cannot read as -1.
double RoutineScheduler::dueIn(const detail::RoutineState& s) const {
  if (s.done || s.stopped) return -1;
  switch (s.wait) {
    case detail::WaitKind::Seconds: return std::max(0.0, s.wakeTime - time_.time);
    case detail::WaitKind::None: return -1;
    case detail::WaitKind::Until: return s.untilPolled ? 0 : -1;  // a future asks for its frame itself
    case detail::WaitKind::NextFrame:
    case detail::WaitKind::EndOfFrame: return 0;
  }
  return 0;
}

double RoutineScheduler::secondsUntilDue() const {
  double due = 1e30;
  for (const auto& s : states_) {
    const double in = dueIn(*s);
    if (in == 0) return 0;
    if (in > 0) due = std::min(due, in);
  }
  return due;
}

std::string RoutineScheduler::dueReason(double within, double* dueIn_) const {
  const detail::RoutineState* nearest = nullptr;
  double best = within;
  for (const auto& s : states_) {
    const double in = dueIn(*s);
    // Each hit narrows the limit: within 1.0, waits of 0.8 and then 0.3 leave 0.3. `dueIn_` is
    // written only when something was found.
    if (in >= 0 && in <= best) {
      best = in;
      nearest = s.get();
      if (in == 0) break;
    }
  }
  if (!nearest) return {};
  if (dueIn_) *dueIn_ = best;
  const char* how = nearest->wait == detail::WaitKind::Seconds     ? "waits some seconds"
                    : nearest->wait == detail::WaitKind::Until     ? "polls a condition"
                    : nearest->wait == detail::WaitKind::NextFrame ? "waits a frame"
                                                                   : "waits for the end of the frame";
  return "a routine of " + (nearest->hasOwner ? "'" + nearest->ownerName + "'" : std::string("the runtime")) + " " +
         how;
}

std::size_t RoutineScheduler::count() const {
  return std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->done && !s->stopped; });
}

// ---- waits and handles --------------------------------------------------------

void RoutineHandle::stop() { RoutineScheduler::stop(s_.lock()); }

void WaitSeconds::await_suspend(Routine::Handle h) {
  auto& st = *h.promise().state;
  st.wait = detail::WaitKind::Seconds;
  // Counts from the current game time, not from the end of the last wait: a routine due at 1.5 but
  // resumed at 1.51 wakes from another 0.5 at 2.01.
  st.wakeTime = st.scheduler->time().time + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) {
  auto& st = *h.promise().state;
  st.wait = detail::WaitKind::NextFrame;
  st.wakeFrame = st.scheduler->time().frameCount + 1;
}

void EndOfFrame::await_suspend(Routine::Handle h) { h.promise().state->wait = detail::WaitKind::EndOfFrame; }

void WaitUntil::await_suspend(Routine::Handle h) {
  auto& st = *h.promise().state;
  st.wait = detail::WaitKind::Until;
  st.until = pred;
  // Future's awaiter sets this to false after calling here, so the order of the two matters.
  st.untilPolled = true;
}

}  // namespace engine
