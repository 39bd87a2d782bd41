/*
 * Saves and loads images through libpng's simplified API, where one png_image struct carries size,
 * format and error text between calls. Both directions use four bytes per pixel and rows packed
 * without padding.
 */
#include "engine/render/PngFile.h"

#include <png.h>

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
  // The error code overload does not throw on a file system error; a folder that could not be made
  // shows up as a failed write below.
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
  // Must follow the begin call, which fills in the file's own format; overwriting it makes libpng
  // convert grey or palette images to RGBA.
  png.format = PNG_FORMAT_RGBA;
  Image img(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, img.pixels.data(), img.width * 4, nullptr)) {
    log::warn("PNG: cannot read {}: {}", path, png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  return img;
}

}  // namespace engine
