#pragma once
// The one way the running game is put together. The game (main.cpp), the app
// tests, the level bot and the benchmarks start through assemble(); the order
// of start-up is written here once:
//
//   1. the settings store (on disk for the game; a test runtime's own store
//      otherwise)
//   2. the foundation: layers, the save warning, art and sounds, the toast,
//      its layouts; then the booster stock asked for on the command line
//   3. board play: the level popups' layouts
//   4. the online services behind the economy's and the level flow's slots
//   5. the meta game: the economy's layouts, the economy behind a level and
//      the chapter store, which provides the game's levels
//   6. the tutorials, which provide the game screen's and start popup's hooks
//   7. the scenes: the home screen, the level picker (until the chapter map
//      exists), the showcase, the recipe tutorial's stand-in map and the game
//      screen with its lives service
//
// No scene is loaded. Once per runtime. Main thread only.
#include <functional>

namespace engine {
class BakeCache;
class Runtime;
}  // namespace engine

namespace assembly {

struct Def {
  /// The settings on disk (prefs.db in the data directory, flushed at quit);
  /// false: the runtime's in-memory store (tests, the bot, benchmarks).
  bool diskStore = false;
  /// Asked before every write to the disk store (the data directory's claim); empty: always.
  std::function<bool()> storeGate = {};
  /// Painted sprites and synthesised sounds of earlier starts; null: made afresh.
  const engine::BakeCache* cache = nullptr;
  /// Keep the synthesised samples; off for a silent audio backend.
  bool keepSoundSamples = true;
  /// A second of silence stands in for the music, which takes long to make.
  bool silentMusic = false;
  /// Every in-game booster unlocked and stocked with at least this many (0: as stored).
  int stockBoosters = 0;
};

void assemble(engine::Runtime& rt, const Def& def = {});

}  // namespace assembly
