// paint_backgrounds: writes each chapter's map background to a PNG for
// review (the packer paints the same pictures into the chapter packages).
//
//   paint_backgrounds DIR [--chapters N] [--width W]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/PngFile.h"
#include "foundation/art/ChapterBackgrounds.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: paint_backgrounds DIR [--chapters N] [--width W]\n");
    return 2;
  }
  const std::string dir = argv[1];
  int chapters = chapter_backgrounds::kSceneCount, width = chapter_backgrounds::kWidth;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    const int v = static_cast<int>(std::strtol(argv[i + 1], nullptr, 10));
    if (a == "--chapters") chapters = v;
    if (a == "--width") width = v;
  }
  const int height = static_cast<int>(std::lround(static_cast<float>(width) * chapter_backgrounds::kAspect));
  for (int c = 1; c <= chapters; ++c) {
    const std::string path =
        dir + "/chapter_" + std::to_string(c) + "_" + std::string(chapter_backgrounds::sceneName(c)) + ".png";
    if (!engine::savePng(chapter_backgrounds::paint(c, width, height), path)) return 1;
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
