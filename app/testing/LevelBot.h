#pragma once
// A headless player for tests and tools: it assembles the game on a fake
// clock (app/assembly/Assembly.h), loads the game screen on a level and plays
// it through the real input path; the lessons are left out (no tutorial is
// due). It waits out the opening popups, then each turn weighs the launcher's directions
// (the launcher's own trace and ghost cell, no frames stepped), swaps when
// the second bubble fits better, now and then arms a booster from the bar,
// and shoots with a press, a drag and a release. Out of bubbles it gives up
// on the continue offer. It stops at the win popup, at the retry popup, or
// when a turn does not complete in time ("stuck"). The seed drives the game's
// random numbers and the bot's choices, so a run repeats exactly.
#include <cstdint>
#include <memory>
#include <string>

struct LevelInfo;

namespace level_bot {

struct Options {
  std::uint64_t seed = 1;
  /// Game seconds before the run is called stuck.
  double maxSeconds = 900;
  /// Game seconds a turn may take to complete.
  double turnSeconds = 30;
  /// Arms one booster of the bar once during the level (each is stocked once).
  bool useBoosters = true;
  /// Only warnings and errors reach the log while the bot plays.
  bool quiet = true;
  /// A definition to play in place of the shipped level of that number.
  std::shared_ptr<const LevelInfo> level;
};

struct Result {
  int level = 0;
  std::uint64_t seed = 0;
  bool won = false;
  bool lost = false;
  int shots = 0;
  int score = 0;
  int swaps = 0;
  int boostersUsed = 0;
  /// A turn that did not complete, a level that never ended, or one that could not be played.
  bool stuck = false;
  std::string problem;
  double gameSeconds = 0;
  bool ended() const { return won || lost; }
};

/// Plays level `number` of the shipped levels (or `options.level`) once.
Result play(int number, const Options& options = {});

/// "level 3 seed 2: won in 17 shots, score 5400" (or lost / stuck: why).
std::string describe(const Result& r);

}  // namespace level_bot
