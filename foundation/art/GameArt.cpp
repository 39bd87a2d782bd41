// The sprite service: paints from the catalogue (ArtCatalogue.h) on first
// use, shares the pictures between the runtimes of the process, reads and
// writes them in the user's cache and bakes the rest there on a worker thread.
#include "foundation/art/GameArt.h"

#include <pthread.h>

#include <cassert>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/files/BakeCache.h"
#include "foundation/art/ArtCacheEntry.h"
#include "foundation/art/ArtCatalogue.h"

using namespace engine;
using art_catalogue::Made;

const std::vector<std::string>& GameArt::names() {
  // Built once, on the first call, in catalogue order; bubbleName and contactSheet index into that
  // order.
  static const std::vector<std::string> n = [] {
    std::vector<std::string> out;
    for (const auto& e : art_catalogue::entries()) out.push_back(e.name);
    return out;
  }();
  return n;
}

const std::string& GameArt::bubbleName(int colorIndex) {
  assert(colorIndex >= 0 && colorIndex < 5);
  // Relies on the catalogue starting with the five bubbles in colour order, so index 0 gives the
  // first entry's name.
  return names()[static_cast<std::size_t>(colorIndex)];
}

bool GameArt::has(const std::string& name) const { return art_catalogue::find(name) != nullptr; }

#ifndef QM_ART_CODE_HASH
// With this fallback the key depends on the name alone, so changed painter code still finds the
// old cache entries.
#define QM_ART_CODE_HASH "unhashed"
#endif

std::uint64_t GameArt::cacheKey(const std::string& name) {
  return engine::cacheKey({"sprite", name, QM_ART_CODE_HASH});
}

GameArt::~GameArt() {
  // The flag exists only once a bake has started. The worker checks it between sprites, so the
  // join waits for at most the sprite in hand; destroying a thread that is still joinable would
  // end the process.
  if (stopBake_) *stopBake_ = true;
  if (baker_.joinable()) baker_.join();
}

namespace {
// Painting is slow; every runtime of the process shares the painted pictures.
struct Painted {
  std::shared_ptr<const Texture> texture;
  Made meta;  // without its image
};
// Guards `painted`, which is shared by every GameArt; each one's own cache_ is read without it.
std::mutex paintedLock;
std::map<std::string, Painted> painted;
}  // namespace

void GameArt::forgetPainted() {
  std::lock_guard lock(paintedLock);
  // Sprites already handed out keep their textures through the shared pointer, and a GameArt that
  // holds a name in cache_ goes on returning it.
  painted.clear();
}

SpritePtr GameArt::sprite(const std::string& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  Painted p;
  {
    // Held for the lookup only, so a slow paint doesn't block other runtimes.
    std::lock_guard lock(paintedLock);
    if (auto it = painted.find(name); it != painted.end()) p = it->second;
  }
  if (!p.texture) {
    std::optional<Made> made;
    const art_catalogue::Entry* entry = art_catalogue::find(name);
    if (entry && disk_)
      if (auto bytes = disk_->read("art", cacheKey(name))) {
        made = art_cache_entry::decode(*bytes, *entry);
        // An entry that fails to decode leaves `made` empty, so the sprite is painted below and
        // written afresh.
        if (!made) disk_->discard("art", cacheKey(name), "holding no picture its painter makes");
      }
    if (!made && entry) {
      made = entry->paint();
      // Must come before the image is moved into the texture, as encoding needs the pixels.
      if (disk_) disk_->write("art", cacheKey(name), art_cache_entry::encode(*made));
    }
    if (made) {
      p.texture = std::make_shared<Texture>(std::move(made->image), name);
      made->image = {};
      p.meta = std::move(*made);
      std::lock_guard lock(paintedLock);
      // If another runtime painted the same name meanwhile, emplace keeps its entry and this
      // sprite uses its own copy.
      painted.emplace(name, p);
    } else {
      log::error("Art: no sprite named '{}'", name);
      p.texture = std::make_shared<Texture>(Image(16, 16, Image::pack(Color(1, 0, 1))), name);
      p.meta.ppu = 100;
    }
  }
  auto s = std::make_shared<Sprite>();
  // Read the size before p.texture is moved away below.
  s->rect = {0, 0, p.texture->width(), p.texture->height()};
  s->pixelsPerUnit = p.meta.ppu;
  s->pivot = p.meta.pivot;
  s->borderL = s->borderR = s->borderT = s->borderB = p.meta.border;
  s->name = name;
  s->texture = std::move(p.texture);
  // The placeholder is kept here too but not in `painted`, so an unknown name logs once per
  // GameArt.
  cache_[name] = s;
  return s;
}

void GameArt::bakeInBackground() {
  // A finished worker stays joinable until waitForBake joins it, so a second call before that does
  // nothing.
  if (!disk_ || !disk_->enabled() || baker_.joinable()) return;
  stopBake_ = std::make_shared<std::atomic<bool>>(false);
  // Captures copies of the two pointers, not `this`, and leaves cache_ and `painted` alone.
  baker_ = std::thread([disk = disk_, stop = stopBake_] {
    pthread_setname_np(pthread_self(), "qm-art");
    std::vector<std::uint64_t> keys;
    for (const auto& entry : art_catalogue::entries()) {
      if (*stop) return;
      const std::uint64_t key = cacheKey(entry.name);
      keys.push_back(key);
      // Reading checks the entry: a damaged or out-of-range one is removed and painted again.
      bool usable = false;
      if (disk->contains("art", key))
        if (auto bytes = disk->read("art", key)) {
          usable = art_cache_entry::decode(*bytes, entry).has_value();
          if (!usable) disk->discard("art", key, "holding no picture its painter makes");
        }
      if (!usable) disk->write("art", key, art_cache_entry::encode(entry.paint()));
    }
    // Reached only after the full loop: pruning with a partial key list would remove entries still
    // in use.
    disk->prune("art", keys);
    disk->reportDamage();
  });
}

void GameArt::waitForBake() {
  if (baker_.joinable()) baker_.join();
}

Image GameArt::contactSheet(int cell) {
  const auto& all = names();
  const int cols = 8;
  // Rounds up: 17 names in 8 columns give (17 + 7) / 8 = 3 rows.
  const int rows = static_cast<int>((all.size() + cols - 1) / cols);
  Image sheet(cols * cell, rows * cell);
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x) {
      bool dark = ((x / 16) + (y / 16)) % 2 == 0;
      sheet.at(x, y) = Image::pack(dark ? Color::hex(0x6A7088) : Color::hex(0x7A8098));
    }
  for (std::size_t i = 0; i < all.size(); ++i) {
    SpritePtr s = sprite(all[i]);
    const Image& img = s->texture->image();
    const float srcW = static_cast<float>(img.width), srcH = static_cast<float>(img.height);
    // Shrinks to leave 8 pixels free, never enlarges: in a 144 cell a 256x128 sprite gets k = 136
    // / 256 = 0.53 and becomes 136x68.
    float k = std::min(1.f, (static_cast<float>(cell) - 8.f) / std::max(srcW, srcH));
    int w = static_cast<int>(srcW * k), h = static_cast<int>(srcH * k);
    int ox = static_cast<int>(i % cols) * cell + (cell - w) / 2,
        oy = static_cast<int>(i / cols) * cell + (cell - h) / 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Box-sample the source area for this sheet pixel.
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        // Covers at least one source pixel: at k = 0.53, x = 1 reads source columns 1 and 2.
        int x0 = static_cast<int>(fx / k), x1 = std::max(x0 + 1, static_cast<int>((fx + 1) / k));
        int y0 = static_cast<int>(fy / k), y1 = std::max(y0 + 1, static_cast<int>((fy + 1) / k));
        float r = 0, g = 0, b = 0, a = 0;
        int n = 0;
        for (int sy = y0; sy < y1 && sy < img.height; ++sy)
          for (int sx = x0; sx < x1 && sx < img.width; ++sx, ++n) {
            Color c = Image::unpack(img.at(sx, sy));
            // Weighted by alpha so that transparent pixels don't tint the average.
            r += c.r * c.a;
            g += c.g * c.a;
            b += c.b * c.a;
            a += c.a;
          }
        if (n == 0 || a <= 0) continue;
        // One opaque red and one clear pixel give a = 1, n = 2: pure red at alpha 0.5.
        Color src{r / a, g / a, b / a, a / static_cast<float>(n)};
        Color dst = Image::unpack(sheet.at(ox + x, oy + y));
        sheet.at(ox + x, oy + y) = Image::pack(math::lerp(dst, src.withAlpha(1), src.a));
      }
  }
  return sheet;
}
