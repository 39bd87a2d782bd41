#pragma once
// Headless pictures of a runtime's current frame, for tests and tools.
//
//   auto shot = engine::testing::takeScreenshot(rt, "board");  // build/screenshots/board.png
//   EXPECT_TRUE(shot.ok());
//   EXPECT_TRUE(engine::testing::looksDrawn(shot.image));
// The folder is QM_SCREENSHOT_DIR when set, else build/screenshots under the
// source tree. A runtime without a backend gets an off-screen one of `size`.
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Image.h"

namespace engine::testing {

struct Screenshot {
  Image image;
  std::string path;  ///< empty when writing failed
  bool ok() const { return !image.empty() && !path.empty(); }
};

/// Folder screenshots are written to.
std::string screenshotDir();
/// Renders the current frame of `rt` (without ticking it) and writes
/// <screenshotDir()>/<name>.png.
Screenshot takeScreenshot(Runtime& rt, const std::string& name, Vec2 size = {540, 960});

/// Number of distinct RGBA values in `img` (counting stops at `limit`).
int distinctColors(const Image& img, int limit = 1 << 20);
/// Not blank: more than `minColors` distinct colours, and no single colour
/// covering more than `maxShare` of the pixels.
bool looksDrawn(const Image& img, int minColors = 64, double maxShare = 0.9);

}  // namespace engine::testing
