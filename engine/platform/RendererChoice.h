#pragma once
// Which SDL renderer the window uses. Pure decision, tested by table.
#include <string_view>

namespace engine::platform {

enum class RendererKind { Accelerated, Software };

/// QM_RENDERER ("software" / "accelerated") wins; otherwise software when the
/// GL renderer string names a CPU rasteriser (llvmpipe, softpipe, swrast,
/// "Software Rasterizer") or no GL is available (the window also skips the GL
/// probe when the machine has no GPU device node), else accelerated. Drawing a
/// still frame through GL on llvmpipe costs several times the memory and CPU of
/// the plain window framebuffer.
RendererKind chooseRenderer(std::string_view envOverride, std::string_view glRendererName, bool glAvailable);

}  // namespace engine::platform
