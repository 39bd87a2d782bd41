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

}  // namespace
