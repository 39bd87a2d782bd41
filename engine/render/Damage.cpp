#include "engine/render/Damage.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

struct Identity {
  std::uintptr_t source;
  std::uint64_t part;  // part index, or the content hash for items without a source
  std::uint32_t repeat;
  auto operator<=>(const Identity&) const = default;
};

// Identities of a list's items in order; sourceless items are known by their
// content, repeats of the same content counted apart.
std::vector<Identity> identities(const DrawList& list) {
  std::vector<Identity> out;
  out.reserve(list.items().size());
  std::unordered_map<std::uint64_t, std::uint32_t> repeats;
  for (const DrawItem& it : list.items()) {
    if (it.source)
      out.push_back({it.source, it.part, 0});
    else
      out.push_back({0, it.hash, repeats[it.hash]++});
  }
  return out;
}

bool emptyRect(const RectF& r) { return r.w <= 0 || r.h <= 0; }

RectF unite(const RectF& a, const RectF& b) {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool near(const RectF& a, const RectF& b, float slack) {
  return a.x - slack < b.x + b.w && b.x - slack < a.x + a.w && a.y - slack < b.y + b.h && b.y - slack < a.y + a.h;
}

RectF clipTo(const RectF& r, Vec2 screen) {
  float x0 = std::max(0.f, r.x), y0 = std::max(0.f, r.y);
  float x1 = std::min(screen.x, r.x + r.w), y1 = std::min(screen.y, r.y + r.h);
  return x1 > x0 && y1 > y0 ? RectF{x0, y0, x1 - x0, y1 - y0} : RectF{};
}

}  // namespace

std::vector<RectF> mergeRects(std::vector<RectF> rects, float slack) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), emptyRect), rects.end());
  // Union boxes of touching rectangles until no two touch; the boxes then do
  // not overlap, so their areas add up.
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (near(rects[i], rects[j], slack)) {
          rects[i] = unite(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
  }
  return rects;
}

float totalArea(const std::vector<RectF>& rects) {
  float a = 0;
  for (const RectF& r : rects) a += r.w * r.h;
  return a;
}

Damage diffFrames(const DrawList& before, const DrawList& after, Vec2 screen, float fullShare) {
  const auto& was = before.items();
  const auto& now = after.items();
  const std::vector<Identity> wasIds = identities(before), nowIds = identities(after);
  // The old items by identity; of equal ones, the first.
  std::vector<std::pair<Identity, std::size_t>> index;
  index.reserve(was.size());
  for (std::size_t j = 0; j < was.size(); ++j) index.emplace_back(wasIds[j], j);
  std::sort(index.begin(), index.end());
  auto find = [&index](const Identity& id) -> const std::size_t* {
    auto it =
        std::lower_bound(index.begin(), index.end(), id,
                         [](const std::pair<Identity, std::size_t>& e, const Identity& k) { return e.first < k; });
    return it != index.end() && it->first == id ? &it->second : nullptr;
  };

  std::vector<RectF> dirty;
  std::vector<bool> matched(was.size(), false);
  std::size_t latest = 0;  // highest old position seen among matched items
  bool anyMatched = false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const DrawItem& n = now[i];
    const std::size_t* found = find(nowIds[i]);
    if (!found) {
      dirty.push_back(n.bounds);
      continue;
    }
    const std::size_t j = *found;
    const DrawItem& o = was[j];
    matched[j] = true;
    // Drawn before something it used to be drawn after: where they overlap
    // the stacking changed, which lies within its bounds.
    const bool reordered = anyMatched && j < latest;
    if (!anyMatched || j > latest) latest = j;
    anyMatched = true;
    if (reordered || o.hash != n.hash || !(o.bounds == n.bounds)) {
      dirty.push_back(o.bounds);
      dirty.push_back(n.bounds);
    }
  }
  for (std::size_t j = 0; j < was.size(); ++j)
    if (!matched[j]) dirty.push_back(was[j].bounds);

  for (RectF& r : dirty) r = clipTo(r, screen);
  Damage d;
  d.rects = mergeRects(std::move(dirty));
  if (totalArea(d.rects) > fullShare * screen.x * screen.y) {
    d.full = true;
    d.rects.clear();
  }
  return d;
}

}  // namespace engine
