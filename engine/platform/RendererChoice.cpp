/*
 * Settles the renderer by strict precedence: a recognised override first, then whether GL exists,
 * then the GL renderer's name.
 */
#include "engine/platform/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine::platform {

RendererKind chooseRenderer(std::string_view envOverride, std::string_view glRendererName, bool glAvailable) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
  };
  // Both names are lowercased, so case does not matter; an unrecognised override is ignored and
  // detection decides.
  std::string env = lower(envOverride);
  if (env == "software") return RendererKind::Software;
  if (env == "accelerated" || env == "gpu") return RendererKind::Accelerated;
  if (!glAvailable) return RendererKind::Software;
  std::string gl = lower(glRendererName);
  // Substring search, because drivers add details around the name, as in "llvmpipe (LLVM ...)".
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
    if (gl.find(cpu) != std::string::npos) return RendererKind::Software;
  return RendererKind::Accelerated;
}

}  // namespace engine::platform
