#include "foundation/sound/SoundFx.h"

#include "engine/core/GameObject.h"
#include "foundation/events/ObjectPool.h"

#if __has_include("engine/audio/AudioSource.h")
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#define QM_HAS_AUDIO 1
#endif

void SoundFx::awake() {
#ifdef QM_HAS_AUDIO
  audioSource = getComponent<engine::AudioSource>();
#endif
}

void SoundFx::Play(std::shared_ptr<const engine::AudioClip> clip) {
  if (!clip) return;
  float length = 0;
#ifdef QM_HAS_AUDIO
  length = static_cast<float>(clip->lengthSeconds());
  if (audioSource) {
    audioSource->clip = clip;
    audioSource->play();
  }
#endif
  engine::Ref<engine::GameObject> self(&gameObject());
  invoke(length + kReturnMarginSeconds, [self] {
    engine::GameObject* g = self.get();
    if (!g) return;
    if (auto* p = g->getComponent<PooledObject>(); p && p->Pool) p->Pool->ReturnObject(g);
  });
}
