/*
 * Turns an untrusted JSON record into a typed SDIUpdatedSaveData, or into nothing plus a message
 * naming the first bad member. Both parse overloads run the same template, in which a Reader
 * fetches members, checks their types and remembers the error. Fields are filled into a local
 * record that is handed out only after the last check passes, so a caller does not see a half-read
 * one.
 */
#include "foundation/data/SDIUpdatedSaveData.h"

#include <algorithm>

#include "engine/json/Json.h"

namespace {

// Reads either JSON type in place: an ordered reply is never copied (a copy
// of a deep tree would recurse once per level).
template <class json>
class Reader {
 public:
  std::string error;

  // Keeps the first message and ignores later ones, so the error names where the trouble began. It
  // returns false so that a check can report and leave in one statement. A bad score in the third
  // entry reads "levels[2].score: not a number".
  bool fail(const std::string& path, const char* what) {
    if (error.empty()) error = path + ": " + what;
    return false;
  }

  /// The member, or null (failing when required) if absent.
  const json* member(const json& obj, const char* key, const std::string& path, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) fail(path + key, "missing");
      return nullptr;
    }
    return &*it;
  }

  // Leaves out unchanged on failure. The message separates a number that does not fit from a value
  // that is no number at all.
  bool toInt(const json& v, const std::string& path, int& out) {
    auto n = engine::json::readInt(v);
    if (!n) return fail(path, v.is_number() ? "number out of range" : "not a number");
    out = *n;
    return true;
  }

  // For required numbers: a missing member has already been reported by member(), so the null
  // check just stops before the dereference.
  bool intMember(const json& obj, const char* key, const std::string& path, int& out) {
    const json* v = member(obj, key, path, true);
    return v && toInt(*v, path + key, out);
  }

  // Accepts the null that member() returns for an absent value, whose error is already set.
  // Callers must pass this check before they dereference the pointer.
  bool objectAt(const json* v, const std::string& path) {
    if (!v) return false;
    if (!v->is_object()) return fail(path, "not an object");
    return true;
  }

  // A list may be absent or null, and either leaves out empty and counts as success. On failure
  // out can hold the entries read so far, which is harmless because parseRecord then discards the
  // record.
  bool stringList(const json& obj, const char* key, std::vector<std::string>& out) {
    const json* v = member(obj, key, "", false);
    if (!v || v->is_null()) return true;
    if (!v->is_array()) return fail(key, "not an array");
    // Checked before reserve, so the size of a reply cannot force a large allocation.
    if (v->size() > SDIUpdatedSaveData::maxListEntries) return fail(key, "too many entries");
    out.reserve(v->size());
    for (std::size_t i = 0; i < v->size(); ++i) {
      const json& e = (*v)[i];
      const std::string path = std::string(key) + "[" + std::to_string(i) + "]";
      if (!e.is_string()) return fail(path, "not a string");
      // Taken by reference so that the length is checked before the string is copied.
      const auto& s = e.template get_ref<const std::string&>();
      if (s.size() > SDIUpdatedSaveData::maxNameLength) return fail(path, "string too long");
      out.push_back(s);
    }
    return true;
  }
};

template <class json>
std::optional<SDIUpdatedSaveData> parseRecord(const json& record, std::string* error) {
  constexpr std::size_t maxLevels = SDIUpdatedSaveData::maxLevels;
  Reader<json> r;
  SDIUpdatedSaveData d;
  // The single way out of the parse. On success it leaves *error alone; on failure it fills it if
  // the caller passed one, and the partly filled d is dropped.
  auto done = [&](bool ok) -> std::optional<SDIUpdatedSaveData> {
    if (ok) return d;
    if (error) *error = r.error.empty() ? "malformed record" : r.error;
    return std::nullopt;
  };

  try {
    if (!record.is_object()) return done(r.fail("record", "not an object"));
    if (!r.intMember(record, "goldCoins", "", d.goldCoins) || !r.intMember(record, "adCoins", "", d.adCoins))
      return done(false);

    const json* levels = r.member(record, "levels", "", true);
    if (!levels) return done(false);
    if (!levels->is_array()) return done(r.fail("levels", "not an array"));
    if (levels->size() > maxLevels) return done(r.fail("levels", "too many entries"));
    d.levels.reserve(levels->size());
    for (std::size_t i = 0; i < levels->size(); ++i) {
      const json& e = (*levels)[i];
      const std::string path = "levels[" + std::to_string(i) + "].";
      if (!e.is_object()) return done(r.fail(path, "not an object"));
      SDILevelData l;
      if (!r.intMember(e, "stars", path, l.stars) || !r.intMember(e, "score", path, l.score)) return done(false);
      // Star counts out of range are corrected, not rejected: 5 becomes 3 and -1 becomes 0. The
      // score gets no such limit beyond fitting an int.
      l.stars = std::clamp(l.stars, 0, 3);
      // Optional, so a record without it still parses and the entry keeps its default. When
      // present it must be a real bool; 0, 1 or null fails the record.
      if (const json* pin = r.member(e, "goldenPin", path, false)) {
        if (!pin->is_boolean()) return done(r.fail(path + "goldenPin", "not a bool"));
        l.goldenPin = pin->template get<bool>();
      }
      d.levels.push_back(l);
    }

    const json* powerUps = r.member(record, "powerUps", "", true);
    if (!r.objectAt(powerUps, "powerUps")) return done(false);
    const std::string pp = "powerUps.";
    auto& igb = d.inGameBoosters;
    if (!r.intMember(*powerUps, "colorBomb", pp, igb.colorBomb) ||
        !r.intMember(*powerUps, "rainbowBubble", pp, igb.rainbowBubble) ||
        !r.intMember(*powerUps, "horizontalBomb", pp, igb.horizontalBomb) ||
        !r.intMember(*powerUps, "TapAndBlast", pp, igb.tapAndBlast) || !r.intMember(*powerUps, "beam", pp, igb.beam) ||
        !r.intMember(*powerUps, "hook", pp, igb.hook))
      return done(false);
    // "chargeFill" stands for the whole pre-game group. Without it the three counts keep their
    // defaults, even if the other two are present; with it, all three are required.
    if (powerUps->contains("chargeFill")) {
      auto& pgb = d.preGameBoosters;
      if (!r.intMember(*powerUps, "chargeFill", pp, pgb.chargefill) ||
          !r.intMember(*powerUps, "extraBubbles", pp, pgb.extrabubbles) ||
          !r.intMember(*powerUps, "superSwap", pp, pgb.superswap))
        return done(false);
    }

    const json* lives = r.member(record, "lives", "", true);
    if (!r.objectAt(lives, "lives")) return done(false);
    if (!r.intMember(*lives, "count", "lives.", d.lives.count)) return done(false);
    const json* next = r.member(*lives, "timeToNextLife", "lives.", true);
    if (!next) return done(false);
    if (!next->is_string()) return done(r.fail("lives.timeToNextLife", "not a string"));
    // Only the type and length are checked here. Whether the text is a date is decided in
    // PPSaveData::writeRecord, so a bad one does not reject the record.
    d.lives.timeToNextLife = next->template get<std::string>();
    if (d.lives.timeToNextLife.size() > SDIUpdatedSaveData::maxNameLength)
      return done(r.fail("lives.timeToNextLife", "string too long"));

    if (!r.stringList(record, "recipeUnlocked", d.recipeNames) ||
        !r.stringList(record, "chapterReward", d.chapterRewards) ||
        !r.stringList(record, "collectionReward", d.collectionReward))
      return done(false);

    // Absent and null both keep the default amount, but any other value that is not a fitting
    // number fails the whole record.
    if (const json* piggy = r.member(record, "numPiggyCoins", "", false); piggy && !piggy->is_null())
      if (!r.toInt(*piggy, "numPiggyCoins", d.piggyCoins)) return done(false);

    return done(true);
  } catch (const std::exception& e) {
    // The checks above leave nothing to throw; this keeps a library surprise from escaping.
    r.fail("record", e.what());
    return done(false);
  }
}

}  // namespace

std::optional<SDIUpdatedSaveData> SDIUpdatedSaveData::parse(const engine::Json& record, std::string* error) {
  return parseRecord(record, error);
}

std::optional<SDIUpdatedSaveData> SDIUpdatedSaveData::parse(const engine::OrderedJson& record, std::string* error) {
  return parseRecord(record, error);
}
