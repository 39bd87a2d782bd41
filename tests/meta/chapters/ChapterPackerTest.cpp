// The packer command: shipped and store packages from records and level files
// on disk, opened afterwards exactly as the game opens them; ordinary zip
// tools read them; a fault in the content stops it with the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "engine/files/Paths.h"
#include "tests/meta/chapters/ChapterFixture.h"
#include "tests/support/RunProgram.h"

using namespace chapter_test;
using qmtest::Ran;

namespace {

// Backgrounds 24 pixels wide: the painter's full size takes seconds in a sanitised build.
Ran pack(const std::filesystem::path& tmp, std::vector<std::string> args) {
  // The whole argument list is searched because options such as --stamps may stand before the
  // command.
  const bool packs = std::find(args.begin(), args.end(), "shipped") != args.end() ||
                     std::find(args.begin(), args.end(), "store") != args.end();
  // The width goes in front, as options come before the command. Commands that paint nothing, such
  // as keygen, run without it.
  if (packs) args.insert(args.begin(), {"--width", "24"});
  return qmtest::runProgram(tmp, QM_PACKER_BINARY, std::move(args));
}

// Records and level files laid out as in assets/.
void writeAssets(const std::filesystem::path& assets, int n, int levels) {
  // The record's own level list decides which level files are written, so the two agree unless a
  // test breaks them on purpose.
  const Json record = chapterDoc(n, levels);
  writeFile(assets / "chapters" / ("chapter_" + std::to_string(n) + ".json"), record.dump(2));
  for (const auto& l : record["levels"]) {
    char name[32];
    // Level files have three digits (level 12 is level_012.json), while chapter files carry the
    // plain number.
    std::snprintf(name, sizeof name, "level_%03d.json", l.get<int>());
    writeFile(assets / "levels" / name, levelDoc(l.get<int>()).dump(2));
  }
}

}  // namespace

// Runs the whole path: make a key, pack chapter 1 as shipped, pack 6 and 7 for the store, then
// open each result with the game's own reader.
TEST(ChapterPacker, BuildsPackagesTheGameOpens) {
  qmtest::TempDir tmp;
  const auto assets = tmp.path() / "assets", out = tmp.path() / "out", key = tmp.path() / "content.key";
  writeAssets(assets, 1, 2);
  writeAssets(assets, 6, 3);
  writeAssets(assets, 7, 1);

  const Ran keygen = pack(tmp.path(), {"keygen", key.string()});
  ASSERT_EQ(keygen.status, 0) << keygen.err;
  // The public key is the first line that keygen prints; it is needed below to check the signed
  // count.
  const std::string publicKey = keygen.out.substr(0, keygen.out.find('\n'));
  EXPECT_EQ(publicKey.size(), 64u);
  struct stat st {};
  ASSERT_EQ(::stat(key.c_str(), &st), 0);
  // The mask keeps the permission bits; 0600 is read and write for the owner and nothing for group
  // or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the secret key is for its owner only";
  // The key file alone is enough to print the same public key again.
  EXPECT_EQ(pack(tmp.path(), {"public-key", key.string()}).out, publicKey + "\n");

  const Ran shipped = pack(tmp.path(), {"shipped", assets.string(), out.string(), "1"});
  ASSERT_EQ(shipped.status, 0) << shipped.err;
  std::string error;
  auto chapter1 = ContentPackage::openChapter(*engine::files::readFile(out / "AssetBundles" / "chapter1"), 1,
                                              PackageLimits{}, &error);
  ASSERT_TRUE(chapter1) << error;
  auto data = chapter1->loadChapterData("chapter1");
  EXPECT_EQ(data->levels.size(), 2u);
  EXPECT_EQ(data->spriteBG->texture->width(), 24);
  // The height follows from the width: 24 × 33 / 8 = 99.
  EXPECT_EQ(data->spriteBG->texture->height(), 99) << "the painter's proportions";

  // An ordinary zip tool lists what is inside.
  const Ran listed =
      qmtest::runProgram(tmp.path(), "python3", {"-m", "zipfile", "-l", (out / "AssetBundles" / "chapter1").string()});
  ASSERT_EQ(listed.status, 0) << listed.err;
  for (const char* entry : {"chapter1.json", "1.json", "2.json", "chapter1_background.png"})
    EXPECT_NE(listed.out.find(entry), std::string::npos) << entry << " in\n" << listed.out;

  const Ran store = pack(tmp.path(), {"store", assets.string(), out.string(), key.string(), "6", "7"});
  ASSERT_EQ(store.status, 0) << store.err;
  auto count =
      ContentPackage::openCount(*engine::files::readFile(out / "chapter_count"), publicKey, PackageLimits{}, &error);
  ASSERT_TRUE(count) << error;
  // The count is the highest chapter number, not the number of packages made here, which is two.
  EXPECT_EQ(count->data.chapterCount, 7);
  for (int n : {6, 7}) {
    const auto bytes = *engine::files::readFile(out / "v0.3_b20" / ("chapter" + std::to_string(n)));
    // The bytes are first matched against the signed manifest and then opened, so a package with a
    // good hash and bad content would still fail.
    EXPECT_TRUE(ContentPackage::matchesManifest(bytes, n, count->manifestText, count->signatureHex, publicKey, &error))
        << error;
    EXPECT_TRUE(ContentPackage::openChapter(bytes, n, PackageLimits{}, &error)) << error;
  }
  // The same inputs, the same bytes: a rebuild changes no hash.
  const auto before = engine::files::readFile(out / "v0.3_b20" / "chapter6");
  // Identical bytes matter because the manifest holds each package's SHA-256: a rebuild that
  // differed would no longer match a count package published earlier.
  ASSERT_EQ(pack(tmp.path(), {"store", assets.string(), out.string(), key.string(), "6", "7"}).status, 0);
  EXPECT_EQ(engine::files::readFile(out / "v0.3_b20" / "chapter6"), before);
}

// Runs the same command three times: the first builds, the second finds nothing to do, the third
// follows one changed level.
TEST(ChapterPacker, StampsLeaveUnchangedPackagesAsTheyAre) {
  qmtest::TempDir tmp;
  const auto assets = tmp.path() / "assets", out = tmp.path() / "out", stamps = tmp.path() / "stamps";
  writeAssets(assets, 2, 2);
  writeAssets(assets, 3, 1);
  const std::vector<std::string> args{"--stamps", stamps.string(), "shipped", assets.string(), out.string(), "2", "3"};
  ASSERT_EQ(pack(tmp.path(), args).status, 0);
  const auto first = engine::files::readFile(out / "AssetBundles" / "chapter2");
  // The whole output is compared, so an extra line or another order of the chapters fails too.
  EXPECT_EQ(pack(tmp.path(), args).out, "chapter 2: unchanged\nchapter 3: unchanged\n");
  EXPECT_EQ(engine::files::readFile(out / "AssetBundles" / "chapter2"), first);

  // A changed level makes its chapter again, and only that one.
  Json level = levelDoc(12);
  // Level 12 belongs to chapter 2, levels 11 to 25, so chapter 3, which starts at 26, must keep
  // its stamp.
  level["NumBubbles"] = 9;
  writeFile(assets / "levels" / "level_012.json", level.dump());
  const Ran again = pack(tmp.path(), args);
  EXPECT_EQ(again.out.find("chapter 2: unchanged"), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("chapter 3: unchanged"), std::string::npos) << again.out;
  std::string error;
  auto p = ContentPackage::openChapter(*engine::files::readFile(out / "AssetBundles" / "chapter2"), 2, PackageLimits{},
                                       &error);
  ASSERT_TRUE(p) << error;
  // The fixture's levels have 5 bubbles, so reading 9 shows that the new level file is really in
  // the package.
  EXPECT_EQ(p->loadLevelInfo("12")->NumBubbles, 9);
}

// Each case must end in a non-zero exit status and a message that names the cause.
TEST(ChapterPacker, AFaultInTheContentStopsItWithTheReason) {
  qmtest::TempDir tmp;
  const auto assets = tmp.path() / "assets", out = tmp.path() / "out", key = tmp.path() / "content.key";
  ASSERT_EQ(pack(tmp.path(), {"keygen", key.string()}).status, 0);
  // Chapters 2, 6 and 8 are complete on disk, so the store cases fail by their numbers and not for
  // lack of content.
  writeAssets(assets, 2, 2);
  writeAssets(assets, 6, 1);
  writeAssets(assets, 8, 1);
  Json wrong = chapterDoc(3, 1);
  // 11 is where chapter 2 starts; chapter 3 starts at 26. The rest of the record stays valid, so
  // the message can only be about this field.
  wrong["startLevel"] = 11;
  writeFile(assets / "chapters" / "chapter_3.json", wrong.dump());
  writeFile(assets / "chapters" / "chapter_4.json", chapterDoc(4, 2).dump());  // its level files are missing
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {"a record that does not check",
       {"shipped", assets.string(), out.string(), "3"},
       "chapter 3: startLevel is 11, needs 26"},
      {"a missing level file", {"shipped", assets.string(), out.string(), "4"}, "level_041.json"},
      {"no record", {"shipped", assets.string(), out.string(), "5"}, "chapter_5.json"},
      {"a shipped chapter for the store",
       {"store", assets.string(), out.string(), key.string(), "2"},
       "chapter 2 is not one the store serves"},
      {"a gap in the store",
       {"store", assets.string(), out.string(), key.string(), "6", "8"},
       "the store's chapters must follow on from 6; 7 is missing"},
      {"no key", {"store", assets.string(), out.string(), (tmp.path() / "none").string(), "6"}, "none"},
      {"no command", {"bake"}, "usage: pack_chapters"},
  };
  for (const Case& c : cases) {
    const Ran r = pack(tmp.path(), c.args);
    EXPECT_NE(r.status, 0) << c.what;
    // Both output streams are searched together, so the test does not depend on which one carries
    // the message.
    EXPECT_NE((r.err + r.out).find(c.message), std::string::npos) << c.what << ": " << r.err << r.out;
  }
  // The refused chapter must leave no package behind that a later step could take for a good one.
  EXPECT_FALSE(std::filesystem::exists(out / "AssetBundles" / "chapter3"));
}
