#pragma once
// Clips by name. Names that the sound library knows are rendered on first use
// (or all at once with renderAll); other clips may be added by hand. Playing an
// unknown name does nothing (one log line per name).
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/AudioService.h"

namespace engine {

class SoundBank : public Service {
 public:
  explicit SoundBank(Runtime& rt) : rt_(rt) {}

  /// The clip of that name, rendering it when needed; null when unknown.
  ClipPtr get(std::string_view name);
  bool has(std::string_view name) const;
  /// Adds or replaces a clip under its own name.
  void add(ClipPtr clip);
  /// Renders every library effect and the music now (start-up).
  void renderAll();
  /// Plays the named clip once on the audio service; an empty handle when unknown.
  VoiceHandle play(std::string_view name, float volume = 1);
  /// Names of the clips held now.
  std::vector<std::string> loadedNames() const;

 private:
  Runtime& rt_;
  std::map<std::string, ClipPtr, std::less<>> clips_;
  std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace engine
