// bot_levels: plays every level file with the headless bot over many seeds
// and prints one table row per level (win rate, median shots, median score),
// then one row per chapter. Exit status 1 when a run got stuck or a level's
// win rate falls below --min-win-rate. Run through tools/bot-levels.
//
//   bot_levels [--seeds N] [--seed S] [--first L] [--last L] [--no-boosters] [--verbose]
//              [--runs FILE] [--min-win-rate PERCENT]
//
// --seed plays that one seed (to look at a run with --verbose).
//
// --runs writes one CSV line per run (level,seed,won,stuck,shots,score) for
// the level tool's tuning (tools/levels/tune).
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/testing/LevelBot.h"
#include "board/screen/ShippedLevels.h"
#include "foundation/data/PPChapterData.h"

namespace {

// Takes its own copy because it sorts. An even count gives the mean of the middle two in integer
// division, so {3, 4} yields 3; an empty list yields 0.
int median(std::vector<int> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Text without leading digits reads as 0, which the callers that use std::max then raise to 1.
int number(const char* s) { return static_cast<int>(std::strtol(s, nullptr, 10)); }

// Adds up chapter sizes until the total reaches the level: with chapters of 10 and 15 levels,
// level 12 is past 10 but within 25, so it is in chapter 2. The loop has no other end, so the
// sizes must add up to at least the level asked for.
int chapterOf(int level) {
  int last = 0;
  for (int chapter = 1;; ++chapter) {
    last += PPChapterData::GetChapterLevelsCount(chapter);
    if (level <= last) return chapter;
  }
}

// Sums for one chapter, filled level by level. winShots holds the shots of won runs only, unlike
// the median in a level's row, which also counts lost runs.
struct Tally {
  int levels = 0, runs = 0, wins = 0, stuck = 0;
  int lowestWinRate = 100, lowestLevel = 0;
  std::vector<int> winShots;
};

}  // namespace

int main(int argc, char** argv) {
  // An onlySeed of 0 means no single seed was asked for, and a minWinRate of -1 turns the floor
  // off, since no rate is below it.
  int seeds = 20, onlySeed = 0, first = 1, last = ShippedLevels::count(), minWinRate = -1;
  bool boosters = true, verbose = false;
  std::string runsPath;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seeds" && i + 1 < argc)
      seeds = std::max(1, number(argv[++i]));
    else if (a == "--seed" && i + 1 < argc)
      onlySeed = std::max(1, number(argv[++i]));
    else if (a == "--first" && i + 1 < argc)
      first = std::max(1, number(argv[++i]));
    else if (a == "--last" && i + 1 < argc)
      last = number(argv[++i]);
    else if (a == "--no-boosters")
      boosters = false;
    else if (a == "--verbose")
      verbose = true;
    else if (a == "--runs" && i + 1 < argc)
      runsPath = argv[++i];
    else if (a == "--min-win-rate" && i + 1 < argc)
      minWinRate = number(argv[++i]);
    else {
      // An option that needs a value but comes last also ends up here, because its i + 1 < argc
      // test fails.
      std::fprintf(stderr,
                   "usage: bot_levels [--seeds N] [--seed S] [--first L] [--last L] [--no-boosters] [--verbose] "
                   "[--runs FILE] "
                   "[--min-win-rate PERCENT]\n");
      return 2;
    }
  }
  if (!verbose) spdlog::set_level(spdlog::level::err);
  if (onlySeed) seeds = 1;
  std::FILE* runs = nullptr;
  // Opened before the first level is played, so an unwritable path ends the program at once with
  // status 2, apart from the 1 that reports bad results.
  if (!runsPath.empty() && !(runs = std::fopen(runsPath.c_str(), "w"))) {
    std::fprintf(stderr, "bot_levels: cannot write %s\n", runsPath.c_str());
    return 2;
  }
  if (runs) std::fprintf(runs, "level,seed,won,stuck,shots,score\n");
  std::printf("| level | runs | win rate | median shots | median score | stuck |\n");
  std::printf("|---:|---:|---:|---:|---:|---:|\n");
  int stuckRuns = 0;
  std::vector<int> belowFloor;
  std::map<int, Tally> chapters;
  for (int level = first; level <= last; ++level) {
    std::vector<int> shots, scores;
    int wins = 0, stuck = 0;
    // Map references stay valid as other chapters are added, so this one holds for the whole
    // level.
    Tally& chapter = chapters[chapterOf(level)];
    for (int seed = 1; seed <= seeds; ++seed) {
      level_bot::Options o;
      o.seed = static_cast<std::uint64_t>(onlySeed ? onlySeed : seed);
      o.useBoosters = boosters;
      o.quiet = !verbose;
      const level_bot::Result r = level_bot::play(level, o);
      if (runs)
        std::fprintf(runs, "%d,%d,%d,%d,%d,%d\n", level, static_cast<int>(o.seed), r.won ? 1 : 0, r.stuck ? 1 : 0,
                     r.shots, r.score);
      // A stuck run already has its CSV line, but its shots and score stay out of the medians.
      if (r.stuck) {
        ++stuck;
        std::fprintf(stderr, "%s\n", level_bot::describe(r).c_str());
        continue;
      }
      wins += r.won;
      shots.push_back(r.shots);
      scores.push_back(r.score);
      if (r.won) chapter.winShots.push_back(r.shots);
    }
    stuckRuns += stuck;
    // Stuck runs still count in the divisor, so 13 wins, 5 losses and 2 stuck runs out of 20 give
    // 65%. The division rounds down: 2 wins of 3 give 66.
    const int rate = seeds ? 100 * wins / seeds : 0;
    if (rate < minWinRate) belowFloor.push_back(level);
    ++chapter.levels;
    chapter.runs += seeds;
    chapter.wins += wins;
    chapter.stuck += stuck;
    // The first level is taken whatever its rate; otherwise a chapter won at 100% throughout would
    // name level 0. On a tie the earlier level stays.
    if (chapter.levels == 1 || rate < chapter.lowestWinRate) {
      chapter.lowestWinRate = rate;
      chapter.lowestLevel = level;
    }
    std::printf("| %d | %d | %d%% | %d | %d | %d |\n", level, seeds, rate, median(shots), median(scores), stuck);
    // Shows each row as soon as its level is done, even when the output goes to a pipe or file.
    std::fflush(stdout);
  }
  if (runs) std::fclose(runs);
  std::printf("\n| chapter | levels | runs | win rate | lowest level win rate | median shots to win | stuck |\n");
  std::printf("|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const auto& [number, t] : chapters)
    std::printf("| %d | %d | %d | %d%% | %d%% (level %d) | %d | %d |\n", number, t.levels, t.runs,
                t.runs ? 100 * t.wins / t.runs : 0, t.lowestWinRate, t.lowestLevel, median(t.winShots), t.stuck);
  if (!belowFloor.empty()) {
    std::fprintf(stderr, "bot_levels: %zu level(s) won in fewer than %d%% of the runs:", belowFloor.size(), minWinRate);
    for (int level : belowFloor) std::fprintf(stderr, " %d", level);
    std::fprintf(stderr, "\n");
  }
  return stuckRuns || !belowFloor.empty() ? 1 : 0;
}
