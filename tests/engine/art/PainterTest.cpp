#include <gtest/gtest.h>

#include "engine/art/Painter.h"

using namespace engine;
using namespace engine::art;

namespace {

TEST(Painter, EdgesAreAntiAliased) {
  Painter p(32, 32);
  p.fill(shape::circle({16, 16}, 10), Color::white());
  Image img = p.toImage();
  EXPECT_EQ(img.at(16, 16) >> 24, 255u);
  EXPECT_EQ(img.at(0, 0) >> 24, 0u);
  // A pixel whose centre lies on the edge is about half covered.
  std::uint32_t edge = img.at(25, 16) >> 24;  // centre at x = 25.5, 9.5 px from the centre
  EXPECT_GT(edge, 64u);
  EXPECT_LT(edge, 255u);
}

TEST(Painter, AFillWithinAnAreaPaintsTheSamePixelsInsideItAndNoneOutside) {
  const Shape disc = shape::circle({20, 12}, 9);
  Painter whole(40, 24), part(40, 24);
  whole.fill(disc, Color::white(), 3);
  // Cut through the disc's middle, on fractional edges.
  const RectF area{14.3f, 2.5f, 30.f, 7.2f};
  part.fillWithin(area, disc, Color::white(), 3);
  const Image a = whole.toImage(), b = part.toImage();
  int inside = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool in = area.contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      inside += in;
      EXPECT_EQ(b.at(x, y), in ? a.at(x, y) : 0u) << x << "," << y;
    }
  EXPECT_EQ(inside, 26 * 8);
  // An area off the picture or past any size paints nothing or everything, never out of bounds.
  Painter off(8, 8);
  off.fillWithin({-1e12f, -5, 1e6f, 3}, shape::circle({4, 4}, 100), Color::white());
  EXPECT_EQ(off.toImage().at(0, 0), 0u);
  off.fillWithin({-1e12f, -1e12f, 3e12f, 3e12f}, shape::circle({4, 4}, 100), Color::white());
  EXPECT_EQ(off.toImage().at(7, 7) >> 24, 255u);
}

}  // namespace
