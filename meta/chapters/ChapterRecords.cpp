/*
 * Turns the JSON texts of a chapter record, the chapter count and the manifest into checked
 * structures, or into one fault message. The parse functions pull fields through a Reader, which
 * remembers the first fault and answers later reads with harmless defaults, so they can run on
 * without testing after each field. Half-filled structures may therefore exist inside a parse;
 * result() is the gate that drops them. Text references point into the parsed document, which has
 * to outlive the reads.
 */
#include "meta/chapters/ChapterRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/json/Json.h"
#include "foundation/data/PPChapterData.h"
#include "meta/chapters/ChapterManager.h"

namespace chapter_records {

namespace {

using engine::Json;

// Reads fields of one record and keeps the first fault; reads after it do nothing.
class Reader {
 public:
  explicit Reader(std::string label) : label_(std::move(label)) {}
  // The message doubles as the fault flag. fail() puts the label and a colon in front, so a
  // recorded fault is never an empty text.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Later faults are ignored, since they may only follow from the first one.
  void fail(const std::string& what) {
    if (ok()) error_ = label_ + ": " + what;
  }

  // Null means a missing member or an earlier fault. Either way a fault is on record by then, so
  // callers simply return a default.
  const Json* field(const Json& obj, std::string_view key, const std::string& path) {
    if (!ok()) return nullptr;
    const Json* m = engine::json::member(obj, key);
    if (!m) fail(path + " is missing");
    return m;
  }

  // Both bounds are inclusive. Numbers written with a fraction, such as 3.0, are refused because
  // the parser holds them as floating point.
  std::optional<long long> whole(const Json& v, const std::string& path, long long lo, long long hi) {
    if (!ok()) return std::nullopt;
    std::optional<long long> n;
    // Unsigned has to be tested first, because is_number_integer is also true for unsigned values.
    // One too big for long long leaves n empty and is reported as out of range; a plain cast could
    // turn 18446744073709551615 into -1.
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) n = static_cast<long long>(u);
    } else if (v.is_number_integer()) {
      n = v.get<std::int64_t>();
    } else {
      fail(path + " needs a whole number");
      return std::nullopt;
    }
    if (!n || *n < lo || *n > hi) {
      // Equal bounds demand one exact value, and the message then names just that: "chapterNumber
      // is 8, needs 7".
      fail(path + " is " + (n ? std::to_string(*n) : std::string("out of range")) + ", needs " +
           (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)));
      return std::nullopt;
    }
    return n;
  }

  // lo and hi must themselves fit in int, as the cast checks nothing. After a fault the answer is
  // 0, which may lie outside lo to hi, so it means something only while ok() holds.
  int intField(const Json& obj, std::string_view key, const std::string& path, long long lo, long long hi) {
    const Json* v = field(obj, key, path);
    return v ? static_cast<int>(whole(*v, path, lo, hi).value_or(0)) : 0;
  }

  // Accepts 0 to count - 1, so the enum must run from 0 without gaps. A new enumerator is refused
  // until the count passed in grows with it.
  template <class E>
  E enumField(const Json& obj, std::string_view key, const std::string& path, int count) {
    return static_cast<E>(intField(obj, key, path, 0, count - 1));
  }

  bool boolField(const Json& obj, std::string_view key, const std::string& path) {
    const Json* v = field(obj, key, path);
    if (!v) return false;
    // The numbers 0 and 1 do not pass for false and true.
    if (!v->is_boolean()) fail(path + " needs true or false");
    return v->is_boolean() && v->get<bool>();
  }

  std::string stringField(const Json& obj, std::string_view key, const std::string& path, bool nameOnly) {
    const Json* v = field(obj, key, path);
    if (!v) return {};
    if (!v->is_string()) {
      fail(path + " needs a text");
      return {};
    }
    const std::string& s = v->get_ref<const std::string&>();
    if (s.size() > kMaxNameLength) fail(path + " is longer than " + std::to_string(kMaxNameLength));
    if (nameOnly) {
      // Fixed ASCII ranges keep the check independent of the locale. The name becomes a package
      // entry (name + ".png"), so slashes, dots and spaces are refused, as is an empty name.
      const bool clean = !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
      });
      if (!clean) fail(path + " needs letters, digits, '_' or '-'");
    }
    return s;
  }

  const Json& array(const Json& obj, std::string_view key, const std::string& path) {
    // Static, so the returned reference stays valid after a fault; callers then see an empty list
    // and loop over nothing.
    static const Json kEmpty = Json::array();
    const Json* v = field(obj, key, path);
    if (!v) return kEmpty;
    if (!v->is_array()) {
      fail(path + " needs a list");
      return kEmpty;
    }
    return *v;
  }

  const Json& object(const Json& obj, std::string_view key, const std::string& path) {
    static const Json kEmpty = Json::object();
    const Json* v = field(obj, key, path);
    if (!v) return kEmpty;
    if (!v->is_object()) {
      fail(path + " needs an object");
      return kEmpty;
    }
    return *v;
  }

  engine::Vec2 point(const Json& v, const std::string& path) {
    if (!ok()) return {};
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
      fail(path + " needs [x, y]");
      return {};
    }
    const double x = v[0].get<double>(), y = v[1].get<double>();
    // NaN would slip through the four comparisons, which are all false for it, hence the isfinite
    // tests. Exactly 0 and 1 are allowed.
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || x > 1 || y < 0 || y > 1) {
      fail(path + " needs x and y from 0 to 1");
      return {};
    }
    return {static_cast<float>(x), static_cast<float>(y)};
  }

 private:
  std::string label_;
  std::string error_;
};

ChapterData::Chest readChest(Reader& r, const Json& obj, std::string_view key, ChapterRewards::ChestTier tier,
                             int maxStars) {
  const std::string path = "rewardChestData." + std::string(key);
  ChapterData::Chest chest;
  const Json& c = r.object(obj, key, path);
  chest.type = r.enumField<ChapterRewards::ChestTier>(c, "type", path + ".type", 3);
  // The tier is given twice, by the key and by "type". They must agree, so a silver chest filed
  // under "goldenChest" is a fault.
  if (r.ok() && chest.type != tier)
    r.fail(path + ".type is " + std::to_string(static_cast<int>(chest.type)) + ", needs " +
           std::to_string(static_cast<int>(tier)));
  // maxStars is all the stars the chapter can yield, so a chest cannot ask for more than can be
  // earned.
  chest.starsRequired = r.intField(c, "starsRequired", path + ".starsRequired", 0, maxStars);
  chest.noRecipeChance = r.boolField(c, "noRecipeChance", path + ".noRecipeChance");
  const Json& rewards = r.array(c, "rewards", path + ".rewards");
  if (r.ok() && rewards.size() > static_cast<std::size_t>(kMaxRewardsPerChest))
    r.fail(path + ".rewards has " + std::to_string(rewards.size()) + " entries, at most " +
           std::to_string(kMaxRewardsPerChest));
  // The ok() test in the condition keeps an overlong list from being read at all and ends the loop
  // at the first bad entry.
  for (std::size_t i = 0; r.ok() && i < rewards.size(); ++i) {
    const std::string rp = path + ".rewards[" + std::to_string(i) + "]";
    const Json& e = rewards[i];
    if (!e.is_object()) {
      r.fail(rp + " needs an object");
      break;
    }
    ChapterData::Reward w;
    // All six fields are required whatever the reward type: a Coins reward still needs both
    // booster fields and a recipeName, which may be "".
    w.rewardType = r.enumField<ChapterData::RewardType>(e, "rewardType", rp + ".rewardType", 6);
    w.boosterType = r.enumField<ChapterData::BoosterType>(e, "boosterType", rp + ".boosterType", 4);
    w.igbBooster = r.enumField<IGBBubbleType>(e, "igbBooster", rp + ".igbBooster", EnumInfo<IGBBubbleType>::count);
    w.pgbBooster = r.enumField<PGBType>(e, "pgbBooster", rp + ".pgbBooster", EnumInfo<PGBType>::count);
    w.quantity = r.intField(e, "quantity", rp + ".quantity", 0, kMaxRewardQuantity);
    w.recipeName = r.stringField(e, "recipeName", rp + ".recipeName", false);
    chest.rewards.push_back(std::move(w));
  }
  return chest;
}

std::optional<Json> parseObject(std::string_view text, Reader& r) {
  auto doc = engine::json::parse(text);
  if (!doc || !doc->is_object()) {
    r.fail("not a JSON object");
    return std::nullopt;
  }
  return doc;
}

// Writes to error only on failure; on success the caller's string stays untouched.
template <class T>
std::optional<T> result(const Reader& r, T value, std::string* error) {
  if (r.ok()) return value;
  if (error) *error = r.error();
  return std::nullopt;
}

}  // namespace

// Fills what the record text alone can give. Levels and background stay as levelNumbers and
// spriteName; d.levels and d.spriteBG are not set here.
std::optional<ChapterRecord> parseChapter(std::string_view text, int chapterNumber, std::string* error) {
  Reader r("chapter " + std::to_string(chapterNumber));
  ChapterRecord rec;
  const auto doc = parseObject(text, r);
  if (!doc) return result(r, rec, error);
  const ChapterManager chapters;
  const int pins = PPChapterData::GetChapterLevelsCount(chapterNumber);
  ChapterData& d = rec.data;
  d.chapterNumber = r.intField(*doc, "chapterNumber", "chapterNumber", chapterNumber, chapterNumber);
  // The start level is computed and the record must repeat it. For chapter 7 that is 1 + 40 + 3 ×
  // 20 = 101, with 20 pins.
  const int first = chapters.getFirstLevelForChapter(chapterNumber);
  d.startLevel = r.intField(*doc, "startLevel", "startLevel", first, first);
  rec.spriteName = r.stringField(*doc, "spriteBG", "spriteBG", true);

  const Json& anchors = r.array(*doc, "pinTransforms", "pinTransforms");
  if (r.ok() && anchors.size() != static_cast<std::size_t>(pins))
    r.fail("pinTransforms has " + std::to_string(anchors.size()) + " entries, needs " + std::to_string(pins));
  for (std::size_t i = 0; r.ok() && i < anchors.size(); ++i)
    d.pinTransforms.push_back(r.point(anchors[i], "pinTransforms[" + std::to_string(i) + "]"));

  const Json& levels = r.array(*doc, "levels", "levels");
  // Fewer levels than pins is fine; the last pins then have no entry.
  if (r.ok() && levels.size() > anchors.size())
    r.fail("levels has " + std::to_string(levels.size()) + " entries, more than its " + std::to_string(pins) + " pins");
  for (std::size_t i = 0; r.ok() && i < levels.size(); ++i) {
    // Position fixes the number: in chapter 7, levels[4] can only be 105, 0 or null. That rules
    // out duplicates and wrong order.
    const int expected = d.startLevel + static_cast<int>(i);
    const std::string path = "levels[" + std::to_string(i) + "]";
    if (levels[i].is_null()) {
      // The 0 is pushed, not skipped, to keep the index in levelNumbers equal to the pin index.
      rec.levelNumbers.push_back(0);
      continue;
    }
    const auto n = r.whole(levels[i], path, 0, std::numeric_limits<int>::max());
    if (n && *n != 0 && *n != expected)
      r.fail(path + " is level " + std::to_string(*n) + ", needs " + std::to_string(expected) + " (or null)");
    rec.levelNumbers.push_back(static_cast<int>(n.value_or(0)));
  }

  const Json& chests = r.object(*doc, "rewardChestData", "rewardChestData");
  if (const Json* a = r.field(chests, "AnchorLocation", "rewardChestData.AnchorLocation"))
    d.rewardChestData.AnchorLocation = r.point(*a, "rewardChestData.AnchorLocation");
  const int stars = 3 * pins;
  d.rewardChestData.woodenChest = readChest(r, chests, "woodenChest", ChapterRewards::ChestTier::WoodenChest, stars);
  d.rewardChestData.silverChest = readChest(r, chests, "silverChest", ChapterRewards::ChestTier::SilverChest, stars);
  d.rewardChestData.goldenChest = readChest(r, chests, "goldenChest", ChapterRewards::ChestTier::GoldenChest, stars);
  return result(r, std::move(rec), error);
}

std::optional<ChaptersData> parseChapterCount(std::string_view text, std::string* error) {
  Reader r("chapter count");
  ChaptersData data;
  // Any int is accepted here, even a negative one; clampChapterCount does the limiting.
  if (const auto doc = parseObject(text, r))
    data.chapterCount = r.intField(*doc, "chapterCount", "chapterCount", std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max());
  return result(r, data, error);
}

// With the limits 5 and 200, a count of 0 becomes 5 and 1000 becomes 200.
int clampChapterCount(int count) { return std::clamp(count, PPChapterData::localChapterCount, kMaxChapterCount); }

std::optional<Manifest> parseManifest(std::string_view text, std::string* error) {
  Reader r("manifest");
  Manifest m;
  const auto doc = parseObject(text, r);
  if (!doc) return result(r, m, error);
  m.chapterCount = r.intField(*doc, "chapterCount", "chapterCount", std::numeric_limits<int>::min(),
                              std::numeric_limits<int>::max());
  const Json& chapters = r.object(*doc, "chapters", "chapters");
  if (r.ok() && chapters.size() > static_cast<std::size_t>(kMaxChapterCount))
    r.fail("chapters has " + std::to_string(chapters.size()) + " entries, at most " + std::to_string(kMaxChapterCount));
  for (auto it = chapters.begin(); r.ok() && it != chapters.end(); ++it) {
    const std::string path = "chapters." + it.key();
    int n = 0;
    bool digits = !it.key().empty() && it.key().size() <= 3;
    for (char c : it.key()) {
      digits = digits && c >= '0' && c <= '9';
      n = n * 10 + (c - '0');
    }
    // Shipped chapters are refused along with numbers above the maximum: "5" is a fault, "6" is
    // accepted.
    if (!digits || n <= PPChapterData::localChapterCount || n > kMaxChapterCount) {
      r.fail(path + " is not a downloadable chapter");
      break;
    }
    // A value that is not a text becomes an empty hash and fails the length test below, so it
    // needs no message of its own.
    const std::string hash = it->is_string() ? it->get<std::string>() : std::string();
    // 32 bytes make 64 hex digits. Allowing lowercase only gives each digest a single spelling.
    const bool hex = hash.size() == 64 && std::all_of(hash.begin(), hash.end(), [](char c) {
                       return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                     });
    if (!hex) r.fail(path + " needs a SHA-256 in lowercase hex");
    m.packageSha256[n] = hash;
  }
  return result(r, std::move(m), error);
}

}  // namespace chapter_records
