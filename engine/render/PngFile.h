#pragma once
// PNG files of RGBA images (libpng).
#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace engine {

/// Writes `img` as an RGBA PNG, creating missing parent folders. False and a
/// log line naming the path on failure.
bool savePng(const Image& img, const std::string& path);
/// Reads any PNG into RGBA; nothing (and a log line) when unreadable.
std::optional<Image> loadPng(const std::string& path);

}  // namespace engine
