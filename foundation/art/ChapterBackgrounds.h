#pragma once
// The chapter map's background pictures, painted in code like the rest of the
// art: one tall picture per chapter (the map view is W x 4.121 W), each a
// cooking scene of its own (a kitchen, a market, an orchard, a bakery...) with
// a winding path from the bottom edge up to the chest bar, on which the level
// pins stand. Chapters past the last scene repeat the scenes in order.
//
// Anchors are normalised the way the map view places pins: x from 0 (left) to
// 1 (right), y from 0 (bottom) to 1 (top). The level tool writes the same
// anchors into the chapter records (tools/levels/chapters.py); a test holds
// the two to each other.
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Image.h"

namespace chapter_backgrounds {

/// Height over width of the map view the picture fills.
constexpr float kAspect = 4.121f;
/// A size that reads well on a phone-wide view and decodes quickly.
constexpr int kWidth = 480;
constexpr int kHeight = 1978;
/// Largest side painted; larger requests are refused.
constexpr int kMaxSide = 8192;
/// The default chest bar anchor the path climbs to.
constexpr engine::Vec2 kChestAnchor{0.5f, 0.83f};
/// The lowest and highest pin of every chapter.
constexpr float kFirstPinY = 0.045f, kLastPinY = 0.765f;

/// Number of distinct scenes; chapter n shows scene (n - 1) mod kSceneCount.
constexpr int kSceneCount = 11;
/// The scene's name ("kitchen", "market", ...), for logs and the level files.
std::string_view sceneName(int chapter);

/// The background of `chapter` (1 up; 0 and below read as 1), `width` x
/// `height` opaque pixels. The same arguments paint the same pixels. A side
/// below 1 or above kMaxSide is a programming error: it logs and answers an
/// empty image.
engine::Image paint(int chapter, int width, int height);

/// The path's x at height y (both normalised); the path ends at the chest.
float pathX(int chapter, float y);
/// `count` pin anchors spread evenly along the path from kFirstPinY to
/// kLastPinY (as seen on the picture), the first pin lowest.
std::vector<engine::Vec2> pinAnchors(int chapter, int count);

}  // namespace chapter_backgrounds
