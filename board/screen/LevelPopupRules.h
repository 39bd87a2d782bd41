#pragma once
// The level popups' decisions as plain functions over plain data: the
// pre-game booster flags, the continue offer's captions, the win popup's
// stars, high score and piggy-bank coins, and the friends' leaderboard built
// from the social network's and the game server's replies.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/events/GameTypes.h"

namespace level_popup_rules {

/// The stored flag that arms a pre-game booster for the coming level.
std::string_view pgbStateKey(PGBType type);

/// The continue offer's button captions: "Rows for" on timer levels, else "Bubbles for".
inline const char* continueCaption(bool timerLevel) { return timerLevel ? "Rows for" : "Bubbles for"; }
/// A purchase of `cost` is within `balance`.
inline bool canAfford(int balance, int cost) { return balance >= cost; }

/// Stars a win adds to what the level held (may be 0 or negative).
inline int starsEarned(int stars, int previousStarCount) { return stars - previousStarCount; }
/// "New HighScore" shows only when the score beats the stored best.
inline bool isNewHighScore(int previousScore, int score) { return previousScore < score; }

/// The piggy-bank step runs on levels past this one.
inline constexpr int kLastLevelWithoutPiggy = 10;
inline bool piggyStepRuns(int levelNumber) { return levelNumber > kLastLevelWithoutPiggy; }
/// At most this many stars fly to the piggy bank.
inline constexpr int kMaxPiggyStars = 3;
/// A star reaching the bank is counted while it holds fewer than `limit` coins, else it bounces away.
inline bool piggyCountsStar(int coins, int limit) { return coins < limit; }

/// The firework sounds of a win: (seconds after SetStars, sound), in time order.
struct TimedSound {
  float atSeconds;
  const char* name;
};
const std::vector<TimedSound>& fireworkSchedule();

/// One row of the friends' leaderboard.
struct LeaderBoardData {
  std::string fbID;
  std::string name;
  int score = 0;
  int rank = 0;
  bool operator==(const LeaderBoardData&) const = default;
};
/// Entries by social id, the player's under kSelfKey.
using LeaderBoardEntries = std::map<std::string, LeaderBoardData>;
inline constexpr const char* kSelfKey = "self";

/// The player's own entry: "You" with the larger of this score and the stored best.
LeaderBoardData selfEntry(const std::string& fbID, int score, int previousScore);
/// A friends-list reply {"status","data":[{"id","name"}]}: the ids in order
/// (added to `entries` with score 0), or none when the status is not
/// "success". Elements without a string id are skipped.
std::optional<std::vector<std::string>> readFriends(const nlohmann::json& reply, LeaderBoardEntries& entries);
/// A high-score reply {"status","data":{"highScores":[{"fbID","highScore"}]}}:
/// each known id takes its score (a number, truncated); unknown ids and
/// entries of the wrong type are skipped. False when the status is not "success".
bool applyHighScores(const nlohmann::json& reply, LeaderBoardEntries& entries);
/// The entries whose score is not 0, by score descending, then id descending.
std::vector<LeaderBoardData> sortedLeaderBoard(const LeaderBoardEntries& entries);

}  // namespace level_popup_rules
