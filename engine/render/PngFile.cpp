#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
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
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // Image pixels are bytes R,G,B,A in memory: SDL's RGBA32.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(img.pixels.data()), img.width,
                                                      img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    log::warn("PNG: cannot wrap image for {}: {}", path, SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    log::warn("PNG: cannot write {}: {}", path, IMG_GetError());
    return false;
  }
  return true;
}

std::optional<Image> loadPng(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) {
    log::warn("PNG: cannot read {}: {}", path, IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) {
    log::warn("PNG: cannot convert {}: {}", path, SDL_GetError());
    return std::nullopt;
  }
  Image img(s->w, s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&img.at(0, y), static_cast<const char*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return img;
}

}  // namespace engine
