#pragma once
// The frame's draw commands, in screen pixels (origin top-left, y down).
//
// Drawable components submit triangles during the Render phase; the render
// service sorts them and hands them to a backend (SDL window, or the headless
// software renderer that writes PNG screenshots). Both backends rasterise the
// same list, so a headless picture shows what the window shows.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Image.h"

namespace engine {

class Texture;

struct Vertex {
  Vec2 pos;     ///< screen pixels
  Color color;  ///< multiplied with the texel
  Vec2 uv;      ///< 0..1 over the whole texture
};

/// Draw order: layer, then order within the layer, then submission order.
struct SortKey {
  int layer = 0;  ///< sorting layer value (see SortingLayers)
  int order = 0;  ///< sorting order within the layer
  constexpr bool operator==(const SortKey&) const = default;
};

struct DrawItem {
  SortKey key;
  std::uint32_t seq = 0;
  const Texture* texture = nullptr;  ///< null: untextured (vertex colour only)
  std::vector<Vertex> vertices;      ///< triangle list, 3 per triangle
  std::optional<RectI> clip;         ///< scissor rectangle in screen pixels
  /// Identity across frames: the drawable that emitted the item (0: none
  /// known) and the item's index among that drawable's items.
  std::uintptr_t source = 0;
  std::uint32_t part = 0;
  /// Filled by DrawList::seal(): a hash of how the item draws, and its
  /// screen bounds (within the clip; empty when nothing shows).
  std::uint64_t hash = 0;
  RectF bounds;
};

class DrawList {
 public:
  /// Empties the list; the items' vertex storage is kept for the next frame.
  void clear() {
    for (DrawItem& it : items_) {
      it.vertices.clear();
      if (spare_.size() < kMaxSpare) spare_.push_back(std::move(it.vertices));
    }
    items_.clear();
    seq_ = 0;
    source_ = 0;
    part_ = 0;
  }
  /// Items added from now on belong to `source` (a drawable; null: none).
  void setSource(const void* source) {
    source_ = reinterpret_cast<std::uintptr_t>(source);
    part_ = 0;
  }
  /// A quad from four corners in order top-left, top-right, bottom-right, bottom-left.
  void addQuad(SortKey key, const Texture* tex, const Vertex (&corners)[4], std::optional<RectI> clip = {}) {
    std::vector<Vertex> v = takeSpare();
    v.assign({corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
    push(key, tex, std::move(v), clip);
  }
  void addTriangles(SortKey key, const Texture* tex, std::vector<Vertex> tris, std::optional<RectI> clip = {}) {
    push(key, tex, std::move(tris), clip);
  }
  /// addTriangles with a copy of `tris` in storage the list keeps between frames.
  void copyTriangles(SortKey key, const Texture* tex, const std::vector<Vertex>& tris, std::optional<RectI> clip = {}) {
    std::vector<Vertex> v = takeSpare();
    v.assign(tris.begin(), tris.end());
    push(key, tex, std::move(v), clip);
  }
  const std::vector<DrawItem>& items() const { return items_; }
  std::vector<DrawItem>& items() { return items_; }
  /// Stable sort by (layer, order, seq).
  void sort();
  /// A hash of everything drawn; equal hashes on consecutive frames mean the
  /// picture did not change (the window then skips redraw and present).
  std::uint64_t fingerprint() const;
  /// Computes every item's hash and bounds (after sort(), before diffing).
  void seal();

 private:
  void push(SortKey key, const Texture* tex, std::vector<Vertex> tris, std::optional<RectI> clip) {
    DrawItem it;
    it.key = key;
    it.seq = seq_++;
    it.texture = tex;
    it.vertices = std::move(tris);
    it.clip = clip;
    it.source = source_;
    it.part = part_++;
    items_.push_back(std::move(it));
  }

  std::vector<Vertex> takeSpare() {
    if (spare_.empty()) return {};
    std::vector<Vertex> v = std::move(spare_.back());
    spare_.pop_back();
    return v;
  }

  static constexpr std::size_t kMaxSpare = 4096;
  std::vector<DrawItem> items_;
  std::vector<std::vector<Vertex>> spare_;  // emptied vertex storage
  std::uint32_t seq_ = 0;
  std::uintptr_t source_ = 0;
  std::uint32_t part_ = 0;
};

/// Named sorting layers, bottom to top, process-wide. The engine's own are
/// "Default" (0), "UI" (1000, canvases) and "Overlay" (2000, the toast); a game
/// defines its layers at start-up. Unknown names sort as "Default".
struct SortingLayers {
  static int value(std::string_view name);
  /// value(), logging once per name that is not defined.
  static int resolve(std::string_view name);
  /// Names a layer with its place in the order (lower draws first); a name
  /// defined again takes the new value.
  static void define(std::string_view name, int value);
  static bool defined(std::string_view name);
};

}  // namespace engine
