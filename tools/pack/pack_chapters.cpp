// pack_chapters: builds chapter content packages from the chapter records
// (ASSETS/chapters/chapter_<N>.json) and level files (ASSETS/levels/), with
// each chapter's background painted in code. tools/pack-chapters runs it.
//
//   pack_chapters shipped ASSETS OUT N...          OUT/AssetBundles/chapter<N>, for the game to ship
//   pack_chapters store ASSETS OUT KEYFILE N...    OUT/v0.3_b20/chapter<N> and OUT/chapter_count, signed
//   pack_chapters keygen KEYFILE                   a new signing key (mode 0600); prints its public key
//   pack_chapters public-key KEYFILE               prints the key's public half
// Options, before the command:
//   --stamps DIR   keeps a stamp of each package's inputs there and leaves a
//                  package whose inputs (record, levels, the packer's and the
//                  painter's code) are unchanged as it is (only touched)
//   --width W      paints backgrounds W pixels wide (default the painter's)
//
// The store's count is the highest chapter packed; its manifest lists the
// SHA-256 of every chapter package and is signed with the secret key in
// KEYFILE (hex). That key is never committed: whoever serves the store makes
// one and gives the game its public half. Every input is checked as the game
// checks it, so a package that builds is one the game opens.
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/files/Signature.h"
#include "foundation/art/ChapterBackgrounds.h"
#include "foundation/data/PPChapterData.h"
#include "meta/chapters/ChapterPackageWriter.h"
#include "meta/chapters/ChapterRecords.h"

namespace fs = std::filesystem;

#ifndef QM_PACKER_CODE_HASH
#define QM_PACKER_CODE_HASH "unknown"
#endif

namespace {

struct Options {
  fs::path stamps;
  int width = chapter_backgrounds::kWidth;
};

int usage() {
  std::fputs(
      "usage: pack_chapters [--stamps DIR] [--width W] shipped ASSETS OUT N...\n"
      "       pack_chapters [--stamps DIR] [--width W] store ASSETS OUT KEYFILE N...\n"
      "       pack_chapters keygen KEYFILE\n"
      "       pack_chapters public-key KEYFILE\n",
      stderr);
  return 2;
}

std::string levelFile(const fs::path& assets, int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level_%03d.json", level);
  return (assets / "levels" / name).string();
}

bool write(const fs::path& file, const std::string& bytes, unsigned mode = 0644);

// Chapter n's package, or nothing (the reason printed). With stamps, an
// unchanged package is read back from `existing` instead of painted again.
std::optional<std::string> pack(const Options& o, const fs::path& assets, int n, const fs::path& existing) {
  const fs::path recordFile = assets / "chapters" / ("chapter_" + std::to_string(n) + ".json");
  const auto record = engine::files::readFile(recordFile, /*logMissing=*/true);
  if (!record) return std::nullopt;
  std::string error;
  const auto parsed = chapter_records::parseChapter(*record, n, &error);
  if (!parsed) {
    std::fprintf(stderr, "pack_chapters: %s: %s\n", recordFile.c_str(), error.c_str());
    return std::nullopt;
  }
  std::map<int, std::string> levels;
  std::string inputs = std::string(QM_PACKER_CODE_HASH) + "|" + std::to_string(o.width) + "|" + *record;
  for (int level : parsed->levelNumbers) {
    if (level == 0) continue;
    const auto text = engine::files::readFile(levelFile(assets, level), /*logMissing=*/true);
    if (!text) return std::nullopt;
    levels[level] = *text;
    inputs += "|" + std::to_string(level) + "|" + *text;
  }
  const std::string stamp = engine::files::sha256Hex(inputs);
  const fs::path stampFile = o.stamps / ("chapter" + std::to_string(n));
  if (!o.stamps.empty() && engine::files::readFile(stampFile) == stamp)
    if (auto kept = engine::files::readFile(existing)) {
      std::printf("chapter %d: unchanged\n", n);
      return kept;
    }
  const int height = static_cast<int>(std::lround(static_cast<float>(o.width) * chapter_backgrounds::kAspect));
  const engine::Image background = chapter_backgrounds::paint(n, o.width, height);
  auto bytes = chapter_package_writer::chapterPackage(n, *record, levels, background, &error);
  if (!bytes) {
    std::fprintf(stderr, "pack_chapters: chapter %d: %s\n", n, error.c_str());
    return std::nullopt;
  }
  if (!o.stamps.empty() && !write(stampFile, stamp)) return std::nullopt;
  std::printf("chapter %d: %zu levels, %dx%d background, %zu kB\n", n, levels.size(), background.width,
              background.height, bytes->size() / 1024);
  return bytes;
}

bool write(const fs::path& file, const std::string& bytes, unsigned mode) {
  if (!engine::files::ensureDir(file.parent_path(), 0755) || !engine::files::writeFileAtomic(file, bytes, mode)) {
    std::fprintf(stderr, "pack_chapters: cannot write %s\n", file.c_str());
    return false;
  }
  return true;
}

std::optional<std::string> secretKey(const fs::path& keyFile) {
  auto text = engine::files::readFile(keyFile, /*logMissing=*/true);
  if (!text) return std::nullopt;
  while (!text->empty() && (text->back() == '\n' || text->back() == '\r' || text->back() == ' ')) text->pop_back();
  if (!engine::files::publicKeyOf(*text)) {
    std::fprintf(stderr, "pack_chapters: %s holds no Ed25519 secret key in hex\n", keyFile.c_str());
    return std::nullopt;
  }
  return text;
}

std::vector<int> chapterArgs(int argc, char** argv, int from) {
  std::vector<int> out;
  for (int i = from; i < argc; ++i) out.push_back(static_cast<int>(std::strtol(argv[i], nullptr, 10)));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::warn);
  Options o;
  int first = 1;
  while (first + 1 < argc && std::string(argv[first]).rfind("--", 0) == 0) {
    const std::string option = argv[first];
    if (option == "--stamps")
      o.stamps = argv[first + 1];
    else if (option == "--width")
      o.width = static_cast<int>(std::strtol(argv[first + 1], nullptr, 10));
    else
      return usage();
    first += 2;
  }
  if (o.width < 1 ||
      std::lround(static_cast<float>(o.width) * chapter_backgrounds::kAspect) > chapter_backgrounds::kMaxSide)
    return usage();
  argc -= first - 1;
  argv += first - 1;
  if (argc < 3) return usage();
  const std::string command = argv[1];
  if (command == "keygen") {
    const auto keys = engine::files::generateSigningKeys();
    if (!write(argv[2], keys.secretKeyHex + "\n", 0600)) return 1;
    std::printf("%s\n", keys.publicKeyHex.c_str());
    return 0;
  }
  if (command == "public-key") {
    const auto key = secretKey(argv[2]);
    if (!key) return 1;
    std::printf("%s\n", engine::files::publicKeyOf(*key)->c_str());
    return 0;
  }
  if (command == "shipped" && argc >= 5) {
    const fs::path assets = argv[2], out = argv[3];
    for (int n : chapterArgs(argc, argv, 4)) {
      if (n < 1 || n > PPChapterData::localChapterCount) {
        std::fprintf(stderr, "pack_chapters: chapter %d is not one the game ships\n", n);
        return 1;
      }
      const fs::path file = out / "AssetBundles" / ("chapter" + std::to_string(n));
      const auto bytes = pack(o, assets, n, file);
      if (!bytes || !write(file, *bytes)) return 1;
    }
    return 0;
  }
  if (command == "store" && argc >= 6) {
    const fs::path assets = argv[2], out = argv[3];
    const auto key = secretKey(argv[4]);
    if (!key) return 1;
    std::map<int, std::string> packages;
    for (int n : chapterArgs(argc, argv, 5)) {
      if (n <= PPChapterData::localChapterCount || n > chapter_records::kMaxChapterCount) {
        std::fprintf(stderr, "pack_chapters: chapter %d is not one the store serves\n", n);
        return 1;
      }
      const fs::path file = out / "v0.3_b20" / ("chapter" + std::to_string(n));
      auto bytes = pack(o, assets, n, file);
      if (!bytes || !write(file, *bytes)) return 1;
      packages[n] = std::move(*bytes);
    }
    const int count = packages.rbegin()->first;
    for (int n = PPChapterData::localChapterCount + 1; n <= count; ++n)
      if (!packages.count(n)) {
        std::fprintf(stderr, "pack_chapters: the store's chapters must follow on from 6; %d is missing\n", n);
        return 1;
      }
    std::string error;
    const auto countPackage = chapter_package_writer::countPackage(count, packages, *key, &error);
    if (!countPackage) {
      std::fprintf(stderr, "pack_chapters: the count: %s\n", error.c_str());
      return 1;
    }
    if (!write(out / "chapter_count", *countPackage)) return 1;
    std::printf("chapter_count: %d chapters, manifest signed\n", count);
    return 0;
  }
  return usage();
}
