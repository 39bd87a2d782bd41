/*
 * Supplies the values the level popups show or play: booster flag keys, firework timing and the
 * friends' leaderboard. The leaderboard grows in one map passed from step to step: readFriends
 * adds rows at score 0, applyHighScores fills in scores for ids already there, and
 * sortedLeaderBoard copies out the rows that have one. Friends must therefore be read before their
 * scores.
 */
#include "board/screen/LevelPopupRules.h"

#include <algorithm>

#include "engine/json/Json.h"
#include "foundation/data/PPConstants.h"

namespace level_popup_rules {

// A type outside the three cases gets an empty key.
std::string_view pgbStateKey(PGBType type) {
  switch (type) {
    case PGBType::ExtraBubbles: return PPConstants::pgbExtraBubblesState;
    case PGBType::SuperSwap: return PPConstants::pgbSuperSwapState;
    case PGBType::ChargeFill: return PPConstants::pgbChargeFillState;
  }
  return {};
}

// Built on the first call and kept, so the returned reference stays valid. Launches fall at 1.5,
// 1.9 and 2.3 s, blasts from 2.2, 2.7 and 3.2 s.
const std::vector<TimedSound>& fireworkSchedule() {
  // Three rockets go up from 1.5 s; each volley of blasts follows the one before.
  static const std::vector<TimedSound> schedule = [] {
    std::vector<TimedSound> out;
    const float launch = 1.5f;
    for (float d : {0.0f, 0.4f, 0.8f}) out.push_back({launch + d, "FireCrackerLaunch"});
    const float blast1 = launch + 0.7f, blast2 = blast1 + 0.5f, blast3 = blast2 + 0.5f;
    for (float d : {0.0f, 0.1f, 0.2f}) out.push_back({blast1 + d, "FireCrackerBlast"});
    for (float start : {blast2, blast3})
      for (float d : {0.0f, 0.2f, 0.4f}) out.push_back({start + d, "FireCrackerBlast"});
    // The last launch, at 2.3 s, was added before the first blast, at 2.2 s, so the list is not
    // yet in time order.
    std::stable_sort(out.begin(), out.end(),
                     [](const TimedSound& a, const TimedSound& b) { return a.atSeconds < b.atSeconds; });
    return out;
  }();
  return schedule;
}

// With a score of 300 and a stored best of 500 the row shows 500.
LeaderBoardData selfEntry(const std::string& fbID, int score, int previousScore) {
  return {fbID, "You", std::max(score, previousScore), 0};
}

namespace {

// A reply without a readable status counts as failed.
bool succeeded(const nlohmann::json& reply) {
  return engine::json::readString(reply, "status").value_or("") == "success";
}

/// A score as a number, or as text holding one number (the fraction is dropped).
std::optional<int> readScore(const nlohmann::json& v) {
  // Text is tried first: "1200" gives 1200, while "abc" gives no score.
  if (const auto text = engine::json::readString(v)) {
    const auto parsed = engine::json::parse(*text);
    return parsed && parsed->is_number() ? engine::json::readInt(*parsed) : std::nullopt;
  }
  return engine::json::readInt(v);
}

}  // namespace

std::optional<std::vector<std::string>> readFriends(const nlohmann::json& reply, LeaderBoardEntries& entries) {
  if (!succeeded(reply)) return std::nullopt;
  std::vector<std::string> ids;
  const nlohmann::json* data = engine::json::readArray(reply, "data");
  // A successful reply without a list means no friends, which differs from the failure above.
  if (!data) return ids;
  for (const nlohmann::json& friendJson : *data) {
    const auto id = engine::json::readString(friendJson, "id");
    if (!id) continue;
    ids.push_back(*id);
    // Assignment replaces an existing row, so reading friends again resets their scores to 0.
    entries[*id] = {*id, engine::json::readString(friendJson, "name").value_or(""), 0, 0};
  }
  return ids;
}

bool applyHighScores(const nlohmann::json& reply, LeaderBoardEntries& entries) {
  if (!succeeded(reply)) return false;
  const nlohmann::json* data = engine::json::readObject(reply, "data");
  const nlohmann::json* scores = data ? engine::json::readArray(*data, "highScores") : nullptr;
  if (!scores) return true;
  for (const nlohmann::json& s : *scores) {
    const auto id = engine::json::readString(s, "fbID");
    const nlohmann::json* hs = engine::json::member(s, "highScore");
    if (!id || !hs) continue;
    const auto entry = entries.find(*id);
    // Looking up with find keeps strangers from gaining a row.
    if (entry == entries.end()) continue;
    if (const auto score = readScore(*hs)) entry->second.score = *score;
  }
  return true;
}

std::vector<LeaderBoardData> sortedLeaderBoard(const LeaderBoardEntries& entries) {
  std::vector<LeaderBoardData> out;
  for (const auto& [key, e] : entries)
    if (e.score != 0) out.push_back(e);
  // Equal scores fall back to the id, compared as text ("9" comes before "10"), which keeps the
  // order repeatable.
  std::sort(out.begin(), out.end(), [](const LeaderBoardData& a, const LeaderBoardData& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.fbID > b.fbID;
  });
  return out;
}

}  // namespace level_popup_rules
