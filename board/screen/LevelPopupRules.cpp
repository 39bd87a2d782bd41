#include "board/screen/LevelPopupRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/data/PPConstants.h"

namespace level_popups {

std::string_view pgbStateKey(PGBType type) {
  switch (type) {
    case PGBType::ExtraBubbles: return PPConstants::pgbExtraBubblesState;
    case PGBType::SuperSwap: return PPConstants::pgbSuperSwapState;
    case PGBType::ChargeFill: return PPConstants::pgbChargeFillState;
  }
  return {};
}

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
    std::stable_sort(out.begin(), out.end(),
                     [](const TimedSound& a, const TimedSound& b) { return a.atSeconds < b.atSeconds; });
    return out;
  }();
  return schedule;
}

LeaderBoardData selfEntry(const std::string& fbID, int score, int previousScore) {
  return {fbID, "You", std::max(score, previousScore), 0};
}

std::optional<std::vector<std::string>> readFriends(const nlohmann::json& reply, LeaderBoardEntries& entries) {
  if (!reply.is_object() || reply.value("status", nlohmann::json()) != "success") return std::nullopt;
  std::vector<std::string> ids;
  const auto data = reply.find("data");
  if (data == reply.end() || !data->is_array()) return ids;
  for (const nlohmann::json& friendJson : *data) {
    if (!friendJson.is_object()) continue;
    const auto id = friendJson.find("id");
    if (id == friendJson.end() || !id->is_string()) continue;
    const auto name = friendJson.find("name");
    const std::string fbID = id->get<std::string>();
    ids.push_back(fbID);
    entries[fbID] = {fbID, (name != friendJson.end() && name->is_string()) ? name->get<std::string>() : "", 0, 0};
  }
  return ids;
}

namespace {

std::optional<int> truncatedScore(const nlohmann::json& v) {
  if (v.is_number_integer()) {
    const auto n = v.get<long long>();
    return static_cast<int>(std::clamp<long long>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  if (v.is_number_float()) {
    const double d = std::trunc(v.get<double>());
    if (!std::isfinite(d)) return std::nullopt;
    return static_cast<int>(std::clamp<double>(d, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  if (v.is_string()) {  // a number sent as text: all of it must read as one
    const std::string& text = v.get_ref<const std::string&>();
    try {
      std::size_t used = 0;
      const double d = std::stod(text, &used);
      if (used == text.size()) return truncatedScore(nlohmann::json(d));
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

}  // namespace

bool applyHighScores(const nlohmann::json& reply, LeaderBoardEntries& entries) {
  if (!reply.is_object() || reply.value("status", nlohmann::json()) != "success") return false;
  const auto data = reply.find("data");
  if (data == reply.end() || !data->is_object()) return true;
  const auto scores = data->find("highScores");
  if (scores == data->end() || !scores->is_array()) return true;
  for (const nlohmann::json& s : *scores) {
    if (!s.is_object()) continue;
    const auto id = s.find("fbID");
    const auto hs = s.find("highScore");
    if (id == s.end() || !id->is_string() || hs == s.end()) continue;
    const auto entry = entries.find(id->get<std::string>());
    if (entry == entries.end()) continue;
    if (const auto score = truncatedScore(*hs)) entry->second.score = *score;
  }
  return true;
}

std::vector<LeaderBoardData> sortedLeaderBoard(const LeaderBoardEntries& entries) {
  std::vector<LeaderBoardData> out;
  for (const auto& [key, e] : entries)
    if (e.score != 0) out.push_back(e);
  std::sort(out.begin(), out.end(), [](const LeaderBoardData& a, const LeaderBoardData& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.fbID > b.fbID;
  });
  return out;
}

}  // namespace level_popups
