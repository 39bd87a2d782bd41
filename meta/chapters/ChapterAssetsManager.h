#pragma once
// The chapter content store: the one loader of content packages. Chapters 1
// to 5 are read from the packages shipped with the game, later ones come from
// the content store through the device cache (ContentStoreClient.h). Answers
// come through a status callback; exactly one package is current, and level
// definitions are handed out from it alone (getLevelInfo), so the level that
// is played comes from the package of the chapter loaded last.
//
// getChapterData(n, cb), in order:
//   1. n is current and its package is loaded: the current package's record.
//   2. n <= 5: the shipped package (never the network).
//   3. otherwise the store's count is asked for, then
//      - the count failed and n is beyond the downloaded chapters: `error`
//        for an HTTP error, `unableToCheck` with no network;
//      - the count came and n is beyond the downloaded chapters: `comingSoon`
//        first when the store has fewer than n (n becomes the store's count),
//        then a load of every new chapter (`fetching`, then each one) and the
//        final load of n;
//      - otherwise chapter n through the cache.
// A chapter that the store believed downloaded but the cache no longer holds
// clears chapter 6's flag and loads every new chapter again, once: should the
// cache still not serve it, the answer is `error`.
//
// Rules kept beyond that:
// - A package is made current only by a request for its own chapter: loading
//   every new chapter (at start, or on the way to another) leaves the
//   chapter on screen current, and records already handed out stay valid
//   whatever is unloaded (shared ownership).
// - A package is current once: making it current again unloads nothing.
// - Every package is checked before it is used (ContentPackage.h): a package
//   without its "chapter"+n record, or whose records do not check, is `error`;
//   a download flag is set only for the chapter asked for.
// - One request per chapter at a time: a second one waits for the first.
// - The store's count is clamped into 5 … 200; a final load that lands on a
//   shipped chapter reads it from the game.
//
// A Singleton kept across scenes; it provides the runtime's LevelSource while
// it lives, and its first frame runs checkForNewChapters.
// The stored count and flags are PPChapterData's. Log lines start "AWS: ".
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/screen/LevelSource.h"
#include "engine/core/Routine.h"
#include "foundation/events/GameTypes.h"
#include "foundation/events/Singleton.h"
#include "meta/chapters/ChapterData.h"
#include "meta/chapters/ContentStoreClient.h"

class ChapterAssetsManager : public Singleton<ChapterAssetsManager>, public LevelSource {
 public:
  using ChapterCallback = std::function<void(EnChapterFetchStatus, std::shared_ptr<const ChapterData>)>;
  using StatusCallback = std::function<void(EnChapterFetchStatus)>;
  using CountCallback = std::function<void(EnChapterFetchStatus, int)>;

  /// The package last loaded for each chapter (class-wide: one per runtime).
  /// An unloaded package, or null for a failed shipped load, counts as missing.
  using BundleCache = std::map<int, std::shared_ptr<ContentPackage>>;
  static BundleCache& bundleCache();

  /// Where content comes from; set before the store's first request (tests),
  /// else ContentStoreSettings::load() on first use.
  static void setSettings(engine::Runtime& rt, ContentStoreSettings settings, ContentCache::Writer cacheWriter = {});

  void getChapterData(int chapterNumber, ChapterCallback callback);
  /// The level from the current package only; null when it lacks the level or
  /// nothing is current.
  std::shared_ptr<const LevelInfo> getLevelInfo(int levelNumber) override;
  /// The background check at start: from the first level of chapter 4 on,
  /// asks for the count and silently loads every new chapter.
  void checkForNewChapters(StatusCallback callback = {});

  // The steps, for the map and for tests.
  void getCurrentLoadedChapterBundle(ChapterCallback callback);
  void getLocalChapter(int chapterNumber, ChapterCallback callback);
  engine::Routine getremoteChapterCount(CountCallback callback);
  engine::Routine getRemoteChapter(int chapterNumber, ChapterCallback callback, bool loadingAllChapters);
  engine::Routine loadAllNewChapters(int remoteChapterCount, int chapterToBeInstantiated, ChapterCallback callback);

  std::shared_ptr<ContentPackage> currentLoadedBundle;
  int currentLoadedChapterNumber = -1;

 protected:
  void awake() override;
  void start() override;
  void onManagerDestroy() override;

 private:
  // `afterRetry`: the final load of a load-all started because the cache lost
  // a chapter; a second loss ends in `error` instead of another round.
  engine::Routine remoteChapter(int chapterNumber, ChapterCallback callback, bool loadingAll, bool afterRetry);
  engine::Routine loadAll(int remoteCount, int target, ChapterCallback callback, bool afterRetry);
  engine::Routine chapterFromStore(int chapterNumber, ChapterCallback callback);
  void makeCurrent(const std::shared_ptr<ContentPackage>& package, int chapterNumber);
  static bool present(const std::shared_ptr<ContentPackage>& p) { return p && p->loaded(); }
  ContentStoreClient& store();
  // One request per chapter: a request waits its turn while another for the
  // same chapter runs. Shared, so a routine stopped with the store still
  // hands its turn on safely.
  struct RequestTurns {
    std::set<int> busy;
    std::map<int, std::vector<engine::Future<bool>>> waiting;
    engine::Future<bool> acquire(int chapterNumber);
    void release(int chapterNumber);
  };
  std::shared_ptr<RequestTurns> turns_ = std::make_shared<RequestTurns>();
};
