/*
 * Plays a clip on the object's audio source, then hands the object back to its pool by a delayed
 * call.
 */
#include "foundation/sound/SoundFx.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "foundation/events/ObjectPool.h"

void SoundFx::awake() { audioSource = getComponent<engine::AudioSource>(); }

void SoundFx::Play(std::shared_ptr<const engine::AudioClip> clip) {
  if (!clip) return;
  float length = 0;
  length = static_cast<float>(clip->lengthSeconds());
  if (audioSource) {
    audioSource->clip = clip;
    audioSource->play();
  }
  // A Ref reads as null if the object is destroyed before the delay ends.
  engine::Ref<engine::GameObject> self(&gameObject());
  invoke(length + kReturnMarginSeconds, [self] {
    engine::GameObject* g = self.get();
    if (!g) return;
    if (auto* p = g->getComponent<PooledObject>()) p->ReturnToPool();
  });
}
