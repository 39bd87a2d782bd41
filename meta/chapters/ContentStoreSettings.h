#pragma once
// Where chapter content comes from: the shipped packages' folder, the content
// store's address and the public half of the key its manifests are signed
// with, the device cache, time-outs and size limits.
//
// The game reads assets/config/ContentStore.json ({"baseUrl", "publicKey"},
// optionally "caFile"); $QM_CONTENT_STORE names another file of the same form
// (tools/dev-server writes one for its own key). The shipped packages are
// found in $QM_PACKAGE_DIR, else beside the assets (an installed game), else
// in the build tree that built the program. The cache lives in the user's
// cache folder ($XDG_CACHE_HOME/quillmoor/content, else
// ~/.cache/quillmoor/content).
#include <filesystem>
#include <string>

#include "meta/chapters/ContentPackage.h"

struct ContentStoreSettings {
  /// The store's base address (https, or http to a loopback address).
  std::string baseUrl;
  /// Ed25519 public key of the manifests, 64 hex digits. Without one nothing
  /// downloaded is ever accepted.
  std::string publicKeyHex;
  /// Extra trusted certificates for the store (a test or development server).
  std::string caFile;
  /// The folder holding "AssetBundles/chapter<N>".
  std::filesystem::path packageDir;
  /// The device cache's root; empty: nothing is cached.
  std::filesystem::path cacheDir;
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 30;
  PackageLimits limits;

  /// The game's settings (see above); a missing or unreadable file leaves
  /// the address and key empty (logged once).
  static ContentStoreSettings load();
  /// Where the shipped packages are found (see above).
  static std::filesystem::path shippedPackageDir();
};
