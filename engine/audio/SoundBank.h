#pragma once
// Clips by name. Names that the bank's source knows are rendered on first use
// (or all at once with renderAll); other clips may be added by hand. Playing an
// unknown name does nothing (one log line per name).
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/AudioService.h"

namespace engine {

/// Where the clips that were not added by hand come from: the names it knows
/// and a renderer that makes one of them (or nothing for another name).
struct SoundSource {
  std::vector<std::string> names;
  std::function<std::optional<AudioClip>(std::string_view name)> render;
};

class SoundBank : public Service {
 public:
  explicit SoundBank(Runtime& rt) : rt_(rt) {}

  /// Replaces the source; clips already rendered or added stay.
  void setSource(SoundSource source);

  /// The clip of that name, rendering it when needed; null when unknown.
  ClipPtr get(std::string_view name);
  bool has(std::string_view name) const;
  /// Adds or replaces a clip under its own name.
  void add(ClipPtr clip);
  /// Renders every name of the source now (start-up).
  void renderAll();
  /// Plays the named clip once on the audio service; an empty handle when unknown.
  VoiceHandle play(std::string_view name, float volume = 1);
  /// Names of the clips held now.
  std::vector<std::string> loadedNames() const;

 private:
  Runtime& rt_;
  SoundSource source_;
  std::map<std::string, ClipPtr, std::less<>> clips_;
  std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace engine
