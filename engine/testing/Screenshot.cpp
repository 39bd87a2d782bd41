/*
 * Captures a runtime's current frame, saves it as a PNG and offers colour counts that tell a drawn
 * picture from a blank one. Both counting functions work on whole packed pixel values, so a
 * difference in any channel makes another colour.
 */
#include "engine/testing/Screenshot.h"

#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "engine/platform/HeadlessBackend.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderService.h"

namespace engine::testing {

std::string screenshotDir() {
  if (const char* d = std::getenv("QM_SCREENSHOT_DIR"); d && *d) return d;
#ifdef QM_SOURCE_DIR
  return std::string(QM_SOURCE_DIR) + "/build/screenshots";
#else
  return "build/screenshots";
#endif
}

Screenshot takeScreenshot(Runtime& rt, const std::string& name, Vec2 size) {
  auto& rs = rt.service<RenderService>();
  // A backend that is already set stays, and `size` then has no effect.
  if (!rs.backend()) rs.setBackend(std::make_unique<platform::HeadlessBackend>(size));
  Screenshot shot;
  shot.image = rs.capture();
  std::string path = screenshotDir() + "/" + name + ".png";
  if (savePng(shot.image, path)) shot.path = path;
  return shot;
}

int distinctColors(const Image& img, int limit) {
  std::unordered_set<std::uint32_t> seen;
  for (std::uint32_t p : img.pixels) {
    seen.insert(p);
    if (static_cast<int>(seen.size()) >= limit) break;
  }
  return static_cast<int>(seen.size());
}

bool looksDrawn(const Image& img, int minColors, double maxShare) {
  if (img.empty()) return false;
  std::unordered_map<std::uint32_t, std::size_t> counts;
  for (std::uint32_t p : img.pixels) ++counts[p];
  // Exactly minColors is not enough: with the default, 64 colours fail and 65 pass.
  if (static_cast<int>(counts.size()) <= minColors) return false;
  std::size_t top = 0;
  for (auto& [c, n] : counts) top = std::max(top, n);
  // At 540 x 960 there are 518400 pixels, so with 0.9 one colour may cover up to 466560.
  return static_cast<double>(top) / static_cast<double>(img.pixels.size()) <= maxShare;
}

}  // namespace engine::testing
