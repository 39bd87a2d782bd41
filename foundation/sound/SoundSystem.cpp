/*
 * Turns a clip name into a playing effect: the name is resolved to a clip, and the clip goes to an
 * object borrowed from the pool. awake has to run before any lookup, since it builds the index and
 * finds the pool that start then fills. The on/off switches live in the preference store and not
 * in members, so each play reads the current value.
 */
#include "foundation/sound/SoundSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "foundation/events/ObjectPool.h"
#include "foundation/sound/BackgroundMusic.h"
#include "foundation/sound/SoundFx.h"

void SoundSystem::awake() {
  auto& store = engine::prefs();
  // Writing only absent keys keeps a stored 0 across launches.
  if (!store.hasKey("sound_enabled")) store.setInt("sound_enabled", 1);
  if (!store.hasKey("music_enabled")) store.setInt("music_enabled", 1);
  soundFxPool = getComponent<ObjectPool>();
  if (!soundFxPool) engine::log::error("Sound: '{}' has no effect pool; effects will not play", name());
  for (const SoundCollection& c : Collections)
    for (const auto& clip : c.Sounds) {
      if (!clip) continue;
      // emplace leaves an existing entry untouched, which is what makes the first clip of a name
      // win.
      if (!nameToSound.emplace(clip->name(), clip).second)
        engine::log::warn("Sound: a second clip named '{}' is ignored", clip->name());
    }
}

void SoundSystem::start() {
  if (soundFxPool) soundFxPool->Initialize();
}

std::shared_ptr<const engine::AudioClip> SoundSystem::clip(const std::string& name) const {
  auto it = nameToSound.find(name);
  if (it != nameToSound.end()) return it->second;
  auto* bank = runtime().findService<engine::SoundBank>();
  return bank && bank->has(name) ? bank->get(name) : nullptr;
}

void SoundSystem::PlaySoundFx(const std::string& name) {
  if (auto c = clip(name)) PlaySoundFx(std::move(c));
}

void SoundSystem::PlaySoundFx(std::shared_ptr<const engine::AudioClip> c) {
  if (engine::prefs().getInt("sound_enabled", 0) != 1) return;
  if (!c || !soundFxPool) return;
  engine::GameObject* obj = soundFxPool->GetObject();
  if (!obj) return;
  // An object without a SoundFx goes straight back, as nothing would play on it and it would stay
  // borrowed.
  if (auto* fx = obj->getComponent<SoundFx>())
    fx->Play(std::move(c));
  else
    soundFxPool->ReturnObject(obj);
}

void SoundSystem::SetSoundEnabled(bool flag) { engine::prefs().setInt("sound_enabled", flag ? 1 : 0); }

void SoundSystem::SetMusicEnabled(bool flag) {
  engine::prefs().setInt("music_enabled", flag ? 1 : 0);
  if (BackgroundMusic* m = BackgroundMusic::Find()) m->setMuted(!flag);
}
