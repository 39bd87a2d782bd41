/*
 * Stores an image as two 32-bit sizes followed by its raw pixels, in the machine's own byte order,
 * and reads it back.
 */
#include "engine/render/ImageBytes.h"

#include <cstdint>
#include <cstring>

namespace engine {

void appendImageBytes(std::string& out, const Image& img) {
  const std::uint32_t size[2] = {static_cast<std::uint32_t>(img.width), static_cast<std::uint32_t>(img.height)};
  out.append(reinterpret_cast<const char*>(size), sizeof size);
  out.append(reinterpret_cast<const char*>(img.pixels.data()), img.pixels.size() * 4);
}

std::optional<Image> readImageBytes(std::string_view in, std::size_t& pos) {
  std::uint32_t size[2];
  if (in.size() < pos + sizeof size) return std::nullopt;
  std::memcpy(size, in.data() + pos, sizeof size);
  const std::uint32_t w = size[0], h = size[1];
  // The limit keeps the pixel data to 1 GiB at most (16384 * 16384 * 4) before anything is
  // allocated.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
  const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
  if (in.size() < pos + sizeof size + bytes) return std::nullopt;
  Image img(static_cast<int>(w), static_cast<int>(h));
  std::memcpy(img.pixels.data(), in.data() + pos + sizeof size, bytes);
  // Moves only on success, so a failed read leaves pos unchanged.
  pos += sizeof size + bytes;
  return img;
}

}  // namespace engine
