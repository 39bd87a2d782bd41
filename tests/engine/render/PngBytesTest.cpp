// PNG pictures in memory: a round trip keeps the pixels, and a picture from
// outside is measured by its header before a single row is decoded.
#include <gtest/gtest.h>

#include "engine/render/PngFile.h"

using namespace engine;

namespace {

Image checker(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = ((x + y) % 2) ? 0xff2040e0u : 0x80ffffffu;
  return img;
}

}  // namespace

TEST(PngBytes, RoundTripKeepsEveryPixel) {
  const Image img = checker(37, 151);
  const auto bytes = encodePng(img);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(pngSize(*bytes)->width, 37);
  EXPECT_EQ(pngSize(*bytes)->height, 151);
  std::string error;
  const auto back = decodePng(*bytes, PngLimits{}, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 37);
  EXPECT_EQ(back->height, 151);
  EXPECT_EQ(back->pixels, img.pixels);
}

TEST(PngBytes, PicturesOutsideTheLimitsOrBrokenAreRefused) {
  const std::string good = *encodePng(checker(40, 160));
  // A header that claims 60000 x 60000 pixels, with nothing behind it: refused
  // for its size, so nothing of the 14 GB it claims is ever allocated.
  std::string huge = good.substr(0, 33);
  const unsigned char dims[8] = {0, 0, 0xea, 0x60, 0, 0, 0xea, 0x60};
  huge.replace(16, 8, reinterpret_cast<const char*>(dims), 8);
  struct Case {
    const char* what;
    std::string bytes;
    PngLimits limits;
    std::string error;
  };
  const Case cases[] = {
      {"wider than allowed", good, {.maxWidth = 39, .maxHeight = 1000}, "the picture is 40x160, at most 39x1000"},
      {"taller than allowed", good, {.maxWidth = 100, .maxHeight = 159}, "the picture is 40x160, at most 100x159"},
      {"a huge header", huge, {}, "the picture is 60000x60000, at most 4096x8192"},
      {"not a PNG", "GIF89a and more bytes after it", {}, "not a PNG picture"},
      {"empty", "", {}, "not a PNG picture"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(decodePng(c.bytes, c.limits, &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
  std::string error;
  EXPECT_FALSE(decodePng(good.substr(0, good.size() / 2), PngLimits{}, &error)) << "cut in half";
  EXPECT_NE(error.find("unreadable PNG"), std::string::npos) << error;
}
