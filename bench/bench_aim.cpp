// Aiming over a full 11-column board of 20 rows (its lower rows on screen):
// a trace that bounces off both side walls before it strikes the board.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "board/model/BoardEvents.h"
#include "board/model/BubbleArt.h"
#include "board/model/ColorBubble.h"
#include "board/model/Level.h"
#include "board/model/LevelUtils.h"
#include "board/shooting/LauncherMarkers.h"
#include "board/shooting/Shooter.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/events/GameLayers.h"

namespace {

constexpr int kRows = 20;
constexpr int kColumns = 11;
constexpr engine::Vec3 kLaunch{0, -4.6f, 0};
// Measured from the positive x axis. The angle only suits this launch point and board width, so
// both benchmarks check the bounce count before timing.
constexpr float kTwoBounceDegrees = 31;

// Builds a board, side walls, top bound and launcher without the game scene. The runtime is
// declared before the reference bound to it, and the level and layout come before the constructor
// body that hands them to the objects.
struct AimScene {
  engine::testing::TestRuntime t;
  engine::Runtime& rt = t.runtime;
  Level level{kRows, kColumns};
  ScreenLayoutInfo layout = ScreenLayoutInfo::forBoard(BubbleArt::kWorldSize, BubbleArt::kWorldSize, kRows, kColumns);
  Shooter* shooter = nullptr;

  AimScene() {
    game_layers::define();  // "Wall" and "Bubble", as the game names them at start-up
    auto& camObj = rt.createObject("Main Camera");
    auto& cam = camObj.addComponent<engine::Camera>();
    cam.orthographicSize = 6.8f;
    // A fixed size keeps the conversion from world to screen the same on each run.
    cam.setScreenSizeOverride({1080, 1920});
    camObj.transform().localPosition = {0, 0, -10};

    // The top line high enough that the lowest row sits above the two bounces.
    const float topY = 12.f;
    auto& top = rt.createObject("TopLine");
    top.transform().localPosition = {0, topY, 0};
    level.topLine = &top;
    auto& logic = rt.createObject("GameLogic").addComponent<BoardEvents>();
    logic.level = &level;
    logic.layoutInfo = layout;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < level.widthOfRow(r); ++c) {
        auto& obj = rt.createObject("bubble");
        auto& collider = obj.addComponent<engine::CircleCollider2D>();
        // Half the bubble size, so the circles of neighbours in a row just touch.
        collider.radius = BubbleArt::kWorldSize * 0.5f;
        collider.setLayer("Bubble");
        auto& b = obj.addComponent<ColorBubble>();
        b.Type = static_cast<ColorBubbleType>((r + c) % 5);
        // The bubble's own row and column must agree with the cell it is stored in by SetTile
        // below.
        b.Row = r;
        b.Column = c;
        b.gameLogic = &logic;
        obj.transform().localPosition = LevelUtils::getGamePositionFromGridPosition(r, c, layout, topY);
        level.SetTile(r, c, &b);
      }
    // The walls stand 0.05 outside the board's edges.
    const float half = layout.TotalWidth / 2 + 0.05f;
    for (float side : {-1.f, 1.f}) {
      auto& wall = rt.createObject("Wall");
      // The box is 1 wide, so a centre 0.5 further out puts its inner face exactly at half. Its
      // height of 60 reaches from y -30 to 30, past both the launcher and the top line.
      wall.transform().localPosition = {side * (half + 0.5f), 0, 0};
      auto& box = wall.addComponent<engine::BoxCollider2D>();
      box.size = {1, 60};
      box.setLayer("Wall");
      wall.addComponent<Sidewalls>();
    }
    auto& bound = rt.createObject("TopBound");
    // With a height of 1, the lower face lies on the top line at y 12, and the width fills the gap
    // between the walls.
    bound.transform().localPosition = {0, topY + 0.5f, 0};
    auto& boundBox = bound.addComponent<engine::BoxCollider2D>();
    boundBox.size = {2 * half, 1};
    boundBox.setLayer("TopBound");
    bound.addComponent<TopBound>();

    auto& shooterObj = rt.createObject("Shooter");
    shooterObj.transform().localPosition = kLaunch;
    shooter = &shooterObj.addComponent<Shooter>();
    // Comes after the level is filled and the walls stand, since the launcher is given the
    // finished level and layout.
    shooter->Initialize(0, layout, level, LevelObjectiveType::ClearAllBubbles);
    t.driver.step();  // the launcher's first frame
  }

  // Unit vector for an angle: 0 points right, 90 straight up, and 31 gives about (0.86, 0.52).
  static engine::Vec2 direction(float degrees) {
    const float r = degrees * 3.14159265f / 180.f;
    return {std::cos(r), std::sin(r)};
  }
};

void AimTrace_TwoBounces(benchmark::State& state) {
  AimScene s;
  const engine::Vec2 dir = AimScene::direction(kTwoBounceDegrees);
  // Two bounces split the path into three legs. An error set here, before the loop, stops the
  // benchmark from timing a shorter path.
  if (s.shooter->traceFrom(kLaunch, dir).legs != 3) state.SkipWithError("the trace does not bounce twice");
  for (auto _ : state) benchmark::DoNotOptimize(s.shooter->traceFrom(kLaunch, dir));
}
BENCHMARK(AimTrace_TwoBounces);

// A whole aim step as a finger move triggers it: the launcher ray, the
// trace, the ghost cell and the line.
void AimStep_TwoBounces(benchmark::State& state) {
  AimScene s;
  const engine::Camera* cam = engine::Camera::main(s.rt);
  // A finger 3 units from the launch point along the same angle, turned into screen coordinates
  // because the touch handler takes those.
  const engine::Vec2 touch =
      cam->worldToScreen(engine::Vec2{kLaunch.x, kLaunch.y} + AimScene::direction(kTwoBounceDegrees) * 3.f);
  s.shooter->isUserPressing = true;
  s.shooter->HandleTouchMove(touch);
  // Three legs have four end points: the launch, two bounces and the strike. The predicted cell
  // must also exist, or the step would be timed without its ghost.
  if (s.shooter->listLinePoints.size() != 4 || !s.shooter->predictionEmptyTile)
    state.SkipWithError("the aim does not bounce twice onto a cell");
  for (auto _ : state) {
    // Forgets the last touch, so each pass handles the same point as a new move and not as a
    // repeat.
    s.shooter->previousTouchLocation = {};
    s.shooter->HandleTouchMove(touch);
    benchmark::DoNotOptimize(s.shooter->predictionEmptyTile);
  }
}
BENCHMARK(AimStep_TwoBounces);

}  // namespace
