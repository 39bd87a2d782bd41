/*
 * Converts between RGBA images and PNG data through libpng's png_image calls, on disk or in
 * memory. The file functions log their failures, while the in-memory ones hand the reason to the
 * caller's optional string. Reading takes two steps: begin parses the header and fills in the
 * size, then finish decodes into an Image allocated to that size. Decoding from memory first
 * passes through pngSize, so oversized pictures are refused before pixels are allocated.
 */
#include "engine/render/PngFile.h"

#include <png.h>

#include <cstdint>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

bool savePng(const Image& img, const std::string& path) {
  if (img.empty()) {
    log::warn("PNG: nothing to write to {}", path);
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // Passing `ec` keeps this from throwing; a folder that could not be created surfaces as the
  // write failing below.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // Image pixels are bytes R,G,B,A in memory.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(img.width);
  png.height = static_cast<png_uint_32>(img.height);
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, path.c_str(), 0, img.pixels.data(), img.width * 4, nullptr)) {
    log::warn("PNG: cannot write {}: {}", path, png.message);
    return false;
  }
  return true;
}

std::optional<Image> loadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    log::warn("PNG: cannot read {}: {}", path, png.message);
    return std::nullopt;
  }
  // Set after begin, which stores the file's own format here; the change makes finish convert
  // grey, palette or RGB data to four bytes per pixel, matching the row stride of width * 4.
  png.format = PNG_FORMAT_RGBA;
  Image img(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, img.pixels.data(), img.width * 4, nullptr)) {
    log::warn("PNG: cannot read {}: {}", path, png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  return img;
}

namespace {
// Needs at + 4 <= b.size(). Going through unsigned char stops bytes from 0x80 up sign-extending;
// 00 00 04 38 gives 4 * 256 + 56 = 1080.
std::uint32_t bigEndian32(std::string_view b, std::size_t at) {
  auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
}
}  // namespace

std::optional<PngSize> pngSize(std::string_view bytes) {
  // Signature, then the IHDR chunk: length 13, "IHDR", width, height.
  static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
  // 24 bytes reach the end of the height field (8 + 4 + 4 + 4 + 4). The length test must come
  // first, since substr throws when its start is past the end.
  if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  const std::uint32_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
  // The upper bound keeps the casts to int in range.
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
  return PngSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<Image> decodePng(std::string_view bytes, const PngLimits& limits, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Image> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const auto size = pngSize(bytes);
  if (!size) return fail("not a PNG picture");
  // Limits are inclusive and per side: 4096x8192 passes the defaults and decodes to 128 MiB.
  if (size->width > limits.maxWidth || size->height > limits.maxHeight)
    return fail(fmt::format("the picture is {}x{}, at most {}x{}", size->width, size->height, limits.maxWidth,
                            limits.maxHeight));
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
    return fail(std::string("unreadable PNG: ") + png.message);
  // The buffer is sized from `size` but libpng writes by its own width and height, so they must
  // agree.
  if (static_cast<int>(png.width) != size->width || static_cast<int>(png.height) != size->height) {
    png_image_free(&png);
    return fail("unreadable PNG header");
  }
  png.format = PNG_FORMAT_RGBA;
  Image img(size->width, size->height);
  if (!png_image_finish_read(&png, nullptr, img.pixels.data(), img.width * 4, nullptr)) {
    std::string why = png.message;
    png_image_free(&png);
    return fail("unreadable PNG: " + why);
  }
  return img;
}

std::optional<std::string> encodePng(const Image& img, std::string* error) {
  if (img.empty()) {
    if (error) *error = "nothing to encode";
    return std::nullopt;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(img.width);
  png.height = static_cast<png_uint_32>(img.height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer this only measures, storing the needed byte count in `size`.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, img.pixels.data(), img.width * 4, nullptr)) {
    if (error) *error = png.message;
    return std::nullopt;
  }
  std::string out(size, '\0');
  // `size` goes in as the capacity and comes back as the bytes written, hence the resize.
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, img.pixels.data(), img.width * 4, nullptr)) {
    if (error) *error = png.message;
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

}  // namespace engine
