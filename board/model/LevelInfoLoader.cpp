/*
 * Turns the JSON text of a level into a checked LevelInfo, or into one error message and no level.
 * Loading by path inspects the file, reads it and hands the text to parse, which builds the
 * document and gives it, with a Reader, to readLevel. That one Reader passes through the tile and
 * goal readers and holds the first fault; after a fault its reads yield null or default values, so
 * a result counts only while ok() is true. The order in readLevel matters: the sizes are read
 * before the board they limit, and the board before the goals that are compared with its
 * collectables.
 */
#include "board/model/LevelInfoLoader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "board/model/BirdEscapeGoal.h"
#include "board/model/ClearBubblesGoal.h"
#include "board/model/CollectCollectablesGoal.h"
#include "board/model/TimerGoal.h"
#include "engine/core/Log.h"
#include "engine/files/Assets.h"
#include "engine/json/Json.h"

namespace {

using json = engine::Json;

// Printable, short form of untrusted text for a log line.
std::string shown(std::string_view s) {
  std::string out;
  for (char ch : s.substr(0, 40)) out += (ch >= 0x20 && ch < 0x7f) ? ch : '?';
  if (s.size() > 40) out += "...";
  return out;
}

// Each result is a phrase that fits after " is " in a message, as in "Rows is a string, needs a
// whole number". Signed and unsigned integers both fall to the default.
std::string typeName(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    case json::value_t::number_float: return "a fraction";
    default: return "a number";
  }
}

// Joins the enumeration's names as "A, B, C" for messages. The list comes from EnumInfo, so it
// follows the enumeration without a change here.
template <class E>
std::string choices() {
  std::string out;
  for (int i = 0; i < EnumInfo<E>::count; ++i) {
    if (i) out += ", ";
    out += EnumInfo<E>::names[static_cast<std::size_t>(i)];
  }
  return out;
}

// Reads fields and remembers the first fault; every read after a fault is a no-op.
class Reader {
 public:
  explicit Reader(std::string label) : label_(std::move(label)) {}

  // An empty message means no fault. This works because fail() stores at least the ": " after the
  // label.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void setLabel(std::string label) { label_ = std::move(label); }

  // Keeps the first fault and drops later ones, which may merely follow from the default value the
  // first one left behind. The label is joined in at this moment, so a later setLabel does not
  // change a stored message.
  void fail(const std::string& what) {
    if (ok()) error_ = label_ + ": " + what;
  }

  // Null has three causes: an earlier fault, a missing required key (now a fault) or a missing
  // optional key (no fault); ok() tells the last from the others. A key whose value is JSON null
  // counts as present. The pointer leads into the document and is valid only as long as that
  // lives.
  const json* field(const json& obj, const char* key, const std::string& path, bool required) {
    if (!ok()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) fail(path + " is missing");
      return nullptr;
    }
    return &*it;
  }

  // Gives the number when it lies in lo to hi, both included. Any value stored as floating point
  // is refused, even a whole one.
  std::optional<long long> integer(const json& v, const std::string& path, long long lo, long long hi) {
    if (!ok()) return std::nullopt;
    long long n = 0;
    const std::string range = ", needs " + std::to_string(lo) + " to " + std::to_string(hi);
    // The unsigned case is tested first because is_number_integer() is also true for unsigned
    // values. Numbers above the long long maximum must be refused before the cast, which would
    // otherwise turn them negative.
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
        fail(path + " is " + std::to_string(u) + range);
        return std::nullopt;
      }
      n = static_cast<long long>(u);
    } else if (v.is_number_integer()) {
      n = v.get<std::int64_t>();
    } else if (v.is_number_float()) {
      // Whole numbers beyond 64 bits arrive as floating point: say how large.
      const double d = v.get<double>();
      if (std::isfinite(d) && d == std::floor(d))
        fail(path + " is " + fmt::format("{:.0f}", d) + range);
      else
        fail(path + " is " + fmt::format("{}", d) + ", needs a whole number");
      return std::nullopt;
    } else {
      fail(path + " is " + typeName(v) + ", needs a whole number");
      return std::nullopt;
    }
    if (n < lo || n > hi) {
      fail(path + " is " + std::to_string(n) + ", needs " + std::to_string(lo) + " to " + std::to_string(hi));
      return std::nullopt;
    }
    return n;
  }

  // Having a fallback is what makes the field optional; without one a missing key is a fault. A
  // present but bad value yields 0, not the fallback. The narrowing to int relies on the caller
  // passing bounds that fit an int, as the calls below do.
  int intField(const json& obj, const char* key, const std::string& path, long long lo, long long hi,
               std::optional<int> fallback = std::nullopt) {
    const json* v = field(obj, key, path, !fallback);
    if (!v) return fallback.value_or(0);
    return static_cast<int>(integer(*v, path, lo, hi).value_or(0));
  }

  // Required, and accepts integers as well as fractions: 1 and 0.25 both pass, 1.5 and -0.1 are
  // faults.
  float rateField(const json& obj, const char* key, const std::string& path) {
    const json* v = field(obj, key, path, true);
    if (!v) return 0;
    if (!v->is_number()) {
      fail(path + " is " + typeName(*v) + ", needs a number");
      return 0;
    }
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < 0 || d > 1) {
      fail(path + " is " + fmt::format("{}", d) + ", needs 0 to 1");
      return 0;
    }
    return static_cast<float>(d);
  }

  // Always optional: a missing key reads as false. Numbers such as 0 or 1 are not taken for
  // booleans.
  bool boolField(const json& obj, const char* key, const std::string& path) {
    const json* v = field(obj, key, path, false);
    if (!v) return false;
    if (!v->is_boolean()) {
      fail(path + " is " + typeName(*v) + ", needs true or false");
      return false;
    }
    return v->get<bool>();
  }

  // Accepts either the enumerator's name or its number. On a fault it returns E{}, which can be a
  // real enumerator, so the caller has to look at ok() before acting on the value.
  template <class E>
  E enumValue(const json& v, const std::string& path) {
    if (!ok()) return E{};
    std::optional<E> e;
    if (v.is_string()) {
      const auto& s = v.get_ref<const std::string&>();
      e = EnumFromName<E>(s);
      if (!e) fail(path + " is \"" + shown(s) + "\", not one of " + choices<E>());
    } else if (v.is_number_integer()) {
      // An unsigned number above 1000000 is replaced by -1 for the lookup, so it is never
      // converted to a signed type where it might not fit. The message still shows the number as
      // written in the file.
      const bool huge = v.is_number_unsigned() && v.get<std::uint64_t>() > 1000000;
      const long long n = huge ? -1 : v.get<std::int64_t>();
      e = EnumFromInt<E>(n);
      const std::string shownNumber = huge ? std::to_string(v.get<std::uint64_t>()) : std::to_string(n);
      if (!e) fail(path + " is " + shownNumber + ", needs 0 to " + std::to_string(EnumInfo<E>::count - 1));
    } else {
      fail(path + " is " + typeName(v) + ", needs one of " + choices<E>());
    }
    return e.value_or(E{});
  }

  // As in intField, the fallback decides whether the key may be missing. A key that is present is
  // checked in either case.
  template <class E>
  E enumField(const json& obj, const char* key, const std::string& path, std::optional<E> fallback = std::nullopt) {
    const json* v = field(obj, key, path, !fallback);
    if (!v) return fallback.value_or(E{});
    return enumValue<E>(*v, path);
  }

  // The size limit is tested before any entry is read, which bounds the work and the memory a
  // level can ask for. Null without a fault means that an optional list is missing.
  const json* listField(const json& obj, const char* key, const std::string& path, std::size_t maxSize,
                        bool required = true) {
    const json* v = field(obj, key, path, required);
    if (!v) return nullptr;
    if (!v->is_array()) {
      fail(path + " is " + typeName(*v) + ", needs a list");
      return nullptr;
    }
    if (v->size() > maxSize) {
      fail(path + " has " + std::to_string(v->size()) + " entries, at most " + std::to_string(maxSize));
      return nullptr;
    }
    return v;
  }

  // Returns false after an earlier fault too, so callers can use it as their single test before
  // reading fields.
  bool isObject(const json& v, const std::string& path) {
    if (!ok()) return false;
    if (!v.is_object()) fail(path + " is " + typeName(v) + ", needs an object");
    return ok();
  }

 private:
  std::string label_;
  std::string error_;
};

/// The fields every tile kind has.
void readTileBase(Reader& rd, const json& v, const std::string& path, TileInfo& t) {
  t.hasSpiderWeb = rd.boolField(v, "hasSpiderWeb", path + ".hasSpiderWeb");
  t.isFlyingBubble = rd.boolField(v, "isFlyingBubble", path + ".isFlyingBubble");
}

/// A "Bubble" or "RandomBubble" tile: its colour (fixed or of the level's
/// colour classes), its cover and the chameleon flag.
template <class Tile>
std::shared_ptr<const TileInfo> readColourTile(Reader& rd, const json& v, const std::string& path) {
  auto t = std::make_shared<Tile>();
  readTileBase(rd, v, path, *t);
  // decltype picks the enumeration of the tile's own Type field, so one template serves both the
  // fixed colours and the random colour classes. Type is required; a missing cover means None.
  t->Type = rd.enumField<decltype(Tile::Type)>(v, "Type", path + ".Type");
  t->CoverType = rd.enumField<CoverType>(v, "CoverType", path + ".CoverType", CoverType::None);
  t->hasChameleon = rd.boolField(v, "hasChameleon", path + ".hasChameleon");
  return t;
}

// JSON null is an empty cell and gives a null pointer without a fault; a bad tile also gives null,
// but with the fault recorded. A tile whose fields fail may come back half filled, and readLevel
// then drops the whole level.
std::shared_ptr<const TileInfo> readTile(Reader& rd, const json& v, const std::string& path) {
  if (v.is_null()) return nullptr;
  if (!rd.isObject(v, path)) return nullptr;
  const json* kindValue = rd.field(v, "kind", path + ".kind", true);
  if (!kindValue) return nullptr;
  if (!kindValue->is_string()) {
    rd.fail(path + ".kind is " + typeName(*kindValue) + ", needs a tile kind");
    return nullptr;
  }
  const std::string& kind = kindValue->get_ref<const std::string&>();
  auto base = [&](TileInfo& t) { readTileBase(rd, v, path, t); };
  // "Empty" makes a plain TileInfo that can still carry the two overlay flags. readLevel
  // recognises this exact type and does not count it as a bubble.
  if (kind == "Empty") {
    auto t = std::make_shared<TileInfo>();
    base(*t);
    return t;
  }
  if (kind == "Bubble") return readColourTile<BubbleTileInfo>(rd, v, path);
  if (kind == "RandomBubble") return readColourTile<RandomBubbleTileInfo>(rd, v, path);
  if (kind == "Blocker") {
    auto t = std::make_shared<BlockerTileInfo>();
    base(*t);
    t->BubbleType = rd.enumField<BlockerBubbleType>(v, "BubbleType", path + ".BubbleType");
    // Wings are an overlay on another bubble, so a blocker tile of that type has nothing to sit on
    // and is refused here, with a message that names the flag to use.
    if (rd.ok() && t->BubbleType == BlockerBubbleType::FlyingBubble)
      rd.fail(path + " is a FlyingBubble blocker, which needs a bubble to carry: set isFlyingBubble on one");
    return t;
  }
  if (kind == "Booster") {
    auto t = std::make_shared<BoosterTileInfo>();
    base(*t);
    t->BubbleType = rd.enumField<SpecialBubbleType>(v, "BubbleType", path + ".BubbleType");
    return t;
  }
  if (kind == "Collectable") {
    auto t = std::make_shared<CollectableTileInfo>();
    base(*t);
    t->Type = rd.enumField<CollectableBubbleType>(v, "Type", path + ".Type");
    return t;
  }
  rd.fail(path + ".kind is \"" + shown(kind) +
          "\", not one of Empty, Bubble, RandomBubble, Blocker, Booster, Collectable");
  return nullptr;
}

std::shared_ptr<const LevelGoal> readGoal(Reader& rd, const json& v, const std::string& path) {
  if (!rd.isObject(v, path)) return nullptr;
  const LevelObjectiveType kind = rd.enumField<LevelObjectiveType>(v, "kind", path + ".kind");
  // Needed before the switch: a failed read yields the enumeration's default value, which could
  // otherwise select a goal the file never named.
  if (!rd.ok()) return nullptr;
  switch (kind) {
    case LevelObjectiveType::ClearAllBubbles: return std::make_shared<ClearBubblesGoal>();
    case LevelObjectiveType::Timer: {
      auto g = std::make_shared<TimerGoal>();
      g->Speed = rd.intField(v, "Speed", path + ".Speed", 1, 1000);
      return g;
    }
    case LevelObjectiveType::CollectObjects: {
      auto g = std::make_shared<CollectCollectablesGoal>();
      g->collectibleType = rd.enumField<CollectableBubbleType>(v, "collectibleType", path + ".collectibleType");
      g->Amount = rd.intField(v, "Amount", path + ".Amount", 1, 1000);
      return g;
    }
    case LevelObjectiveType::BirdEscape: return std::make_shared<BirdEscapeGoal>();
  }
  return nullptr;
}

// Accepts 1 to 64 characters from letters, digits, '_', '-', '/' and '.'. Refusing a leading '/'
// or '.' and any ".." keeps the name relative and without a step to a parent folder: "sky/blue_01"
// passes, "/sky" and "sky/../x" do not.
bool validSpriteName(std::string_view s) {
  if (s.empty() || s.size() > 64 || s.front() == '/' || s.front() == '.') return false;
  if (s.find("..") != std::string_view::npos) return false;
  // The cast matters because isalnum is undefined for negative values, which a plain char can hold
  // for bytes above 127.
  for (char ch : s)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == '/' || ch == '.'))
      return false;
  return true;
}

std::optional<LevelInfo> readLevel(Reader& rd, const json& doc) {
  LevelInfo info;
  if (!rd.isObject(doc, "the document")) return std::nullopt;

  // Number comes first so that later messages can name the level: until here the label holds the
  // source's name, afterwards it reads, for example, "Level 12".
  info.Number = rd.intField(doc, "Number", "Number", 1, 100000);
  if (!rd.ok()) return std::nullopt;
  rd.setLabel("Level " + std::to_string(info.Number));

  info.Rows = rd.intField(doc, "Rows", "Rows", 1, LevelInfoLoader::kMaxRows);
  info.Columns = rd.intField(doc, "Columns", "Columns", LevelInfoLoader::kMinColumns, LevelInfoLoader::kMaxColumns);
  // 0 is let through here because the level's kind is not known yet; the test after the goals
  // settles whether it is allowed.
  info.NumBubbles = rd.intField(doc, "NumBubbles", "NumBubbles", 0, 999);
  info.Star1Score = rd.intField(doc, "Star1Score", "Star1Score", 1, 100000000);
  info.Star2Score = rd.intField(doc, "Star2Score", "Star2Score", 1, 100000000);
  info.Star3Score = rd.intField(doc, "Star3Score", "Star3Score", 1, 100000000);
  // The comparison is strict, so two equal star scores are refused as well.
  if (rd.ok() && !(info.Star1Score < info.Star2Score && info.Star2Score < info.Star3Score))
    rd.fail("star scores " + std::to_string(info.Star1Score) + ", " + std::to_string(info.Star2Score) + ", " +
            std::to_string(info.Star3Score) + " are not in rising order");
  info.chargedShotMatchFillRate = rd.rateField(doc, "chargedShotMatchFillRate", "chargedShotMatchFillRate");
  info.chargedShotBubbleFillRate = rd.rateField(doc, "chargedShotBubbleFillRate", "chargedShotBubbleFillRate");

  if (const json* bg = rd.field(doc, "BackgroundSprite", "BackgroundSprite", true)) {
    if (!bg->is_string())
      rd.fail("BackgroundSprite is " + typeName(*bg) + ", needs a picture name");
    else if (!validSpriteName(bg->get_ref<const std::string&>()))
      rd.fail("BackgroundSprite \"" + shown(bg->get_ref<const std::string&>()) + "\" is not a picture name");
    else
      info.BackgroundSprite = bg->get<std::string>();
  }
  // Stops before the board, whose checks use Rows and Columns as limits. From here on both are
  // known to be in range.
  if (!rd.ok()) return std::nullopt;

  // The board.
  const json* rows = rd.listField(doc, "Tiles", "Tiles", LevelInfoLoader::kMaxRows);
  // listField has only capped the length; this demands exactly one entry per row, so Tiles can be
  // indexed by any row below Rows.
  if (rows && rows->size() != static_cast<std::size_t>(info.Rows))
    rd.fail("Tiles has " + std::to_string(rows->size()) + " rows, needs " + std::to_string(info.Rows));
  int bubbles = 0;
  int collectables[EnumInfo<CollectableBubbleType>::count] = {};
  for (std::size_t r = 0; rd.ok() && rows && r < rows->size(); ++r) {
    const std::string rowPath = "Tiles[" + std::to_string(r) + "]";
    const json& rowDoc = (*rows)[r];
    if (!rd.isObject(rowDoc, rowPath)) break;
    const json* cells = rd.listField(rowDoc, "Tiles", rowPath + ".Tiles", static_cast<std::size_t>(info.Columns));
    if (!cells) break;
    // With Columns = 11 an even row needs exactly 11 cells, since listField above allows no more.
    // An odd row needs 10 and may have 11.
    const std::size_t need = static_cast<std::size_t>(r % 2 ? info.Columns - 1 : info.Columns);
    if (cells->size() < need) {
      rd.fail(rowPath + " has " + std::to_string(cells->size()) + " cells, needs " + std::to_string(need));
      break;
    }
    LevelRow row;
    for (std::size_t c = 0; rd.ok() && c < cells->size(); ++c) {
      auto tile = readTile(rd, (*cells)[c], rowPath + "[" + std::to_string(c) + "]");
      // A surplus last cell of an odd row is parsed and stored like the others, but c < need keeps
      // it out of both counts, because it lies outside the board. typeid compares the exact type,
      // so every derived tile counts as a bubble, blockers and boosters included.
      if (tile && c < need && typeid(*tile) != typeid(TileInfo)) {
        ++bubbles;
        if (auto* col = dynamic_cast<const CollectableTileInfo*>(tile.get()))
          ++collectables[static_cast<int>(col->Type)];
      }
      row.Tiles.push_back(std::move(tile));
    }
    info.Tiles.push_back(std::move(row));
  }
  if (rd.ok() && bubbles == 0) rd.fail("Tiles holds no bubble");

  // Colours.
  if (const json* colours = rd.listField(doc, "AvailableColors", "AvailableColors", EnumInfo<ColorBubbleType>::count)) {
    if (colours->empty()) rd.fail("AvailableColors is empty");
    for (std::size_t i = 0; rd.ok() && i < colours->size(); ++i) {
      const std::string path = "AvailableColors[" + std::to_string(i) + "]";
      const auto c = rd.enumValue<ColorBubbleType>((*colours)[i], path);
      if (!rd.ok()) break;
      // Compares decoded values, so a colour listed once by name and once by number is still found
      // to be a repeat.
      for (ColorBubbleType seen : info.AvailableColors)
        if (seen == c) rd.fail(path + " repeats " + std::string(EnumName(c)));
      info.AvailableColors.push_back(c);
    }
  }

  // Goals.
  if (const json* goals = rd.listField(doc, "Goals", "Goals", 8)) {
    if (goals->empty()) rd.fail("Goals is empty");
    std::set<LevelObjectiveType> kinds;
    for (std::size_t i = 0; rd.ok() && i < goals->size(); ++i) {
      const std::string path = "Goals[" + std::to_string(i) + "]";
      auto goal = readGoal(rd, (*goals)[i], path);
      // A null goal must not reach the lines below, which dereference it.
      if (!rd.ok() || !goal) break;
      if (!kinds.insert(goal->GetLevelType()).second)
        rd.fail(path + " repeats the kind " + std::string(EnumName(goal->GetLevelType())));
      // The goal has to be reachable with what the starting board holds: asking for 5 of a type
      // when 3 were counted is a fault, asking for exactly 3 is fine.
      if (auto* collect = dynamic_cast<const CollectCollectablesGoal*>(goal.get())) {
        const int onBoard = collectables[static_cast<int>(collect->collectibleType)];
        if (rd.ok() && collect->Amount > onBoard)
          rd.fail(path + " asks for " + std::to_string(collect->Amount) + " " +
                  std::string(EnumName(collect->collectibleType)) + ", the board holds " + std::to_string(onBoard));
      }
      info.Goals.push_back(std::move(goal));
    }
  }
  // Has to follow the goals, because the first of them decides the level's kind. Only a level
  // whose first goal is Timer may have NumBubbles 0.
  if (rd.ok() && info.levelType() != LevelObjectiveType::Timer && info.NumBubbles < 1)
    rd.fail("NumBubbles is 0, needs at least 1 on a level that counts shots");

  // Queue set-up.
  info.areStartingBubbleSet = rd.boolField(doc, "areStartingBubbleSet", "areStartingBubbleSet");
  const bool needStart = info.areStartingBubbleSet;
  // No fallback makes both starting colours required when the flag is set. Otherwise a missing
  // colour becomes Red, though one that is present must still be valid.
  const auto start1 = needStart ? std::nullopt : std::optional<ColorBubbleType>(ColorBubbleType::Red);
  info.startingBubbleFirst = rd.enumField<ColorBubbleType>(doc, "startingBubbleFirst", "startingBubbleFirst", start1);
  info.startingBubbleSecond =
      rd.enumField<ColorBubbleType>(doc, "startingBubbleSecond", "startingBubbleSecond", start1);
  info.arePlayerBubblesDefined = rd.boolField(doc, "arePlayerBubblesDefined", "arePlayerBubblesDefined");
  // The list is optional, but when present it is checked and kept even if arePlayerBubblesDefined
  // is false.
  if (const json* seqs = rd.listField(doc, "fixedPlayerBubbles", "fixedPlayerBubbles", 100, false)) {
    for (std::size_t i = 0; rd.ok() && i < seqs->size(); ++i) {
      const std::string path = "fixedPlayerBubbles[" + std::to_string(i) + "]";
      if (!rd.isObject((*seqs)[i], path)) break;
      const json* tiles = rd.listField((*seqs)[i], "Tiles", path + ".Tiles", 1000);
      FixedBubbleSequence seq;
      for (std::size_t k = 0; rd.ok() && tiles && k < tiles->size(); ++k) {
        const std::string tp = path + ".Tiles[" + std::to_string(k) + "]";
        if (!rd.isObject((*tiles)[k], tp)) break;
        FixedBubbleTileInfo t;
        t.Type = rd.enumField<ColorBubbleType>((*tiles)[k], "Type", tp + ".Type");
        seq.Tiles.push_back(t);
      }
      info.fixedPlayerBubbles.push_back(std::move(seq));
    }
  }
  if (rd.ok() && info.arePlayerBubblesDefined && info.fixedPlayerBubbles.empty())
    rd.fail("arePlayerBubblesDefined is set but fixedPlayerBubbles is empty");

  // Faults from the goals, colours or queue may have left info half filled, so it is handed out
  // only after this last test.
  if (!rd.ok()) return std::nullopt;
  return info;
}

}  // namespace

// Returns a level only when no fault was found. `error` may be null; otherwise it receives the
// fault, or is cleared on success so that no old message remains. `source` is used just to label
// messages.
std::optional<LevelInfo> LevelInfoLoader::parse(std::string_view text, std::string_view source, std::string* error,
                                                bool logFault) {
  Reader rd("Level " + shown(source));
  std::optional<LevelInfo> out;
  try {
    // Tested before parsing, so an oversized text costs no parsing work. It also covers a file
    // that grew after loadFile checked its size. A text of exactly kMaxFileBytes is accepted.
    if (text.size() > kMaxFileBytes) {
      rd.fail("the file has " + std::to_string(text.size()) + " bytes, at most " + std::to_string(kMaxFileBytes));
    } else if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
      rd.fail("the file is empty");
    } else {
      const std::optional<json> doc = engine::json::parse(text);
      if (!doc)
        rd.fail("the file is not valid JSON");
      else
        out = readLevel(rd, *doc);
    }
  } catch (const std::exception& e) {
    rd.fail(std::string("unreadable (") + shown(e.what()) + ")");
    out.reset();
  }
  if (!rd.ok()) {
    out.reset();
    if (logFault) engine::log::warn("{}", rd.error());
    if (error) *error = rd.error();
  } else if (error) {
    error->clear();
  }
  return out;
}

// With `number` given, the file must also hold that Number, and messages from this method use it
// as their label; without it the label is the file's name.
std::optional<LevelInfo> LevelInfoLoader::loadFile(const std::string& path, std::string* error,
                                                   std::optional<int> number) {
  const auto slash = path.find_last_of('/');
  const std::string name = shown(slash == std::string::npos ? path : path.substr(slash + 1));
  const std::string label = "Level " + (number ? std::to_string(*number) : name) + ": ";
  // The faults found in this method go through here, so each is logged, copied to `error` when
  // there is one, and answered with no level.
  auto fail = [&](const std::string& what) -> std::optional<LevelInfo> {
    const std::string msg = label + what;
    engine::log::warn("{}", msg);
    if (error) *error = msg;
    return std::nullopt;
  };
  // What is at the path is looked at before it is read: a directory or a
  // pipe is no level file, and a huge file is not read whole.
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file is accepted. ENOENT gets its own
  // message; other causes show the system's text.
  if (::stat(path.c_str(), &st) != 0)
    return fail(errno == ENOENT ? name + " is missing" : "cannot read " + name + " (" + std::strerror(errno) + ")");
  if (S_ISDIR(st.st_mode)) return fail(name + " is a directory, not a level file");
  if (!S_ISREG(st.st_mode)) return fail(name + " is not a regular file");
  if (static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes)
    return fail(name + " has " + std::to_string(st.st_size) + " bytes, at most " + std::to_string(kMaxFileBytes));
  std::ifstream in(path, std::ios::binary);
  std::string text;
  if (in) {
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  }
  // Catches a file that could not be opened. An empty file passes, because copying nothing sets
  // the failure state on ss and not on in; parse then reports it as empty.
  if (!in) return fail("cannot read " + name);
  auto info = parse(text, name, error);
  // Stops a file stored under the wrong name from being played as another level. parse has cleared
  // `error` by now, so fail() fills it again.
  if (info && number && info->Number != *number)
    return fail(name + " holds Number " + std::to_string(info->Number) + ", not " + std::to_string(*number));
  return info;
}

// Pads the number to three digits: 7 gives levels/level_007.json, and 1234 keeps its four digits.
// The longest int needs 30 bytes with the terminator, so the buffer holds any number.
std::string LevelInfoLoader::shippedLevelPath(int number) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "levels/level_%03d.json", number);
  return engine::assetPath(buf);
}
