#pragma once
// A content package: one zip file of JSON records and PNG pictures, readable
// with ordinary tools (`unzip -l chapter7`). Assets are found by name:
//   chapter package "chapter<N>"
//     chapter<N>.json           the chapter record (ChapterRecords.h)
//     <level>.json              one level definition per level of the record,
//                               in the level files' format (LevelInfoLoader.h)
//     <spriteBG>.png            the chapter's background
//   count package "chapter_count"
//     RemoteChaptersData.json   the store's chapter count
//     manifest.json             the SHA-256 of every chapter package
//     manifest.sig              the manifest's Ed25519 signature, in hex
// Opening checks everything before anything is handed out: the archive, every
// record (a level whose number or chapter does not match is a fault, as is a
// level the record names and the package lacks), the background's size before
// it is decoded. A package that fails is not opened at all, so no half-checked
// content is ever current. Shared ownership: records handed out stay valid
// after unload(); the package only stops answering. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/PngFile.h"
#include "meta/chapters/ChapterData.h"
#include "meta/chapters/ChapterRecords.h"

struct PackageLimits {
  /// A whole package, as read or downloaded.
  std::size_t maxPackageBytes = 24u << 20;
  /// The count package (a count, a manifest and a signature).
  std::size_t maxCountBytes = 64u << 10;
  std::size_t maxEntryBytes = 16u << 20;
  std::size_t maxEntries = 64;
  /// The background: about 1 : 4.12, so 2048 wide at most.
  engine::PngLimits background{.maxWidth = 2048, .maxHeight = 8448};
};

class ContentPackage {
 public:
  /// Names of the assets and entries.
  static std::string chapterAssetName(int chapterNumber) { return "chapter" + std::to_string(chapterNumber); }
  static constexpr std::string_view kCountAssetName = "RemoteChaptersData";
  static constexpr std::string_view kManifestEntry = "manifest.json";
  static constexpr std::string_view kSignatureEntry = "manifest.sig";

  /// The package of chapter `chapterNumber` held in `bytes`, checked; null
  /// (the reason in `error`) when anything in it is wrong.
  static std::shared_ptr<ContentPackage> openChapter(std::string bytes, int chapterNumber, const PackageLimits& limits,
                                                     std::string* error);

  /// The count package, its manifest verified with `publicKeyHex`. The count
  /// is the record's, clamped (chapter_records::clampChapterCount); the
  /// manifest must carry the same count and a hash for every chapter above
  /// the shipped ones up to it.
  struct Count {
    ChaptersData data;
    int declaredCount = 0;  ///< before clamping
    chapter_records::Manifest manifest;
    std::string manifestText;
    std::string signatureHex;
  };
  static std::optional<Count> openCount(std::string bytes, std::string_view publicKeyHex, const PackageLimits& limits,
                                        std::string* error);

  /// The manifest's hash check of a chapter package: its bytes must hash to
  /// what `manifestText` (signed by `publicKeyHex` with `signatureHex`) lists.
  static bool matchesManifest(std::string_view packageBytes, int chapterNumber, std::string_view manifestText,
                              std::string_view signatureHex, std::string_view publicKeyHex, std::string* error);

  int chapterNumber() const { return chapterNumber_; }
  bool loaded() const { return loaded_; }
  /// The ChapterData asset `name` ("chapter7"); null when unloaded or absent.
  std::shared_ptr<const ChapterData> loadChapterData(std::string_view name) const;
  /// The LevelInfo asset `name` ("41"); null when unloaded or absent.
  std::shared_ptr<const LevelInfo> loadLevelInfo(std::string_view name) const;
  /// Drops every asset loaded from it (holders keep theirs).
  void unload();
  /// Text form for the log: "chapter7 (20 levels)", "chapter7 (unloaded)".
  std::string describe() const;

 private:
  int chapterNumber_ = 0;
  bool loaded_ = true;
  std::shared_ptr<const ChapterData> chapter_;
};
