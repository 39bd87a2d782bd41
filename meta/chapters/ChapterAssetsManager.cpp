/*
 * Finds chapter content in one of three places: the bundle already loaded, the packages shipped on
 * disk, or the content store. A newly opened chapter becomes the current bundle through
 * makeCurrent(), and getLevelInfo() reads from that bundle alone. Store fetches are routines that
 * await one another and hand results back through callbacks; requests for the same chapter number
 * take turns. At start the manager also looks for new chapters and downloads them without changing
 * the current one. Settings, client and bundle cache are kept per runtime, not per manager.
 */
#include "meta/chapters/ChapterAssetsManager.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "foundation/data/PPChapterData.h"
#include "foundation/data/PPLevelData.h"
#include "meta/chapters/ChapterManager.h"

namespace {

using Status = EnChapterFetchStatus;

// The store's class-wide state, one per runtime.
struct ChapterStoreState : engine::Service {
  ChapterAssetsManager::BundleCache bundles;
  std::optional<ContentStoreSettings> settings;
  ContentCache::Writer cacheWriter;
  std::unique_ptr<ContentStoreClient> client;
  const char* name() const override { return "chapter store"; }
};

ChapterStoreState& state() { return engine::Runtime::current().service<ChapterStoreState>(); }

constexpr int kLocalChapters = PPChapterData::localChapterCount;
constexpr const char* kCallbackText = "Action<EnChapterFetchStatus, ChapterData>";

}  // namespace

ChapterAssetsManager::BundleCache& ChapterAssetsManager::bundleCache() { return state().bundles; }

void ChapterAssetsManager::setSettings(engine::Runtime& rt, ContentStoreSettings settings,
                                       ContentCache::Writer cacheWriter) {
  auto& s = rt.service<ChapterStoreState>();
  s.settings = std::move(settings);
  s.cacheWriter = std::move(cacheWriter);
  s.client.reset();
}

ContentStoreClient& ChapterAssetsManager::store() {
  auto& s = runtime().service<ChapterStoreState>();
  if (!s.client) {
    if (!s.settings) s.settings = ContentStoreSettings::load();
    s.client = std::make_unique<ContentStoreClient>(runtime(), *s.settings, s.cacheWriter);
    engine::log::info("AWS: Shipped chapters in {}, the content store at {}", s.settings->packageDir.string(),
                      s.settings->baseUrl.empty() ? "(none)" : s.settings->baseUrl);
  }
  return *s.client;
}

void ChapterAssetsManager::awake() { runtime().provide<LevelSource>(*this); }

void ChapterAssetsManager::onManagerDestroy() { runtime().withdraw<LevelSource>(*this); }

void ChapterAssetsManager::start() {
  gameObject().dontDestroyOnLoad();
  checkForNewChapters();
}

// ---- answers ------------------------------------------------------------------

void ChapterAssetsManager::getChapterData(int chapterNumber, ChapterCallback callback) {
  // The loaded chapter answers first, which avoids opening its package again. The loaded and
  // shipped cases call back before this method returns; the store case runs as a routine and can
  // answer in a later frame.
  if (chapterNumber == currentLoadedChapterNumber && present(currentLoadedBundle)) {
    getCurrentLoadedChapterBundle(std::move(callback));
  } else if (chapterNumber <= kLocalChapters) {
    getLocalChapter(chapterNumber, std::move(callback));
  } else {
    startRoutine(chapterFromStore(chapterNumber, std::move(callback)));
  }
}

engine::Routine ChapterAssetsManager::chapterFromStore(int chapterNumber, ChapterCallback callback) {
  // Filled through the reference in onCount. getremoteChapterCount() calls its callback on success
  // and on both kinds of failure before it ends, so the value is there after the await.
  std::optional<std::pair<Status, int>> count;
  CountCallback onCount = [&count](Status s, int n) { count.emplace(s, n); };
  co_await getremoteChapterCount(std::move(onCount));
  const Status status = count->first;
  const int remote = count->second;
  engine::log::info("AWS: Remote count is {} {}", remote, chapterNumber);
  const int downloaded = PPChapterData::GetDownloadedChapterCount();
  // A failed count matters only for a chapter not yet downloaded. With 7 downloaded, a request for
  // 8 ends here, while a request for 7 goes on to remoteChapter() below.
  if (status != Status::success && downloaded < chapterNumber) {
    // A server that answers with an error is not a missing network.
    if (callback) callback(status == Status::error ? Status::error : Status::unableToCheck, nullptr);
    co_return;
  }
  if (status == Status::success && downloaded < chapterNumber) {
    int target = chapterNumber;
    // Example: 7 downloaded, 8 on the server, 9 asked for. The callback gets comingSoon, then
    // fetching from loadAll(), then the outcome for chapter 8, so a callback must accept several
    // calls and check which chapter its data is for.
    if (remote < chapterNumber) {
      if (callback) callback(Status::comingSoon, nullptr);
      target = remote;
    }
    co_await loadAll(remote, target, std::move(callback), false);
    co_return;
  }
  co_await remoteChapter(chapterNumber, std::move(callback), false, false);
}

void ChapterAssetsManager::getCurrentLoadedChapterBundle(ChapterCallback callback) {
  if (!present(currentLoadedBundle)) {
    currentLoadedChapterNumber = 1;
    getChapterData(1, std::move(callback));
    return;
  }
  auto data = currentLoadedBundle->loadChapterData(ContentPackage::chapterAssetName(currentLoadedChapterNumber));
  if (callback) callback(data ? Status::success : Status::error, data);
}

void ChapterAssetsManager::getLocalChapter(int chapterNumber, ChapterCallback callback) {
  auto& cached = bundleCache()[chapterNumber];
  std::shared_ptr<ContentPackage> package = present(cached) ? cached : nullptr;
  if (!package) {
    const auto& settings = store().settings();
    const auto file = settings.packageDir / "AssetBundles" / ContentPackage::chapterAssetName(chapterNumber);
    std::string why;
    if (auto bytes = engine::files::readFile(file, /*logMissing=*/false))
      package = ContentPackage::openChapter(std::move(*bytes), chapterNumber, settings.limits, &why);
    else
      why = "no file " + file.string();
    if (!package) engine::log::warn("AWS: Local chapter {}: {}", chapterNumber, why);
    // A null slot fails present(), so a chapter that could not be opened is read from disk again
    // on the next request.
    cached = package;  // a failure too
  }
  auto data = package ? package->loadChapterData(ContentPackage::chapterAssetName(chapterNumber)) : nullptr;
  if (!data) {
    engine::log::warn("AWS: Failed to load local chapter {}", chapterNumber);
    if (callback) callback(Status::error, nullptr);
    return;
  }
  // The callback runs before the switch: during it getLevelInfo() still reads the chapter that was
  // current, whose package is unloaded only in makeCurrent().
  if (callback) callback(Status::success, data);
  makeCurrent(package, chapterNumber);
}

std::shared_ptr<const LevelInfo> ChapterAssetsManager::getLevelInfo(int levelNumber) {
  if (!present(currentLoadedBundle)) return nullptr;
  return currentLoadedBundle->loadLevelInfo(std::to_string(levelNumber));
}

void ChapterAssetsManager::makeCurrent(const std::shared_ptr<ContentPackage>& package, int chapterNumber) {
  if (currentLoadedBundle && currentLoadedBundle != package) {
    engine::log::info("Unloading bundle {}", currentLoadedChapterNumber);
    currentLoadedBundle->unload();
  }
  currentLoadedBundle = package;
  currentLoadedChapterNumber = chapterNumber;
}

// ---- the background check ------------------------------------------------------

void ChapterAssetsManager::checkForNewChapters(StatusCallback callback) {
  // If getLastLevelForChapter() gives 80, the limit is 81: a next level of 80 stops the check and
  // 81 lets it run.
  const int limit = ChapterManager().getLastLevelForChapter(kLocalChapters - 2) + 1;
  engine::log::info("AWS: Prefetch limit level is {}", limit);
  if (PPLevelData::getNextLevel() < limit) {
    engine::log::info("AWS: Not checking for new chapters as chapter 4 not complete");
    if (callback) callback(Status::comingSoon);
    return;
  }
  // The manager comes in as a parameter because parameters are kept in the coroutine's frame;
  // captures would live in the lambda object, which is gone once this statement ends.
  startRoutine([](ChapterAssetsManager& self) -> engine::Routine {
    std::optional<std::pair<Status, int>> count;
    CountCallback onCount = [&count](Status s, int n) { count.emplace(s, n); };
    co_await self.getremoteChapterCount(std::move(onCount));
    // Any difference starts loadAll(), but its loop only counts upwards: 8 on the server with 6
    // downloaded fetches 7 and 8, while 5 with 6 fetches nothing.
    if (count->first == Status::success && count->second != PPChapterData::GetDownloadedChapterCount())
      co_await self.loadAll(count->second, -1, nullptr, false);
  }(*this));
}

// ---- the timed routines ----------------------------------------------------------

engine::Routine ChapterAssetsManager::getremoteChapterCount(CountCallback callback) {
  engine::log::info("AWS: Getting remote count");
  // Read first as the fallback: on failure the callback gets this number with the error status.
  const int stored = PPChapterData::GetChapterCount();
  PackageAnswer answer;
  co_await store().requestCount(answer);
  if (!answer.ok()) {
    // For a failed answer, a nonzero code is a server's error reply and 0 means no server was
    // reached.
    if (answer.code != 0) {
      engine::log::warn("AWS: Error loading chapter count{}", answer.error);
      if (callback) callback(Status::error, stored);
    } else {
      engine::log::warn("AWS: Internet Error loading chapter count {}", answer.error);
      if (callback) callback(Status::unableToCheck, stored);
    }
    co_return;
  }
  const int count = answer.count->data.chapterCount;
  if (count != answer.count->declaredCount)
    engine::log::warn("AWS: Remote chapter count {} is outside {} to {}; using {}", answer.count->declaredCount,
                      kLocalChapters, chapter_records::kMaxChapterCount, count);
  if (count != stored) PPChapterData::SetChapterCount(count);
  engine::log::info("AWS: Remote chapter count is {}", count);
  if (callback) callback(Status::success, count);
  // The count package is gone once read; the value stays.
}

engine::Routine ChapterAssetsManager::getRemoteChapter(int chapterNumber, ChapterCallback callback,
                                                       bool loadingAllChapters) {
  co_await remoteChapter(chapterNumber, std::move(callback), loadingAllChapters, false);
}

engine::Routine ChapterAssetsManager::remoteChapter(int chapterNumber, ChapterCallback callback, bool loadingAll,
                                                    bool afterRetry) {
  engine::log::info("AWS: Fetching remote chapter {} {}", chapterNumber, kCallbackText);
  // Held by the routine itself, so the turn can still be handed on if the manager goes away while
  // the request runs.
  std::shared_ptr<RequestTurns> turns = turns_;
  co_await turns->acquire(chapterNumber);
  // Hands the turn on at every way out of the routine, including its frame being destroyed
  // half-way. Clearing the pointer makes a second handOn() do nothing, so an early call and the
  // destructor release once.
  struct Turn {
    std::shared_ptr<RequestTurns> turns;
    int n;
    void handOn() {
      if (turns) turns->release(n);
      turns.reset();
    }
    ~Turn() { handOn(); }
  } turn{turns, chapterNumber};
  PackageAnswer answer;
  co_await store().requestChapter(chapterNumber, answer);
  if (!answer.ok()) {
    if (answer.code != 0) {
      engine::log::warn("AWS: Error loading chapter {} {}", answer.error, chapterNumber);
      if (callback) callback(Status::error, nullptr);
    } else {
      engine::log::warn("AWS: Internet Error loading chapter {}", answer.error);
      if (callback) callback(Status::internetError, nullptr);
    }
    co_return;
  }
  // Code 0 on a good answer means the cache served it. During a bulk load a fresh download is just
  // as welcome, as only the stored copy and the flag are wanted.
  if (answer.code == 0 || loadingAll) {
    auto& cached = bundleCache()[chapterNumber];
    if (!present(cached)) cached = answer.package;
    std::shared_ptr<ContentPackage> package = cached;
    auto data = package->loadChapterData(ContentPackage::chapterAssetName(chapterNumber));
    if (!data) {
      if (callback) callback(Status::error, nullptr);
      co_return;
    }
    if (callback) callback(Status::success, data);
    engine::log::info("AWS: Here also {} bundle {}", currentLoadedChapterNumber,
                      currentLoadedBundle ? currentLoadedBundle->describe() : "none");
    if (!loadingAll) {
      makeCurrent(package, chapterNumber);
    } else if (package != currentLoadedBundle) {
      // Kept on disk, not in memory: the chapter on screen stays current.
      package->unload();
    }
    co_return;
  }
  // Downloaded afresh although it was believed in the cache.
  if (afterRetry) {
    // Reached on the second round: loadAll() passes afterRetry to its final remoteChapter() call,
    // which ends the cycle between the two after one repeat.
    engine::log::warn("AWS: Chapter {} is still not served by the cache after loading every chapter again",
                      chapterNumber);
    if (callback) callback(Status::error, nullptr);
    co_return;
  }
  engine::log::info("AWS: Here");
  // Without this, loadAll() could wait for a turn that this routine still holds, and neither would
  // go on.
  turn.handOn();  // the round below asks for this chapter again
  PPChapterData::SetChapterDownloadStatus(kLocalChapters + 1, false);
  std::optional<int> count;
  CountCallback onCount = [&count](Status, int n) { count = n; };
  co_await getremoteChapterCount(std::move(onCount));
  co_await loadAll(*count, chapterNumber, std::move(callback), true);
}

engine::Routine ChapterAssetsManager::loadAllNewChapters(int remoteChapterCount, int chapterToBeInstantiated,
                                                         ChapterCallback callback) {
  co_await loadAll(remoteChapterCount, chapterToBeInstantiated, std::move(callback), false);
}

engine::Routine ChapterAssetsManager::loadAll(int remoteCount, int target, ChapterCallback callback, bool afterRetry) {
  engine::log::info("AWS: Loading all new chapters");
  if (callback) callback(Status::fetching, nullptr);
  // The start is read once, so flags set during the loop do not move it. Chapters load one after
  // another, and one that fails leaves its flag unset while the loop goes on to the next.
  for (int i = PPChapterData::GetDownloadedChapterCount() + 1; i <= remoteCount; ++i) {
    engine::log::info("AWS: Downloading Chapter{}", i);
    ChapterCallback perChapter = [i](Status status, std::shared_ptr<const ChapterData> data) {
      engine::log::info("AWS: Remote fetch callback received {}", i);
      // The package was checked to be chapter i's: its flag, no other.
      if (status == Status::success && data && data->chapterNumber == i)
        PPChapterData::SetChapterDownloadStatus(i, true);
    };
    co_await remoteChapter(i, std::move(perChapter), true, false);
  }
  co_await engine::WaitSeconds{0.1f};
  // No callback means a background download: the files are fetched and the current chapter stays
  // as it is.
  if (!callback) co_return;
  engine::log::info("AWS: Final load chapter call");
  if (target == currentLoadedChapterNumber && present(currentLoadedBundle)) {
    getCurrentLoadedChapterBundle(std::move(callback));
  } else if (target <= kLocalChapters) {
    getLocalChapter(target, std::move(callback));
  } else {
    co_await remoteChapter(target, std::move(callback), false, afterRetry);
  }
}

// ---- one request per chapter ------------------------------------------------------

engine::Future<bool> ChapterAssetsManager::RequestTurns::acquire(int chapterNumber) {
  engine::Future<bool> turn;
  // insert() succeeds only when no request for this chapter is running; the future is then already
  // set and the caller goes on. Otherwise a copy waits in the queue until release() sets it.
  if (busy.insert(chapterNumber).second)
    turn.set(true);
  else
    waiting[chapterNumber].push_back(turn);
  return turn;
}

void ChapterAssetsManager::RequestTurns::release(int chapterNumber) {
  // Example: three requests for chapter 9. The first release() wakes the second request, the next
  // wakes the third, and the last finds no one waiting and clears the busy mark.
  auto it = waiting.find(chapterNumber);
  if (it == waiting.end() || it->second.empty()) {
    busy.erase(chapterNumber);
    waiting.erase(chapterNumber);
    return;
  }
  engine::Future<bool> next = it->second.front();
  it->second.erase(it->second.begin());
  next.set(true);  // stays busy: the next request's turn
}
