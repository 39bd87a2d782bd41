// Opening a chapter package of 20 levels with its painted background, as the
// chapter store does: a shipped one (read the file, open the zip, check and
// decode every record, decode the PNG) and a cached download (the same, plus
// the manifest's signature and the package's SHA-256). Goal: under 20 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/files/Assets.h"
#include "engine/files/Paths.h"
#include "engine/files/Signature.h"
#include "foundation/art/ChapterBackgrounds.h"
#include "meta/chapters/ChapterManager.h"
#include "meta/chapters/ChapterPackageWriter.h"
#include "meta/chapters/ContentCache.h"
#include "meta/chapters/ContentPackage.h"

namespace {

constexpr int kChapter = 7;
const char* const kUrl = "http://127.0.0.1:8090/v0.3_b20/chapter7";

// The game's chapter 7 (its record and 20 level files from the assets, its
// background painted), written as a shipped package and as a cache entry.
struct Fixture {
  std::filesystem::path dir;
  std::string publicKey;

  Fixture() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qm-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) dir = tmpl;
    const std::string record = engine::files::readFile(engine::assetPath("chapters/chapter_7.json")).value_or("");
    std::map<int, std::string> levels;
    const int first = ChapterManager().getFirstLevelForChapter(kChapter);
    for (int level = first; level < first + 20; ++level) {
      char name[32];
      std::snprintf(name, sizeof name, "levels/level_%03d.json", level);
      levels[level] = engine::files::readFile(engine::assetPath(name)).value_or("");
    }
    const auto background =
        chapter_backgrounds::paint(kChapter, chapter_backgrounds::kWidth, chapter_backgrounds::kHeight);
    const auto package =
        chapter_package_writer::chapterPackage(kChapter, record, levels, background).value_or(std::string());
    engine::files::writeFileAtomic(dir / "chapter7", package);
    const auto keys = engine::files::generateSigningKeys();
    publicKey = keys.publicKeyHex;
    const std::string manifest = chapter_package_writer::manifestText(kChapter, {{kChapter, package}});
    ContentCache(dir / "cache")
        .write(kUrl, 4, {package, manifest, *engine::files::signDetached(manifest, keys.secretKeyHex)});
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const Fixture& fixture() {
  static const Fixture f;
  return f;
}

void BM_OpenShippedChapter(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    auto package =
        ContentPackage::openChapter(*engine::files::readFile(f.dir / "chapter7"), kChapter, PackageLimits{}, nullptr);
    if (!package) state.SkipWithError("the package did not open");
    benchmark::DoNotOptimize(package);
  }
}
BENCHMARK(BM_OpenShippedChapter)->Unit(benchmark::kMillisecond);

void BM_OpenCachedChapter(benchmark::State& state) {
  const Fixture& f = fixture();
  const ContentCache cache(f.dir / "cache");
  for (auto _ : state) {
    auto entry = cache.read(kUrl, 4);
    std::shared_ptr<ContentPackage> package;
    if (entry && ContentPackage::matchesManifest(entry->packageBytes, kChapter, entry->manifestText,
                                                 entry->signatureHex, f.publicKey, nullptr))
      package = ContentPackage::openChapter(std::move(entry->packageBytes), kChapter, PackageLimits{}, nullptr);
    if (!package) state.SkipWithError("the cached package did not pass its check");
    benchmark::DoNotOptimize(package);
  }
}
BENCHMARK(BM_OpenCachedChapter)->Unit(benchmark::kMillisecond);

}  // namespace
