#pragma once
// The foundation's start in a runtime, once, before any scene is built: the
// game's layers, the warning shown when settings cannot be saved, the game's
// art and sounds (read back from a cache of earlier starts when one is given),
// the toast's look, and the foundation's popup layouts and placeholder scenes.
// The settings store comes first (the assembly installs it). Main thread only.
namespace engine {
class BakeCache;
class Runtime;
}  // namespace engine

namespace foundation {

struct Def {
  /// Painted sprites and synthesised sounds of earlier starts; null: made afresh.
  const engine::BakeCache* cache = nullptr;
  /// Keep the synthesised samples; off for a silent audio backend, which needs only their lengths.
  bool keepSoundSamples = true;
  /// A second of silence stands in for the music, which takes long to make (tests, benchmarks).
  bool silentMusic = false;
};

void init(engine::Runtime& rt, const Def& def = {});

}  // namespace foundation
