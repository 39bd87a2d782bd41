/*
 * Decides between real and silent output before any device is touched. probeAudio gathers hints
 * from the environment and the file system, worthOpeningAudio reduces them to yes or no, and
 * chooseAudioBackend calls the opener only on a yes. Each path ends in a usable backend, so
 * callers need no null check.
 */
#include "engine/audio/AudioDevice.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

bool worthOpeningAudio(const AudioProbe& p) { return p.driverChosen || p.soundServer || p.soundCards; }

AudioProbe probeAudio(const std::string& devRoot, const std::string& runtimeDir) {
  namespace fs = std::filesystem;
  AudioProbe p;
  if (const char* d = std::getenv("SDL_AUDIODRIVER"); d && *d && std::string(d) != "dummy") p.driverChosen = true;
#ifdef __linux__
  if (const char* s = std::getenv("PULSE_SERVER"); s && *s) p.soundServer = true;
  std::string run = runtimeDir;
  if (run.empty())
    if (const char* r = std::getenv("XDG_RUNTIME_DIR")) run = r;
  // With an error code, a missing directory yields an empty loop below rather than an exception.
  std::error_code ec;
  if (!run.empty())
    for (const char* sock : {"pulse/native", "pipewire-0"})
      if (fs::exists(fs::path(run) / sock, ec)) p.soundServer = true;
  const fs::path snd = fs::path(devRoot.empty() ? "/dev" : devRoot) / "snd";
  for (const auto& e : fs::directory_iterator(snd, ec)) {
    const std::string n = e.path().filename().string();
    // The last letter gives the direction: pcmC0D0p counts, while the capture device pcmC0D0c does
    // not.
    if (n.rfind("pcm", 0) == 0 && !n.empty() && n.back() == 'p') p.soundCards = true;  // pcmC0D0p: playback
  }
#else
  // Other platforms are not probed, so the device is tried unless quiet was asked for.
  p.soundCards = true;
#endif
  return p;
}

std::unique_ptr<AudioBackend> chooseAudioBackend(bool quiet, const AudioProbe& probe,
                                                 const std::function<std::unique_ptr<AudioBackend>()>& open) {
  if (quiet) return std::make_unique<SilentAudioBackend>();
  if (!worthOpeningAudio(probe)) {
    log::info("Audio: no sound device; playing silently");
    return std::make_unique<SilentAudioBackend>();
  }
  if (std::unique_ptr<AudioBackend> opened = open ? open() : nullptr) return opened;
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
