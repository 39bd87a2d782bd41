#include "engine/platform/SdlRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine::platform {
namespace {

constexpr std::uint64_t kEvictAfterFrames = 600;
constexpr int kMaxLevels = 6;

SDL_Color toSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(math::clamp01(v) * 255.f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Halves an image with a 2x2 box filter, weighting colour by alpha so
// transparent texels do not darken edges.
Image halve(const Image& src) {
  int w = std::max(1, src.width / 2), h = std::max(1, src.height / 2);
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          int sx = std::min(src.width - 1, x * 2 + dx), sy = std::min(src.height - 1, y * 2 + dy);
          std::uint32_t p = src.at(sx, sy);
          const float pa = Color::byteAt(p, 24);
          r += static_cast<float>(p & 0xff) * pa;
          g += static_cast<float>((p >> 8) & 0xff) * pa;
          b += static_cast<float>((p >> 16) & 0xff) * pa;
          a += pa;
        }
      std::uint32_t px = 0;
      if (a > 0) {
        auto c = [&](float v) { return static_cast<std::uint32_t>(std::min(255.f, v / a + 0.5f)); };
        px = c(r) | (c(g) << 8) | (c(b) << 16) | (static_cast<std::uint32_t>(a / 4 * 255.f + 0.5f) << 24);
      }
      out.at(x, y) = px;
    }
  return out;
}

SDL_Texture* upload(SDL_Renderer* r, const Image& img, const std::string& name) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (!t) {
    log::warn("Render: cannot create texture {} ({}x{}): {}", name, img.width, img.height, SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, img.pixels.data(), img.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace

SdlRasterizer::SdlRasterizer(SDL_Renderer* renderer) : r_(renderer) {}

SdlRasterizer::~SdlRasterizer() { flush(); }

void SdlRasterizer::flush() {
  for (auto& [id, e] : cache_)
    for (SDL_Texture* t : e.levels)
      if (t) SDL_DestroyTexture(t);
  cache_.clear();
}

SDL_Texture* SdlRasterizer::textureFor(const Texture& t, int level) {
  Entry& e = cache_[t.id()];
  e.lastFrame = frame_;
  if (e.levels.empty()) e.levels.push_back(upload(r_, t.image(), t.name()));
  if (!e.levels[0]) return nullptr;
  if (level >= static_cast<int>(e.levels.size())) {
    // Build missing levels from the source image.
    Image img = t.image();
    for (int i = 1; i <= level; ++i) {
      img = halve(img);
      if (i >= static_cast<int>(e.levels.size())) e.levels.push_back(upload(r_, img, t.name()));
    }
  }
  return e.levels[level] ? e.levels[level] : e.levels[0];
}

void SdlRasterizer::flushBatch() {
  if (batch_.empty()) return;
  SDL_RenderSetClipRect(r_, &batchClip_);
  SDL_RenderGeometry(r_, batchTex_, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
  batch_.clear();
}

void SdlRasterizer::evictUnused() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastFrame > kEvictAfterFrames) {
      for (SDL_Texture* t : it->second.levels)
        if (t) SDL_DestroyTexture(t);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRasterizer::draw(const DrawList& list, const Letterbox& box, Color clear, Color bars) {
  ++frame_;
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_Color b = toSdl(bars), c = toSdl(clear);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, b.r, b.g, b.b, 255);
  SDL_RenderClear(r_);
  RectF vp = box.viewport();
  SDL_Rect view{static_cast<int>(std::floor(vp.x)), static_cast<int>(std::floor(vp.y)),
                static_cast<int>(std::ceil(vp.x + vp.w)) - static_cast<int>(std::floor(vp.x)),
                static_cast<int>(std::ceil(vp.y + vp.h)) - static_cast<int>(std::floor(vp.y))};
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, 255);
  SDL_RenderFillRect(r_, &view);

  batchTex_ = nullptr;
  batchClip_ = view;
  batch_.clear();
  for (const DrawItem& it : list.items()) {
    if (it.vertices.size() < 3) continue;
    SDL_Rect clip = view;
    if (it.clip) {
      Vec2 a = box.toOutput({static_cast<float>(it.clip->x), static_cast<float>(it.clip->y)});
      Vec2 z = box.toOutput({static_cast<float>(it.clip->x + it.clip->w), static_cast<float>(it.clip->y + it.clip->h)});
      SDL_Rect want{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                    static_cast<int>(std::lround(z.x - a.x)), static_cast<int>(std::lround(z.y - a.y))};
      if (!SDL_IntersectRect(&view, &want, &clip)) continue;
    }
    SDL_Texture* tex = nullptr;
    if (it.texture && !it.texture->image().empty()) {
      // Level from the on-screen length of the first edge against its texels.
      const Vertex& v0 = it.vertices[0];
      const Vertex& v1 = it.vertices[1];
      const float tw = static_cast<float>(it.texture->width()), th = static_cast<float>(it.texture->height());
      float texels = std::hypot((v1.uv.x - v0.uv.x) * tw, (v1.uv.y - v0.uv.y) * th);
      float pixels = Vec2::distance(v0.pos, v1.pos) * box.scale;
      int level = 0;
      if (pixels > 0.5f && texels > pixels * 1.5f)
        level = std::min(kMaxLevels, static_cast<int>(std::floor(std::log2(texels / pixels))));
      while (level > 0 && ((it.texture->width() >> level) < 2 || (it.texture->height() >> level) < 2)) --level;
      tex = textureFor(*it.texture, level);
      if (!tex) continue;
    }
    if (tex != batchTex_ || !SDL_RectEquals(&clip, &batchClip_)) {
      flushBatch();
      batchTex_ = tex;
      batchClip_ = clip;
    }
    for (const Vertex& v : it.vertices) {
      // Whole pixels: SDL's triangle fill leaves hairline gaps between quads
      // that share a fractional edge (visible in 9-sliced panels).
      Vec2 p = box.toOutput(v.pos);
      p = {std::round(p.x), std::round(p.y)};
      batch_.push_back(SDL_Vertex{{p.x, p.y}, toSdl(v.color), {v.uv.x, v.uv.y}});
    }
  }
  flushBatch();
  SDL_RenderSetClipRect(r_, nullptr);
  if (frame_ % 60 == 0) evictUnused();
}

}  // namespace engine::platform
