// The chapter store against a real nginx and the fault peer on 127.0.0.1:
// the routing of a request, the notices of a load of every new chapter, the
// device cache, the background check, and every fault of a server or a
// package ending in its status without a crash or an unchecked byte kept.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/files/ZipArchive.h"
#include "foundation/data/PPLevelData.h"
#include "tests/meta/chapters/ChapterFixture.h"

using namespace chapter_test;
using engine::testing::FaultPeer;
using engine::testing::NginxServer;

namespace {

// Nothing listens on a port that was just found free, so a connection is refused at once and a
// test sees "no network" without waiting for a timeout.
std::string closedAddress() { return "http://127.0.0.1:" + std::to_string(engine::testing::freeLoopbackPort()); }

// The flags live in the running test runtime's progress, so call this after the Store that owns
// the runtime has been made; a new Store starts without them.
void flag(std::initializer_list<int> chapters) {
  for (int n : chapters) PPChapterData::SetChapterDownloadStatus(n, true);
}

}  // namespace

// Shipped chapters take the short route: one final answer, no notices and no request to the store,
// and each loaded chapter becomes the current one.
TEST(ChapterStore, ShippedChaptersComeFromTheGameAndTheCurrentOneAtOnce) {
  Content content;
  FaultPeer peer;  // a store that would answer nothing useful
  Store s(content, peer.url());
  for (int n : {3, 1, 5}) {
    const auto answers = s.ask(n);
    ASSERT_EQ(Store::statuses(answers), std::vector<Status>{Status::success});
    EXPECT_EQ(answers[0].data->chapterNumber, n);
    EXPECT_EQ(s.store->currentLoadedChapterNumber, n);
  }
  // This also covers the background check of the Store's first frame, which asks nothing while the
  // progress is still low.
  EXPECT_EQ(peer.requests("/chapter_count"), 0) << "chapters 1 to 5 never touch the network";

  // The current chapter answers inside the call, with the same record.
  auto before = s.store->currentLoadedBundle->loadChapterData("chapter5");
  std::vector<Answer> now;
  s.store->getChapterData(5, [&](Status st, std::shared_ptr<const ChapterData> d) { now.push_back({st, d}); });
  // No frame is stepped between the call and this check, so the answer must have come
  // synchronously.
  ASSERT_EQ(now.size(), 1u);
  // The pointers are compared, not the contents: the record is handed out again rather than parsed
  // anew.
  EXPECT_EQ(now[0].data, before);

  // Switching chapters unloads the old package; levels come from the current one only.
  auto level61 = s.store->getLevelInfo(61);
  ASSERT_TRUE(level61);
  // Keeps the old package object alive past the switch, so that its state can be asked for
  // afterwards.
  auto old = s.store->currentLoadedBundle;
  s.ask(2);
  // The test still holds a pointer to it, so the store must unload it explicitly; dropping the
  // store's own reference would not be enough.
  EXPECT_FALSE(old->loaded());
  EXPECT_FALSE(s.store->getLevelInfo(61)) << "chapter 5 is no longer current";
  EXPECT_EQ(level61->Number, 61) << "a level already handed out stays whole";
  EXPECT_EQ(s.store->getLevelInfo(11)->Number, 11);
  // Level 13 lies within chapter 2's range of 11 to 25, but the fixture packs only 11 and 12. A
  // level missing from the package comes back empty.
  EXPECT_FALSE(s.store->getLevelInfo(13)) << "the package has two levels";
  EXPECT_EQ(&s.t.runtime.use<LevelSource>(), static_cast<LevelSource*>(s.store)) << "the game's levels come from it";

  // A shipped package that is missing is an error, logged.
  std::filesystem::remove(content.shipped() / "AssetBundles" / "chapter4");
  engine::log::Capture log;
  EXPECT_EQ(Store::statuses(s.ask(4)), std::vector<Status>{Status::error});
  EXPECT_TRUE(log.contains("AWS: Failed to load local chapter 4"));
  EXPECT_EQ(s.store->currentLoadedChapterNumber, 2) << "a failure changes nothing";
}

// Asking for the current chapter when there is none loads chapter 1 and makes it current, again
// inside the call.
TEST(ChapterStore, NothingCurrentFallsBackToChapterOne) {
  Content content;
  Store s(content, closedAddress());
  EXPECT_FALSE(s.store->getLevelInfo(1)) << "nothing is current yet";
  std::vector<Answer> answers;
  s.store->getCurrentLoadedChapterBundle([&](Status st, std::shared_ptr<const ChapterData> d) {
    answers.push_back({st, d});
  });
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].status, Status::success);
  EXPECT_EQ(answers[0].data->chapterNumber, 1);
  EXPECT_EQ(s.store->getLevelInfo(1)->Number, 1);
}

// Chapter 7 asked for, across the count's answer × the downloaded chapters ×
// the store's count.
TEST(ChapterStore, RoutesAChapterAboveFiveByTheCountAndTheDownloads) {
  // How the request for the count ends: served by nginx, refused by a closed port, or answered
  // with HTTP 500.
  enum class Count { Success, NoNetwork, HttpError };
  struct Case {
    const char* what;
    Count count;
    int remote;       // the store's count (Success)
    bool downloaded;  // chapters 6 and 7 flagged and in the cache
    std::vector<Status> statuses;
    int chapter;  // of the final success
    std::vector<int> flagsAfter;
  };
  // With chapter 7 asked for and 6 on the store, the caller first hears comingSoon, then fetching,
  // and ends with chapter 6. Once 7 is downloaded, the count no longer matters: each of the four
  // downloaded rows gives a single success.
  const Case cases[] = {
      {"new chapters on the store", Count::Success, 7, false, {Status::fetching, Status::success}, 7, {6, 7}},
      {"fewer on the store than asked",
       Count::Success,
       6,
       false,
       {Status::comingSoon, Status::fetching, Status::success},
       6,
       {6}},
      {"downloaded, store has it", Count::Success, 7, true, {Status::success}, 7, {6, 7}},
      {"downloaded, store has fewer now", Count::Success, 6, true, {Status::success}, 7, {6, 7}},
      {"no network, not downloaded", Count::NoNetwork, 0, false, {Status::unableToCheck}, 0, {}},
      {"no network, downloaded", Count::NoNetwork, 0, true, {Status::success}, 7, {6, 7}},
      {"server error, not downloaded", Count::HttpError, 0, false, {Status::error}, 0, {}},
      {"server error, downloaded", Count::HttpError, 0, true, {Status::success}, 7, {6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Content content;
    std::vector<int> onStore;
    // Chapter 7 is always packed, even when the count says 6, because cacheChapter below takes its
    // bytes from the packages made here.
    for (int n = 6; n <= std::max(c.remote, 7); ++n) onStore.push_back(n);
    // A remote of 0 belongs to the rows whose count is never served; 7 merely stands in for it.
    content.publish(c.remote ? c.remote : 7, onStore);
    // Just one server, or none, is started per row. Both are declared before the Store, so they
    // are destroyed after it and outlive its requests.
    std::optional<NginxServer> nginx;
    std::optional<FaultPeer> peer;
    std::string base;
    if (c.count == Count::Success) {
      nginx.emplace(content.www());
      base = nginx->url();
    } else if (c.count == Count::HttpError) {
      peer.emplace();
      peer->route("/chapter_count", FaultPeer::status(500));
      base = peer->url();
    } else {
      base = closedAddress();
    }
    Store s(content, base);
    // This comes after the Store because the flags need its runtime. The cache entries are filed
    // under the base address, so they must use the same one as the Store.
    if (c.downloaded) {
      content.cacheChapter(base, 6);
      content.cacheChapter(base, 7);
      flag({6, 7});
    }
    const auto answers = s.ask(7);
    EXPECT_EQ(Store::statuses(answers), c.statuses);
    if (c.chapter) {
      ASSERT_TRUE(answers.back().data);
      EXPECT_EQ(answers.back().data->chapterNumber, c.chapter);
      EXPECT_EQ(s.store->currentLoadedChapterNumber, c.chapter);
      EXPECT_EQ(s.store->getLevelInfo(ChapterManager().getFirstLevelForChapter(c.chapter))->Number,
                ChapterManager().getFirstLevelForChapter(c.chapter));
    } else {
      // A chapter of 0 in the table means no success: the final answer has no data and the current
      // number keeps its starting value, -1.
      EXPECT_FALSE(answers.back().data);
      EXPECT_EQ(s.store->currentLoadedChapterNumber, -1);
    }
    EXPECT_EQ(flaggedChapters(), c.flagsAfter);
  }
}

// The first half loads every new chapter without trouble; the second takes one chapter away and
// checks that the rest still arrive.
TEST(ChapterStore, LoadingEveryNewChapterNotifiesInOrderAndGoesOnPastAFailure) {
  Content content;
  content.publish(7, {6, 7});
  NginxServer nginx(content.www());
  {
    // Store count 7, nothing downloaded, chapter 9 asked for.
    Store s(content, nginx.url());
    s.ask(3);
    const auto answers = s.ask(9);
    // 9 is above the count of 7, so comingSoon comes first; then 6 and 7 are downloaded and the
    // highest one is opened.
    EXPECT_EQ(Store::statuses(answers), (std::vector<Status>{Status::comingSoon, Status::fetching, Status::success}));
    EXPECT_EQ(answers.back().data->chapterNumber, 7);
    EXPECT_EQ(flaggedChapters(), (std::vector<int>{6, 7}));
    EXPECT_EQ(PPChapterData::GetChapterCount(), 7) << "the stored count follows the store";
    EXPECT_EQ(nginx.requests("/v0.3_b20/chapter7"), 1) << "the final load is served by the cache";
  }
  // Chapter 7 fails inside the load: 6 and 8 are flagged, the downloaded count stays 6.
  Content broken;
  broken.publish(8, {6, 7, 8});
  // Only the file goes. The manifest still lists chapter 7, so its download fails while those
  // before and after it work.
  broken.unpublish(7);
  NginxServer other(broken.www());
  Store s(broken, other.url());
  const auto answers = s.ask(8);
  // The caller asked for 8 and gets it; the failure of 7 on the way is not reported as a status.
  EXPECT_EQ(Store::statuses(answers), (std::vector<Status>{Status::fetching, Status::success}));
  EXPECT_EQ(answers.back().data->chapterNumber, 8);
  EXPECT_EQ(flaggedChapters(), (std::vector<int>{6, 8}));
  // Chapter 8 is flagged as well, so this count must not be read as the highest downloaded
  // chapter.
  EXPECT_EQ(PPChapterData::GetDownloadedChapterCount(), 6);
}

// Fills the cache through a live server, then opens it from a second Store with no server, first
// whole and then damaged.
TEST(ChapterStore, TheCacheServesCheckedChaptersWithoutTheNetwork) {
  Content content;
  content.publish(7, {6, 7});
  std::string base;
  {
    NginxServer nginx(content.www());
    // The address is kept beyond the server's life because the second Store finds the cached
    // entries only under the same one.
    base = nginx.url();
    Store s(content, base);
    EXPECT_EQ(Store::statuses(s.ask(7)), (std::vector<Status>{Status::fetching, Status::success}));
  }
  // The server is gone; its address now refuses. Flags and cache were this
  // runtime's and the disk's: the disk is what a new start finds.
  Store s(content, base);
  // The new runtime has lost the flags. Without them, the refused count would end the request as
  // unableToCheck before the cache is of use.
  flag({6, 7});
  const auto answers = s.ask(6);
  EXPECT_EQ(Store::statuses(answers), std::vector<Status>{Status::success});
  EXPECT_EQ(answers[0].data->chapterNumber, 6);

  // A cached entry is checked again each time it is read: a changed byte and it is gone.
  const auto dir = ContentCache(content.cache()).dirOf(base + "/v0.3_b20/chapter7", ContentStoreClient::kCacheVersion);
  auto bytes = *engine::files::readFile(dir / "package.zip");
  // Flipping one bit guarantees a different byte and leaves the length as it was, so it takes the
  // hash to notice the change.
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x40);
  writeFile(dir / "package.zip", bytes);
  engine::log::Capture log;
  // The chapter counts as downloaded, so the refused count does not end the request; it fails
  // later, at the fetch, and so gives internetError rather than unableToCheck.
  EXPECT_EQ(Store::statuses(s.ask(7)), std::vector<Status>{Status::internetError}) << "no network to fetch it again";
  EXPECT_TRUE(log.contains("AWS: Cached chapter 7 failed its check (the package's SHA-256 is not the manifest's)"));
  // The damaged file is deleted, so the next request does not meet it again.
  EXPECT_FALSE(std::filesystem::exists(dir / "package.zip"));
  EXPECT_EQ(s.store->currentLoadedChapterNumber, 6);
}

// The flags claim a download that the cache cannot serve. The store may repair this with one round
// of loading every new chapter, but must not repeat it for ever.
TEST(ChapterStore, AChapterTheCacheLostIsLoadedAgainOnceThenAnError) {
  Content content;
  content.publish(7, {6, 7});
  NginxServer nginx(content.www());
  {
    // Flagged but not cached: one more round of every new chapter brings it.
    Store s(content, nginx.url());
    // The flags are set without cacheChapter, so they promise files that are not on disk.
    flag({6, 7});
    const auto answers = s.ask(7);
    EXPECT_EQ(Store::statuses(answers), (std::vector<Status>{Status::fetching, Status::success}));
    EXPECT_EQ(answers.back().data->chapterNumber, 7);
    EXPECT_EQ(flaggedChapters(), (std::vector<int>{6, 7}));
  }
  // A cache that never keeps anything: after the one round, an error.
  std::filesystem::remove_all(content.cache());
  // The server has already counted the requests of the block above, so the difference is what this
  // Store adds.
  const int countsBefore = nginx.requests("/chapter_count");
  // This writer reports failure each time, so downloads succeed but none of them reaches the disk.
  Store s(content, nginx.url(), [](const std::filesystem::path&, std::string_view) { return false; });
  flag({6, 7});
  engine::log::Capture log;
  const auto answers = s.ask(7);
  EXPECT_EQ(Store::statuses(answers), (std::vector<Status>{Status::fetching, Status::error}));
  EXPECT_EQ(log.count("AWS: Loading all new chapters"), 1) << "one round, not a loop";
  EXPECT_TRUE(log.contains("AWS: Chapter 7 is still not served by the cache"));
  EXPECT_EQ(nginx.requests("/chapter_count") - countsBefore, 2) << "the request's count and the round's";
  EXPECT_EQ(filesUnder(content.cache()), 0);
}

// Each row serves one fault in the count or in chapter 6, and checks the status, the log line and
// that flags, cache and current chapter are untouched.
TEST(ChapterStore, EveryFaultOfTheStoreEndsInItsStatusAndNothingIsKept) {
  Content good;
  // The count is 6, but chapter 7 is packed too: its intact bytes are later served under chapter
  // 6's address, where just the manifest's hash can tell them apart.
  good.publish(6, {6, 7});
  const auto other = engine::files::generateSigningKeys();
  struct Case {
    const char* what;
    FaultPeer::Behaviour count;
    FaultPeer::Behaviour chapter;
    std::vector<Status> statuses;
    const char* logged;
  };
  const std::string countBytes = good.countPackage(6);
  const std::string& chapter6 = good.packages[6];
  // A fault in the count ends the request before fetching is reported; a fault in the chapter
  // comes after it. In the count rows the chapter itself is served whole, so the error can come
  // from the count alone.
  const Case cases[] = {
      {"count 404",
       FaultPeer::status(404),
       FaultPeer::bytes(chapter6),
       {Status::error},
       "AWS: Error loading chapter countHTTP 404"},
      {"count 500",
       FaultPeer::status(500),
       FaultPeer::bytes(chapter6),
       {Status::error},
       "AWS: Error loading chapter countHTTP 500"},
      {"count signed by another key",
       FaultPeer::bytes(good.countPackage(6, other.secretKeyHex)),
       FaultPeer::bytes(chapter6),
       {Status::error},
       "the manifest's signature does not match the content key"},
      {"count truncated",
       FaultPeer::truncate(countBytes, countBytes.size() / 2),
       FaultPeer::bytes(chapter6),
       {Status::error},
       "the body ended early"},
      {"count without end",
       FaultPeer::endless(),
       FaultPeer::bytes(chapter6),
       {Status::error},
       "the body is longer than 65536 bytes"},
      {"chapter 404",
       FaultPeer::bytes(countBytes),
       FaultPeer::status(404),
       {Status::fetching, Status::error},
       "AWS: Error loading chapter HTTP 404 6"},
      {"chapter 500",
       FaultPeer::bytes(countBytes),
       FaultPeer::status(500),
       {Status::fetching, Status::error},
       "AWS: Error loading chapter HTTP 500 6"},
      {"chapter truncated",
       FaultPeer::bytes(countBytes),
       FaultPeer::truncate(chapter6, chapter6.size() - 10),
       {Status::fetching, Status::error},
       "the body ended early"},
      {"chapter without end",
       FaultPeer::bytes(countBytes),
       FaultPeer::endless(),
       {Status::fetching, Status::error},
       "the body is longer than"},
      {"another chapter's package",
       FaultPeer::bytes(countBytes),
       FaultPeer::bytes(good.packages[7]),
       {Status::fetching, Status::error},
       "the package's SHA-256 is not the manifest's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FaultPeer peer;
    peer.route("/chapter_count", c.count);
    peer.route("/v0.3_b20/chapter6", c.chapter);
    Store s(good, peer.url());
    // Gives the failure a current chapter that it could disturb. It runs before the log capture,
    // so the captured lines belong to the request for chapter 6.
    s.ask(2);
    engine::log::Capture log;
    const auto answers = s.ask(6);
    EXPECT_EQ(Store::statuses(answers), c.statuses);
    EXPECT_FALSE(answers.back().data);
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_EQ(flaggedChapters(), std::vector<int>{});
    EXPECT_EQ(s.store->currentLoadedChapterNumber, 2) << "the chapter on screen stays";
    EXPECT_EQ(s.store->getLevelInfo(11)->Number, 11);
    // The rows share one cache folder, so this also makes sure that the next row starts with an
    // empty one.
    EXPECT_EQ(filesUnder(good.cache()), 0) << "no unchecked byte is kept";
  }
}

// The same stall has two outcomes: at the count it is unableToCheck, at the chapter it is
// internetError.
TEST(ChapterStore, AStalledStoreIsNoNetworkOnceItsTimeIsUp) {
  Content content;
  content.publish(6, {6});
  // The settings give a request 5 s of game time.
  auto answersOf = [](Store& s, int n) {
    // The callback can run long after this helper has returned, so the list is shared with it.
    // Unlike ask, the helper does not wait, which leaves the clock to the test.
    auto answers = std::make_shared<std::vector<Answer>>();
    s.store->getChapterData(n, [answers](Status st, std::shared_ptr<const ChapterData> d) {
      answers->push_back({st, d});
    });
    return answers;
  };
  {
    FaultPeer peer;
    peer.route("/chapter_count", FaultPeer::stall());
    Store s(content, peer.url());
    auto answers = answersOf(s, 6);
    // Real time has to pass until the request arrives at the peer; after that the timeout is
    // driven by game time alone.
    ASSERT_TRUE(s.t.driver.runUntilReal([&] { return peer.requests("/chapter_count") == 1; }));
    s.t.driver.runFor(4.5);
    EXPECT_TRUE(answers->empty()) << "still waiting";
    // 4.5 + 0.6 = 5.1 s, just past the limit of 5 s.
    s.t.driver.runFor(0.6);
    EXPECT_EQ(Store::statuses(*answers), std::vector<Status>{Status::unableToCheck});
  }
  FaultPeer peer;
  peer.route("/chapter_count", FaultPeer::bytes(content.countPackage(6)));
  peer.route("/v0.3_b20/chapter6", FaultPeer::stall());
  Store s(content, peer.url());
  auto answers = answersOf(s, 6);
  ASSERT_TRUE(s.t.driver.runUntilReal([&] { return peer.requests("/v0.3_b20/chapter6") == 1; }));
  s.t.driver.runFor(5.1);
  // The load of every new chapter goes on to the final load, which stalls too.
  ASSERT_TRUE(s.t.driver.runUntilReal([&] { return peer.requests("/v0.3_b20/chapter6") == 2; }));
  // The first timeout is not told to the caller, as the final load may still succeed.
  EXPECT_EQ(Store::statuses(*answers), std::vector<Status>{Status::fetching});
  s.t.driver.runFor(5.1);
  EXPECT_EQ(Store::statuses(*answers), (std::vector<Status>{Status::fetching, Status::internetError}));
  EXPECT_EQ(flaggedChapters(), std::vector<int>{});
}

// The background check starts once the next level reaches 41, the first level of chapter 4. Below
// that it sends no request; from there on it downloads without changing the current chapter.
TEST(ChapterStore, ThePrefetchStartsFromChapterFourAndKeepsTheChapterOnScreen) {
  Content content;
  content.publish(7, {6, 7});
  FaultPeer peer;
  peer.route("/chapter_count", FaultPeer::bytes(content.countPackage(7)));
  peer.route("/v0.3_b20/chapter6", FaultPeer::bytes(content.packages[6]));
  peer.route("/v0.3_b20/chapter7", FaultPeer::bytes(content.packages[7]));
  {
    // The runtime is set up by hand because the fixture's Store steps its first frame in its
    // constructor, before a test could set the progress the check reads.
    engine::testing::TestRuntime t;
    // Level 40 is the last of chapter 3, one short of the limit.
    PPLevelData::setNextLevel(40);
    ChapterAssetsManager::setSettings(t.runtime, content.settings(peer.url()));
    engine::log::Capture log;
    auto* store = ChapterAssetsManager::Instance();
    t.driver.runFor(1);
    EXPECT_TRUE(log.contains("AWS: Prefetch limit level is 41"));
    EXPECT_TRUE(log.contains("AWS: Not checking for new chapters as chapter 4 not complete"));
    EXPECT_EQ(peer.requests("/chapter_count"), 0);
    std::vector<Status> told;
    store->checkForNewChapters([&](Status st) { told.push_back(st); });
    // Asked directly below the limit, the check answers comingSoon inside the call.
    EXPECT_EQ(told, std::vector<Status>{Status::comingSoon});
  }
  engine::testing::TestRuntime t;
  PPLevelData::setNextLevel(41);
  ChapterAssetsManager::setSettings(t.runtime, content.settings(peer.url()));
  auto* store = ChapterAssetsManager::Instance();
  // The chapter on screen is loaded before the silent download ends.
  store->getChapterData(4, nullptr);
  auto level = store->getLevelInfo(41);
  ASSERT_TRUE(level);
  ASSERT_TRUE(t.driver.runUntilReal([&] { return flaggedChapters().size() == 2; }));
  // One count request is enough for both downloads.
  EXPECT_EQ(peer.requests("/chapter_count"), 1);
  EXPECT_EQ(store->currentLoadedChapterNumber, 4) << "the chapter on screen stays current";
  // This is the same object as before, so chapter 4 was not unloaded and read again while 6 and 7
  // came in.
  EXPECT_EQ(store->getLevelInfo(41), level);
  // The package has an entry in the bundle cache but is not loaded, so a silent download does not
  // keep chapter content open.
  EXPECT_FALSE(ChapterAssetsManager::bundleCache().at(6)->loaded()) << "downloaded ones wait on disk";
}

// Two overlapping requests for one chapter must share a single download.
TEST(ChapterStore, OneRequestPerChapterAtATime) {
  Content content;
  content.publish(6, {6});
  FaultPeer peer;
  peer.route("/chapter_count", FaultPeer::bytes(content.countPackage(6)));
  peer.route("/v0.3_b20/chapter6", FaultPeer::bytes(content.packages[6]));
  Store s(content, peer.url());
  // The chapter is flagged but not cached, so each request would have to download it if it ran
  // alone.
  flag({6});
  std::vector<Status> first, second;
  // Both believe chapter 6 downloaded; neither finds it cached yet.
  s.store->startRoutine(s.store->getRemoteChapter(
      6, [&](Status st, auto) { first.push_back(st); }, true));
  // No frame is stepped between the two starts, so the second request begins before the first can
  // have finished its download.
  s.store->startRoutine(s.store->getRemoteChapter(
      6, [&](Status st, auto) { second.push_back(st); }, false));
  ASSERT_TRUE(s.t.driver.runUntilReal([&] { return !first.empty() && !second.empty(); }));
  EXPECT_EQ(first, std::vector<Status>{Status::success});
  EXPECT_EQ(second, std::vector<Status>{Status::success}) << "served by the cache the first request filled";
  // A count of 2 here would mean that the second request did not wait for the first.
  EXPECT_EQ(peer.requests("/v0.3_b20/chapter6"), 1);
  EXPECT_EQ(s.store->currentLoadedChapterNumber, 6);
}

// Loading the current chapter again must not treat it as a switch, which would unload the package
// that has just been made current.
TEST(ChapterStore, TheCurrentChapterLoadedAgainStaysLoaded) {
  Content content;
  content.publish(6, {6});
  NginxServer nginx(content.www());
  Store s(content, nginx.url());
  ASSERT_EQ(Store::statuses(s.ask(6)).back(), Status::success);
  auto current = s.store->currentLoadedBundle;
  std::vector<Status> again;
  // getRemoteChapter is called directly because getChapterData answers from memory for the current
  // chapter and would never reach this path.
  s.store->startRoutine(s.store->getRemoteChapter(
      6, [&](Status st, auto) { again.push_back(st); }, false));
  ASSERT_TRUE(s.t.driver.runUntilReal([&] { return !again.empty(); }));
  EXPECT_EQ(again, std::vector<Status>{Status::success});
  EXPECT_EQ(s.store->currentLoadedBundle, current);
  EXPECT_TRUE(current->loaded()) << "not unloaded and made current again";
  // Level 81 is chapter 6's first level; reading it shows that the package can still serve levels
  // after the second load.
  auto level = s.store->getLevelInfo(81);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->Number, 81);
}

// Signature and hash are right here, so just the check of the record's content can refuse the
// package.
TEST(ChapterStore, APackageThatCallsItselfAnotherChapterFlagsNothing) {
  // Signed by the store and named chapter 6, but its record says chapter 7.
  Content content;
  // Lays out the store's folder first; the package and the count are then replaced below.
  content.publish(6, {6});
  Json record = chapterDoc(6, 1);
  record["chapterNumber"] = 7;
  // The zip is written entry by entry under the names a chapter 6 package uses, so the wrong
  // number inside the record is the one thing out of place.
  engine::files::ZipWriter zip;
  zip.add("chapter6.json", record.dump());
  zip.add("81.json", levelDoc(81).dump());
  zip.add("chapter6_background.png", *engine::encodePng(backgroundOf(6)));
  // The map must be updated before countPackage is called below: the manifest is made from it, and
  // with the old bytes there the request would fail at the hash instead.
  content.packages[6] = *zip.finish();
  writeFile(content.www() / "v0.3_b20" / "chapter6", content.packages[6]);
  writeFile(content.www() / "chapter_count", content.countPackage(6));
  NginxServer nginx(content.www());
  Store s(content, nginx.url());
  engine::log::Capture log;
  EXPECT_EQ(Store::statuses(s.ask(6)), (std::vector<Status>{Status::fetching, Status::error}));
  EXPECT_TRUE(log.contains("chapter 6: chapterNumber is 7, needs 6"));
  // The flag has to wait until the content is checked; a flag set after the hash alone would count
  // this package as downloaded.
  EXPECT_EQ(flaggedChapters(), std::vector<int>{});
  EXPECT_EQ(filesUnder(content.cache()), 0);
}
