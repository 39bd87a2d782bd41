#pragma once
// Builds content packages (ContentPackage.h has the format): the packer's
// work, and the tests' fixtures. The game itself never writes packages.
//
//   auto bytes = chapter_package_writer::chapterPackage(7, recordText, levelTexts, background, &error);
//   auto count = chapter_package_writer::countPackage(11, {{6, bytes6}, ...}, secretKeyHex, &error);
//
// The inputs are checked as the game will check them, so a package that
// builds is one the game opens. The same inputs give the same bytes.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace chapter_package_writer {

/// The package of chapter `chapterNumber`: its record, each level the record
/// names (from `levelTexts`, by level number) and the background as PNG.
std::optional<std::string> chapterPackage(int chapterNumber, std::string_view recordText,
                                          const std::map<int, std::string>& levelTexts, const engine::Image& background,
                                          std::string* error = nullptr);

/// The manifest of `chapterCount` listing the SHA-256 of each package.
std::string manifestText(int chapterCount, const std::map<int, std::string>& packages);

/// The count package: the count, the manifest of `packages` (chapter →
/// package bytes) and the manifest's signature with `secretKeyHex`.
std::optional<std::string> countPackage(int chapterCount, const std::map<int, std::string>& packages,
                                        std::string_view secretKeyHex, std::string* error = nullptr);

}  // namespace chapter_package_writer
