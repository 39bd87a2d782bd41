// Frames of a full board (about 150 bubble sprites and 30 UI-like quads on
// top) on the off-screen software renderer, each on two paths side by side:
//   Legacy: every item as triangles, every changed frame drawn whole (the
//           renderer before blits and dirty regions);
//   Current: axis-aligned quads blitted from pre-scaled images, only the
//           changed rectangles redrawn.
// Cases: a full redraw (forced), a frame where only the aim line and one
// bubble in flight move, and a frame where nothing changed.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/platform/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/art/GameArt.h"

using namespace engine;

namespace {

struct Board {
  Transform* flying = nullptr;
  LineRenderer* aim = nullptr;
};

Board buildBoard(Runtime& rt) {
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
      g.transform().localPosition = {-3.15f + static_cast<float>(c) * 0.63f + static_cast<float>(r % 2) * 0.315f,
                                     5.5f - static_cast<float>(r) * 0.5456f, 0};
      g.addComponent<SpriteRenderer>(art.sprite(kinds[n % 8]));
    }
  // UI on top: panels, buttons and icons.
  const char* ui[] = {"panel", "button_green", "icon_coin", "icon_heart", "icon_star", "icon_gear"};
  for (int i = 0; i < 30; ++i) {
    auto& g = rt.createObject("ui");
    g.transform().localPosition = {-3 + static_cast<float>(i % 6) * 1.2f, -4.5f - static_cast<float>(i / 6) * 0.4f, 0};
    auto& sr = g.addComponent<SpriteRenderer>(art.sprite(ui[i % 6]));
    sr.setSortingLayer("UI");
    if (i % 6 < 2) sr.size = {1.1f, 0.5f};
  }
  Board b;
  auto& shot = rt.createObject("shot");
  shot.addComponent<SpriteRenderer>(art.sprite("bubble_red")).setSortingLayer("Bubbles");
  shot.transform().localPosition = {0, -3, 0};
  b.flying = &shot.transform();
  auto& aim = rt.createObject("aim").addComponent<LineRenderer>();
  aim.width = 0.06f;
  aim.setColor(Color::white().withAlpha(0.7f));
  aim.setSortingLayer("Effects");
  aim.points = {{0, -5.5f, 0}, {1, -1, 0}};
  b.aim = &aim;
  return b;
}

enum class Path { Legacy, Current };

struct Scene {
  engine::testing::TestRuntime t;
  RenderService& rs = t.runtime.service<RenderService>();
  platform::HeadlessBackend* backend = nullptr;
  Board board;

  Scene(Vec2 size, Path path) {
    auto b = std::make_unique<platform::HeadlessBackend>(size);
    backend = b.get();
    rs.setBackend(std::move(b));
    if (path == Path::Legacy) {
      backend->rasterizer()->setOptions({.blits = false});
      rs.setDirtyRegions(false);
    }
    board = buildBoard(t.runtime);
    rs.forceRedraw();
    rs.renderFrame();  // upload textures outside the timing
  }
  // One step of play: the aim swings, the shot flies.
  void move(int i) {
    float a = std::sin(static_cast<float>(i) * 0.05f);
    board.aim->points[1] = {a * 2.5f, -1, 0};
    board.flying->localPosition = {a * 2.f, -3 + 0.5f * std::cos(static_cast<float>(i) * 0.07f), 0};
  }
};

Path pathOf(const benchmark::State& state) { return state.range(2) == 0 ? Path::Legacy : Path::Current; }
Vec2 sizeOf(const benchmark::State& state) {
  return {static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
}

void BM_FullRedraw(benchmark::State& state) {
  Scene s(sizeOf(state), pathOf(state));
  for (auto _ : state) {
    s.rs.forceRedraw();
    s.rs.renderFrame();
  }
  state.counters["items"] = static_cast<double>(s.rs.lastList().items().size());
}

void BM_AimAndOneBubbleMove(benchmark::State& state) {
  Scene s(sizeOf(state), pathOf(state));
  int i = 0;
  for (int k = 0; k < 10; ++k) {  // the moving pieces' images are made outside the timing
    s.move(++i);
    s.rs.renderFrame();
  }
  for (auto _ : state) {
    s.move(++i);
    s.rs.renderFrame();
  }
}

void BM_NothingChanged(benchmark::State& state) {
  Scene s(sizeOf(state), pathOf(state));
  for (auto _ : state) s.rs.renderFrame();
}

// Arguments: width, height, path (0 legacy, 1 current).
void sizes(benchmark::internal::Benchmark* b) {
  for (int path : {0, 1}) {
    b->Args({540, 960, path});
    b->Args({1080, 1920, path});
  }
  b->ArgNames({"w", "h", "current"});
}

BENCHMARK(BM_FullRedraw)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AimAndOneBubbleMove)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NothingChanged)->Apply(sizes)->Unit(benchmark::kMillisecond);

}  // namespace
