// The game's art and sounds kept in the user's cache between starts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/files/BakeCache.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/art/ArtCacheEntry.h"
#include "foundation/art/GameArt.h"
#include "foundation/sound/BackgroundMusic.h"
#include "foundation/sound/SoundLibrary.h"
#include "foundation/ui/FoundationScenes.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

/// A start that bakes every sprite into `cache` and waits for the worker.
void bakeEverything(const BakeCache& cache) {
  GameArt art;
  // setCache takes a pointer that the background bake goes on using, so the cache must outlive the
  // GameArt. The tests here declare the cache first, so it is destroyed last.
  art.setCache(&cache);
  art.bakeInBackground();
  art.waitForBake();
}

TEST(ArtCache, ASecondStartReadsTheSpritesBack) {
  qmtest::TempDir tmp;
  BakeCache cache(tmp.path());
  std::vector<std::uint32_t> first;
  {
    // Painted pictures outlast a single GameArt. Without this, one painted by an earlier test in
    // the same process could be handed out and no entry written to this cache.
    GameArt::forgetPainted();
    GameArt art;
    art.setCache(&cache);
    first = art.sprite("button_green")->texture->image().pixels;
  }
  ASSERT_TRUE(cache.contains("art", GameArt::cacheKey("button_green")));
  GameArt::forgetPainted();  // a new process
  GameArt art;
  art.setCache(&cache);
  SpritePtr s = art.sprite("button_green");
  // The counter covers both GameArt objects. The first one met an empty cache, so the single hit
  // belongs to the second.
  EXPECT_EQ(cache.hits(), 1) << "read back, not painted";
  EXPECT_EQ(s->texture->image().pixels, first);
  EXPECT_GT(s->borderL, 0) << "the slice borders come back too";
}

TEST(ArtCache, ADamagedEntryIsPaintedAgainAndTheBakeFillsTheRest) {
  qmtest::TempDir tmp;
  BakeCache cache(tmp.path());
  bakeEverything(cache);
  for (const std::string& n : GameArt::names()) EXPECT_TRUE(cache.contains("art", GameArt::cacheKey(n))) << n;
  const auto damaged = cache.pathOf("art", GameArt::cacheKey("icon_coin"));
  {
    // Opening with both in and out keeps the contents; out alone would empty the file. Eight bytes
    // are overwritten in place, so the length stays right and only the contents give the damage
    // away.
    std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(200);
    f.write("xxxxxxxx", 8);
  }
  std::ofstream(cache.pathOf("art", 12345)) << "an entry of older code";
  GameArt::forgetPainted();
  GameArt art;
  art.setCache(&cache);
  SpritePtr coin = art.sprite("icon_coin");
  EXPECT_EQ(cache.rejected(), 1);
  EXPECT_EQ(coin->rect.w, coin->texture->width());
  EXPECT_TRUE(cache.read("art", GameArt::cacheKey("icon_coin"))) << "written anew";
  art.bakeInBackground();
  art.waitForBake();
  EXPECT_FALSE(std::filesystem::exists(cache.pathOf("art", 12345))) << "old entries are pruned";
}

TEST(ArtCache, OddFilesUnderAnEntrysNameAreMadeAgainWithoutThrowingOrBlocking) {
  namespace fs = std::filesystem;
  // Here opening or reading can itself go wrong: a pipe without a writer blocks its reader, and
  // /dev/zero never ends. The kind and size of the file must be known before its contents are
  // read.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
      {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"larger than any entry",
       [](const fs::path& p) {
         std::ofstream{p};
         fs::resize_file(p, BakeCache::kMaxEntryBytes * 4);  // sparse: no room taken
       }},
      {"cut short",
       [](const fs::path& p) {
         std::ofstream f(p, std::ios::binary);
         f << "QMB1 and then nothing";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::TempDir tmp;
    BakeCache cache(tmp.path());
    const fs::path entry = cache.pathOf("art", GameArt::cacheKey("icon_coin"));
    // Nothing has been written to this cache yet, so the entry's directory must exist before the
    // odd file can be put there.
    fs::create_directories(entry.parent_path());
    c.make(entry);
    GameArt::forgetPainted();  // a new process
    GameArt art;
    art.setCache(&cache);
    SpritePtr coin = art.sprite("icon_coin");
    EXPECT_EQ(coin->texture->width(), 128) << "painted";
    EXPECT_EQ(cache.hits(), 0);
    EXPECT_EQ(cache.rejected(), 1);
    // symlink_status describes the name itself and not a link's target, so a link left in place
    // would fail here even if it led to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry))) << "made again and written anew";
    EXPECT_TRUE(cache.read("art", GameArt::cacheKey("icon_coin")));
    EXPECT_TRUE(fs::exists("/dev/zero")) << "what a link names is left alone";
  }
}

TEST(ArtCache, CraftedEntriesWithAValidChecksumArePaintedAgain) {
  // Ordered comparisons with NaN are false, so a check of the form "refuse if too large" would let
  // it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(art_catalogue::Made&)> craft;
  } cases[] = {
      {"a scale that overflows the rasteriser", [](art_catalogue::Made& m) { m.ppu = 1e30f; }},
      {"a scale that is not a number", [nan](art_catalogue::Made& m) { m.ppu = nan; }},
      {"a pivot far outside",
       [](art_catalogue::Made& m) {
         m.pivot = {0.5f, 1e9f};
       }},
      {"a slice border wider than the picture", [](art_catalogue::Made& m) { m.border = 5000; }},
      {"a one-pixel picture", [](art_catalogue::Made& m) { m.image = Image(1, 1); }},
      {"a picture of another size", [](art_catalogue::Made& m) { m.image = Image(256, 64); }},
  };
  const art_catalogue::Entry& entry = *art_catalogue::find("bubble_red");
  const art_catalogue::Made painted = entry.paint();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::TempDir tmp;
    BakeCache cache(tmp.path());
    // Each case starts from the good painting and changes one thing. The crafted value is encoded
    // afresh, so the stored bytes are intact and only checking the values against the catalogue
    // entry can refuse them.
    art_catalogue::Made crafted = painted;
    c.craft(crafted);
    ASSERT_TRUE(cache.write("art", GameArt::cacheKey("bubble_red"), art_cache_entry::encode(crafted)));
    GameArt::forgetPainted();  // a new process
    GameArt art;
    art.setCache(&cache);
    SpritePtr s = art.sprite("bubble_red");
    EXPECT_EQ(s->texture->width(), 128);
    EXPECT_EQ(s->texture->height(), 128);
    // Where a case alters only the scale, pivot or border, its pixels equal the painted ones, so
    // it is these checks that reveal an entry wrongly accepted.
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, GameArt::kBubblePixelsPerUnit);
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(s->borderL, 0);
    EXPECT_EQ(s->texture->image().pixels, painted.image.pixels) << "painted, not read";
    auto rewritten = cache.read("art", GameArt::cacheKey("bubble_red"));
    ASSERT_TRUE(rewritten);
    EXPECT_TRUE(art_cache_entry::decode(*rewritten, entry)) << "and written anew";
  }
  const auto back = art_cache_entry::decode(art_cache_entry::encode(painted), entry);
  ASSERT_TRUE(back) << "what the painter makes passes";
  EXPECT_EQ(back->image.pixels, painted.image.pixels);
}

TEST(ArtCache, DamagedEntriesAreLoggedOncePerKindWithTheCountAndTheFirst) {
  qmtest::TempDir tmp;
  BakeCache cache(tmp.path());
  bakeEverything(cache);
  std::vector<std::filesystem::path> damaged;
  for (const std::string& n : GameArt::names()) {
    const auto p = cache.pathOf("art", GameArt::cacheKey(n));
    // One byte less is enough to spoil an entry. The paths are gathered in the order of names(),
    // and the log check below expects damaged[0] to be the first one reported.
    std::filesystem::resize_file(p, std::filesystem::file_size(p) - 1);
    damaged.push_back(p);
  }
  // Turning the second entry into a directory gives a second kind of damage and leaves size() - 1
  // entries of the first kind. With 50 names the log would count 49 and 1.
  std::filesystem::remove(damaged[1]);
  std::filesystem::create_directory(damaged[1]);
  // Started after the first bake, so only messages from the second one are counted.
  engine::log::Capture cap;
  GameArt::forgetPainted();
  bakeEverything(cache);
  EXPECT_EQ(cap.count("Cache:"), 2) << "one line per kind of damage, not one per entry";
  EXPECT_TRUE(cap.contains(std::to_string(damaged.size() - 1) +
                           " entries made again, damaged or stale (the first: " + damaged[0].string() + ")"));
  EXPECT_TRUE(cap.contains("1 entries made again, not a regular file (the first: " + damaged[1].string() + ")"));
}

TEST(ArtCache, MusicStartsWhenItIsReady) {
  engine::testing::TestRuntime t;
  auto& rt = t.runtime;
  auto& bank = rt.service<SoundBank>();
  // A stand-in music that the worker finishes only when the test says so.
  std::promise<void> release;
  // std::function needs a copyable callable and std::future can only be moved, so the lambda holds
  // a shared_future. If an assertion ends the test early, release is destroyed before t, and the
  // broken promise still wakes a waiting worker.
  std::shared_future<void> released = release.get_future().share();
  SoundSource src;
  src.names = {sound_library::kMusic};
  src.render = [released](std::string_view name) -> std::optional<AudioClip> {
    released.wait();
    return AudioClip(std::string(name), std::vector<std::int16_t>(44100, 100));
  };
  bank.setSource(src);
  bank.loadInBackground();
  foundation_scenes::ensureBackgroundMusic(rt);
  BackgroundMusic* music = BackgroundMusic::Find();
  ASSERT_TRUE(music);
  t.driver.stepFrames(2);
  EXPECT_FALSE(music->source()->isPlaying()) << "no music yet: it is still being made";
  // The order matters: waiting for the worker before the release would hang, since render is
  // blocked on it. Once the clip is ready, one more frame lets the music start.
  release.set_value();
  bank.waitForWorker();
  t.driver.step();
  EXPECT_TRUE(music->source()->isPlaying());
  EXPECT_EQ(music->clip->name(), sound_library::kMusic);
  EXPECT_TRUE(music->source()->loop);
}

}  // namespace
