/*
 * Unpacks zip bytes into a checked chapter or a checked count, and answers asset lookups from the
 * chapter it holds. openChapter checks what the package contains, not where it came from: callers
 * run matchesManifest on the same bytes first, with the manifest text and signature that openCount
 * returned. Both open functions read through openZip and entry, and the first fault ends the work.
 * Once unload has run, the lookups return null.
 */
#include "meta/chapters/ContentPackage.h"

#include <charconv>

#include "board/model/LevelInfoLoader.h"
#include "engine/files/Signature.h"
#include "engine/files/ZipArchive.h"
#include "foundation/data/PPChapterData.h"

namespace {

// T{} is the failure value of each caller: a null pointer, an empty optional or false. T appears
// only as the return type, so it must be named in the call.
template <class T>
T failWith(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return T{};
}

std::optional<engine::files::ZipArchive> openZip(std::string bytes, const PackageLimits& limits, std::string* error) {
  // Tested before the archive is parsed. A package of exactly the limit passes: by default 24 <<
  // 20, or 25165824 bytes.
  if (bytes.size() > limits.maxPackageBytes) {
    if (error)
      *error = "the package is " + std::to_string(bytes.size()) + " bytes, at most " +
               std::to_string(limits.maxPackageBytes);
    return std::nullopt;
  }
  std::string why;
  auto zip = engine::files::ZipArchive::open(
      std::move(bytes), &why,
      engine::files::ZipLimits{.maxEntries = limits.maxEntries, .maxEntryBytes = limits.maxEntryBytes});
  if (!zip && error) *error = "the package is " + why;
  return zip;
}

std::optional<std::string> entry(const engine::files::ZipArchive& zip, const std::string& name, std::string* error) {
  std::string why;
  auto bytes = zip.read(name, &why);
  // contains separates a missing entry ("the package lacks 41.json") from one that is present but
  // cannot be read, where the archive's own reason is given.
  if (!bytes && error) *error = "the package " + (zip.contains(name) ? why : "lacks " + name);
  return bytes;
}

}  // namespace

std::shared_ptr<ContentPackage> ContentPackage::openChapter(std::string bytes, int chapterNumber,
                                                            const PackageLimits& limits, std::string* error) {
  using Ptr = std::shared_ptr<ContentPackage>;
  auto zip = openZip(std::move(bytes), limits, error);
  if (!zip) return nullptr;
  const std::string name = chapterAssetName(chapterNumber);
  const auto recordText = entry(*zip, name + ".json", error);
  if (!recordText) return nullptr;
  std::string why;
  auto record = chapter_records::parseChapter(*recordText, chapterNumber, &why);
  if (!record) return failWith<Ptr>(error, why);

  // Kept non-const while levels and picture are filled in; the package then holds it as const, so
  // handed-out records cannot change.
  auto data = std::make_shared<ChapterData>(std::move(record->data));
  for (int level : record->levelNumbers) {
    if (level == 0) {
      // The null keeps the pin's place. loadLevelInfo finds a level by its distance from
      // startLevel, so skipping the entry would shift every later level by one.
      data->levels.push_back(nullptr);
      continue;
    }
    const auto text = entry(*zip, std::to_string(level) + ".json", error);
    if (!text) return nullptr;
    auto info = LevelInfoLoader::parse(*text, std::to_string(level), &why, /*logFault=*/false);
    if (!info) return failWith<Ptr>(error, why);
    // The entry's name does not prove which level is inside: a 41.json that defines level 42 is
    // refused with "level 41 holds level 42".
    if (info->Number != level)
      return failWith<Ptr>(error, "level " + std::to_string(level) + " holds level " + std::to_string(info->Number));
    data->levels.push_back(std::make_shared<const LevelInfo>(std::move(*info)));
  }

  const auto png = entry(*zip, record->spriteName + ".png", error);
  if (!png) return nullptr;
  auto picture = engine::decodePng(*png, limits.background, &why);
  if (!picture) return failWith<Ptr>(error, "the background " + record->spriteName + ": " + why);
  auto texture = std::make_shared<const engine::Texture>(std::move(*picture), record->spriteName);
  data->spriteBG = engine::Sprite::fromTexture(std::move(texture), 100, record->spriteName);

  auto package = std::make_shared<ContentPackage>();
  package->chapterNumber_ = chapterNumber;
  package->chapter_ = std::move(data);
  return package;
}

std::optional<ContentPackage::Count> ContentPackage::openCount(std::string bytes, std::string_view publicKeyHex,
                                                               const PackageLimits& limits, std::string* error) {
  using Opt = std::optional<Count>;
  if (bytes.size() > limits.maxCountBytes)
    return failWith<Opt>(error, "the count package is " + std::to_string(bytes.size()) + " bytes, at most " +
                                    std::to_string(limits.maxCountBytes));
  auto zip = openZip(std::move(bytes), limits, error);
  if (!zip) return std::nullopt;
  const auto countText = entry(*zip, std::string(kCountAssetName) + ".json", error);
  // Each entry is read only if the one before it was found, so error keeps the first fault and
  // testing signature alone covers all three.
  const auto manifestText = countText ? entry(*zip, std::string(kManifestEntry), error) : std::nullopt;
  const auto signature = manifestText ? entry(*zip, std::string(kSignatureEntry), error) : std::nullopt;
  if (!signature) return std::nullopt;
  Count c;
  c.signatureHex = *signature;
  // Line ends after the hex text are cut before verification, and the trimmed form is what callers
  // receive and store.
  while (!c.signatureHex.empty() && (c.signatureHex.back() == '\n' || c.signatureHex.back() == '\r'))
    c.signatureHex.pop_back();
  // Verified before either record is parsed, so no number or hash is taken from an unsigned
  // manifest.
  if (!engine::files::verifyDetached(*manifestText, c.signatureHex, publicKeyHex))
    return failWith<Opt>(error, "the manifest's signature does not match the content key");
  std::string why;
  auto data = chapter_records::parseChapterCount(*countText, &why);
  auto manifest = data ? chapter_records::parseManifest(*manifestText, &why) : std::nullopt;
  if (!manifest) return failWith<Opt>(error, why);
  // The signature covers the manifest and not the count record, so the record is accepted only
  // when it agrees with the signed number.
  if (manifest->chapterCount != data->chapterCount)
    return failWith<Opt>(error, "the count " + std::to_string(data->chapterCount) + " is not the signed count " +
                                    std::to_string(manifest->chapterCount));
  c.declaredCount = data->chapterCount;
  c.data.chapterCount = chapter_records::clampChapterCount(data->chapterCount);
  // The loop runs to the clamped count: a declared 250 becomes 200, so hashes are required up to
  // chapter 200 but not for 201 to 250. When the count equals localChapterCount, none is required.
  for (int n = PPChapterData::localChapterCount + 1; n <= c.data.chapterCount; ++n)
    if (!manifest->packageSha256.count(n))
      return failWith<Opt>(error, "the manifest lists no hash for chapter " + std::to_string(n));
  c.manifest = std::move(*manifest);
  c.manifestText = *manifestText;
  return c;
}

bool ContentPackage::matchesManifest(std::string_view packageBytes, int chapterNumber, std::string_view manifestText,
                                     std::string_view signatureHex, std::string_view publicKeyHex, std::string* error) {
  // The signature comes first because the hash below is only worth comparing if the text listing
  // it is genuine. It is checked on every call, as the text may have come from the disk.
  if (!engine::files::verifyDetached(manifestText, signatureHex, publicKeyHex))
    return failWith<bool>(error, "the manifest's signature does not match the content key");
  std::string why;
  const auto manifest = chapter_records::parseManifest(manifestText, &why);
  if (!manifest) return failWith<bool>(error, why);
  const auto it = manifest->packageSha256.find(chapterNumber);
  if (it == manifest->packageSha256.end())
    return failWith<bool>(error, "the manifest lists no hash for chapter " + std::to_string(chapterNumber));
  // This is a plain string comparison, so both hashes must be hex in the same letter case.
  if (engine::files::sha256Hex(packageBytes) != it->second)
    return failWith<bool>(error, "the package's SHA-256 is not the manifest's");
  return true;
}

std::shared_ptr<const ChapterData> ContentPackage::loadChapterData(std::string_view name) const {
  if (!loaded_ || name != chapterAssetName(chapterNumber_)) return nullptr;
  return chapter_;
}

std::shared_ptr<const LevelInfo> ContentPackage::loadLevelInfo(std::string_view name) const {
  if (!loaded_ || !chapter_) return nullptr;
  int level = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), level);
  // Only the canonical spelling is accepted: "41x" stops before the end, an overflowing number
  // sets ec, and "041" parses as 41 but does not match "41" when written back.
  if (ec != std::errc() || end != name.data() + name.size() || std::to_string(level) != name) return nullptr;
  // With startLevel 121, "125" gives index 4 and "120" gives -1, which is refused. An index in
  // range can still return null, for a pin without a level.
  const int index = level - chapter_->startLevel;
  if (index < 0 || index >= static_cast<int>(chapter_->levels.size())) return nullptr;
  return chapter_->levels[static_cast<std::size_t>(index)];
}

void ContentPackage::unload() {
  loaded_ = false;
  chapter_.reset();
}

std::string ContentPackage::describe() const {
  // unload clears chapter_, so this return must come before the loop that dereferences it.
  if (!loaded_) return chapterAssetName(chapterNumber_) + " (unloaded)";
  int levels = 0;
  // Null entries are not counted: 20 pins with three still empty are described as 17 levels.
  for (const auto& l : chapter_->levels) levels += l ? 1 : 0;
  return chapterAssetName(chapterNumber_) + " (" + std::to_string(levels) + " levels)";
}
