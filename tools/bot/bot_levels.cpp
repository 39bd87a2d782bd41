// bot_levels: plays every shipped level with the headless bot over many
// seeds and prints one table row per level (win rate, median shots, median
// score). Exit status 1 when a run got stuck. Run through tools/bot-levels.
//
//   bot_levels [--seeds N] [--first L] [--last L] [--no-boosters] [--verbose]
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/testing/LevelBot.h"
#include "board/screen/ShippedLevels.h"

namespace {

int median(std::vector<int> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int number(const char* s) { return static_cast<int>(std::strtol(s, nullptr, 10)); }

}  // namespace

int main(int argc, char** argv) {
  int seeds = 20, first = 1, last = ShippedLevels::count();
  bool boosters = true, verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seeds" && i + 1 < argc)
      seeds = std::max(1, number(argv[++i]));
    else if (a == "--first" && i + 1 < argc)
      first = std::max(1, number(argv[++i]));
    else if (a == "--last" && i + 1 < argc)
      last = number(argv[++i]);
    else if (a == "--no-boosters")
      boosters = false;
    else if (a == "--verbose")
      verbose = true;
    else {
      std::fprintf(stderr, "usage: bot_levels [--seeds N] [--first L] [--last L] [--no-boosters] [--verbose]\n");
      return 2;
    }
  }
  if (!verbose) spdlog::set_level(spdlog::level::err);
  std::printf("| level | runs | win rate | median shots | median score | stuck |\n");
  std::printf("|---:|---:|---:|---:|---:|---:|\n");
  int stuckRuns = 0;
  for (int level = first; level <= last; ++level) {
    std::vector<int> shots, scores;
    int wins = 0, stuck = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
      level_bot::Options o;
      o.seed = static_cast<std::uint64_t>(seed);
      o.useBoosters = boosters;
      o.quiet = !verbose;
      const level_bot::Result r = level_bot::play(level, o);
      if (r.stuck) {
        ++stuck;
        std::fprintf(stderr, "%s\n", level_bot::describe(r).c_str());
        continue;
      }
      wins += r.won;
      shots.push_back(r.shots);
      scores.push_back(r.score);
    }
    stuckRuns += stuck;
    std::printf("| %d | %d | %d%% | %d | %d | %d |\n", level, seeds, seeds ? 100 * wins / seeds : 0, median(shots),
                median(scores), stuck);
    std::fflush(stdout);
  }
  return stuckRuns ? 1 : 0;
}
