#pragma once
// Requests for content packages from the store and the device cache:
//   count     <base>/chapter_count, never cached; its manifest is checked
//             against the content key and kept for the chapter requests
//   chapter N <base>/v0.3_b20/chapter<N>, cache version 4: a cached entry
//             that passes its check again is served without the network
//             (code 0); otherwise the package is downloaded, checked against
//             the manifest (asking for the count first when none is held, or
//             when it lists no hash for N) and opened, and only then cached
// An answer carries the package or an error text, and a code: the HTTP
// status, 0 when no HTTP answer was involved (no network or a stalled server
// on an error, the cache on success), -1 for a failure that came with no
// HTTP status (a refused address, an unverifiable certificate). A package
// that fails a check is an error with the HTTP status it came with, and is
// neither handed out nor cached. Main thread only; the requests are routines.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "meta/chapters/ContentCache.h"
#include "meta/chapters/ContentPackage.h"
#include "meta/chapters/ContentStoreSettings.h"

struct PackageAnswer {
  std::shared_ptr<ContentPackage> package;     ///< a chapter request's
  std::optional<ContentPackage::Count> count;  ///< the count request's
  std::string error;                           ///< empty on success
  int code = 0;
  bool ok() const { return error.empty(); }
};

class ContentStoreClient {
 public:
  static constexpr int kCacheVersion = 4;
  static constexpr const char* kChapterPath = "/v0.3_b20/chapter";
  static constexpr const char* kCountPath = "/chapter_count";

  ContentStoreClient(engine::Runtime& rt, ContentStoreSettings settings, ContentCache::Writer cacheWriter = {});

  engine::Routine requestCount(PackageAnswer& out);
  engine::Routine requestChapter(int chapterNumber, PackageAnswer& out);

  std::string chapterUrl(int chapterNumber) const;
  const ContentStoreSettings& settings() const { return settings_; }
  const ContentCache& cache() const { return cache_; }

 private:
  engine::Routine download(const std::string& url, std::size_t maxBytes, PackageAnswer& out, std::string& body);
  std::shared_ptr<ContentPackage> fromCache(int chapterNumber);

  engine::Runtime& rt_;
  ContentStoreSettings settings_;
  ContentCache cache_;
  std::optional<ContentPackage::Count> manifest_;  // the latest verified count package
};
