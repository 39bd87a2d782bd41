#include "engine/audio/SoundBank.h"

#include "engine/core/Log.h"

namespace engine {

void SoundBank::setSource(SoundSource source) { source_ = std::move(source); }

ClipPtr SoundBank::get(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::optional<AudioClip> rendered;
  if (source_.render) rendered = source_.render(name);
  if (rendered) {
    auto clip = std::make_shared<const AudioClip>(std::move(*rendered));
    clips_.emplace(std::string(name), clip);
    return clip;
  }
  if (reportedUnknown_.emplace(name).second) log::debug("Audio: no sound named \"{}\"", name);
  return nullptr;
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
