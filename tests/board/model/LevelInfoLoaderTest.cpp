/*
 * Checks how LevelInfoLoader turns level JSON into a LevelInfo, and how it words its refusals.
 * Most tests start from the small level that validLevel() returns, change it, and pass it as text
 * through parse(); others feed raw text or real files. The refusal tests are tables: a row holds
 * an input and the message it must give, and a loop runs the rows one after another. Messages name
 * the level by its file name until a number is known, then by that number. The last test loads the
 * levels in the assets directory and requires that, between them, they use each listed tile and
 * goal kind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "board/model/CollectCollectablesGoal.h"
#include "board/model/LevelInfoLoader.h"
#include "board/model/TimerGoal.h"
#include "engine/core/Log.h"
#include "engine/files/Assets.h"
#include "tests/support/TempDir.h"

using nlohmann::json;

namespace {

// A small valid level: 3 rows of 4 columns.
json validLevel() {
  auto bubble = [](const char* c) { return json{{"kind", "Bubble"}, {"Type", c}}; };
  // Row 1 has three cells because odd rows hold one fewer than Columns. Many expected messages
  // below quote this level's values, such as number 12, scores 100 and 300 and the single Recipe,
  // so a change here must be carried into them.
  return json{
      {"Number", 12},
      {"Rows", 3},
      {"Columns", 4},
      {"NumBubbles", 20},
      {"Star1Score", 100},
      {"Star2Score", 200},
      {"Star3Score", 300},
      {"chargedShotMatchFillRate", 0.1},
      {"chargedShotBubbleFillRate", 0.05},
      {"BackgroundSprite", "backgrounds/pantry"},
      {"Tiles",
       json::array({json{{"Tiles", {bubble("Red"), bubble("Red"), bubble("Blue"), bubble("Blue")}}},
                    json{{"Tiles", {bubble("Green"), json{{"kind", "Collectable"}, {"Type", "Recipe"}}, nullptr}}},
                    json{{"Tiles", {nullptr, nullptr, nullptr, json{{"kind", "Empty"}}}}}})},
      {"AvailableColors", {"Red", "Green", "Blue"}},
      {"Goals", json::array({json{{"kind", "ClearAllBubbles"}}})},
      {"areStartingBubbleSet", false},
      {"arePlayerBubblesDefined", false},
  };
}

// Dumping to text sends the document through the loader's own JSON reader, as a file's content
// would be. The name test.json shows up in messages about a document whose Number can't be read.
std::optional<LevelInfo> parse(const json& doc, std::string* error) {
  return LevelInfoLoader::parse(doc.dump(), "test.json", error);
}

}  // namespace

TEST(LevelLoader, ReadsEveryFieldOfAValidLevel) {
  auto doc = validLevel();
  // With this flag set, the two starting colours become required; the table below has a case that
  // sets it without them.
  doc["areStartingBubbleSet"] = true;
  doc["startingBubbleFirst"] = "Blue";
  // Enums can be given by name or by number. The other starting colour is a name, and this 1 must
  // come back as Green.
  doc["startingBubbleSecond"] = 1;
  // Amount 1 is the most this board allows, since it holds one Recipe. The kind also differs from
  // ClearAllBubbles, because a repeated kind is refused.
  doc["Goals"].push_back({{"kind", "CollectObjects"}, {"collectibleType", "Recipe"}, {"Amount", 1}});
  // arePlayerBubblesDefined stays false here, and the sequences are still expected in the result.
  doc["fixedPlayerBubbles"] = json::array({json{{"Tiles", {json{{"Type", "Green"}}}}}});
  // A successful parse has to clear what the caller's string held before, so it starts out
  // non-empty.
  std::string error = "stale";
  const auto info = parse(doc, &error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(info->Number, 12);
  EXPECT_EQ(info->Rows, 3);
  EXPECT_EQ(info->Columns, 4);
  EXPECT_EQ(info->Star3Score, 300);
  EXPECT_FLOAT_EQ(info->chargedShotBubbleFillRate, 0.05f);
  EXPECT_EQ(info->BackgroundSprite, "backgrounds/pantry");
  ASSERT_EQ(info->Tiles.size(), 3u);
  EXPECT_EQ(info->Tiles[1].Tiles.size(), 3u);
  // A null cell keeps its place in the row as a null pointer, so later cells don't shift to the
  // left.
  EXPECT_EQ(info->tileAt(1, 2), nullptr);
  EXPECT_NE(dynamic_cast<const CollectableTileInfo*>(info->tileAt(1, 1)), nullptr);
  // The reference form of dynamic_cast throws on a wrong type, which fails the test instead of
  // reading a bad object.
  EXPECT_EQ(dynamic_cast<const BubbleTileInfo&>(*info->tileAt(0, 2)).Type, ColorBubbleType::Blue);
  // Four bubbles in row 0 and the green one in row 1 make 5; the collectable and the Empty cell
  // are not counted.
  EXPECT_EQ(info->getTotalBubbleCount(), 5);
  EXPECT_EQ(info->AvailableColors, (std::vector{ColorBubbleType::Red, ColorBubbleType::Green, ColorBubbleType::Blue}));
  // With two goals present, the level type is that of the first one, not of the CollectObjects
  // goal appended above.
  EXPECT_EQ(info->levelType(), LevelObjectiveType::ClearAllBubbles);
  ASSERT_EQ(info->Goals.size(), 2u);
  EXPECT_EQ(dynamic_cast<const CollectCollectablesGoal&>(*info->Goals[1]).Amount, 1);
  EXPECT_EQ(info->startingBubbleFirst, ColorBubbleType::Blue);
  EXPECT_EQ(info->startingBubbleSecond, ColorBubbleType::Green);
  ASSERT_EQ(info->fixedPlayerBubbles.size(), 1u);
  EXPECT_EQ(info->fixedPlayerBubbles[0].Tiles[0].Type, ColorBubbleType::Green);
}

TEST(LevelLoader, RejectsMalformedLevelsNamingTheField) {
  using Edit = std::function<void(json&)>;
  struct Case {
    const char* name;
    Edit edit;
    // Compared as a prefix of the real message, so a row may leave off the tail.
    const char* message;
  };
  // The json& return type matters: without it the lambda would return a copy, and the edits made
  // through it would be lost.
  auto cellAt = [](json& d, int r, int c) -> json& { return d["Tiles"][r]["Tiles"][c]; };
  // Range cases sit just outside the limits where they can: 1 and 12 for Columns, which needs 2 to
  // 11. The value 18446744073709551615 is the largest unsigned 64-bit number and would turn into
  // -1 if narrowed to a signed int, so the message must still quote it in full.
  const std::vector<Case> cases = {
      {"missing number", [](json& d) { d.erase("Number"); }, "Level test.json: Number is missing"},
      {"number is text", [](json& d) { d["Number"] = "12"; },
       "Level test.json: Number is a string, needs a whole number"},
      {"rows zero", [](json& d) { d["Rows"] = 0; }, "Level 12: Rows is 0, needs 1 to 200"},
      {"one column", [](json& d) { d["Columns"] = 1; }, "Level 12: Columns is 1, needs 2 to 11"},
      {"twelve columns", [](json& d) { d["Columns"] = 12; }, "Level 12: Columns is 12, needs 2 to 11"},
      {"huge number", [](json& d) { d["Rows"] = 18446744073709551615ull; },
       "Level 12: Rows is 18446744073709551615, needs 1 to 200"},
      // Past 64 bits the reader sees floating point: a whole number all the same.
      {"number beyond 64 bits", [](json& d) { d["Rows"] = 18446744073709551616.0; },
       "Level 12: Rows is 18446744073709551616, needs 1 to 200"},
      {"fraction rows", [](json& d) { d["Rows"] = 2.5; }, "Level 12: Rows is 2.5, needs a whole number"},
      {"stars out of order", [](json& d) { d["Star2Score"] = 50; },
       "Level 12: star scores 100, 50, 300 are not in rising order"},
      {"star not positive", [](json& d) { d["Star1Score"] = 0; }, "Level 12: Star1Score is 0, needs 1 to 100000000"},
      {"rate above one", [](json& d) { d["chargedShotMatchFillRate"] = 3; },
       "Level 12: chargedShotMatchFillRate is 3, needs 0 to 1"},
      {"background missing", [](json& d) { d.erase("BackgroundSprite"); }, "Level 12: BackgroundSprite is missing"},
      {"background escapes", [](json& d) { d["BackgroundSprite"] = "../../etc/passwd"; },
       "Level 12: BackgroundSprite \"../../etc/passwd\" is not a picture name"},
      {"too few rows", [](json& d) { d["Rows"] = 4; }, "Level 12: Tiles has 3 rows, needs 4"},
      {"short even row", [](json& d) { d["Tiles"][0]["Tiles"].erase(3); }, "Level 12: Tiles[0] has 3 cells, needs 4"},
      {"short odd row", [](json& d) { d["Tiles"][1]["Tiles"].erase(2); }, "Level 12: Tiles[1] has 2 cells, needs 3"},
      {"row too long", [](json& d) { d["Tiles"][0]["Tiles"].push_back(nullptr); },
       "Level 12: Tiles[0].Tiles has 5 entries, at most 4"},
      {"row not an object", [](json& d) { d["Tiles"][2] = json::array(); },
       "Level 12: Tiles[2] is a list, needs an object"},
      {"unknown tile kind", [&](json& d) { cellAt(d, 0, 1)["kind"] = "Lava"; },
       "Level 12: Tiles[0][1].kind is \"Lava\", not one of Empty, Bubble, RandomBubble, Blocker, Booster, Collectable"},
      {"huge colour", [&](json& d) { cellAt(d, 0, 0)["Type"] = 18446744073709551615ull; },
       "Level 12: Tiles[0][0].Type is 18446744073709551615, needs 0 to 4"},
      {"colour out of range", [&](json& d) { cellAt(d, 0, 0)["Type"] = 5; },
       "Level 12: Tiles[0][0].Type is 5, needs 0 to 4"},
      {"unknown colour", [&](json& d) { cellAt(d, 0, 0)["Type"] = "Pink"; },
       "Level 12: Tiles[0][0].Type is \"Pink\", not one of Red, Green, Blue, Purple, Yellow"},
      {"cover out of range", [&](json& d) { cellAt(d, 0, 0)["CoverType"] = 3; },
       "Level 12: Tiles[0][0].CoverType is 3, needs 0 to 2"},
      {"random class out of range",
       [&](json& d) {
         // Assigning a braced list replaces the whole cell, so nothing of the old red bubble
         // remains. Random11 begins with the valid name Random1, so a match on the beginning alone
         // would wrongly let it through.
         cellAt(d, 0, 0) = {{"kind", "RandomBubble"}, {"Type", "Random11"}};
       },
       "Level 12: Tiles[0][0].Type is \"Random11\", not one of Random1"},
      {"blocker out of range",
       [&](json& d) {
         cellAt(d, 0, 0) = {{"kind", "Blocker"}, {"BubbleType", -1}};
       },
       "Level 12: Tiles[0][0].BubbleType is -1, needs 0 to 3"},
      {"wings without a bubble",
       [&](json& d) {
         // FlyingBubble is a known blocker name, so this gets past the name check and is refused
         // for standing alone in a cell; wings belong to a bubble through isFlyingBubble.
         cellAt(d, 0, 0) = {{"kind", "Blocker"}, {"BubbleType", "FlyingBubble"}};
       },
       "Level 12: Tiles[0][0] is a FlyingBubble blocker"},
      {"special out of range",
       [&](json& d) {
         cellAt(d, 0, 0) = {{"kind", "Booster"}, {"BubbleType", 6}};
       },
       "Level 12: Tiles[0][0].BubbleType is 6, needs 0 to 5"},
      {"collectable out of range", [&](json& d) { cellAt(d, 1, 1)["Type"] = 1; },
       "Level 12: Tiles[1][1].Type is 1, needs 0 to 0"},
      {"web flag not bool", [&](json& d) { cellAt(d, 0, 0)["hasSpiderWeb"] = 1; },
       "Level 12: Tiles[0][0].hasSpiderWeb is a number, needs true or false"},
      {"tile is a number", [&](json& d) { cellAt(d, 0, 0) = 7; }, "Level 12: Tiles[0][0] is a number, needs an object"},
      {"empty board",
       [](json& d) {
         // Cells are set to null, not erased, so the row lengths stay right and the refusal comes
         // from the empty board.
         for (auto& row : d["Tiles"])
           for (auto& c : row["Tiles"]) c = nullptr;
       },
       "Level 12: Tiles holds no bubble"},
      {"no colours", [](json& d) { d["AvailableColors"] = json::array(); }, "Level 12: AvailableColors is empty"},
      {"repeated colour",
       [](json& d) {
         d["AvailableColors"] = {"Red", "Red"};
       },
       "Level 12: AvailableColors[1] repeats Red"},
      {"colour list too long", [](json& d) { d["AvailableColors"] = {0, 1, 2, 3, 4, 0}; },
       "Level 12: AvailableColors has 6 entries, at most 5"},
      {"no goals", [](json& d) { d["Goals"] = json::array(); }, "Level 12: Goals is empty"},
      {"unknown goal", [](json& d) { d["Goals"][0]["kind"] = "Survive"; },
       "Level 12: Goals[0].kind is \"Survive\", not one of ClearAllBubbles, Timer, CollectObjects, BirdEscape"},
      {"timer without speed",
       [](json& d) {
         d["Goals"][0] = {{"kind", "Timer"}};
       },
       "Level 12: Goals[0].Speed is missing"},
      {"timer speed zero",
       [](json& d) {
         d["Goals"][0] = {{"kind", "Timer"}, {"Speed", 0}};
       },
       "Level 12: Goals[0].Speed is 0, needs 1 to 1000"},
      {"collect nothing",
       [](json& d) {
         d["Goals"][0] = {{"kind", "CollectObjects"}, {"collectibleType", "Recipe"}, {"Amount", 0}};
       },
       "Level 12: Goals[0].Amount is 0, needs 1 to 1000"},
      {"collect more than the board holds",
       [](json& d) {
         // Amount 2 is inside the range 1 to 1000, so the refusal has to come from comparing it
         // with the one Recipe on the board. The type is given as the number 0, yet the message
         // prints its name.
         d["Goals"][0] = {{"kind", "CollectObjects"}, {"collectibleType", 0}, {"Amount", 2}};
       },
       "Level 12: Goals[0] asks for 2 Recipe, the board holds 1"},
      {"repeated goal kind",
       [](json& d) {
         d["Goals"].push_back({{"kind", "ClearAllBubbles"}});
       },
       "Level 12: Goals[1] repeats the kind ClearAllBubbles"},
      {"no shots", [](json& d) { d["NumBubbles"] = 0; }, "Level 12: NumBubbles is 0, needs at least 1"},
      {"starting colours missing", [](json& d) { d["areStartingBubbleSet"] = true; },
       "Level 12: startingBubbleFirst is missing"},
      {"fixed sequences missing", [](json& d) { d["arePlayerBubblesDefined"] = true; },
       "Level 12: arePlayerBubblesDefined is set but fixedPlayerBubbles is empty"},
      {"document is a list", [](json& d) { d = json::array(); },
       "Level test.json: the document is a list, needs an object"},
  };
  for (const auto& c : cases) {
    // A fresh level for each row keeps one row's edit from leaking into the next.
    auto doc = validLevel();
    c.edit(doc);
    std::string error;
    // Must exist before the parse so that it catches what the loader logs.
    engine::log::Capture log;
    EXPECT_FALSE(parse(doc, &error)) << c.name;
    // rfind with position 0 looks for a match only at the start, so a result of 0 means that error
    // begins with the message.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.name << ": " << error;
    EXPECT_TRUE(log.contains(c.message)) << c.name;
  }
}

// NumBubbles 0 is refused in the table above, where the goal is ClearAllBubbles; a Timer goal
// lifts that rule.
TEST(LevelLoader, TimerLevelsNeedNoShots) {
  auto doc = validLevel();
  doc["NumBubbles"] = 0;
  doc["Goals"][0] = {{"kind", "Timer"}, {"Speed", 5}};
  // The error pointer may be null when the caller doesn't want the text.
  const auto info = parse(doc, nullptr);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->levelType(), LevelObjectiveType::Timer);
  EXPECT_EQ(dynamic_cast<const TimerGoal&>(*info->Goals[0]).Speed, 5);
}

TEST(LevelLoader, RejectsTextThatIsNotALevel) {
  struct Case {
    std::string text;
    const char* message;
  };
  // The oversized text is all blanks, so it shows that size is checked before emptiness; otherwise
  // it would be reported as empty. The nested brackets take 400000 bytes, below the size limit of
  // 1048576, and so do reach the parser. 1e999 is too large for a double and counts as invalid
  // JSON.
  const std::vector<Case> cases = {
      {"", "Level x.json: the file is empty"},
      {" \n\t", "Level x.json: the file is empty"},
      {"{\"Number\": 1", "Level x.json: the file is not valid JSON"},
      {"\xff\xfe{}", "Level x.json: the file is not valid JSON"},
      {"null", "Level x.json: the document is null, needs an object"},
      {std::string(LevelInfoLoader::kMaxFileBytes + 1, ' '), "Level x.json: the file has"},
      // Nesting deeper than engine::json::kMaxDepth is refused by the parser itself.
      {std::string(200000, '[') + std::string(200000, ']'), "Level x.json: the file is not valid JSON"},
      {"[[[]]]", "Level x.json: the document is a list, needs an object"},
      {"{\"Number\": 1e999}", "Level x.json: the file is not valid JSON"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(LevelInfoLoader::parse(c.text, "x.json", &error));
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

TEST(LevelLoader, LevelFilesAreLookedAtBeforeTheyAreReadAndMustHoldTheirOwnNumber) {
  namespace fs = std::filesystem;
  qmtest::TempDir tmp;
  const fs::path dir = tmp.path();
  // make puts something, or nothing, at the path, and number is the level number the caller
  // expects there. Without a number, the message falls back to the file name. The pipe row has no
  // writer, so a loader that opened it for reading before checking its type could hang the test.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::optional<int> number;
    const char* message;
  } cases[] = {
      {"missing", [](const fs::path&) {}, std::nullopt, "Level level_001.json: level_001.json is missing"},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }, 1,
       "Level 1: level_001.json is a directory, not a level file"},
      {"a named pipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, 1,
       "Level 1: level_001.json is not a regular file"},
      {"too large to read",
       [](const fs::path& p) {
         // Creates the empty file that resize_file needs. The braces make a temporary, closed at
         // the end of the statement; with parentheses this would declare a variable named p.
         std::ofstream{p};
         fs::resize_file(p, 2 * LevelInfoLoader::kMaxFileBytes);
       },
       1, "Level 1: level_001.json has 2097152 bytes, at most 1048576"},
      {"another level's number", [](const fs::path& p) { std::ofstream(p) << validLevel().dump(); }, 1,
       "Level 1: level_001.json holds Number 12, not 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "level_001.json";
    // All rows share one path, so the directory, pipe or file of the row before has to go first. A
    // path that doesn't exist is no error here.
    fs::remove_all(file);
    c.make(file);
    std::string error;
    engine::log::Capture cap;
    EXPECT_FALSE(LevelInfoLoader::loadFile(file.string(), &error, c.number));
    // The whole message is compared here, not just its beginning.
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(cap.count(c.message), 1) << "logged once";
  }
  // The same content was refused above under number 1, so the number alone decides.
  const fs::path twelve = dir / "level_012.json";
  std::ofstream(twelve) << validLevel().dump();
  EXPECT_TRUE(LevelInfoLoader::loadFile(twelve.string(), nullptr, 12)) << "a file holding its own number is read";
}

TEST(LevelLoader, AcceptsEveryShippedLevelAndTheyCoverEveryKind) {
  // Collects a label for each feature met in any level. Prefixes such as "goal " and "cover " keep
  // equal names from different enums apart.
  std::set<std::string> seen;
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(engine::assetPath("levels"))) {
    if (entry.path().extension() != ".json") continue;
    std::string error;
    const auto info = LevelInfoLoader::loadFile(entry.path().string(), &error);
    // Stops at the first level that fails to load, since the lines below read through info.
    ASSERT_TRUE(info) << error;
    ++count;
    // Ties the file name to the Number inside, so two files can't both pass with the same number.
    EXPECT_EQ(LevelInfoLoader::shippedLevelPath(info->Number), entry.path().string());
    EXPECT_EQ(info->Columns, 11);
    EXPECT_GE(info->Rows, 6);
    EXPECT_LE(info->Rows, 12);
    EXPECT_GE(info->AvailableColors.size(), 3u);
    for (const auto& g : info->Goals) seen.insert("goal " + std::string(EnumName(g->GetLevelType())));
    for (const auto& row : info->Tiles)
      for (const auto& t : row.Tiles) {
        // A null cell adds no label; "Empty" has to come from a tile object of that kind.
        if (!t) continue;
        if (t->hasSpiderWeb) seen.insert("web overlay");
        if (t->isFlyingBubble) seen.insert("wings");
        if (auto* b = dynamic_cast<const BubbleTileInfo*>(t.get())) {
          seen.insert("Bubble");
          seen.insert("cover " + std::string(EnumName(b->CoverType)));
          if (b->hasChameleon) seen.insert("chameleon flag");
        } else if (auto* rb = dynamic_cast<const RandomBubbleTileInfo*>(t.get())) {
          seen.insert("RandomBubble");
          seen.insert("cover " + std::string(EnumName(rb->CoverType)));
          if (rb->hasChameleon) seen.insert("chameleon flag");
        } else if (auto* bl = dynamic_cast<const BlockerTileInfo*>(t.get())) {
          seen.insert("blocker " + std::string(EnumName(bl->BubbleType)));
        } else if (auto* sp = dynamic_cast<const BoosterTileInfo*>(t.get())) {
          seen.insert("special " + std::string(EnumName(sp->BubbleType)));
        } else if (auto* co = dynamic_cast<const CollectableTileInfo*>(t.get())) {
          seen.insert("collectable " + std::string(EnumName(co->Type)));
        } else {
          // Whatever matches none of the casts lands here, so a new tile type without its own
          // branch would be counted as Empty.
          seen.insert("Empty");
        }
      }
  }
  EXPECT_GE(count, 10);
  // The FlyingBubble blocker is left out because the loader refuses it as a cell; "wings" covers
  // it.
  std::set<std::string> want = {"Bubble",
                                "RandomBubble",
                                "Empty",
                                "web overlay",
                                "wings",
                                "chameleon flag",
                                "cover Ice",
                                "cover Cloud",
                                "blocker IronBubble",
                                "blocker SpiderWeb",
                                "blocker Chameleon",
                                "collectable Recipe"};
  // Relies on enum values running from 0 to count - 1 without gaps. A value added to the enum is
  // demanded of the shipped levels at once.
  for (int i = 0; i < EnumInfo<SpecialBubbleType>::count; ++i)
    want.insert("special " + std::string(EnumName(static_cast<SpecialBubbleType>(i))));
  for (int i = 0; i < EnumInfo<LevelObjectiveType>::count; ++i)
    want.insert("goal " + std::string(EnumName(static_cast<LevelObjectiveType>(i))));
  // EXPECT lets one run report all missing kinds. Labels seen but not wanted are ignored.
  for (const auto& w : want) EXPECT_TRUE(seen.count(w)) << "no shipped level uses " << w;
}
