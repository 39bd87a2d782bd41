// One frame of a full board (about 150 bubble sprites and 30 UI-like quads on
// top) rendered by the off-screen software renderer.
#include <benchmark/benchmark.h>

#include "engine/platform/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/art/GameArt.h"

using namespace engine;

namespace {

void buildBoard(Runtime& rt) {
  auto& art = rt.service<GameArt>();
  auto& cam = rt.createObject("cam").addComponent<Camera>();
  cam.orthographicSize = 6.8f;
  auto view = cam.viewRect();
  rt.createObject("bg").addComponent<SpriteRenderer>(art.sprite("board_background")).size = {view.w, view.h};
  const char* kinds[] = {"bubble_red",    "bubble_green", "bubble_blue",  "bubble_purple",
                         "bubble_yellow", "special_bomb", "blocker_iron", "chameleon_green"};
  int n = 0;
  for (int r = 0; r < 14; ++r)
    for (int c = 0; c < 11 - (r % 2); ++c, ++n) {
      auto& g = rt.createObject("b");
      const float col = static_cast<float>(c), row = static_cast<float>(r);
      const float shift = static_cast<float>(r % 2) * 0.315f;
      g.transform().localPosition = {-3.15f + col * 0.63f + shift, 5.5f - row * 0.5456f, 0};
      g.addComponent<SpriteRenderer>(art.sprite(kinds[n % 8]));
    }
  // UI on top: panels, buttons and icons.
  const char* ui[] = {"panel", "button_green", "icon_coin", "icon_heart", "icon_star", "icon_gear"};
  for (int i = 0; i < 30; ++i) {
    auto& g = rt.createObject("ui");
    const float col = static_cast<float>(i % 6), row = static_cast<float>(i / 6);
    g.transform().localPosition = {-3 + col * 1.2f, -4.5f - row * 0.4f, 0};
    auto& sr = g.addComponent<SpriteRenderer>(art.sprite(ui[i % 6]));
    sr.setSortingLayer("UI");
    if (i % 6 < 2) sr.size = {1.1f, 0.5f};
  }
}

void BM_RenderFullBoard(benchmark::State& state) {
  engine::testing::TestRuntime t;
  Vec2 size{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
  auto& rs = t.runtime.service<RenderService>();
  rs.setBackend(std::make_unique<platform::HeadlessBackend>(size));
  buildBoard(t.runtime);
  rs.forceRedraw();
  rs.renderFrame();  // upload textures outside the timing
  for (auto _ : state) {
    rs.forceRedraw();
    rs.renderFrame();
  }
  state.counters["items"] = static_cast<double>(rs.lastList().items().size());
}
BENCHMARK(BM_RenderFullBoard)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

void BM_StillFrameSkipsDrawing(benchmark::State& state) {
  engine::testing::TestRuntime t;
  auto& rs = t.runtime.service<RenderService>();
  rs.setBackend(std::make_unique<platform::HeadlessBackend>(Vec2{540, 960}));
  buildBoard(t.runtime);
  rs.renderFrame();
  for (auto _ : state) rs.renderFrame();
}
BENCHMARK(BM_StillFrameSkipsDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
