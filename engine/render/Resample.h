#pragma once
// Filtered resampling of an image region to a given pixel size: the images
// blitted at their on-screen size. Pure; no renderer involved.
#include "engine/render/Image.h"

namespace engine {

/// `region` of `src` (texels, fractional allowed) scaled to `w` x `h` pixels
/// with a tent filter as wide as the scale (bilinear when enlarging, an area
/// average when shrinking), weighting colour by alpha so transparent texels do
/// not darken edges. Texels outside the region are not read (its edge repeats).
/// Flips mirror the result. An empty region or size gives an empty image.
Image resampleRegion(const Image& src, RectF region, int w, int h, bool flipX = false, bool flipY = false);

/// True when every pixel is fully opaque.
bool isOpaque(const Image& img);

}  // namespace engine
