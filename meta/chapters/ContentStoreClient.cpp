/*
 * Fetches count and chapter packages and hands them out only after their checks pass.
 * requestChapter tries fromCache, then asks for a count if the held manifest does not list the
 * chapter, downloads, checks, opens and finally caches. Both requests await download, the one
 * place that uses the network, and test the answer before touching the body. manifest_ carries the
 * latest verified count from one request to the next.
 */
#include "meta/chapters/ContentStoreClient.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace {

int codeOf(const engine::net::HttpResponse& r) {
  if (r.noAnswer()) return 0;
  return r.status != 0 ? static_cast<int>(r.status) : -1;
}

}  // namespace

// settings_ must stay declared before cache_: members are initialised in declaration order, and
// cache_ reads its directory from settings_.
ContentStoreClient::ContentStoreClient(engine::Runtime& rt, ContentStoreSettings settings,
                                       ContentCache::Writer cacheWriter)
    : rt_(rt), settings_(std::move(settings)), cache_(settings_.cacheDir, std::move(cacheWriter)) {}

std::string ContentStoreClient::chapterUrl(int chapterNumber) const {
  return settings_.baseUrl + kChapterPath + std::to_string(chapterNumber);
}

// The parameters are references that are used after a suspension, so they must outlive the
// routine; both callers keep them alive across their co_await.
engine::Routine ContentStoreClient::download(const std::string& url, std::size_t maxBytes, PackageAnswer& out,
                                             std::string& body) {
  if (settings_.baseUrl.empty() || settings_.publicKeyHex.empty()) {
    out.error = settings_.baseUrl.empty() ? "no content store address is set" : "no content key is set";
    out.code = -1;
    co_return;
  }
  // Named, not a temporary inside the co_await: GCC 12 mishandles those.
  engine::net::HttpRequest request{.url = url,
                                   .maxBodyBytes = maxBytes,
                                   .connectTimeoutSeconds = settings_.connectTimeoutSeconds,
                                   .totalTimeoutSeconds = settings_.totalTimeoutSeconds,
                                   .caFile = settings_.caFile};
  engine::Future<engine::net::HttpResponse> answer = rt_.service<engine::net::HttpClient>().get(std::move(request));
  engine::net::HttpResponse r = co_await answer;
  out.code = codeOf(r);
  if (!r.ok()) {
    out.error = r.error;
    co_return;
  }
  body = std::move(r.body);
}

engine::Routine ContentStoreClient::requestCount(PackageAnswer& out) {
  std::string body;
  const std::string url = settings_.baseUrl + kCountPath;
  co_await download(url, settings_.limits.maxCountBytes, out, body);
  if (!out.ok()) co_return;
  std::string why;
  auto count = ContentPackage::openCount(std::move(body), settings_.publicKeyHex, settings_.limits, &why);
  if (!count) {
    out.error = why;
    co_return;
  }
  // Copied before count is moved into the answer. It is reached only after verification, so a
  // failed request leaves the earlier manifest in place.
  manifest_ = count;
  out.count = std::move(count);
}

std::shared_ptr<ContentPackage> ContentStoreClient::fromCache(int chapterNumber) {
  const std::string url = chapterUrl(chapterNumber);
  auto entry = cache_.read(url, kCacheVersion);
  if (!entry) return nullptr;
  std::string why;
  std::shared_ptr<ContentPackage> package;
  // The entry is checked against the manifest stored beside it, not manifest_, so no count request
  // is needed first.
  if (ContentPackage::matchesManifest(entry->packageBytes, chapterNumber, entry->manifestText, entry->signatureHex,
                                      settings_.publicKeyHex, &why))
    package = ContentPackage::openChapter(std::move(entry->packageBytes), chapterNumber, settings_.limits, &why);
  if (!package) {
    engine::log::warn("AWS: Cached chapter {} failed its check ({}); it is removed and downloaded again", chapterNumber,
                      why);
    cache_.remove(url, kCacheVersion);
  }
  return package;
}

engine::Routine ContentStoreClient::requestChapter(int chapterNumber, PackageAnswer& out) {
  if (auto cached = fromCache(chapterNumber)) {
    out.package = std::move(cached);
    out.code = 0;
    co_return;
  }
  // Nothing downloaded is opened before the signed manifest vouches for it.
  if (!manifest_ || !manifest_->manifest.packageSha256.count(chapterNumber)) {
    // A separate answer keeps the count out of the chapter's; only a failure's text and code are
    // passed on. If the fresh manifest still lacks the chapter, matchesManifest refuses the
    // download below.
    PackageAnswer count;
    co_await requestCount(count);
    if (!count.ok()) {
      out.error = "no manifest to check chapter " + std::to_string(chapterNumber) + " against: " + count.error;
      out.code = count.code;
      co_return;
    }
  }
  std::string body;
  const std::string url = chapterUrl(chapterNumber);
  co_await download(url, settings_.limits.maxPackageBytes, out, body);
  if (!out.ok()) co_return;
  std::string why;
  // Taken after the download has finished, so it is the manifest held now, even if another count
  // request replaced it meanwhile.
  const ContentPackage::Count manifest = *manifest_;
  if (!ContentPackage::matchesManifest(body, chapterNumber, manifest.manifestText, manifest.signatureHex,
                                       settings_.publicKeyHex, &why)) {
    out.error = why;
    co_return;
  }
  // The bytes are copied here because openChapter takes body by move, and the cache needs them
  // afterwards.
  ContentCache::Entry entry{body, manifest.manifestText, manifest.signatureHex};
  auto package = ContentPackage::openChapter(std::move(body), chapterNumber, settings_.limits, &why);
  if (!package) {
    out.error = why;
    co_return;
  }
  // The result is ignored on purpose of the flow: a failed write is logged by the cache and the
  // opened package is still handed out.
  cache_.write(url, kCacheVersion, entry);
  out.package = std::move(package);
}
