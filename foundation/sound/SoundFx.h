#pragma once
// One pooled effect player: plays a clip on its object's audio source and goes
// back to its pool when the clip's length plus 0.1 s has passed.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SoundFx : public engine::Component {
 public:
  static constexpr float kReturnMarginSeconds = 0.1f;

  /// Plays `clip` (none: nothing); the instance returns to its pool afterwards.
  void Play(std::shared_ptr<const engine::AudioClip> clip);

 protected:
  void awake() override;

 private:
  engine::AudioSource* audioSource = nullptr;
};
