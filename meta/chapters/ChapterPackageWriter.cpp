/*
 * Assembles content packages as zip bytes in memory, stopping at the first bad input with an empty
 * result and a reason. chapterPackage parses the record first, because the parsed record decides
 * which level files go in and what the background is called. countPackage needs the finished
 * chapter packages: manifestText hashes their bytes, and the signature is made over that text.
 */
#include "meta/chapters/ChapterPackageWriter.h"

#include "board/model/LevelInfoLoader.h"
#include "engine/files/Signature.h"
#include "engine/files/ZipArchive.h"
#include "engine/json/Json.h"
#include "engine/render/PngFile.h"
#include "meta/chapters/ChapterRecords.h"
#include "meta/chapters/ContentPackage.h"

namespace chapter_package_writer {

namespace {
std::optional<std::string> fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}
}  // namespace

std::optional<std::string> chapterPackage(int chapterNumber, std::string_view recordText,
                                          const std::map<int, std::string>& levelTexts, const engine::Image& background,
                                          std::string* error) {
  std::string why;
  const auto record = chapter_records::parseChapter(recordText, chapterNumber, &why);
  if (!record) return fail(error, why);
  engine::files::ZipWriter zip;
  zip.add(ContentPackage::chapterAssetName(chapterNumber) + ".json", std::string(recordText));
  // The record drives the loop: a text in levelTexts that it does not name is left out without a
  // fault.
  for (int level : record->levelNumbers) {
    // 0 marks a pin without a level, so no file is looked up for it.
    if (level == 0) continue;
    const auto it = levelTexts.find(level);
    if (it == levelTexts.end())
      return fail(error, "chapter " + std::to_string(chapterNumber) + " names level " + std::to_string(level) +
                             ", which has no file");
    const auto info = LevelInfoLoader::parse(it->second, std::to_string(level), &why, /*logFault=*/false);
    if (!info) return fail(error, why);
    // The number inside the file must match the key it was supplied under, or a pin would get
    // another pin's level.
    if (info->Number != level)
      return fail(error, "the file of level " + std::to_string(level) + " holds level " + std::to_string(info->Number));
    zip.add(std::to_string(level) + ".json", it->second);
  }
  auto png = engine::encodePng(background, &why);
  if (!png) return fail(error, "the background: " + why);
  // PNG data is already deflated, so compressing it again would gain almost nothing.
  zip.add(record->spriteName + ".png", std::move(*png), /*compress=*/false);
  return zip.finish(error);
}

std::string manifestText(int chapterCount, const std::map<int, std::string>& packages) {
  engine::OrderedJson chapters = engine::OrderedJson::object();
  // The map runs in numeric order, so chapter 10 is inserted after 9 and not, as text order would
  // have it, before 6.
  for (const auto& [n, bytes] : packages) chapters[std::to_string(n)] = engine::files::sha256Hex(bytes);
  engine::OrderedJson m = {{"chapterCount", chapterCount}, {"chapters", chapters}};
  return engine::json::dump(m, 2) + "\n";
}

std::optional<std::string> countPackage(int chapterCount, const std::map<int, std::string>& packages,
                                        std::string_view secretKeyHex, std::string* error) {
  // The same string is signed and stored. The signature covers its exact bytes, final line break
  // included, so formatting it differently for the entry would make verification fail.
  const std::string manifest = manifestText(chapterCount, packages);
  const auto signature = engine::files::signDetached(manifest, secretKeyHex);
  if (!signature) return fail(error, "the signing key is not an Ed25519 secret key in hex");
  engine::files::ZipWriter zip;
  zip.add(std::string(ContentPackage::kCountAssetName) + ".json",
          engine::json::dump(engine::OrderedJson{{"chapterCount", chapterCount}}) + "\n");
  zip.add(std::string(ContentPackage::kManifestEntry), manifest);
  zip.add(std::string(ContentPackage::kSignatureEntry), *signature + "\n");
  return zip.finish(error);
}

}  // namespace chapter_package_writer
