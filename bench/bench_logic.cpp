// The shot resolution on a full 11-column board of 20 rows: a shot beside a
// colour bomb, resolved headless on the fake clock (logic, routines and tweens;
// nothing is drawn).
#include <benchmark/benchmark.h>

#include <memory>

#include "board/boosters/BoosterTemplates.h"
#include "board/logic/GameLogic.h"
#include "board/model/BoardSounds.h"
#include "board/model/BubbleArt.h"
#include "board/model/BubbleFactory.h"
#include "board/model/ClearBubblesGoal.h"
#include "board/model/ColorBubble.h"
#include "board/model/EffectTemplates.h"
#include "board/model/FxPool.h"
#include "board/model/Level.h"
#include "board/model/LevelInfo.h"
#include "board/model/LevelUtils.h"
#include "board/model/PoolReturn.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/events/GameConfiguration.h"

namespace {

constexpr int kRows = 20, kColumns = 11;

/// A full board of five colours in bands, a colour bomb in the bottom row's
/// middle and a red shot about to land under it.
struct ColourBombBoard {
  engine::testing::TestRuntime t;
  GameConfiguration config;
  LevelInfo info;
  std::unique_ptr<Level> level;
  GameLogic* logic;
  BubbleFactory* factory;
  BubblePool* pools;

  ColourBombBoard() {
    t.runtime.service<engine::Random>().seed(1);
    t.runtime.service<BoardSounds>().sink = [](std::string_view) {};
    // As in the game scene, the camera comes first (bubbles ask it whether they are on screen).
    t.runtime.createObject("Main Camera").addComponent<engine::Camera>().orthographicSize = 8;
    config.DefaultBubbleScore = 10;
    info.Number = 1;
    info.Rows = kRows + 1;
    info.Columns = kColumns;
    info.Goals = {std::make_shared<ClearBubblesGoal>()};
    logic = &t.runtime.createObject("GameLogic").addComponent<GameLogic>();
    pools = &t.runtime.createObject("BubblePool").addComponent<BubblePool>();
    BoosterTemplates::fill(*pools, 0);
    auto* fx = &t.runtime.createObject("FxPool").addComponent<FxPool>();
    EffectTemplates::fill(*fx);
    factory = &t.runtime.createObject("BubbleFactory").addComponent<BubbleFactory>();
    factory->GameLogic = logic;
    factory->BubblePool = pools;
    logic->gameConfig = &config;
    logic->fxPool = fx;
    logic->bubbleFactory = factory;
    level = std::make_unique<Level>(info.Rows, kColumns);
    const auto layout = ScreenLayoutInfo::forBoard(BubbleArt::kWorldSize, BubbleArt::kWorldSize, info.Rows, kColumns);
    logic->SetGameInfo(*level, info, layout.TileWidth, layout.TileHeight, layout.TotalWidth, layout.TotalHeight,
                       nullptr, nullptr);
  }

  Bubble* place(engine::GameObject* obj, int r, int c) {
    auto* b = obj->getComponent<Bubble>();
    b->gameLogic = logic;
    b->Row = r;
    b->Column = c;
    b->transform().setPosition(LevelUtils::getGamePositionFromGridPosition(r, c, logic->layoutInfo, 0));
    level->SetTile(r, c, b);
    return b;
  }

  /// Fills the board and readies the shot.
  Bubble* fill() {
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < level->widthOfRow(r); ++c) {
        engine::GameObject* obj =
            r == kRows - 1 && c == 5
                ? pools->GetBoosterBubblePool(SpecialBubbleType::ColorBomb)->GetObject()
                : factory->CreateBubbleWithColor(static_cast<ColorBubbleType>((r / 2 + c / 3) % 5));
        place(obj, r, c);
      }
    Bubble* shot = factory->CreateBubbleWithColor(ColorBubbleType::Red)->getComponent<Bubble>();
    shot->transform().setPosition(LevelUtils::getGamePositionFromGridPosition(kRows, 5, logic->layoutInfo, 0));
    return shot;
  }

  /// Lands the shot under the colour bomb; the resolution starts.
  void land(Bubble* shot) {
    logic->currentTurnActive = true;
    logic->HandleMatches(shot, level->GetTile(kRows - 1, 5));
  }

  /// Steps frames until the turn has completed.
  void settle() {
    t.driver.runUntil([&] { return !logic->currentTurnActive; }, 30);
  }

  /// Back to an empty board with every bubble in its pool.
  void clear() {
    t.driver.runFor(2.2);  // falls and effects end: everything is back in its pool
    for (auto& row : level->Tiles)
      for (Bubble*& b : row)
        if (b) {
          returnToPool(&b->gameObject());
          b = nullptr;
        }
    logic->gameHasEnded = false;
    logic->gameState->Reset();
  }
};

/// Lands the shot on a fresh board each iteration; times the landing alone or
/// the whole turn up to its completion.
void resolveColourBomb(benchmark::State& state, bool wholeTurn) {
  engine::log::setLevel(engine::log::Level::Warn);
  ColourBombBoard b;
  for (auto _ : state) {
    state.PauseTiming();
    b.clear();
    Bubble* shot = b.fill();
    state.ResumeTiming();
    b.land(shot);
    if (!wholeTurn) state.PauseTiming();
    b.settle();
    if (!wholeTurn) state.ResumeTiming();
  }
}

}  // namespace

// The synchronous part: attach, the colour bomb's Resolve and the waves it starts.
void ColourBomb_Landing(benchmark::State& state) { resolveColourBomb(state, false); }
BENCHMARK(ColourBomb_Landing)->Unit(benchmark::kMicrosecond);

// The whole resolution: landing, the 0.3 s wait, the blast, the falls of
// everything cut loose and the turn's completion, frame by frame.
void ColourBomb_WholeTurn(benchmark::State& state) { resolveColourBomb(state, true); }
BENCHMARK(ColourBomb_WholeTurn)->Unit(benchmark::kMillisecond);
