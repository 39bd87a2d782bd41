#pragma once
// Stand-in for a skeletal-animation player: clips by name on numbered tracks,
// each track playing one entry and holding a queue of entries to follow.
//
// Timing rules (per track, in seconds of track time = game time * timeScale):
// - setAnimation(track, name, loop) replaces what the track plays now and
//   drops its queue (the replaced entry gets onEnd; queued ones are dropped
//   silently). The new entry starts at time 0 and shows its first frame at once.
// - addAnimation(track, name, loop, delay) queues an entry after the last one
//   of the track (or plays it at once on an empty track, after `delay`).
//   The delay is counted from the START of the entry it follows:
//     delay > 0   start `delay` seconds after the previous entry started;
//     delay <= 0  start at the previous entry's end (one pass of its clip)
//                 plus `delay` (so 0 means "when it ends").
//   Passing the previous clip's duration therefore also means "when it ends".
//   A switch carries the leftover time of the frame into the new entry.
// - A non-looping entry that reaches its end calls onComplete once and holds
//   its last frame; it stays current (current() keeps its name) until replaced
//   or cleared. A looping entry calls onComplete at the end of every pass.
// - Events of one frame come in order: onComplete, then onEnd of the entry
//   being replaced, then onStart of the next.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimClip.h"

namespace engine {

/// One play of a clip on a track. Held by shared_ptr so a late callback or a
/// caller's handle never dangles after the entry is gone.
struct TrackEntry {
  std::string name;
  bool loop = false;
  float delaySeconds = 0;     ///< after the previous entry's start (resolved, >= 0)
  float durationSeconds = 0;  ///< one pass of the clip
  float trackTime = 0;        ///< seconds played
  bool completed = false;     ///< a non-looping entry reached its end
  /// Runs when the entry becomes current; for an entry that setAnimation (or
  /// addAnimation on an empty track without delay) starts at once, that is
  /// before the call returns, so only queued entries see their onStart.
  std::function<void()> onStart;
  std::function<void()> onComplete;
  std::function<void()> onEnd;
};

class SkeletonAnimation : public Component {
 public:
  /// Adds or replaces a clip (its `loop` flag is ignored: entries choose).
  void addClip(AnimClip clip);
  bool hasClip(const std::string& clipName) const { return clips_.count(clipName) > 0; }
  /// One pass of the clip in seconds (before timeScale); 0 and a log line when unknown.
  float clipDuration(const std::string& clipName) const;

  /// Unknown names log a line, change nothing and answer null.
  std::shared_ptr<TrackEntry> setAnimation(int track, const std::string& clipName, bool loop);
  std::shared_ptr<TrackEntry> addAnimation(int track, const std::string& clipName, bool loop, float delaySeconds);
  /// Stops the track: its entry gets onEnd, the queue is dropped.
  void clearTrack(int track);
  void clearTracks();

  /// Name of the track's current entry, empty when it plays nothing.
  std::string current(int track) const;
  std::shared_ptr<TrackEntry> currentEntry(int track) const;
  /// The track's current entry plays `clipName` and has not finished (looping, or before its end).
  bool isPlaying(int track, const std::string& clipName) const;
  /// Entries waiting on the track (including one waiting for its delay on an empty track).
  std::size_t queuedCount(int track) const;

  /// Speed of every track; 0 freezes, 2 plays twice as fast.
  float timeScale = 1;

 protected:
  void awake() override;
  void update(float dt) override;

 private:
  /// A fresh entry for a known clip; null with a log line for an unknown one.
  std::shared_ptr<TrackEntry> makeEntry(const std::string& clipName, bool loop) const;

  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
    float waitBeforeCurrent = 0;  ///< delay left before `current` starts (added to an empty track)
    double startedAt = -1;        ///< game time set or added to an empty track, until the next update
  };

  void advance(Track& t, float dt);
  void askForNextFrame();
  void startEntry(Track& t, std::shared_ptr<TrackEntry> e, float time);
  void apply(const TrackEntry& e);

  std::map<std::string, AnimClip> clips_;
  std::map<int, Track> tracks_;
  Pose rest_;
};

}  // namespace engine
