/*
 * Paints chapter backgrounds at a small size and checks their pixels, then checks the pins placed
 * along a chapter's path. Scenes are told apart by a coarse colour histogram. The path checks need
 * no painting, as they work on anchors, which are fractions of the picture's width and height.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "foundation/art/ChapterBackgrounds.h"

using namespace engine;
namespace cb = chapter_backgrounds;

namespace {

constexpr int kW = 40, kH = 165;  // the map's shape, small enough to paint quickly

/// Share of the picture's pixels in each of 4 x 4 x 4 colour bins.
std::array<float, 64> histogram(const Image& img) {
  std::array<float, 64> h{};
  for (std::uint32_t p : img.pixels) {
    // Red is the lowest byte. A channel divided by 64 gives 0 to 3, so the colour (200, 100, 10)
    // falls in bins 3, 1 and 0, at index 3 * 16 + 1 * 4 + 0 = 52.
    const int r = static_cast<int>(p & 0xff) / 64, g = static_cast<int>((p >> 8) & 0xff) / 64,
              b = static_cast<int>((p >> 16) & 0xff) / 64;
    h[static_cast<std::size_t>(r * 16 + g * 4 + b)] += 1.f / static_cast<float>(img.pixels.size());
  }
  return h;
}

TEST(ChapterBackgrounds, EachChapterIsAnOpaquePictureOfTheAskedSizeThatRepeatsExactly) {
  for (int chapter : {1, 6, 11, 12}) {
    const Image a = cb::paint(chapter, kW, kH);
    ASSERT_EQ(a.width, kW);
    ASSERT_EQ(a.height, kH);
    int seeThrough = 0;
    for (std::uint32_t p : a.pixels) seeThrough += (p >> 24) != 0xff;
    EXPECT_EQ(seeThrough, 0) << chapter;
    EXPECT_EQ(cb::paint(chapter, kW, kH).pixels, a.pixels) << chapter;
  }
  EXPECT_EQ(cb::paint(0, kW, kH).pixels, cb::paint(1, kW, kH).pixels) << "chapter 0 reads as 1";
  EXPECT_NEAR(static_cast<float>(cb::kHeight) / cb::kWidth, cb::kAspect, 0.01f);
}

TEST(ChapterBackgrounds, EveryScenePaintsAPictureOfItsOwn) {
  std::vector<std::array<float, 64>> seen;
  std::set<std::string_view> names;
  for (int chapter = 1; chapter <= cb::kSceneCount; ++chapter) {
    names.insert(cb::sceneName(chapter));
    const auto h = histogram(cb::paint(chapter, kW, kH));
    for (std::size_t other = 0; other < seen.size(); ++other) {
      float shared = 0;  // share of pixels the two colour spreads have in common
      // Equal spreads share 1 and spreads with no common bin share 0. Only the amounts of colour
      // count, so the same colours arranged differently would still be taken as alike.
      for (std::size_t i = 0; i < h.size(); ++i) shared += std::min(h[i], seen[other][i]);
      EXPECT_LT(shared, 0.6f) << "chapters " << other + 1 << " and " << chapter << " look alike";
    }
    seen.push_back(h);
  }
  EXPECT_EQ(static_cast<int>(names.size()), cb::kSceneCount);
  EXPECT_EQ(cb::sceneName(cb::kSceneCount + 1), cb::sceneName(1)) << "later chapters repeat the scenes";
}

TEST(ChapterBackgrounds, ASizeNoPictureCanHaveIsRefused) {
  for (auto [w, h] : {std::pair{0, 100}, std::pair{100, -1}, std::pair{cb::kMaxSide + 1, 10}}) {
    // A fresh trap for each size, so the single line expected below belongs to this call alone.
    log::MisuseTrap trap;
    EXPECT_TRUE(cb::paint(1, w, h).empty()) << w << "x" << h;
    ASSERT_EQ(trap.lines().size(), 1u);
    EXPECT_NE(trap.lines()[0].find("is not a picture size"), std::string::npos) << trap.lines()[0];
  }
}

TEST(ChapterBackgrounds, PinsClimbThePathEvenlyFromTheBottomToBelowTheChest) {
  for (auto [chapter, count] : {std::pair{1, 10}, std::pair{2, 15}, std::pair{7, 20}, std::pair{11, 20}}) {
    const std::vector<Vec2> pins = cb::pinAnchors(chapter, count);
    ASSERT_EQ(static_cast<int>(pins.size()), count);
    EXPECT_NEAR(pins.front().y, cb::kFirstPinY, 1e-4f);
    EXPECT_NEAR(pins.back().y, cb::kLastPinY, 1e-4f);
    EXPECT_LT(pins.back().y, cb::kChestAnchor.y);
    float shortest = 1e9f, longest = 0;
    for (std::size_t i = 0; i < pins.size(); ++i) {
      EXPECT_GT(pins[i].x, 0.12f) << chapter << " pin " << i << " stays clear of the edge";
      EXPECT_LT(pins[i].x, 0.88f) << chapter << " pin " << i;
      EXPECT_NEAR(pins[i].x, cb::pathX(chapter, pins[i].y), 1e-5f);
      // The first pin has no predecessor, and i - 1 would wrap round to the largest size_t.
      if (i == 0) continue;
      EXPECT_GT(pins[i].y, pins[i - 1].y) << "pins climb";
      // Distance as the picture shows it.
      const Vec2 d{pins[i].x - pins[i - 1].x, (pins[i].y - pins[i - 1].y) * cb::kAspect};
      shortest = std::min(shortest, d.length());
      longest = std::max(longest, d.length());
    }
    EXPECT_LT(longest / shortest, 1.05f) << chapter;
    EXPECT_GT(shortest, 0.12f) << chapter << ": pins do not crowd";
  }
  EXPECT_NEAR(cb::pathX(3, cb::kChestAnchor.y), cb::kChestAnchor.x, 1e-5f) << "the path ends at the chest";
  EXPECT_TRUE(cb::pinAnchors(1, 0).empty());
  // A single pin goes to the start of the path; a spacing based on count - 1 would divide by zero
  // here.
  EXPECT_NEAR(cb::pinAnchors(1, 1).at(0).y, cb::kFirstPinY, 1e-4f);
}

}  // namespace
