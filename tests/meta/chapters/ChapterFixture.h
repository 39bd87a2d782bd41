#pragma once
// Tiny chapter content for the chapter store's tests: records of one or two
// levels, a small background, shipped packages for chapters 1 to 5, a signed
// store of downloadable chapters served by a real nginx (or the fault peer),
// and a chapter store on a test runtime that records every answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/Signature.h"
#include "engine/json/Json.h"
#include "engine/testing/FaultPeer.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/NginxServer.h"
#include "foundation/data/PPChapterData.h"
#include "meta/chapters/ChapterAssetsManager.h"
#include "meta/chapters/ChapterManager.h"
#include "meta/chapters/ChapterPackageWriter.h"
#include "tests/support/TempDir.h"

namespace chapter_test {

using engine::Json;
using Status = EnChapterFetchStatus;

/// A level that passes the level checks: one row of two red bubbles.
inline Json levelDoc(int number) {
  return Json{{"Number", number},
              {"Rows", 1},
              {"Columns", 2},
              {"NumBubbles", 5},
              {"Star1Score", 10},
              {"Star2Score", 20},
              {"Star3Score", 30},
              {"chargedShotMatchFillRate", 0.1},
              {"chargedShotBubbleFillRate", 0.05},
              {"BackgroundSprite", "backgrounds/kitchen_morning"},
              {"Tiles", Json::array({Json{{"Tiles", Json::array({Json{{"kind", "Bubble"}, {"Type", "Red"}},
                                                                 Json{{"kind", "Bubble"}, {"Type", "Red"}}})}}})},
              {"AvailableColors", Json::array({"Red"})},
              {"Goals", Json::array({Json{{"kind", "ClearAllBubbles"}}})},
              {"areStartingBubbleSet", false},
              {"arePlayerBubblesDefined", false}};
}

inline Json chestDoc(int tier, int stars) {
  return Json{{"type", tier},
              {"starsRequired", stars},
              {"rewards", Json::array({Json{{"rewardType", 5},
                                            {"boosterType", 0},
                                            {"igbBooster", 0},
                                            {"pgbBooster", 0},
                                            {"quantity", 50},
                                            {"recipeName", ""}}})},
              {"noRecipeChance", false}};
}

/// Chapter `n`'s record with its first `levels` levels (one pin per level of the chapter).
inline Json chapterDoc(int n, int levels) {
  const int first = ChapterManager().getFirstLevelForChapter(n);
  const int pins = PPChapterData::GetChapterLevelsCount(n);
  Json anchors = Json::array(), numbers = Json::array();
  for (int i = 0; i < pins; ++i) anchors.push_back(Json::array({0.5, 0.05 + 0.7 * i / pins}));
  for (int i = 0; i < levels; ++i) numbers.push_back(first + i);
  return Json{{"chapterNumber", n},
              {"spriteBG", "chapter" + std::to_string(n) + "_background"},
              {"startLevel", first},
              {"rewardChestData", Json{{"AnchorLocation", Json::array({0, 0})},
                                       {"woodenChest", chestDoc(0, 3)},
                                       {"silverChest", chestDoc(1, 6)},
                                       {"goldenChest", chestDoc(2, 9)}}},
              {"pinTransforms", anchors},
              {"levels", numbers}};
}

inline engine::Image backgroundOf(int n, int width = 8, int height = 33) {
  return engine::Image(width, height, 0xff000000u | static_cast<std::uint32_t>(n * 20));
}

/// Chapter `n`'s package with its first `levels` levels.
inline std::string packageOf(int n, int levels = 2, const Json* record = nullptr) {
  const Json doc = record ? *record : chapterDoc(n, levels);
  std::map<int, std::string> texts;
  for (const auto& l : doc["levels"])
    if (l.is_number()) texts[l.get<int>()] = levelDoc(l.get<int>()).dump();
  std::string error;
  auto bytes = chapter_package_writer::chapterPackage(n, doc.dump(), texts, backgroundOf(n), &error);
  EXPECT_TRUE(bytes) << error;
  return bytes.value_or("");
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

inline int filesUnder(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::exists(dir, ec)) return 0;
  int n = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
    if (e.is_regular_file()) ++n;
  return n;
}

/// Shipped packages, a signed store and a cache, all in one temporary folder.
struct Content {
  qmtest::TempDir dir;
  engine::files::SigningKeys keys = engine::files::generateSigningKeys();
  std::map<int, std::string> packages;  // the store's, by chapter

  std::filesystem::path shipped() const { return dir.path() / "shipped"; }
  std::filesystem::path www() const { return dir.path() / "www"; }
  std::filesystem::path cache() const { return dir.path() / "cache"; }

  Content() {
    for (int n = 1; n <= PPChapterData::localChapterCount; ++n)
      writeFile(shipped() / "AssetBundles" / ("chapter" + std::to_string(n)), packageOf(n));
  }

  /// Puts chapters `chapters` on the store and a count package for `count`
  /// that lists them (signed with `signingKey`, the store's own by default).
  void publish(int count, const std::vector<int>& chapters, const std::string& signingKey = {}) {
    for (int n : chapters) {
      packages[n] = packageOf(n);
      writeFile(www() / "v0.3_b20" / ("chapter" + std::to_string(n)), packages[n]);
    }
    writeFile(www() / "chapter_count", countPackage(count, signingKey));
  }
  std::string countPackage(int count, const std::string& signingKey = {}) const {
    std::string error;
    auto bytes = chapter_package_writer::countPackage(count, packages,
                                                      signingKey.empty() ? keys.secretKeyHex : signingKey, &error);
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or("");
  }
  void unpublish(int n) { std::filesystem::remove(www() / "v0.3_b20" / ("chapter" + std::to_string(n))); }

  ContentStoreSettings settings(const std::string& baseUrl) const {
    ContentStoreSettings s;
    s.baseUrl = baseUrl;
    s.publicKeyHex = keys.publicKeyHex;
    s.packageDir = shipped();
    s.cacheDir = cache();
    s.totalTimeoutSeconds = 5;
    return s;
  }

  /// Puts chapter `n` of the store into the cache of the store at `baseUrl`,
  /// as a download would have.
  void cacheChapter(const std::string& baseUrl, int n) const {
    const std::string manifest = chapter_package_writer::manifestText(static_cast<int>(packages.size()) + 5, packages);
    const ContentCache cacheDir(cache());
    ASSERT_TRUE(cacheDir.write(baseUrl + ContentStoreClient::kChapterPath + std::to_string(n),
                               ContentStoreClient::kCacheVersion,
                               {packages.at(n), manifest, *engine::files::signDetached(manifest, keys.secretKeyHex)}));
  }
};

struct Answer {
  Status status;
  std::shared_ptr<const ChapterData> data;
};

/// The chapter store on a fresh test runtime, reading `content` from `baseUrl`.
struct Store {
  engine::testing::TestRuntime t;
  ChapterAssetsManager* store = nullptr;

  Store(const Content& content, const std::string& baseUrl, ContentCache::Writer cacheWriter = {}) {
    ChapterAssetsManager::setSettings(t.runtime, content.settings(baseUrl), std::move(cacheWriter));
    store = ChapterAssetsManager::Instance();
    t.driver.step();  // its first frame: the background check
  }

  static bool final(Status s) { return s != Status::comingSoon && s != Status::fetching; }

  /// Every answer to a request for chapter `n`, up to the final one.
  std::vector<Answer> ask(int n) {
    auto answers = std::make_shared<std::vector<Answer>>();
    store->getChapterData(n, [answers](Status s, std::shared_ptr<const ChapterData> d) {
      answers->push_back({s, std::move(d)});
    });
    EXPECT_TRUE(t.driver.runUntilReal([&] { return !answers->empty() && final(answers->back().status); }))
        << "chapter " << n << " got no final answer";
    return *answers;
  }

  static std::vector<Status> statuses(const std::vector<Answer>& answers) {
    std::vector<Status> out;
    for (const auto& a : answers) out.push_back(a.status);
    return out;
  }
};

inline std::vector<int> flaggedChapters() {
  std::vector<int> out;
  for (int n = PPChapterData::localChapterCount + 1; n <= 20; ++n)
    if (PPChapterData::GetChapterDownloadStatus(n)) out.push_back(n);
  return out;
}

}  // namespace chapter_test
