#pragma once
// An image as bytes (width, height, RGBA pixels), for caches of generated art.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace engine {

void appendImageBytes(std::string& out, const Image& img);
/// Reads an image at `pos`, advancing it; nullopt on truncated or absurd data.
std::optional<Image> readImageBytes(std::string_view in, std::size_t& pos);

}  // namespace engine
