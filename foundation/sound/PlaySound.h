#pragma once
// Lets buttons and animations in the layouts play an effect by name.
#include <string>

#include "engine/core/Component.h"
#include "foundation/sound/SoundPlayer.h"

class PlaySound : public engine::Component {
 public:
  void Play(const std::string& name) { SoundPlayer::PlaySoundFx(name); }
};
