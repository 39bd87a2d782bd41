// The game's own chapters (assets/chapters and assets/levels), packed and
// opened exactly as the chapter store opens them: every chapter checks, and
// every pin of the eleven chapters has its level.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/files/Assets.h"
#include "engine/files/Paths.h"
#include "tests/meta/chapters/ChapterFixture.h"

using namespace chapter_test;

TEST(ChapterContent, EveryChapterOfTheGamePacksAndOpensAsTheStoreOpensIt) {
  int levels = 0;
  for (int n = 1; n <= 11; ++n) {
    SCOPED_TRACE("chapter " + std::to_string(n));
    const auto record = engine::files::readFile(engine::assetPath("chapters/chapter_" + std::to_string(n) + ".json"));
    ASSERT_TRUE(record);
    std::string error;
    const auto parsed = chapter_records::parseChapter(*record, n, &error);
    ASSERT_TRUE(parsed) << error;
    std::map<int, std::string> texts;
    for (int level : parsed->levelNumbers) {
      char name[32];
      std::snprintf(name, sizeof name, "levels/level_%03d.json", level);
      texts[level] = engine::files::readFile(engine::assetPath(name)).value_or("");
    }
    // A small background: the painter's own pictures have their tests.
    const auto bytes = chapter_package_writer::chapterPackage(n, *record, texts, backgroundOf(n), &error);
    ASSERT_TRUE(bytes) << error;
    const auto package = ContentPackage::openChapter(*bytes, n, PackageLimits{}, &error);
    ASSERT_TRUE(package) << error;
    const auto data = package->loadChapterData(ContentPackage::chapterAssetName(n));
    ASSERT_EQ(data->levels.size(), data->pinTransforms.size()) << "a level on every pin";
    for (std::size_t i = 0; i < data->levels.size(); ++i) {
      ASSERT_TRUE(data->levels[i]) << "pin " << i;
      EXPECT_EQ(data->levels[i]->Number, data->startLevel + static_cast<int>(i));
      ++levels;
    }
  }
  EXPECT_EQ(levels, 200);
}
