#pragma once
// Clips by name. Names that the bank's source knows are rendered on first use
// (or all at once with renderAll, or on a worker thread with
// loadInBackground); other clips may be added by hand. Playing an unknown
// name does nothing (one log line per name).
//
// With a cache (setCache) and a source that gives keys, a rendered clip is
// stored and later runs read it back instead of rendering it again.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioService.h"

namespace engine {

class BakeCache;

/// Where the clips that were not added by hand come from: the names it knows
/// and a renderer that makes one of them (or nothing for another name). The
/// renderer may be called from a worker thread. `key`, when set, answers a
/// hash of everything that renders the name (0: do not cache it).
struct SoundSource {
  std::vector<std::string> names;
  std::function<std::optional<AudioClip>(std::string_view name)> render;
  std::function<std::uint64_t(std::string_view name)> key;
};

class SoundBank : public Service {
 public:
  explicit SoundBank(Runtime& rt) : rt_(rt) {}
  ~SoundBank() override;

  /// Replaces the source (a background load of the old one stops); clips
  /// already rendered or added stay.
  void setSource(SoundSource source);
  /// Where rendered clips are kept between runs; null for none. The cache
  /// must outlive the bank.
  void setCache(const BakeCache* cache) { cache_ = cache; }
  /// False: clips are kept without their samples (AudioClip::lengthOnly), for
  /// a silent audio backend that needs only their lengths. Clips held already
  /// stay as they are.
  void setKeepSamples(bool keep) { keepSamples_ = keep; }

  /// The clip of that name, rendering it when needed (on this thread, even
  /// while a background load runs); null when unknown.
  ClipPtr get(std::string_view name);
  /// The clip if it is ready now; never renders.
  ClipPtr peek(std::string_view name) const;
  bool has(std::string_view name) const;
  /// Adds or replaces a clip under its own name.
  void add(ClipPtr clip);
  /// Renders every name of the source now (start-up).
  void renderAll();
  /// Renders (or reads back) every name of the source not held yet on a
  /// worker thread, in the source's order; each clip joins the bank on the
  /// main thread, in the frame after it is ready.
  void loadInBackground();
  /// True while a background load has names left.
  bool loading() const { return !pending_.empty(); }
  /// Waits until the worker has made everything; the clips join in the next
  /// frame (tests, tools).
  void waitForWorker() {
    if (worker_.joinable()) worker_.join();
  }
  /// Calls `fn` with the clip on the main thread: at once when it is ready or
  /// no background load will bring it (then rendered here), else when the
  /// load delivers it. `fn` gets null for an unknown name.
  void whenReady(std::string_view name, std::function<void(ClipPtr)> fn);
  /// Plays the named clip once on the audio service; an empty handle when unknown.
  VoiceHandle play(std::string_view name, float volume = 1);
  /// Names of the clips held now.
  std::vector<std::string> loadedNames() const;

 private:
  std::optional<AudioClip> make(const SoundSource& src, std::string_view name, bool keepSamples) const;
  void deliver(const std::string& name, ClipPtr clip);
  void stopLoading();

  Runtime& rt_;
  SoundSource source_;
  const BakeCache* cache_ = nullptr;
  bool keepSamples_ = true;
  std::map<std::string, ClipPtr, std::less<>> clips_;
  std::set<std::string, std::less<>> reportedUnknown_;
  std::set<std::string, std::less<>> pending_;  // the worker will deliver these
  std::map<std::string, std::vector<std::function<void(ClipPtr)>>, std::less<>> waiters_;
  std::thread worker_;
  std::shared_ptr<std::atomic<bool>> stop_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
