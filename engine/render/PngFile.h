#pragma once
// PNG files of RGBA images (libpng).
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace engine {

/// Writes `img` as an RGBA PNG, creating missing parent folders. False and a
/// log line naming the path on failure.
bool savePng(const Image& img, const std::string& path);
/// Reads any PNG into RGBA; nothing (and a log line) when unreadable.
std::optional<Image> loadPng(const std::string& path);

/// Bounds on a picture from outside (a download) before it is decoded.
struct PngLimits {
  int maxWidth = 4096;
  int maxHeight = 8192;
};
struct PngSize {
  int width = 0, height = 0;
};
/// Width and height from the header alone; nothing when `bytes` does not start as a PNG.
std::optional<PngSize> pngSize(std::string_view bytes);
/// The PNG in `bytes` as RGBA; nothing (the reason in `error`, not logged)
/// when it is not a whole PNG or its header is outside `limits`: the size is
/// checked before anything is decoded.
std::optional<Image> decodePng(std::string_view bytes, const PngLimits& limits, std::string* error = nullptr);
/// `img` as PNG bytes; nothing (the reason in `error`) when it cannot be encoded.
std::optional<std::string> encodePng(const Image& img, std::string* error = nullptr);

}  // namespace engine
