// Chains of special bubbles: one turn completion after the last wave, a score
// that is the sum of what was credited, and the same outcome for the same
// level, seed and shots.
#include <gtest/gtest.h>

#include <map>

#include "tests/board/logic/LogicFixture.h"

using logictest::Cell;
using logictest::RecordingLogic;
using logictest::Scene;

namespace {

//   A bomb beside the shot sets off a horizontal bomb, whose row holds a colour bomb.
const std::vector<std::string> kChain = {
    "G G G G G G G G G G G",  //
    " B Y R B Y R B Y R B",   //
    "Y R * = B Y P R @ B Y",  //
    " . . . . . . . . . .",   //
};

struct Outcome {
  std::vector<RecordingLogic::Credit> credits;
  int score = 0;
  int turns = 0;
  bool ended = false;
  std::vector<ColorBubbleType> collected;
  std::string board;
  bool operator==(const Outcome&) const = default;
};

/// Plays `shots` (token, into, touched) one turn after another.
Outcome play(std::uint64_t seed, const std::vector<std::tuple<std::string, Cell, Cell>>& shots) {
  std::vector<std::string> rows = kChain;
  rows[3] = " . ! . . . . . . . .";  // a fire cracker hanging under row 2 draws at random too
  Scene s(rows, 11, 2, seed);
  for (const auto& [token, into, touched] : shots) {
    if (s.logic->gameHasEnded || !s.at(touched.row, touched.column)) break;
    s.shootInto(token, into.row, into.column, touched.row, touched.column);
    s.settle(20);
    s.run(1.5);  // falls end
  }
  return {s.logic->credits,      s.logic->gameState->Score, s.turns(),
          s.logic->gameHasEnded, s.events->colours,         s.occupancy()};
}

}  // namespace

TEST(Chains, ABombHorizontalBombColourBombChainCompletesItsTurnOnceAfterTheLastWave) {
  for (std::uint64_t seed : {1u, 2u, 3u, 7u, 11u}) {
    Scene s(kChain, 11, 1, seed);
    s.shootInto("P", 3, 2, 2, 2);
    ASSERT_TRUE(s.settle(20)) << seed;
    s.run(2);
    EXPECT_EQ(s.turns(), 1) << seed;
    EXPECT_EQ(s.log.count("completed"), 1) << seed;
    EXPECT_FALSE(s.log.contains("Danger: Turn completed twice")) << seed;
    EXPECT_FALSE(s.log.contains("No explosions turn complete ")) << seed;
    double last = 0;
    for (const auto& k : s.logic->credits) last = std::max(last, k.at);
    ASSERT_FALSE(s.events->turns.empty());
    EXPECT_GE(s.events->turns.front(), last) << seed << ": after the last wave";
    // Each of the three specials went off once and was credited once.
    std::map<std::pair<int, int>, int> perCell;
    for (const auto& k : s.logic->credits) ++perCell[{k.cell.row, k.cell.column}];
    for (auto [cell, n] : perCell) EXPECT_EQ(n, 1) << seed << " (" << cell.first << "," << cell.second << ")";
    EXPECT_EQ(perCell.count({2, 2}), 1u);
    EXPECT_EQ(perCell.count({2, 3}), 1u);
    EXPECT_EQ(perCell.count({2, 8}), 1u);
    EXPECT_EQ(s.logic->gameState->Score, s.logic->creditedScore()) << seed;
    EXPECT_EQ(s.logic->countCluster(), 0) << seed;
  }
}

TEST(Chains, TheSameLevelSeedAndShotsGiveTheSameOutcome) {
  const std::vector<std::tuple<std::string, Cell, Cell>> shots = {
      {"P", {3, 2}, {2, 2}},  // the chain
      {"G", {1, 0}, {0, 0}},
      {"B", {1, 9}, {0, 9}},
  };
  const Outcome a = play(42, shots);
  const Outcome b = play(42, shots);
  EXPECT_FALSE(a.credits.empty());
  EXPECT_EQ(a.credits.size(), b.credits.size());
  EXPECT_TRUE(a == b) << "score " << a.score << " vs " << b.score << ", board " << a.board << " vs " << b.board;
  EXPECT_EQ(a.score, [&] {
    int sum = 0;
    for (const auto& k : a.credits) sum += k.score;
    return sum;
  }());
  // Another seed draws other rockets and colours.
  const Outcome c = play(43, shots);
  EXPECT_FALSE(a == c);
}
