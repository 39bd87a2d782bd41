/*
 * Paints a DrawList through an SDL renderer, limited to a list of output-pixel areas. Both draw()
 * forms end in drawRegion, which first turns items into pixel pieces with prepare() and then
 * paints them area by area, bottom to top: upright quads as fills and copies, other shapes as
 * batched triangles. Textures come from two caches, one of halved levels and one of regions
 * resampled to an exact pixel size. Each use stamps the entry with the frame number, and long
 * unused entries are destroyed after painting. Cached textures are looked up by id alone, never by
 * their pixels.
 */
#include "engine/platform/SdlRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Resample.h"
#include "engine/render/Texture.h"

namespace engine::platform {
namespace {

// Drawn coordinates come from outside input too (a sprite's scale read from
// a cache, a level's sizes): nothing beyond this many pixels from the origin,
// or not a number, is drawn, and rectangles are kept inside it, so the whole
// pixels worked out below can neither overflow nor come from a NaN.
constexpr float kFarPixels = 1 << 24;

// The finite test has to come first: std::clamp lets a NaN through, and casting that to int is
// undefined. An infinity becomes 0 too, not the limit.
float nearPixels(float v) { return std::isfinite(v) ? std::clamp(v, -kFarPixels, kFarPixels) : 0.f; }
int floorPixel(float v) { return static_cast<int>(std::floor(nearPixels(v))); }
int ceilPixel(float v) { return static_cast<int>(std::ceil(nearPixels(v))); }

// An item is drawn (a blit resampled, triangles filled) at its whole size on
// screen: one wider or taller than this, far larger than any screen (a
// sprite of absurd scale), is not drawn at all.
constexpr float kLargestItemPixels = 16384;

bool drawable(const Vec2& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kFarPixels && std::fabs(p.y) <= kFarPixels;
}

constexpr std::uint64_t kEvictAfterFrames = 600;
// Each level halves both sides, so level 6 is 1/64 of the source's width and height.
constexpr int kMaxLevels = 6;

SDL_Color toSdl(Color c) {
  // Adding 0.5 before the truncating cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Clamping
  // first keeps over-bright or negative channels from wrapping in the byte.
  auto b = [](float v) { return static_cast<Uint8>(math::clamp01(v) * 255.f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Halves an image with a 2x2 box filter, weighting colour by alpha so
// transparent texels do not darken edges.
Image halve(const Image& src) {
  // A side of 1 stays 1, so repeated halving never reaches an empty image; the std::min on the
  // sample position below then reads that single row or column twice.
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
      // Colour is divided by the summed alpha, alpha by the four samples. One opaque red texel
      // among three clear ones gives a = 1: red stays 255 and alpha becomes 255 / 4 + 0.5, cut to
      // 64. With a = 0 there is no colour to recover, and px stays fully transparent.
      if (a > 0) {
        auto c = [&](float v) { return static_cast<std::uint32_t>(std::min(255.f, v / a + 0.5f)); };
        px = c(r) | (c(g) << 8) | (c(b) << 16) | (static_cast<std::uint32_t>(a / 4 * 255.f + 0.5f) << 24);
      }
      out.at(x, y) = px;
    }
  return out;
}

// The alpha format laid out like the target, so blits need no channel swaps.
Uint32 alphaFormatFor(Uint32 target) {
  switch (target) {
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_XBGR8888: return SDL_PIXELFORMAT_ABGR8888;
    case SDL_PIXELFORMAT_RGBA8888:
    case SDL_PIXELFORMAT_RGBX8888: return SDL_PIXELFORMAT_RGBA8888;
    case SDL_PIXELFORMAT_BGRA8888:
    case SDL_PIXELFORMAT_BGRX8888: return SDL_PIXELFORMAT_BGRA8888;
    default: return SDL_PIXELFORMAT_ARGB8888;
  }
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  // A miss answers an all-zero rectangle, so callers can judge emptiness by w and h alone.
  SDL_Rect out{0, 0, 0, 0};
  if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
  return out;
}

bool sameVertex(const Vertex& a, const Vertex& b) { return a.pos == b.pos && a.uv == b.uv && a.color == b.color; }

}  // namespace

// Converts damage to whole output pixels, one extra pixel on each side because drawing rounds
// corners and may touch a neighbour: an extent from 10.4 to 20.2 becomes 9 to 22. Rectangles
// wholly off the output are dropped, so the list can be empty. The results may overlap; drawRegion
// repaints each area from its bottom layer, so translucent items do not blend twice there.
std::vector<SDL_Rect> outputRects(const Damage& damage, const Letterbox& box, Vec2 output) {
  const SDL_Rect all{0, 0, static_cast<int>(output.x), static_cast<int>(output.y)};
  if (damage.full) return {all};
  std::vector<SDL_Rect> out;
  for (const RectF& r : damage.rects) {
    Vec2 a = box.toOutput({r.x, r.y}), z = box.toOutput({r.x + r.w, r.y + r.h});
    const int x0 = floorPixel(a.x) - 1, y0 = floorPixel(a.y) - 1;
    const int x1 = ceilPixel(z.x) + 1, y1 = ceilPixel(z.y) + 1;
    SDL_Rect want{x0, y0, x1 - x0, y1 - y0}, got;
    if (SDL_IntersectRect(&want, &all, &got)) out.push_back(got);
  }
  return out;
}

std::size_t SdlRasterizer::ScaledKeyHash::operator()(const ScaledKey& k) const {
  std::uint64_t h = k.texture * 0x9E3779B97F4A7C15ull;
  // The shifts of the running value make the order count, so swapped width and height hash
  // differently. Going through uint32 first keeps a negative value from setting the upper 32 bits.
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.flip}) {
    h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  }
  return static_cast<std::size_t>(h);
}

SdlRasterizer::SdlRasterizer(SDL_Renderer* renderer, Uint32 targetFormat, RasterOptions options)
    : r_(renderer), textureFormat_(alphaFormatFor(targetFormat)), options_(options) {}

// The textures belong to the renderer that made them, and SDL destroys them along with it, so this
// object must go before its renderer does.
SdlRasterizer::~SdlRasterizer() { flush(); }

void SdlRasterizer::flush() {
  for (auto& [id, e] : cache_)
    for (SDL_Texture* t : e.levels)
      if (t) SDL_DestroyTexture(t);
  cache_.clear();
  for (auto& [k, s] : scaled_)
    if (s.texture) SDL_DestroyTexture(s.texture);
  scaled_.clear();
}

// Makes a static texture from an image, or logs and answers null. Callers keep the null in their
// cache, so a failed upload is not retried and logged again every frame. `opaque` is written only
// on success, and the pixel scan it needs is skipped when the caller passes null.
SDL_Texture* SdlRasterizer::upload(const Image& img, const std::string& name, bool* opaque) {
  SDL_Texture* t = SDL_CreateTexture(r_, textureFormat_, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (!t) {
    log::warn("Render: cannot create texture {} ({}x{}): {}", name, img.width, img.height, SDL_GetError());
    return nullptr;
  }
  // RGBA32 names the byte order of Image pixels in memory; when the target already uses it, the
  // pixels go up without a converted copy.
  if (textureFormat_ == SDL_PIXELFORMAT_RGBA32) {
    SDL_UpdateTexture(t, nullptr, img.pixels.data(), img.width * 4);
  } else {
    std::vector<std::uint32_t> converted(img.pixels.size());
    SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), img.width * 4, textureFormat_,
                      converted.data(), img.width * 4);
    SDL_UpdateTexture(t, nullptr, converted.data(), img.width * 4);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  if (opaque) *opaque = isOpaque(img);
  return t;
}

// Answers the texture for a halving level, building what is missing. Level 0 is the full image and
// must exist; a deeper level that failed to upload falls back to it.
SDL_Texture* SdlRasterizer::textureFor(const Texture& t, int level) {
  Entry& e = cache_[t.id()];
  e.lastFrame = frame_;
  if (e.levels.empty()) e.levels.push_back(upload(t.image(), t.name()));
  if (!e.levels[0]) return nullptr;
  if (level >= static_cast<int>(e.levels.size())) {
    // Build missing levels from the source image.
    Image img = t.image();
    // Every level is halved from the one before, so the loop starts at 1 even when some are
    // uploaded already: asked for level 3 with 0 and 1 present, it halves three times but uploads
    // only 2 and 3.
    for (int i = 1; i <= level; ++i) {
      img = halve(img);
      if (i >= static_cast<int>(e.levels.size())) e.levels.push_back(upload(img, t.name()));
    }
  }
  return e.levels[static_cast<std::size_t>(level)] ? e.levels[static_cast<std::size_t>(level)] : e.levels[0];
}

// Finds or makes a copy of a texture region at exactly w by h pixels, mirrored where the
// coordinates run backwards. With a width of 64, u0 = 0.75 and u1 = 0.25 give ax = 48 and bx = 16:
// flipX is set and the region starts at 16, 32 wide. The entry is stored even when its texture is
// null, so the caller must check that.
SdlRasterizer::Scaled* SdlRasterizer::scaledFor(const Texture& t, float u0, float v0, float u1, float v1, int w,
                                                int h) {
  const float tw = static_cast<float>(t.width()), th = static_cast<float>(t.height());
  const float ax = u0 * tw, bx = u1 * tw, ay = v0 * th, by = v1 * th;
  const bool flipX = bx < ax, flipY = by < ay;
  RectF region{std::min(ax, bx), std::min(ay, by), std::fabs(bx - ax), std::fabs(by - ay)};
  // Region edges are keyed in sixteenths of a texel, so float noise in the coordinates does not
  // create a new copy each frame; 16.01 and 16.0 both give 256.
  auto q = [](float v) { return static_cast<int>(std::lround(v * 16)); };
  ScaledKey key{t.id(), q(region.x), q(region.y), q(region.w), q(region.h), w, h, (flipX ? 1 : 0) | (flipY ? 2 : 0)};
  auto it = scaled_.find(key);
  if (it == scaled_.end()) {
    Scaled s;
    Image img = resampleRegion(t.image(), region, w, h, flipX, flipY);
    if (!img.empty()) s.texture = upload(img, t.name(), &s.opaque);
    it = scaled_.emplace(key, s).first;
  }
  it->second.lastFrame = frame_;
  return &it->second;
}

// Draws the collected triangles with the texture and clip they were collected under. It must run
// before batchTex_ or batchClip_ changes and before a blit is drawn, or the triangles would get
// the wrong state or land above later items.
void SdlRasterizer::flushBatch() {
  if (batch_.empty()) return;
  SDL_RenderSetClipRect(r_, &batchClip_);
  // Untextured triangles blend by the renderer's draw mode, which the fills change.
  if (!batchTex_) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r_, batchTex_, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
  batch_.clear();
}

// Runs every 60th frame, so an entry outlives its last use by 601 to 660 frames: last used in
// frame 100, it is still kept at 660 (560 frames) and goes at 720 (620 frames). Frames are counted
// by drawRegion calls, so nothing ages while nothing is drawn.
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
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (frame_ - it->second.lastFrame > kEvictAfterFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
}

// Remembers the answer per texture id, because finding it means looking through the image's
// pixels.
bool SdlRasterizer::textureOpaque(const Texture& t) {
  auto it = opaque_.find(t.id());
  if (it == opaque_.end()) it = opaque_.emplace(t.id(), isOpaque(t.image())).first;
  return it->second;
}

// Turns one item into blits or triangles in output pixels, with its clip and bounds, or marks it
// `skip`. It paints nothing, but may upload a texture level. The early returns leave the remaining
// fields in the cleared state set here.
void SdlRasterizer::prepare(const DrawItem& it, const Letterbox& box, const SDL_Rect& view, Prepared& p) {
  // Fresh state; the piece lists keep their storage from earlier frames.
  p.blits.clear();
  p.vertices.clear();
  p.asBlits = p.opaque = p.skip = false;
  p.clip = p.bounds = SDL_Rect{};
  p.texture = nullptr;
  p.done = true;
  if (it.vertices.size() < 3) {
    p.skip = true;
    return;
  }
  {
    // One corner out of range drops the whole item, since clamping it would bend the shape. The
    // extent is measured before clipping: a quad from -9000 to 9000 is 18000 pixels wide and is
    // dropped although part of it is on screen. The plain int casts further down rely on these
    // limits.
    Vec2 lo{kFarPixels, kFarPixels}, hi{-kFarPixels, -kFarPixels};
    for (const Vertex& v : it.vertices) {
      const Vec2 q = box.toOutput(v.pos);
      if (!drawable(v.pos) || !drawable(q)) {
        p.skip = true;
        return;
      }
      lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
      hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    if (hi.x - lo.x > kLargestItemPixels || hi.y - lo.y > kLargestItemPixels) {
      p.skip = true;
      return;
    }
  }
  p.clip = view;
  if (it.clip) {
    Vec2 a = box.toOutput({static_cast<float>(it.clip->x), static_cast<float>(it.clip->y)});
    Vec2 z = box.toOutput({static_cast<float>(it.clip->x + it.clip->w), static_cast<float>(it.clip->y + it.clip->h)});
    // The size is rounded separately from the position, so a clip keeps its width while it
    // scrolls: 10.4 to 20.8 gives x = 10 and w = 10.
    SDL_Rect want{floorPixel(std::round(a.x)), floorPixel(std::round(a.y)), floorPixel(std::round(z.x - a.x)),
                  floorPixel(std::round(z.y - a.y))};
    if (!SDL_IntersectRect(&view, &want, &p.clip)) {
      p.skip = true;
      return;
    }
  }
  // Whole pixels: SDL's triangle fill leaves hairline gaps between quads that
  // share a fractional edge (visible in 9-sliced panels).
  auto out = [&box](Vec2 v) {
    Vec2 q = box.toOutput(v);
    return Vec2{std::round(q.x), std::round(q.y)};
  };
  // A missing or empty texture leaves a plain coloured shape rather than dropping the item.
  const bool textured = it.texture && !it.texture->image().empty();
  // Tries to read the item as quads of six vertices in the order a, b, c, a, c, d, each of one
  // colour. It is all or nothing: a single quad that does not fit sends the whole item down the
  // triangle path, which keeps its pieces in order.
  if (options_.blits && it.vertices.size() % 6 == 0) {
    bool ok = true;
    for (std::size_t q = 0; q < it.vertices.size() && ok; q += 6) {
      const Vertex* v = &it.vertices[q];
      const Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
      if (!sameVertex(v[3], a) || !sameVertex(v[4], c) || !(a.color == b.color) || !(a.color == c.color) ||
          !(a.color == d.color)) {
        ok = false;
        break;
      }
      Vec2 pa = out(a.pos), pb = out(b.pos), pc = out(c.pos), pd = out(d.pos);
      // The first edge may run along a row (`across`) or down a column (`down`). Positions are
      // compared after rounding, so exact equality works, and a tilt too small to move a corner to
      // another pixel still counts as upright. Texture coordinates must line up the same way,
      // which rules out turned images.
      const bool across = pa.y == pb.y && pb.x == pc.x && pc.y == pd.y && pd.x == pa.x && a.uv.y == b.uv.y &&
                          b.uv.x == c.uv.x && c.uv.y == d.uv.y && d.uv.x == a.uv.x;
      const bool down = pa.x == pb.x && pb.y == pc.y && pc.x == pd.x && pd.y == pa.y && a.uv.x == b.uv.x &&
                        b.uv.y == c.uv.y && c.uv.x == d.uv.x && d.uv.y == a.uv.y;
      if (!across && !down) {
        ok = false;
        break;
      }
      // a and c are opposite corners.
      const bool aLeft = pa.x <= pc.x, aTop = pa.y <= pc.y;
      Blit bl;
      bl.texture = textured ? it.texture : nullptr;
      // u0 belongs to the left pixel edge and v0 to the top one, whichever corner came first. With
      // a at x = 100, u = 0 and c at x = 50, u = 1, u0 is 1 and u1 is 0; that reversed order is
      // how a mirrored image reaches scaledFor.
      bl.u0 = aLeft ? a.uv.x : c.uv.x;
      bl.u1 = aLeft ? c.uv.x : a.uv.x;
      bl.v0 = aTop ? a.uv.y : c.uv.y;
      bl.v1 = aTop ? c.uv.y : a.uv.y;
      const int x0 = static_cast<int>(std::min(pa.x, pc.x)), x1 = static_cast<int>(std::max(pa.x, pc.x));
      const int y0 = static_cast<int>(std::min(pa.y, pc.y)), y1 = static_cast<int>(std::max(pa.y, pc.y));
      bl.dst = {x0, y0, x1 - x0, y1 - y0};
      bl.color = toSdl(a.color);
      // Rounding can leave nothing to draw: edges at 10.1 and 10.4 both become 10, a width of 0.
      if (bl.dst.w > 0 && bl.dst.h > 0 && bl.color.a > 0) p.blits.push_back(bl);
    }
    if (ok) {
      p.asBlits = true;
      p.skip = p.blits.empty();
      // Lets drawRegion leave out everything beneath this item. The whole texture is tested, not
      // just the region shown, and only a single textured blit qualifies, so plain fills and
      // multi-piece panels never do.
      p.opaque =
          p.blits.size() == 1 && p.blits[0].texture && p.blits[0].color.a == 255 && textureOpaque(*p.blits[0].texture);
      SDL_Rect all{0, 0, 0, 0};
      // SDL_UnionRect ignores an empty rectangle, so starting from zeros does not pull the origin
      // into the bounds.
      for (const Blit& bl : p.blits) SDL_UnionRect(&all, &bl.dst, &all);
      p.bounds = intersect(all, p.clip);
      if (p.bounds.w <= 0 || p.bounds.h <= 0) p.skip = true;
      return;
    }
    p.blits.clear();
  }
  if (textured) {
    // Level from the on-screen length of the first edge against its texels.
    const Vertex& v0 = it.vertices[0];
    const Vertex& v1 = it.vertices[1];
    const float tw = static_cast<float>(it.texture->width()), th = static_cast<float>(it.texture->height());
    float texels = std::hypot((v1.uv.x - v0.uv.x) * tw, (v1.uv.y - v0.uv.y) * th);
    // One level serves the whole item, chosen from its first edge: 512 texels over 100 pixels is a
    // ratio of 5.12, log2 about 2.36, so level 2. The 0.5 pixel test keeps a collapsed edge from
    // dividing by zero. Small textures step back until both sides keep at least 2 texels: 16x4 at
    // level 2 would be 1 high, so level 1 is used.
    float pixels = Vec2::distance(v0.pos, v1.pos) * box.scale;
    int level = 0;
    if (pixels > 0.5f && texels > pixels * 1.5f)
      level = std::min(kMaxLevels, static_cast<int>(std::floor(std::log2(texels / pixels))));
    while (level > 0 && ((it.texture->width() >> level) < 2 || (it.texture->height() >> level) < 2)) --level;
    p.texture = textureFor(*it.texture, level);
    if (!p.texture) {
      p.skip = true;
      return;
    }
  }
  p.vertices.reserve(it.vertices.size());
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vertex& v : it.vertices) {
    Vec2 q = out(v.pos);
    p.vertices.push_back(SDL_Vertex{{q.x, q.y}, toSdl(v.color), {v.uv.x, v.uv.y}});
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  // One spare pixel on each side, since these bounds only decide whether the item can touch an
  // area; the clip does the exact cutting.
  SDL_Rect all{static_cast<int>(x0) - 1, static_cast<int>(y0) - 1, static_cast<int>(x1 - x0) + 2,
               static_cast<int>(y1 - y0) + 2};
  p.bounds = intersect(all, p.clip);
  if (p.bounds.w <= 0 || p.bounds.h <= 0) p.skip = true;
}

// Paints one upright piece: a fill, a direct copy when texels and pixels match one to one, or a
// copy of a resampled region. It sets the renderer's clip and draw state itself, so pending
// triangles must have been flushed before.
void SdlRasterizer::drawBlit(const Blit& b, const SDL_Rect& clip) {
  if (!SDL_HasIntersection(&b.dst, &clip)) return;
  ++blits_;
  SDL_RenderSetClipRect(r_, &clip);
  if (!b.texture) {
    SDL_SetRenderDrawBlendMode(r_, b.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, b.color.r, b.color.g, b.color.b, b.color.a);
    SDL_RenderFillRect(r_, &b.dst);
    return;
  }
  const Texture& t = *b.texture;
  const float tw = static_cast<float>(t.width()), th = static_cast<float>(t.height());
  const float sx = b.u0 * tw, sy = b.v0 * th, sw = (b.u1 - b.u0) * tw, sh = (b.v1 - b.v0) * th;
  SDL_Texture* tex = nullptr;
  bool opaque = false;
  SDL_Rect src{};
  const SDL_Rect* srcp = nullptr;
  auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
  // Needs equal size and a start on a whole texel, within 0.001 for float error. A mirrored piece
  // has a negative sw or sh, so it fails here and goes to scaledFor, which can flip.
  if (std::fabs(sw - static_cast<float>(b.dst.w)) < 1e-3f && std::fabs(sh - static_cast<float>(b.dst.h)) < 1e-3f &&
      whole(sx) && whole(sy)) {
    // Already at its on-screen size: copy the region as it is.
    tex = textureFor(t, 0);
    src = {static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)), b.dst.w, b.dst.h};
    srcp = &src;
  } else {
    Scaled* s = scaledFor(t, b.u0, b.v0, b.u1, b.v1, b.dst.w, b.dst.h);
    tex = s->texture;
    opaque = s->opaque;
  }
  if (!tex) return;
  // These settings stay on the texture, and cached textures are shared between pieces, so all
  // three are set before each copy. Full-size textures arrive with `opaque` false and so keep
  // BLEND, the mode triangle batches need when they use the same texture.
  SDL_SetTextureColorMod(tex, b.color.r, b.color.g, b.color.b);
  SDL_SetTextureAlphaMod(tex, b.color.a);
  SDL_SetTextureBlendMode(tex, opaque && b.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(r_, tex, srcp, &b.dst);
}

void SdlRasterizer::draw(const DrawList& list, const Letterbox& box, Color clear, Color bars) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  drawRegion(list, box, clear, bars, {SDL_Rect{0, 0, w, h}});
}

void SdlRasterizer::draw(const DrawList& list, const Letterbox& box, Color clear, Color bars,
                         const std::vector<SDL_Rect>& region) {
  drawRegion(list, box, clear, bars, region);
}

// Repaints the given areas and leaves other pixels alone, so a partial region relies on the target
// still holding the previous frame. An item that spans two areas is painted, and counted in blits_
// or triangleItems_, once for each.
void SdlRasterizer::drawRegion(const DrawList& list, const Letterbox& box, Color clear, Color bars,
                               const std::vector<SDL_Rect>& region) {
  // Advanced before anything is prepared, so that textures used in this frame carry its number and
  // eviction at the end spares them.
  ++frame_;
  blits_ = triangleItems_ = 0;
  SDL_Color b = toSdl(bars), c = toSdl(clear);
  RectF vp = box.viewport();
  SDL_Rect view{static_cast<int>(std::floor(vp.x)), static_cast<int>(std::floor(vp.y)),
                static_cast<int>(std::ceil(vp.x + vp.w)) - static_cast<int>(std::floor(vp.x)),
                static_cast<int>(std::ceil(vp.y + vp.h)) - static_cast<int>(std::floor(vp.y))};

  // Items are prepared (pieces in output pixels, clip, bounds) once per frame,
  // and only when they may touch the region: sealed bounds reject the rest.
  const auto& items = list.items();
  // Grows but never shrinks, to keep the pieces' storage; slots past items.size() hold old data
  // and are not read.
  if (prepared_.size() < items.size()) prepared_.resize(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) prepared_[i].done = false;
  SDL_Rect reach{0, 0, 0, 0};
  // One box around all areas, so it may include gaps between them; an item in a gap is prepared
  // but then rejected by the bounds test of each area.
  for (const SDL_Rect& area : region) SDL_UnionRect(&reach, &area, &reach);
  std::vector<std::size_t>& live = live_;
  live.clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawItem& it = items[i];
    if (it.hash != 0) {  // sealed: bounds are known
      if (it.bounds.w <= 0 || it.bounds.h <= 0) continue;
      Vec2 a = box.toOutput({it.bounds.x, it.bounds.y}),
           z = box.toOutput({it.bounds.x + it.bounds.w, it.bounds.y + it.bounds.h});
      // Wide enough for the rounding and spare pixels prepare() adds: 10.9 to 20.1 gives x = 8 and
      // a width of 10 + 4, so it reaches 22.
      SDL_Rect near{floorPixel(a.x) - 2, floorPixel(a.y) - 2, ceilPixel(z.x - a.x) + 4, ceilPixel(z.y - a.y) + 4};
      if (!SDL_HasIntersection(&near, &reach)) continue;
    }
    prepare(it, box, view, prepared_[i]);
    // Indices are appended in list order, which is painting order from bottom to top.
    if (!prepared_[i].skip) live.push_back(i);
  }

  for (const SDL_Rect& area : region) {
    if (area.w <= 0 || area.h <= 0) continue;
    // The topmost opaque blit covering the whole area hides everything under it.
    std::size_t first = 0;
    bool covered = false;
    // Counts down from the top item; testing before the decrement handles an empty list and keeps
    // the unsigned index from wrapping. If item 3 covers the area, items 0 to 2 and the background
    // fills are left out.
    for (std::size_t k = live.size(); k-- > 0;) {
      const Prepared& p = prepared_[live[k]];
      // Only the part inside the item's own clip hides anything, so a large image in a small
      // scroll window does not count as covering.
      SDL_Rect hidden = intersect(p.blits.empty() ? SDL_Rect{} : p.blits[0].dst, p.clip);
      SDL_Rect both = intersect(hidden, area);
      if (p.opaque && SDL_RectEquals(&both, &area)) {
        first = k;
        covered = true;
        break;
      }
    }
    SDL_RenderSetClipRect(r_, &area);
    if (!covered) {
      // Without blending, the fill replaces the old pixels outright, which is what starts the area
      // afresh. Bars are needed only where the area reaches outside the view.
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r_, b.r, b.g, b.b, 255);
      SDL_Rect inView = intersect(area, view);
      if (!SDL_RectEquals(&inView, &area)) SDL_RenderFillRect(r_, &area);
      if (inView.w > 0 && inView.h > 0) {
        SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(r_, &inView);
      }
    }
    batchTex_ = nullptr;
    batchClip_ = area;
    batch_.clear();
    for (std::size_t k = first; k < live.size(); ++k) {
      Prepared& p = prepared_[live[k]];
      if (!SDL_HasIntersection(&p.bounds, &area)) continue;
      SDL_Rect clip = intersect(p.clip, area);
      if (clip.w <= 0 || clip.h <= 0) continue;
      if (p.asBlits) {
        // Triangles collected so far lie beneath this item, so they must reach the renderer first.
        flushBatch();
        for (const Blit& bl : p.blits) drawBlit(bl, clip);
        continue;
      }
      ++triangleItems_;
      // Neighbouring items with the same texture and clip share one SDL call; a change in either
      // ends the batch.
      if (p.texture != batchTex_ || !SDL_RectEquals(&clip, &batchClip_)) {
        flushBatch();
        batchTex_ = p.texture;
        batchClip_ = clip;
      }
      batch_.insert(batch_.end(), p.vertices.begin(), p.vertices.end());
    }
    // The next area empties the batch and sets another clip, so what is pending must be drawn now.
    flushBatch();
  }
  SDL_RenderSetClipRect(r_, nullptr);
  // Comes after all painting, because the prepared items hold raw pointers to cached textures.
  // They are not read again before prepare() refills them.
  if (frame_ % 60 == 0) evictUnused();
}

}  // namespace engine::platform
