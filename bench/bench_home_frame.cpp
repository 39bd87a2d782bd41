// One frame of the home screen while only its Play button pulses: logic,
// routines, the draw list, the damage and the software redraw of the button's
// rectangle at the desktop window's size (388 x 691). The game is assembled as
// it starts (app/assembly/Assembly.h) and its home scene built headless on the fake
// clock; the online start-up is kept from binding the server client. Run with
// --benchmark_filter=HomeFrame.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <vector>

#include "app/assembly/Assembly.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/render/RenderService.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/ui/FoundationScenes.h"

namespace {

class HomeScene {
 public:
  HomeScene() {
    spdlog::set_level(spdlog::level::warn);
    assembly::assemble(rt(), {.silentMusic = true});
    rt().service<engine::RenderService>().setBackend(
        std::make_unique<engine::platform::HeadlessBackend>(engine::Vec2{388, 691}));
    rt().loadSceneNow(kHomeSceneName);
    if (engine::GameObject* online = rt().findObject("OnlineStartup")) online->setActive(false);
    // Past the first frames (whole redraws, sprites painted) and one pulse.
    step(180);
  }
  ~HomeScene() { t_.runtime.shutdown(); }

  engine::Runtime& rt() { return t_.runtime; }
  engine::RenderService& render() { return rt().service<engine::RenderService>(); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      rt().service<engine::Input>().beginFrame();
      t_.driver.step();
    }
  }

 private:
  engine::testing::TestRuntime t_;
};

void BM_HomeFramePulsingButton(benchmark::State& state) {
  HomeScene scene;
  std::uint64_t partial = 0, full = 0, frames = 0;
  double area = 0;
  for (auto _ : state) {
    scene.step();
    ++frames;
    const engine::Damage& d = scene.render().lastDamage();
    if (!scene.render().lastFrameChanged()) continue;
    if (d.full) {
      ++full;
    } else {
      ++partial;
      area += engine::totalArea(d.rects);
    }
  }
  state.counters["partial"] = static_cast<double>(partial) / static_cast<double>(frames);
  state.counters["full"] = static_cast<double>(full) / static_cast<double>(frames);
  if (auto* headless = dynamic_cast<engine::platform::HeadlessBackend*>(scene.render().backend())) {
    state.counters["blits"] = headless->rasterizer()->lastBlits();
    state.counters["triangle_items"] = headless->rasterizer()->lastTriangleItems();
  }
  std::size_t vertices = 0;
  for (const auto& it : scene.render().lastList().items()) vertices += it.vertices.size();
  state.counters["items"] = static_cast<double>(scene.render().lastList().items().size());
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["redrawn_px"] = partial ? area / static_cast<double>(partial) : 0;
}

BENCHMARK(BM_HomeFramePulsingButton)->Unit(benchmark::kMicrosecond);

}  // namespace
