#pragma once
// SoundSystem: one per scene; knows every clip by name and plays effects on
// pooled SoundFx instances (the ObjectPool on its own object).
//
// At creation it stores "sound_enabled" = 1 and "music_enabled" = 1 when they
// are absent, takes its pool and indexes the collections (the first clip of a
// name wins; a duplicate is logged). Its first frame fills the pool.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/sound/SoundCollection.h"

class ObjectPool;

class SoundSystem : public engine::Component {
 public:
  std::vector<SoundCollection> Collections;

  /// Plays the clip of that name now; unknown names play nothing.
  void PlaySoundFx(const std::string& name);
  /// Plays `clip` unless "sound_enabled" is not 1 (absent counts as off) or
  /// the clip is none.
  void PlaySoundFx(std::shared_ptr<const engine::AudioClip> clip);
  /// Stores the switch; effects already playing go on.
  void SetSoundEnabled(bool flag);
  /// Stores the switch and mutes or unmutes the background music, if any.
  void SetMusicEnabled(bool flag);

  /// The clip of that name from the collections, else from the runtime's
  /// SoundBank (made on first use when not ready yet), or null.
  std::shared_ptr<const engine::AudioClip> clip(const std::string& name) const;

 protected:
  void awake() override;
  void start() override;

 private:
  ObjectPool* soundFxPool = nullptr;
  std::map<std::string, std::shared_ptr<const engine::AudioClip>> nameToSound;
};
