// One whole frame of the game scene (logic, tweens, particles and the
// software renderer at 540 x 960) at the busiest moment of a colour bomb
// shot into a full board of 14 rows. The busiest moment is the slowest frame
// after the release in a calibration run; every repetition then builds the
// scene afresh, plays the opening undrawn, draws the aim and the frames after
// the release up to that moment and times that one frame. Run with
// --benchmark_filter=GameFrame; the median and p99 are over the repetitions.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "app/assembly/Assembly.h"
#include "board/logic/GameLogic.h"
#include "board/model/Bubble.h"
#include "board/model/ClearBubblesGoal.h"
#include "board/model/Level.h"
#include "board/model/LevelInfo.h"
#include "board/screen/GameScreen.h"
#include "board/screen/LevelSource.h"
#include "board/shooting/PlayerBubbles.h"
#include "board/shooting/Shooter.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/data/PPLevelData.h"

namespace {

constexpr int kRows = 14;
constexpr ColorBubbleType kColours[] = {ColorBubbleType::Red, ColorBubbleType::Green, ColorBubbleType::Blue,
                                        ColorBubbleType::Yellow, ColorBubbleType::Purple};

std::shared_ptr<const LevelInfo> fullBoard() {
  auto info = std::make_shared<LevelInfo>();
  info->Number = 1;
  info->Rows = kRows;
  info->Columns = 11;
  info->NumBubbles = 30;
  info->Star1Score = 1000;
  info->Star2Score = 2000;
  info->Star3Score = 3000;
  info->chargedShotMatchFillRate = 0.1f;
  info->chargedShotBubbleFillRate = 0.05f;
  info->AvailableColors.assign(std::begin(kColours), std::end(kColours));
  info->Goals = {std::make_shared<ClearBubblesGoal>()};
  for (int r = 0; r < kRows; ++r) {
    LevelRow row;
    for (int c = 0; c < (r % 2 ? 10 : 11); ++c) {
      auto tile = std::make_shared<BubbleTileInfo>();
      tile->Type = kColours[(r * 7 + c * 3) % 5];
      row.Tiles.push_back(tile);
    }
    info->Tiles.push_back(row);
  }
  return info;
}

struct OneLevel final : LevelSource {
  std::shared_ptr<const LevelInfo> info = fullBoard();
  std::shared_ptr<const LevelInfo> getLevelInfo(int) override { return info; }
};

/// The scene up to the colour bomb's release: the opening undrawn, then the
/// aim drawn (so the first full redraw is behind), the bomb on the launcher.
class ColourBombScene {
 public:
  ColourBombScene() {
    spdlog::set_level(spdlog::level::warn);  // the game logs every turn
    assembly::assemble(rt(), {.silentMusic = true});
    rt().service<engine::Random>().seed(3);
    rt().provide<LevelSource>(levels_);
    PPLevelData::setLastPlayedLevel(1);
    PPLevelData::setLevelAttemptStatus(1);
    rt().loadSceneNow(GameScreen::kSceneName);
    screen_ = rt().findFirst<GameScreen>(true);
    while (!(screen_->CanPlayerShoot() && screen_->PlayerBubbles->currentBubble) && rt().time().time < 30) step();
    step(70);
    screen_->ApplyBooster(IGBBubbleType::ColorBomb);
    step(40);
    rt().service<engine::RenderService>().setBackend(
        std::make_unique<engine::platform::HeadlessBackend>(engine::Vec2{540, 960}));
    const engine::Vec3 launch = screen_->Shooter->launchPoint();
    aim_ = {launch.x + 0.2f, launch.y + 3, 0};
    input().beginFrame();
    input().pointerDown(camera().worldToScreen({launch.x, launch.y + 1, 0}));
    t_.driver.step();
    for (int i = 0; i < 5; ++i) {
      input().beginFrame();
      input().pointerMove(camera().worldToScreen(aim_ + engine::Vec3{0.02f * static_cast<float>(i), 0, 0}));
      t_.driver.step();
    }
  }
  ~ColourBombScene() { t_.runtime.shutdown(); }

  engine::Runtime& rt() { return t_.runtime; }
  engine::Input& input() { return rt().service<engine::Input>(); }
  const engine::Camera& camera() const { return *screen_->mainCamera; }
  /// Lets go: the bomb flies (one frame).
  void release() {
    input().beginFrame();
    input().pointerUp(camera().worldToScreen(aim_ + engine::Vec3{0.08f, 0, 0}));
    t_.driver.step();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      input().beginFrame();
      t_.driver.step();
    }
  }
  /// One frame, timed.
  double timedStep() {
    input().beginFrame();
    const auto start = std::chrono::steady_clock::now();
    t_.driver.step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  bool fired() const { return screen_->GameLogic->currentTurnActive; }
  bool settled() const { return !screen_->GameLogic->currentTurnActive && screen_->GameLogic->countCluster() == 0; }
  int waves() const { return screen_->GameLogic->countCluster(); }
  int bubblesOnBoard() const {
    int n = 0;
    for (const auto& row : screen_->level()->Tiles)
      for (const Bubble* b : row) n += b != nullptr;
    return n;
  }

 private:
  engine::testing::TestRuntime t_;
  OneLevel levels_;
  GameScreen* screen_ = nullptr;
  engine::Vec3 aim_{};
};

/// Frames after the release to the slowest one, from a second run (the first
/// paints the sprites the explosion needs, which a game has cached).
int busiestFrame() {
  static int frame = [] {
    int at = 1;
    for (int run = 0; run < 2; ++run) {
      ColourBombScene scene;
      scene.release();
      double slowest = 0;
      for (int i = 1; i <= 60 * 8; ++i) {
        const double s = scene.timedStep();
        if (s > slowest) {
          slowest = s;
          at = i;
        }
        if (i > 30 && scene.settled()) break;
      }
    }
    return at;
  }();
  return frame;
}

void BM_GameFrameColourBombFullBoard(benchmark::State& state) {
  const int target = busiestFrame();
  int waves = 0, bubbles = 0;
  for (auto _ : state) {
    ColourBombScene scene;
    scene.release();
    if (!scene.fired()) state.SkipWithError("the colour bomb was not fired");
    scene.step(target - 1);
    waves = scene.waves();
    bubbles = scene.bubblesOnBoard();
    state.SetIterationTime(scene.timedStep());
  }
  state.counters["frame"] = target;
  state.counters["waves"] = waves;
  state.counters["bubbles"] = bubbles;
}

double p99(const std::vector<double>& v) {
  std::vector<double> s = v;
  std::sort(s.begin(), s.end());
  if (s.empty()) return 0;
  const auto i = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(s.size()))) - 1;
  return s[std::min(i, s.size() - 1)];
}

BENCHMARK(BM_GameFrameColourBombFullBoard)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(40)
    ->ComputeStatistics("p99", p99)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
