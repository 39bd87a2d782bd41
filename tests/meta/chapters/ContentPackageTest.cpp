// Content packages as the game opens them: a whole package hands out its
// records by asset name; every malformed package is refused with its fault,
// whole, before anything in it is used.
#include <gtest/gtest.h>

#include "engine/files/ZipArchive.h"
#include "tests/meta/chapters/ChapterFixture.h"

using namespace chapter_test;

namespace {

using Entries = std::map<std::string, std::string>;

// Chapter 7 (levels 101 … 120) as zip entries, ready to be spoiled.
Entries entriesOf(const Json& record, int width = 8, int height = 33) {
  // Keys are the file names inside the zip, so a test can drop or overwrite one file by name
  // before zipOf packs the map.
  Entries e;
  e["chapter7.json"] = record.dump();
  // Null slots are skipped and get no file. Levels 101, null, 103 give 101.json and 103.json,
  // which is how a pin without its level looks in a real package.
  for (const auto& l : record["levels"])
    if (l.is_number() && l.get<int>() > 0) e[std::to_string(l.get<int>()) + ".json"] = levelDoc(l.get<int>()).dump();
  // The picture's file name follows the record's spriteBG, so a test that changes that name still
  // packs a picture under the new one, and a refusal is then about the name and not about a
  // missing file.
  e[record["spriteBG"].get<std::string>() + ".png"] = *engine::encodePng(backgroundOf(7, width, height));
  return e;
}

std::string zipOf(const Entries& entries) {
  engine::files::ZipWriter w;
  for (const auto& [name, bytes] : entries) w.add(name, bytes);
  return *w.finish();
}

// Opens the bytes as chapter 7 whatever they hold. The expectation doesn't stop the test, so a
// package that opens by mistake is reported here and the caller still compares the text.
std::string refusal(const std::string& bytes, const PackageLimits& limits = {}) {
  std::string error;
  auto p = ContentPackage::openChapter(bytes, 7, limits, &error);
  EXPECT_FALSE(p) << "opened although it should not";
  return error;
}

}  // namespace

TEST(ChapterPackages, AWholePackageHandsOutItsRecordsByAssetName) {
  Json record = chapterDoc(7, 3);
  record["levels"][1] = nullptr;  // a pin without its level yet
  std::string error;
  auto p = ContentPackage::openChapter(zipOf(entriesOf(record)), 7, PackageLimits{}, &error);
  ASSERT_TRUE(p) << error;
  auto data = p->loadChapterData("chapter7");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->chapterNumber, 7);
  EXPECT_EQ(data->startLevel, 101);
  // The record has a pin for each of the chapter's twenty levels, while its levels list may be
  // shorter: three entries here.
  EXPECT_EQ(data->pinTransforms.size(), 20u);
  ASSERT_EQ(data->levels.size(), 3u);
  // A null level keeps its slot, so index i still means level 101 + i. Closing the gap would put
  // level 103 on the second pin.
  EXPECT_TRUE(data->levels[0] && !data->levels[1] && data->levels[2]);
  ASSERT_TRUE(data->spriteBG);
  EXPECT_EQ(data->spriteBG->name, "chapter7_background");
  EXPECT_EQ(data->spriteBG->texture->width(), 8);
  EXPECT_EQ(data->rewardChestData.silverChest.starsRequired, 6);
  EXPECT_EQ(data->rewardChestData.woodenChest.rewards.at(0).rewardType, ChapterData::RewardType::Coins);
  // Only levels that are present count: three entries less the null one make two.
  EXPECT_EQ(p->describe(), "chapter7 (2 levels)");

  struct Lookup {
    const char* name;
    bool found;
  };
  // 102 is the null slot and 104 lies past the end of the list, though both numbers belong to
  // chapter 7. "0101" and "101 " would both read as 101 if parsed as numbers, so the lookup has to
  // match the name exactly.
  for (const Lookup& l : {Lookup{"101", true}, Lookup{"103", true}, Lookup{"102", false}, Lookup{"104", false},
                          Lookup{"0101", false}, Lookup{"101 ", false}, Lookup{"", false}, Lookup{"chapter7", false}})
    EXPECT_EQ(p->loadLevelInfo(l.name) != nullptr, l.found) << l.name;
  EXPECT_EQ(p->loadLevelInfo("101")->Number, 101);
  EXPECT_FALSE(p->loadChapterData("chapter8"));

  // What was handed out outlives the package's unload; the package stops answering.
  auto level = p->loadLevelInfo("101");
  // Both the level and the chapter data were taken before this call, so the checks below tell
  // objects already handed out from new lookups.
  p->unload();
  EXPECT_FALSE(p->loadChapterData("chapter7"));
  EXPECT_FALSE(p->loadLevelInfo("101"));
  EXPECT_EQ(level->Number, 101);
  EXPECT_EQ(data->levels[0]->Number, 101);
  EXPECT_EQ(p->describe(), "chapter7 (unloaded)");
}

// Each case spoils one thing in a package that is otherwise good, and the whole error text is
// compared. A package refused for some other reason therefore fails its case too.
TEST(ChapterPackages, MalformedPackagesAreRefusedWithTheirFault) {
  const Json good = chapterDoc(7, 2);
  // Changes the record first and builds the files from it afterwards, so the two agree. With
  // levels[1] set to 105 the zip holds 105.json, and the refusal can only come from the level's
  // place.
  auto with = [&](auto change) {
    Json r = good;
    change(r);
    return zipOf(entriesOf(r));
  };
  // Changes the files after they are built from the good record, so record and files can disagree:
  // a named level whose file is gone, or 102.json holding level 103.
  auto entriesWith = [&](auto change) {
    Entries e = entriesOf(good);
    change(e);
    return zipOf(e);
  };
  const std::string whole = zipOf(entriesOf(good));
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
  };
  // Numeric cases sit just past their bound where they can: 61 stars against 60, which is three
  // for each of 20 levels, and a picture 2049 wide against 2048, with a height well inside its own
  // limit. The truncated file loses 30 bytes because a zip's closing record is at the end and
  // takes 22 bytes when it has no comment.
  const Case cases[] = {
      {"no chapter record", entriesWith([](Entries& e) { e.erase("chapter7.json"); }),
       "the package lacks chapter7.json"},
      {"a truncated file", whole.substr(0, whole.size() - 30),
       "the package is not a whole zip archive (Not a zip archive)"},
      {"not a zip", "<html>Not found</html>", "the package is not a whole zip archive (Not a zip archive)"},
      {"bad JSON", entriesWith([](Entries& e) { e["chapter7.json"] = "{\"chapterNumber\": 7,"; }),
       "chapter 7: not a JSON object"},
      {"empty goals", entriesWith([](Entries& e) {
         // The level keeps its number and its file name, so the empty goal list is the only thing
         // left to refuse.
         Json l = levelDoc(102);
         l["Goals"] = Json::array();
         e["102.json"] = l.dump();
       }),
       "Level 102: Goals is empty"},
      {"more levels than pins", with([](Json& r) {
         // The good record has two levels; i runs from 2 to 20 and adds 19 nulls, making 21
         // against 20 pins. Nulls need no level files, so no missing file can be reported instead.
         for (int i = 2; i < 21; ++i) r["levels"].push_back(nullptr);
       }),
       "chapter 7: levels has 21 entries, more than its 20 pins"},
      {"fewer pins than levels of the chapter", with([](Json& r) { r["pinTransforms"].erase(0); }),
       "chapter 7: pinTransforms has 19 entries, needs 20"},
      {"another chapter's number", with([](Json& r) { r["chapterNumber"] = 8; }),
       "chapter 7: chapterNumber is 8, needs 7"},
      {"another first level", with([](Json& r) { r["startLevel"] = 81; }), "chapter 7: startLevel is 81, needs 101"},
      {"a level out of its place", with([](Json& r) { r["levels"][1] = 105; }),
       "chapter 7: levels[1] is level 105, needs 102 (or null)"},
      {"a level file of another level", entriesWith([](Entries& e) { e["102.json"] = levelDoc(103).dump(); }),
       "level 102 holds level 103"},
      {"a named level missing", entriesWith([](Entries& e) { e.erase("102.json"); }), "the package lacks 102.json"},
      {"a pin off the view", with([](Json& r) {
         // Only x is out of range; y at 0.2 is fine. One bad coordinate is enough, and the index
         // in the message counts from zero.
         r["pinTransforms"][3] = Json::array({1.5, 0.2});
       }),
       "chapter 7: pinTransforms[3] needs x and y from 0 to 1"},
      {"a fraction for a count", with([](Json& r) { r["rewardChestData"]["woodenChest"]["starsRequired"] = 2.5; }),
       "chapter 7: rewardChestData.woodenChest.starsRequired needs a whole number"},
      {"a chest beyond the chapter's stars",
       with([](Json& r) { r["rewardChestData"]["goldenChest"]["starsRequired"] = 61; }),
       "chapter 7: rewardChestData.goldenChest.starsRequired is 61, needs 0 to 60"},
      {"a chest of another tier", with([](Json& r) { r["rewardChestData"]["silverChest"]["type"] = 2; }),
       "chapter 7: rewardChestData.silverChest.type is 2, needs 1"},
      {"an unknown reward", with([](Json& r) { r["rewardChestData"]["woodenChest"]["rewards"][0]["rewardType"] = 6; }),
       "chapter 7: rewardChestData.woodenChest.rewards[0].rewardType is 6, needs 0 to 5"},
      {"a picture name that is a path", with([](Json& r) { r["spriteBG"] = "../../etc/passwd"; }),
       "chapter 7: spriteBG needs letters, digits, '_' or '-'"},
      {"no background", entriesWith([](Entries& e) { e.erase("chapter7_background.png"); }),
       "the package lacks chapter7_background.png"},
      {"a background that is not a picture", entriesWith([](Entries& e) { e["chapter7_background.png"] = "GIF89a"; }),
       "the background chapter7_background: not a PNG picture"},
      {"an oversized background", zipOf(entriesOf(good, 2049, 4)),
       "the background chapter7_background: the picture is 2049x4, at most 2048x8448"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal(c.bytes), c.error) << c.what;
  // The same good bytes pass under the default limits, so the size cap alone refuses them here.
  // The message gives the real size, hence the text built from whole.size().
  EXPECT_EQ(refusal(whole, PackageLimits{.maxPackageBytes = 100}),
            "the package is " + std::to_string(whole.size()) + " bytes, at most 100");
}

TEST(ChapterPackages, TheCountPackageIsTrustedOnlyWithItsSignedManifest) {
  Content content;
  content.packages[6] = packageOf(6);
  content.packages[7] = packageOf(7);
  auto open = [&](const std::string& bytes, std::string* error) {
    return ContentPackage::openCount(bytes, content.keys.publicKeyHex, PackageLimits{}, error);
  };
  std::string error;
  auto count = open(content.countPackage(7), &error);
  ASSERT_TRUE(count) << error;
  EXPECT_EQ(count->data.chapterCount, 7);
  // Five chapters are shipped, so a count of 7 needs hashes for chapters 6 and 7 only.
  EXPECT_EQ(count->manifest.packageSha256.size(), 2u);

  auto low = open(content.countPackage(3), &error);
  ASSERT_TRUE(low) << error;
  EXPECT_EQ(low->data.chapterCount, 5) << "never below the shipped chapters";
  // The number as written stays readable beside the raised one: 3 was declared, 5 is used.
  EXPECT_EQ(low->declaredCount, 3);

  const auto other = engine::files::generateSigningKeys();
  // Repacks the signed package with one entry replaced and the others copied byte for byte. The
  // signature is not renewed, so it still belongs to the original manifest. The entry name must be
  // one the package has, or nothing changes.
  auto spoiled = [&](const std::string& entry, const std::string& bytes) {
    auto zip = engine::files::ZipArchive::open(content.countPackage(7));
    engine::files::ZipWriter w;
    for (const auto& name : zip->names()) w.add(name, name == entry ? bytes : *zip->read(name));
    return *w.finish();
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
  };
  // With a count of 1000000 the first chapter lacking a hash is 8, since 6 and 7 are listed, and
  // that one is named. The changed manifest still says 7, yet its bytes differ from the signed
  // ones, so the signature check refuses it.
  const Case cases[] = {
      {"a huge count", content.countPackage(1000000), "the manifest lists no hash for chapter 8"},
      {"another key's signature", content.countPackage(7, other.secretKeyHex),
       "the manifest's signature does not match the content key"},
      {"a count that is not the signed one", spoiled("RemoteChaptersData.json", "{\"chapterCount\": 9}"),
       "the count 9 is not the signed count 7"},
      {"a changed manifest", spoiled("manifest.json", "{\"chapterCount\": 7, \"chapters\": {}}"),
       "the manifest's signature does not match the content key"},
      {"no signature", spoiled("manifest.sig", ""), "the manifest's signature does not match the content key"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case keeps an earlier case's message from passing as this one's.
    std::string why;
    EXPECT_FALSE(open(c.bytes, &why)) << c.what;
    EXPECT_EQ(why, c.error) << c.what;
  }

  // A chapter package counts only when its bytes hash to the signed manifest's.
  const std::string manifest = chapter_package_writer::manifestText(7, content.packages);
  // The signature covers the exact manifest text, so the same string must go to matchesManifest
  // below; building it anew with other spacing would not verify.
  const std::string sig = *engine::files::signDetached(manifest, content.keys.secretKeyHex);
  const std::string key = content.keys.publicKeyHex;
  EXPECT_TRUE(ContentPackage::matchesManifest(content.packages[6], 6, manifest, sig, key, &error)) << error;
  // Chapter 7's package is good in itself but is offered as chapter 6, so its hash is compared
  // with the wrong entry.
  EXPECT_FALSE(ContentPackage::matchesManifest(content.packages[7], 6, manifest, sig, key, &error));
  EXPECT_EQ(error, "the package's SHA-256 is not the manifest's") << "another chapter's package";
  EXPECT_FALSE(ContentPackage::matchesManifest(content.packages[6], 8, manifest, sig, key, &error));
  EXPECT_EQ(error, "the manifest lists no hash for chapter 8");
  // Package, chapter and manifest all fit here; only the public key differs, so a correct hash
  // alone is not enough.
  EXPECT_FALSE(ContentPackage::matchesManifest(content.packages[6], 6, manifest, sig, other.publicKeyHex, &error));
  EXPECT_EQ(error, "the manifest's signature does not match the content key");
}
