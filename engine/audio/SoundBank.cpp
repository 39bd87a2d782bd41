/*
 * Finds clips by name, making a missing one from the cache or the source's renderer and keeping it
 * in clips_. A background load runs make() on a worker and posts each result to the dispatcher,
 * which calls deliver() when drained. The worker itself never touches clips_, pending_ or
 * waiters_, so they need no lock while callers stay on the main thread. Each load has its own stop
 * flag, shared with its posts, so results of a stopped load are dropped even when already queued.
 */
#include "engine/audio/SoundBank.h"

#include <pthread.h>

#include "engine/core/Log.h"
#include "engine/files/BakeCache.h"

namespace engine {

// The worker uses this object, so it is joined before the members go. Posts still queued hold
// alive_ weakly and skip deliver().
SoundBank::~SoundBank() {
  *alive_ = false;
  stopLoading();
}

void SoundBank::stopLoading() {
  if (stop_) *stop_ = true;
  // The flag is read between names, so this can wait for one whole render.
  if (worker_.joinable()) worker_.join();
  stop_.reset();
  pending_.clear();
}

void SoundBank::setSource(SoundSource source) {
  stopLoading();
  source_ = std::move(source);
  // Whoever waited for a name of the old load gets it now, made here.
  auto waiting = std::move(waiters_);
  // Emptied before the calls, so a callback may use whenReady() without changing the map being
  // walked.
  waiters_.clear();
  for (auto& [name, fns] : waiting) {
    ClipPtr c = get(name);
    for (auto& fn : fns) fn(c);
  }
}

// Runs on either thread: the source and keepSamples come as arguments, and the only member read is
// cache_.
std::optional<AudioClip> SoundBank::make(const SoundSource& src, std::string_view name, bool keepSamples) const {
  const std::uint64_t key = src.key ? src.key(name) : 0;
  if (cache_ && key) {
    if (auto bytes = cache_->read("sound", key)) {
      if (auto clip = AudioClip::fromBytes(*bytes, std::string(name), keepSamples)) return clip;
      cache_->discard("sound", key, "holding no sound");
    }
  }
  if (!src.render) return std::nullopt;
  std::optional<AudioClip> rendered = src.render(name);
  // Written before lengthOnly(), so the entry comes from the full clip even when the bank keeps
  // only lengths.
  if (rendered && cache_ && key) cache_->write("sound", key, rendered->toBytes());
  if (rendered && !keepSamples) return rendered->lengthOnly();
  return rendered;
}

ClipPtr SoundBank::get(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (std::optional<AudioClip> rendered = make(source_, name, keepSamples_)) {
    auto clip = std::make_shared<const AudioClip>(std::move(*rendered));
    clips_.emplace(std::string(name), clip);
    return clip;
  }
  if (reportedUnknown_.emplace(name).second) log::debug("Audio: no sound named \"{}\"", name);
  return nullptr;
}

ClipPtr SoundBank::peek(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

bool SoundBank::has(std::string_view name) const {
  if (clips_.count(name)) return true;
  for (auto& n : source_.names)
    if (n == name) return true;
  return false;
}

void SoundBank::add(ClipPtr clip) {
  if (!clip) return;
  std::string n = clip->name();
  clips_[n] = std::move(clip);
}

void SoundBank::renderAll() {
  for (auto& n : source_.names) get(n);
}

// A null clip means the worker could not make it; waiters then get null, unless a clip of that
// name joined meanwhile.
void SoundBank::deliver(const std::string& name, ClipPtr clip) {
  pending_.erase(name);
  // A clip made here meanwhile (or added by hand) stays.
  if (clip && !clips_.count(name)) clips_.emplace(name, clip);
  ClipPtr held = peek(name);
  if (auto it = waiters_.find(name); it != waiters_.end()) {
    auto fns = std::move(it->second);
    // Erased before the calls, since a callback may add waiters.
    waiters_.erase(it);
    for (auto& fn : fns) fn(held);
  }
}

void SoundBank::loadInBackground() {
  // Assigning to a joinable std::thread ends the program, so any earlier worker must be joined
  // first.
  stopLoading();
  std::vector<std::string> names;
  for (const auto& n : source_.names)
    if (!clips_.count(n)) names.push_back(n);
  if (names.empty()) return;
  pending_.insert(names.begin(), names.end());
  stop_ = std::make_shared<std::atomic<bool>>(false);
  worker_ =
      std::thread([this, src = source_, names, keep = keepSamples_, stop = stop_, alive = std::weak_ptr<bool>(alive_)] {
        pthread_setname_np(pthread_self(), "qm-sounds");
        for (const std::string& name : names) {
          if (*stop) return;
          std::optional<AudioClip> made = make(src, name, keep);
          ClipPtr clip = made ? std::make_shared<const AudioClip>(std::move(*made)) : nullptr;
          rt_.dispatcher().post([this, name, clip, stop, alive] {
            if (auto a = alive.lock(); a && *a && !*stop) deliver(name, clip);
          });
        }
        if (cache_) cache_->reportDamage();
      });
}

void SoundBank::whenReady(std::string_view name, std::function<void(ClipPtr)> fn) {
  if (ClipPtr c = peek(name)) {
    fn(std::move(c));
    return;
  }
  if (pending_.count(name)) {
    waiters_[std::string(name)].push_back(std::move(fn));
    return;
  }
  fn(get(name));
}

VoiceHandle SoundBank::play(std::string_view name, float volume) {
  ClipPtr clip = get(name);
  if (!clip) return {};
  return rt_.service<AudioService>().play(clip, volume);
}

std::vector<std::string> SoundBank::loadedNames() const {
  std::vector<std::string> out;
  for (auto& [n, c] : clips_) out.push_back(n);
  return out;
}

}  // namespace engine
