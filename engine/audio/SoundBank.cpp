#include "engine/audio/SoundBank.h"

#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"

namespace engine {

ClipPtr SoundBank::get(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (auto rendered = sounds::renderSound(name)) {
    auto clip = std::make_shared<const AudioClip>(std::move(*rendered));
    clips_.emplace(std::string(name), clip);
    return clip;
  }
  if (reportedUnknown_.emplace(name).second) log::debug("Audio: no sound named \"{}\"", name);
  return nullptr;
}

bool SoundBank::has(std::string_view name) const {
  if (clips_.count(name)) return true;
  if (name == sounds::kMusic) return true;
  for (auto& n : sounds::effectNames())
    if (n == name) return true;
  return false;
}

void SoundBank::add(ClipPtr clip) {
  if (!clip) return;
  std::string n = clip->name();
  clips_[n] = std::move(clip);
}

void SoundBank::renderAll() {
  for (auto& n : sounds::effectNames()) get(n);
  get(sounds::kMusic);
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
