/*
 * Plays clips on numbered tracks: entries start at once or wait in a queue, and each update
 * advances the tracks, raises their callbacks and writes the pose. Callbacks may call back into
 * this class and change the very track being advanced, so the code holds entries by shared_ptr and
 * compares t.current again after calling out. Track nodes are not erased, which keeps Track
 * references valid through such calls. All tracks share one rest pose and apply in ascending id
 * order, so a higher track overwrites what a lower one wrote to the same property. Updates end by
 * asking for the next frame needed, since the loop may sleep.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void SkeletonAnimation::awake() { rest_ = Pose::of(transform()); }

// Replacing a clip also affects entries already made: apply() looks the clip up by name and shows
// the new one, while the entry keeps the duration it was created with.
void SkeletonAnimation::addClip(AnimClip clip) {
  std::string n = clip.name;
  clips_[n] = std::move(clip);
}

float SkeletonAnimation::clipDuration(const std::string& clipName) const {
  auto it = clips_.find(clipName);
  if (it == clips_.end()) {
    log::warn("Skeleton: no animation \"{}\" on {}", clipName, name());
    return 0;
  }
  return std::max(0.f, it->second.lengthSeconds);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::makeEntry(const std::string& clipName, bool loop) const {
  if (!hasClip(clipName)) {
    log::warn("Skeleton: no animation \"{}\" on {}", clipName, name());
    return nullptr;
  }
  auto e = std::make_shared<TrackEntry>();
  e->name = clipName;
  e->loop = loop;
  e->durationSeconds = clipDuration(clipName);
  return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::setAnimation(int track, const std::string& clipName, bool loop) {
  if (isActiveAndEnabled()) runtime().requestFrame();  // the next update plays it
  auto e = makeEntry(clipName, loop);
  if (!e) return nullptr;
  Track& t = tracks_[track];
  t.queue.clear();
  t.waitBeforeCurrent = 0;
  t.startedAt = runtime().time().time;
  // The track is emptied before onEnd runs, so the callback sees no current entry; old keeps the
  // ended entry alive until the callback returns.
  if (auto old = std::exchange(t.current, nullptr); old && old->onEnd) old->onEnd();
  startEntry(t, e, 0);
  return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::addAnimation(int track, const std::string& clipName, bool loop,
                                                            float delaySeconds) {
  if (isActiveAndEnabled()) runtime().requestFrame();  // the next update plays it
  auto e = makeEntry(clipName, loop);
  if (!e) return nullptr;
  Track& t = tracks_[track];
  // The new entry follows the last queued one, or the current one when nothing is queued.
  const TrackEntry* previous = !t.queue.empty() ? t.queue.back().get() : t.current.get();
  if (!previous) {
    t.startedAt = runtime().time().time;
    // Empty track: start after the delay (at once when it is not positive).
    e->delaySeconds = std::max(0.f, delaySeconds);
    if (e->delaySeconds <= 0) {
      startEntry(t, e, 0);
    } else {
      // A delayed entry already sits in current; waitBeforeCurrent above 0 marks it as not
      // started, so currentEntry() hides it and queuedCount() counts it.
      t.current = e;
      t.waitBeforeCurrent = e->delaySeconds;
    }
    return e;
  }
  // After a 2 s clip, a delay of 3 switches at 3 s, 0 at 2 s and -0.5 at 1.5 s; -3 is held to 0.
  // For a looping clip, one pass counts as its length.
  e->delaySeconds = delaySeconds > 0 ? delaySeconds : std::max(0.f, previous->durationSeconds + delaySeconds);
  t.queue.push_back(e);
  return e;
}

void SkeletonAnimation::clearTrack(int track) {
  auto it = tracks_.find(track);
  if (it == tracks_.end()) return;
  // The track's node stays: a callback may clear the track being advanced.
  auto old = std::move(it->second.current);
  it->second.queue.clear();
  it->second.waitBeforeCurrent = 0;
  if (old && old->onEnd) old->onEnd();
}

void SkeletonAnimation::clearTracks() {
  // Ids are copied first because onEnd may add tracks; a track added that way is not cleared here.
  std::vector<int> ids;
  for (auto& [id, t] : tracks_) ids.push_back(id);
  for (int id : ids) clearTrack(id);
}

std::string SkeletonAnimation::current(int track) const {
  auto e = currentEntry(track);
  return e ? e->name : std::string();
}

std::shared_ptr<TrackEntry> SkeletonAnimation::currentEntry(int track) const {
  auto it = tracks_.find(track);
  if (it == tracks_.end() || it->second.waitBeforeCurrent > 0) return nullptr;
  return it->second.current;
}

bool SkeletonAnimation::isPlaying(int track, const std::string& clipName) const {
  auto e = currentEntry(track);
  return e && e->name == clipName && (e->loop || !e->completed);
}

std::size_t SkeletonAnimation::queuedCount(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? 0 : it->second.queue.size() + (it->second.waitBeforeCurrent > 0 ? 1 : 0);
}

// Restarts the entry's clock, raises onStart, shows the first frame and then spends the leftover
// time. As advance() can call back here, one long step may run through several short entries.
void SkeletonAnimation::startEntry(Track& t, std::shared_ptr<TrackEntry> e, float time) {
  t.current = std::move(e);
  t.current->trackTime = 0;
  auto keep = t.current;
  if (keep->onStart) keep->onStart();
  if (t.current != keep) return;  // the callback replaced it
  apply(*keep);
  if (time > 0) advance(t, time);
}

void SkeletonAnimation::apply(const TrackEntry& e) {
  auto it = clips_.find(e.name);
  if (it == clips_.end() || !it->second.apply) return;
  float d = e.durationSeconds;
  float t;
  if (d <= 0)
    t = 1;
  else if (e.loop)
    t = std::fmod(e.trackTime, d) / d;
  else
    t = math::clamp01(e.trackTime / d);
  it->second.apply(gameObject(), rest_, t);
}

void SkeletonAnimation::advance(Track& t, float dt) {
  if (!t.current) return;
  if (t.waitBeforeCurrent > 0) {
    t.waitBeforeCurrent -= dt;
    if (t.waitBeforeCurrent > 0) return;
    // A wait of 0.1 s and a step of 0.25 s start the entry with 0.15 s already to play.
    float leftover = -t.waitBeforeCurrent;
    t.waitBeforeCurrent = 0;
    startEntry(t, t.current, leftover);
    return;
  }
  auto e = t.current;
  const float before = e->trackTime;
  float after = before + dt;
  // Does the next queued entry take over within this step?
  float switchAt = -1;
  if (!t.queue.empty()) switchAt = t.queue.front()->delaySeconds;
  // Time stops at the switch so the old entry raises no events beyond it. At 0.9 s with a step of
  // 0.3 and a switch at 1.0, it ends at 1.0 and the next entry receives 0.2.
  float end = (switchAt >= 0 && after >= switchAt) ? switchAt : after;
  e->trackTime = end;
  if (e->durationSeconds > 0) {
    if (e->loop) {
      // Counts finished passes, so a long step raises onComplete once for each: a 0.5 s loop going
      // from 0.4 to 1.6 raises three. The small addend keeps rounding from missing a boundary.
      auto passes = [&](float x) { return static_cast<long>(std::floor(x / e->durationSeconds + 1e-6f)); };
      for (long n = passes(before); n < passes(end); ++n)
        if (e->onComplete) e->onComplete();
    } else if (!e->completed && end >= e->durationSeconds - 1e-6f) {
      // Set before the callback, so isPlaying() already answers false inside it, and later updates
      // that hold the last frame don't raise it again.
      e->completed = true;
      if (e->onComplete) e->onComplete();
    }
  } else if (!e->completed) {
    e->completed = true;
    if (e->onComplete) e->onComplete();
  }
  if (t.current != e) return;  // a callback changed the track
  if (switchAt >= 0 && after >= switchAt) {
    auto next = t.queue.front();
    // Taken off the queue before onEnd, so the callback sees only the entries after it.
    t.queue.erase(t.queue.begin());
    if (e->onEnd) e->onEnd();
    if (t.current != e) return;
    startEntry(t, next, after - switchAt);
    return;
  }
  apply(*e);
}

void SkeletonAnimation::update(float dt) {
  if (dt <= 0 || timeScale <= 0) return;
  const float scaled = dt * timeScale;
  std::vector<int> ids;
  for (auto& [id, tr] : tracks_) ids.push_back(id);
  for (int id : ids) {
    auto it = tracks_.find(id);
    if (it == tracks_.end()) continue;
    // What started earlier in this frame starts from its beginning, however
    // long the frame was (the first frame after the loop slept).
    float step = scaled;
    if (double& at = it->second.startedAt; at >= 0) {
      step = runtime().time().stepSince(at, dt) * timeScale;
      // Cleared before advancing, so a callback that starts a new entry can set it again for the
      // next update.
      at = -1;
    }
    advance(it->second, step);
  }
  askForNextFrame();
}

// Finds the shortest wait over all tracks. A moving clip needs every frame; a still one only needs
// its queue switch, its end, or a pass boundary that has an onComplete. A finished entry with an
// empty queue asks for nothing.
void SkeletonAnimation::askForNextFrame() {
  // A sleeping loop runs no update: ask for the frame the tracks need next
  // (game seconds: track time over timeScale).
  double next = Service::kNever;
  for (const auto& [id, t] : tracks_) {
    const TrackEntry* e = t.current.get();
    if (!e) continue;
    if (t.waitBeforeCurrent > 0) {
      next = std::min(next, static_cast<double>(t.waitBeforeCurrent));
      continue;
    }
    if (!t.queue.empty()) next = std::min(next, static_cast<double>(t.queue.front()->delaySeconds - e->trackTime));
    auto clip = clips_.find(e->name);
    const bool moves = clip != clips_.end() && clip->second.apply && !clip->second.still;
    if (e->loop && e->durationSeconds > 0) {
      if (moves)
        next = 0;
      else if (e->onComplete)
        next = std::min(next, static_cast<double>(e->durationSeconds - std::fmod(e->trackTime, e->durationSeconds)));
    } else if (!e->completed) {
      next = std::min(next, moves ? 0.0 : static_cast<double>(e->durationSeconds - e->trackTime));
    }
  }
  if (next >= Service::kNever) return;
  // Track time becomes game time: 1.5 s left at timeScale 2 asks for a frame in 0.75 s.
  runtime().requestFrameIn(timeScale > 0 ? std::max(0.0, next) / timeScale : 0.0);
}

}  // namespace engine
