/*
 * Scales an image region with a tent filter applied in two passes, along rows and then along
 * columns. taps() works out the source texels and weights for each output column and row;
 * resampleRegion() applies them, keeping the horizontal result in a float buffer. Unless the
 * texels it needs are opaque, colour stays multiplied by alpha between the passes and is divided
 * out when pixels are packed.
 */
#include "engine/render/Resample.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Weights belong to consecutive source indices starting at `first`; they sum to 1 and stay inside
// [lo, hi), so the passes can index without checks.
struct Tap {
  int first = 0;  // first source index
  std::vector<float> weights;
};

// Filter taps for each output sample along one axis: output i covers
// [start + i*step, start + (i+1)*step) of the source, limited to [lo, hi).
std::vector<Tap> taps(float start, float length, int out, int lo, int hi) {
  std::vector<Tap> t(static_cast<std::size_t>(out));
  const float step = length / static_cast<float>(out);
  // At least one texel, which gives bilinear blending when enlarging; when shrinking, the tent
  // widens with the step so no texels are skipped.
  const float radius = std::max(1.f, step);
  for (int i = 0; i < out; ++i) {
    const float centre = start + (static_cast<float>(i) + 0.5f) * step;
    int a = static_cast<int>(std::floor(centre - radius)), b = static_cast<int>(std::ceil(centre + radius));
    Tap& tap = t[static_cast<std::size_t>(i)];
    std::vector<float> w;
    float sum = 0;
    int first = -1;
    for (int s = a; s <= b; ++s) {
      float d = std::fabs(static_cast<float>(s) + 0.5f - centre) / radius;
      if (d >= 1) continue;
      float wt = 1 - d;
      // Shrinking 4 texels to 2, output 0 has centre 1 and radius 2. Indices -1 to 2 weigh 0.25,
      // 0.75, 0.75 and 0.25; -1 folds onto 0, giving 1, 0.75, 0.25, or 0.5, 0.375, 0.125 once
      // normalised.
      int idx = std::clamp(s, lo, hi - 1);
      if (first < 0) first = idx;
      // Clamped taps fold onto the edge texel.
      std::size_t k = static_cast<std::size_t>(idx - first);
      if (k >= w.size()) w.resize(k + 1, 0.f);
      w[k] += wt;
      sum += wt;
    }
    // With no weight gathered, one texel near the centre takes it all, so the division by `sum`
    // stays defined.
    if (first < 0 || sum <= 0) {
      first = std::clamp(static_cast<int>(centre), lo, hi - 1);
      w = {1.f};
      sum = 1;
    }
    for (float& x : w) x /= sum;
    tap.first = first;
    tap.weights = std::move(w);
  }
  return t;
}

}  // namespace

Image resampleRegion(const Image& src, RectF region, int w, int h, bool flipX, bool flipY) {
  if (src.empty() || w <= 0 || h <= 0 || region.w <= 0 || region.h <= 0) return {};
  // The small nudges absorb float error: an edge at 2.9995 starts at texel 3, not 2. The clamps
  // below leave at least one texel per axis.
  const int lx = std::clamp(static_cast<int>(std::floor(region.x + 1e-3f)), 0, src.width - 1);
  const int ly = std::clamp(static_cast<int>(std::floor(region.y + 1e-3f)), 0, src.height - 1);
  const int hx = std::clamp(static_cast<int>(std::ceil(region.x + region.w - 1e-3f)), lx + 1, src.width);
  const int hy = std::clamp(static_cast<int>(std::ceil(region.y + region.h - 1e-3f)), ly + 1, src.height);
  const auto tx = taps(region.x, region.w, w, lx, hx);
  const auto ty = taps(region.y, region.h, h, ly, hy);

  // Rows the vertical pass reads.
  int rowLo = hy, rowHi = ly;
  for (const Tap& t : ty) {
    rowLo = std::min(rowLo, t.first);
    rowHi = std::max(rowHi, t.first + static_cast<int>(t.weights.size()));
  }
  // An opaque region needs no alpha weighting.
  bool opaque = true;
  for (int y = rowLo; y < rowHi && opaque; ++y)
    for (int x = lx; x < hx; ++x)
      if ((src.at(x, y) >> 24) != 0xff) {
        opaque = false;
        break;
      }

  // Horizontal pass into (premultiplied) floats, one row of `w` per source row.
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  const std::size_t rows = static_cast<std::size_t>(rowHi - rowLo);
  // Left uninitialised on purpose of speed is harmless only while the horizontal pass writes all
  // four floats of every pixel in every row.
  std::unique_ptr<float[]> mid(new float[rows * stride]);
  for (int sy = rowLo; sy < rowHi; ++sy) {
    float* out = &mid[static_cast<std::size_t>(sy - rowLo) * stride];
    const std::uint32_t* row = &src.pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(src.width)];
    for (int x = 0; x < w; ++x) {
      const Tap& t = tx[static_cast<std::size_t>(x)];
      float r = 0, g = 0, b = 0, a = 0;
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const std::uint32_t p = row[static_cast<std::size_t>(t.first) + k];
        const float wk = t.weights[k];
        // Weighting by alpha keeps hidden colour out. Opaque red and transparent green at 0.5 each
        // give alpha 127.5 and red 255 * 127.5; dividing returns pure red 255 with alpha 128.
        const float pa = opaque ? wk : static_cast<float>(p >> 24) * wk;
        r += static_cast<float>(p & 0xff) * pa;
        g += static_cast<float>((p >> 8) & 0xff) * pa;
        b += static_cast<float>((p >> 16) & 0xff) * pa;
        a += pa;
      }
      float* o = out + x * 4;
      o[0] = r;
      o[1] = g;
      o[2] = b;
      o[3] = a;
    }
  }
  // Vertical pass: whole rows at a time (the compiler vectorises these loops).
  Image img(w, h);
  std::vector<float> acc(stride);
  for (int y = 0; y < h; ++y) {
    const Tap& t = ty[static_cast<std::size_t>(y)];
    std::fill(acc.begin(), acc.end(), 0.f);
    for (std::size_t k = 0; k < t.weights.size(); ++k) {
      const float wk = t.weights[k];
      const float* m = &mid[(static_cast<std::size_t>(t.first - rowLo) + k) * stride];
      for (std::size_t i = 0; i < stride; ++i) acc[i] += m[i] * wk;
    }
    // Flips change only where a pixel is written, so the taps and both passes are the same for
    // mirrored output.
    std::uint32_t* out = &img.pixels[static_cast<std::size_t>(flipY ? h - 1 - y : y) * static_cast<std::size_t>(w)];
    for (int x = 0; x < w; ++x) {
      const float* c = &acc[static_cast<std::size_t>(x) * 4];
      std::uint32_t px = 0;
      if (opaque) {
        // Adds 0.5 to round to nearest; the cap stops a sum slightly over 255 from spilling into
        // the next channel's bits.
        auto q = [](float v) { return static_cast<std::uint32_t>(std::min(255.f, v + 0.5f)); };
        px = q(c[0]) | (q(c[1]) << 8) | (q(c[2]) << 16) | 0xff000000u;
      } else {
        const auto alpha = static_cast<std::uint32_t>(std::min(255.f, c[3] + 0.5f));
        // Alpha that rounds to 0 leaves the pixel all zero and avoids dividing by a sum of 0.
        if (alpha > 0) {
          const float inv = 1.f / c[3];
          auto q = [inv](float v) { return static_cast<std::uint32_t>(std::min(255.f, v * inv + 0.5f)); };
          px = q(c[0]) | (q(c[1]) << 8) | (q(c[2]) << 16) | (alpha << 24);
        }
      }
      out[flipX ? w - 1 - x : x] = px;
    }
  }
  return img;
}

bool isOpaque(const Image& img) {
  for (std::uint32_t p : img.pixels)
    if ((p >> 24) != 0xff) return false;
  // An empty image passes the loop without a test, yet counts as not opaque.
  return !img.empty();
}

}  // namespace engine
