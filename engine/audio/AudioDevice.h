#pragma once
// Whether opening the sound device is worth trying. Without a sound server
// and without sound cards, SDL's drivers each fail with lines of device
// errors on stderr; the audio service then takes the silent backend at once,
// with one log line.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// What the machine offers for sound.
struct AudioProbe {
  bool driverChosen = false;  ///< SDL_AUDIODRIVER names a real driver: try it
  bool soundServer = false;   ///< a PulseAudio or PipeWire socket (or PULSE_SERVER)
  bool soundCards = false;    ///< ALSA playback devices under /dev/snd
};

/// Pure decision: try the device when a driver was chosen, a server runs or
/// a card exists.
bool worthOpeningAudio(const AudioProbe& probe);

/// Reads the environment and, on Linux, the runtime directory and /dev/snd
/// (`devRoot` and `runtimeDir` replace them in tests; empty: the real ones).
AudioProbe probeAudio(const std::string& devRoot = {}, const std::string& runtimeDir = {});

/// The backend to play on: the silent one when `quiet` (headless, the dummy
/// driver), when the probe found nothing (one log line; `open` is not tried)
/// or when `open` fails (it logs its own line); else what `open` gave.
std::unique_ptr<AudioBackend> chooseAudioBackend(bool quiet, const AudioProbe& probe,
                                                 const std::function<std::unique_ptr<AudioBackend>()>& open);

}  // namespace engine
