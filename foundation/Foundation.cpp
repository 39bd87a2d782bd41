/*
 * Starts the foundation's services in one pass, where order matters: art and sounds get their
 * cache before the first sprite is requested or clip added.
 */
#include "foundation/Foundation.h"

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Runtime.h"
#include "engine/ui/ToastView.h"
#include "foundation/art/GameArt.h"
#include "foundation/data/SaveWarning.h"
#include "foundation/events/GameLayers.h"
#include "foundation/sound/SoundLibrary.h"
#include "foundation/ui/FoundationScenes.h"

namespace foundation {

void init(engine::Runtime& rt, const Def& def) {
  game_layers::define();
  // The result is dropped because asking for the service is what creates it.
  rt.service<SaveWarning>();
  rt.service<GameArt>().setCache(def.cache);
  auto& sounds = rt.service<engine::SoundBank>();
  sounds.setCache(def.cache);
  sounds.setKeepSamples(def.keepSoundSamples);
  // The vector's samples start at zero, and kDefaultRate of them make one second of silence.
  if (def.silentMusic)
    sounds.add(std::make_shared<const engine::AudioClip>(sound_library::kMusic,
                                                         std::vector<std::int16_t>(engine::AudioClip::kDefaultRate)));
  sound_library::install(rt);
  // Creates the toast view too, so it listens for notices from here on.
  rt.service<engine::ui::ToastView>().setBackground(rt.service<GameArt>().sprite("pill"));
  registerFoundationScenes(rt);
}

}  // namespace foundation
