#pragma once
// An asset listing audio clips; a clip is known by its name.
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

struct SoundCollection {
  std::vector<std::shared_ptr<const engine::AudioClip>> Sounds;
};
