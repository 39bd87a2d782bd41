/*
 * Sends static sound calls through one process-wide reference that Initialize fills. Each call
 * reads that reference afresh, so a destroyed sound system reads as null and the call is dropped.
 * Initialize also provides the runtime with an adapter that leads back to these calls.
 */
#include "foundation/sound/SoundPlayer.h"

#include "engine/core/Runtime.h"
#include "foundation/data/SoundSwitches.h"
#include "foundation/sound/SoundSystem.h"

namespace {
// Lets the stored-data code (first-launch set-up, save records) switch sound
// through this facade without knowing it.
class FacadeSwitches final : public SoundSwitches {
 public:
  void SetSoundEnabled(bool enabled) override { SoundPlayer::SetSoundEnabled(enabled); }
  void SetMusicEnabled(bool enabled) override { SoundPlayer::SetMusicEnabled(enabled); }
};
}  // namespace

engine::Ref<SoundSystem>& SoundPlayer::slot() {
  static engine::Ref<SoundSystem> s;
  return s;
}

void SoundPlayer::Initialize() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  slot() = engine::Ref<SoundSystem>(rt ? rt->findFirst<SoundSystem>() : nullptr);
  // Static storage keeps the adapter alive after Initialize returns; it is stateless, so repeated
  // calls can provide the same object.
  static FacadeSwitches switches;
  if (rt) rt->provide<SoundSwitches>(switches);
}

SoundSystem* SoundPlayer::system() { return slot().get(); }

void SoundPlayer::PlaySoundFx(const std::string& name) {
  if (SoundSystem* s = system()) s->PlaySoundFx(name);
}

// Takes the name by value so the suspended routine owns its copy; the sound system is looked up
// only after the wait.
engine::Routine SoundPlayer::PlaySoundFxDelayed(std::string name, float delaySeconds) {
  co_await engine::WaitSeconds{delaySeconds};
  PlaySoundFx(name);
}

void SoundPlayer::SetSoundEnabled(bool flag) {
  if (SoundSystem* s = system()) s->SetSoundEnabled(flag);
}

void SoundPlayer::SetMusicEnabled(bool flag) {
  if (SoundSystem* s = system()) s->SetMusicEnabled(flag);
}
