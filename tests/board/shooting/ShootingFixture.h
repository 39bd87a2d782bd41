/*
 * Builds a playable board from text and lets a test drive it one frame at a time. Scene's
 * constructor creates the objects, wires them to each other, places the bubbles and then hands the
 * finished board to the logic, the scroll, the shooter and the queue, in that order. From there
 * the pointer helpers feed input, each spending one frame, and the time helpers step until
 * something has happened. Results are read from the recorders: landed cells and bursts from the
 * logic, turns and statuses from the event bus, calls from the screen, and sounds and log text
 * from Scene itself.
 */
#pragma once
// A game scene for the launcher, the queue, the scroll, the bird and the
// blockers: the real GameLogic, pools and templates, PlayerBubbles, Shooter,
// GameScroll and Chef, side walls and the top boundary as colliders, a camera
// over a 1080 × 1920 screen, and a recording stand-in for the game screen and
// the HUD. The board is drawn as text, cells separated by spaces:
//   R G B P Y  colour bubbles     r g b p y  chameleons    I iron    C recipe
//   *  bomb    @  colour bomb     .  empty     modifier f: wings
// Pointer helpers press, move and release in world coordinates.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/boosters/AOEAnimatorBubble.h"
#include "board/boosters/BoosterTemplates.h"
#include "board/logic/FloatingScore.h"
#include "board/logic/GameLogic.h"
#include "board/logic/GoalCounter.h"
#include "board/logic/LevelAnalytics.h"
#include "board/logic/PlayScreen.h"
#include "board/logic/ScoreDisplay.h"
#include "board/model/BirdEscapeGoal.h"
#include "board/model/BlockerChameleonBubble.h"
#include "board/model/BoardSounds.h"
#include "board/model/BubbleArt.h"
#include "board/model/BubbleFactory.h"
#include "board/model/BubblePool.h"
#include "board/model/ChargedShot.h"
#include "board/model/ClearBubblesGoal.h"
#include "board/model/ColorBubble.h"
#include "board/model/EffectTemplates.h"
#include "board/model/FxPool.h"
#include "board/model/IGBBubble.h"
#include "board/model/Level.h"
#include "board/model/LevelInfo.h"
#include "board/model/LevelUtils.h"
#include "board/model/TimerGoal.h"
#include "board/shooting/Bird.h"
#include "board/shooting/Chef.h"
#include "board/shooting/GameScroll.h"
#include "board/shooting/LauncherMarkers.h"
#include "board/shooting/PlayerBubbles.h"
#include "board/shooting/Shooter.h"
#include "board/shooting/ShootingScreen.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/Events.h"
#include "foundation/events/GameConfiguration.h"
#include "tests/board/model/BoardText.h"

namespace shootingtest {

// Row and column of a board tile, compared by value so that tests can match a landing against a
// predicted cell.
struct Cell {
  int row, column;
  bool operator==(const Cell&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in Cell's namespace; without
// it a failed comparison would print raw bytes.
inline void PrintTo(const Cell& c, std::ostream* os) { *os << "(" << c.row << "," << c.column << ")"; }

/// The game screen and the HUD as recorded calls.
class FakeScreen : public engine::Component, public PlayScreen, public ShootingScreen {
 public:
  std::vector<std::string> calls;
  bool canShoot = true;
  bool inputLocked = false;
  bool tutorialPending = false;
  // Counts the calls to UnlockInput, including those made when the input was not locked.
  int unlocks = 0;
  std::vector<float> winPopupDelays;
  // Empty unless a test sets them; hasBirdMother answers from the first, and linkBirdParents
  // copies both to the bird.
  engine::Ref<BirdFamily> mother, father;

  bool CanPlayerShoot() const override { return canShoot; }
  bool IsInputLocked() const override { return inputLocked; }
  void LockInput() override { inputLocked = true; }
  void UnlockInput() override {
    ++unlocks;
    inputLocked = false;
  }
  void openObjectivePopup() override { calls.push_back("objective"); }
  void OpenWinPopupAsync(float s) override { winPopupDelays.push_back(s); }
  void CloseLevelCompletedAnimation() override { calls.push_back("close level completed"); }
  bool shouldShowTutorial() const override { return tutorialPending; }
  void MoveNeighbours(Bubble&, int, float) override {}
  // The shake is not played, but the callback still has to run, 0.35 s later, or whatever waits
  // for its end would never go on.
  void ShakeBubble(Bubble&, engine::Vec3, float, std::function<void()> done) override {
    invoke(0.35f, std::move(done));
  }
  void ContinuePopupAsync() override { calls.push_back("continue popup"); }
  void OpenLevelCompletedAnimation() override { calls.push_back("level completed"); }
  void OnGameContinued() override { calls.push_back("continued"); }
  void RestartLevel() override { calls.push_back("restart"); }
  bool hasBirdMother() const override { return static_cast<bool>(mother); }
  void linkBirdParents(EscapeBird& b) override {
    // An EscapeBird that is not a Bird has no parents to set here and is left as it is.
    if (auto* bird = dynamic_cast<Bird*>(&b)) {
      bird->birdMother = mother;
      bird->birdFather = father;
    }
  }
  bool has(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }
};

class FakeHud : public ScoreDisplay, public GoalCounter, public LevelAnalytics {
 public:
  // A lastBirdRow of -1 means that no count has arrived yet, or that -1 was the row last reported.
  int counts = 0, lastBirdRow = -1;
  void UpdateScore(int) override {}
  void setGoal(LevelObjectiveType) override {}
  void updateObjectiveCount(const Level&, int birdRow) override {
    ++counts;
    lastBirdRow = birdRow;
  }
  void trackLevelUp() override {}
};

class ScoreText : public engine::Component, public FloatingScore {
 public:
  void Initialize(int) override {}
};

/// Records completed turns and booster statuses from the event bus.
class EventRecorder : public IEventListener<ETurnCompletedEvent>,
                      public IEventListener<EIGBStatusEvent>,
                      public IEventListener<CollectablesCollectedEvent> {
 public:
  int turns = 0, collectables = 0;
  std::vector<EnumIGBEventType> statuses;
  // The bus is given the address of this object, so the recorder must not be copied or moved while
  // registered, and the destructor has to undo each of the three registrations.
  EventRecorder() {
    EventManager::RegisterListener<ETurnCompletedEvent>(this);
    EventManager::RegisterListener<EIGBStatusEvent>(this);
    EventManager::RegisterListener<CollectablesCollectedEvent>(this);
  }
  ~EventRecorder() override {
    EventManager::UnregisterListener<ETurnCompletedEvent>(this);
    EventManager::UnregisterListener<EIGBStatusEvent>(this);
    EventManager::UnregisterListener<CollectablesCollectedEvent>(this);
  }
  void HandleEvent(ETurnCompletedEvent) override { ++turns; }
  void HandleEvent(EIGBStatusEvent e) override { statuses.push_back(e.currentIGBEvent); }
  void HandleEvent(CollectablesCollectedEvent e) override { collectables += e.Amount; }
};

/// GameLogic that records the cell each shot settled in and every credited bubble.
class RecordingLogic : public GameLogic {
 public:
  std::vector<Cell> landed;
  std::vector<const Bubble*> credited;
  /// Cells of the bubbles a booster or a charged shot burst (their burst score), in order.
  std::vector<Cell> burst;
  // The cell is noted before the base class handles the explosion, so it is the one the bubble
  // held when it burst. Bubbles that are themselves boosters or charged shots go to credited but
  // not to burst.
  void OnBubbleExploded(Bubble* b) override {
    credited.push_back(b);
    const bool booster = dynamic_cast<IGBBubble*>(b) || dynamic_cast<ChargedShot*>(b);
    // The score is what tells a booster burst from an ordinary match: a bubble counts when its
    // score equals one of the two configured burst scores. If a test gives an ordinary bubble the
    // same score, it lands in burst too.
    if (!booster && gameConfig &&
        (b->score == gameConfig->ScoreIGBBubble || b->score == gameConfig->ScoreChargedShotBubble))
      burst.push_back({b->Row, b->Column});
    GameLogic::OnBubbleExploded(b);
  }
  // The base class runs first, so Row and Column are read after it has dealt with the shot.
  // Reading them earlier could record the cell from before the landing. A null shot is passed on
  // but leaves no record.
  void HandleMatches(Bubble* shot, Bubble* touched) override {
    GameLogic::HandleMatches(shot, touched);
    if (shot) landed.push_back({shot->Row, shot->Column});
  }
  // A shot that ends at the top line comes through here instead of HandleMatches; recording both
  // keeps landed in shot order.
  void HandleTopRowMatches(Bubble* shot) override {
    GameLogic::HandleTopRowMatches(shot);
    if (shot) landed.push_back({shot->Row, shot->Column});
  }
};

struct SceneOptions {
  int columns = 11;
  // Rows added to the level below the drawn ones; they hold no bubbles but do get tile positions.
  int extraRows = 0;
  LevelObjectiveType kind = LevelObjectiveType::ClearAllBubbles;
  int timerSpeed = 20;
  int numBubbles = 10;
  std::uint64_t seed = 7;
  float topLineY = 4.9f;
  /// Colours the queue's colour choice answers in turn (the engine's generator when empty).
  std::vector<int> queueRandom;
  std::vector<ColorBubbleType> colours = {ColorBubbleType::Red, ColorBubbleType::Green, ColorBubbleType::Blue};
  bool superSwap = false;
  bool chargeFill = false;
  // When false, the turn controller is not started and the queue is not filled until the test
  // calls startPlay itself, which leaves time to change the scene first.
  bool startPlay = true;
};

// Owns the runtime and what the test reads from it. Components hold raw pointers to members such
// as hud, config and tilePositions, and the sound sink captures this, so a Scene must stay where
// it was built.
class Scene {
 public:
  static constexpr float kTile = BubbleArt::kWorldSize;
  static constexpr engine::Vec2 kScreen{1080, 1920};
  static constexpr engine::Vec3 kLaunch{0, -4.6f, 0};

  // Declared first because rt refers into it, and because members are destroyed in reverse order:
  // the level and the event recorder go while the runtime still exists.
  engine::testing::TestRuntime t;
  engine::Runtime& rt = t.runtime;
  GameConfiguration config;
  LevelInfo info;
  std::unique_ptr<Level> level;
  ScreenLayoutInfo layout;
  std::vector<std::vector<engine::Vec2>> tilePositions;
  engine::Camera* camera = nullptr;
  engine::GameObject* topLine = nullptr;
  RecordingLogic* logic = nullptr;
  BubblePool* pools = nullptr;
  FxPool* fx = nullptr;
  BubbleFactory* factory = nullptr;
  PlayerBubbles* queue = nullptr;
  Shooter* shooter = nullptr;
  GameScroll* scroll = nullptr;
  Chef* chef = nullptr;
  PredictionBubble* ghost = nullptr;
  engine::LineRenderer* line = nullptr;
  ObjectPool* markers = nullptr;
  FakeScreen* screen = nullptr;
  FakeHud hud;
  std::unique_ptr<EventRecorder> events;
  std::vector<std::string> sounds;
  // Being a member, it is already capturing when the constructor body runs, so messages logged
  // during the set-up are included.
  engine::log::Capture log;

  explicit Scene(const std::vector<std::string>& rows, SceneOptions o = {}) {
    // Seeded before any object is created, so that random choices made during the set-up repeat
    // from run to run as well.
    rt.service<engine::Random>().seed(o.seed);
    rt.service<BoardSounds>().sink = [this](std::string_view s) { sounds.emplace_back(s); };
    events = std::make_unique<EventRecorder>();
    config.DefaultBubbleScore = 10;
    config.NumExtraBubblesAd = 5;
    config.NumExtraBubblesGold = 3;
    // The preferences are written before the queue is initialised. They are only ever switched on
    // here; a false option leaves the stored value alone.
    if (o.superSwap) engine::prefs().setInt("pgb_super_swap_state", 1);
    if (o.chargeFill) engine::prefs().setInt("pgb_charge_fill_state", 1);

    auto& camObj = rt.createObject("Main Camera");
    camera = &camObj.addComponent<engine::Camera>();
    // Half the height of the view in world units: 1920 pixels cover 13.6 units, about 141 pixels
    // per unit, so a two-pixel move is roughly 0.014 units.
    camera->orthographicSize = 6.8f;
    camera->setScreenSizeOverride(kScreen);
    camObj.transform().localPosition = {0, 0, -10};

    info.Number = 1;
    info.Columns = o.columns;
    info.Rows = static_cast<int>(rows.size()) + o.extraRows;
    info.NumBubbles = o.numBubbles;
    info.Star1Score = 100;
    info.Star2Score = 200;
    info.Star3Score = 300;
    info.chargedShotMatchFillRate = 0.25f;
    info.chargedShotBubbleFillRate = 0.5f;
    info.AvailableColors = o.colours;
    switch (o.kind) {
      case LevelObjectiveType::Timer: {
        auto goal = std::make_shared<TimerGoal>();
        goal->Speed = o.timerSpeed;
        info.Goals = {goal};
        break;
      }
      case LevelObjectiveType::BirdEscape: info.Goals = {std::make_shared<BirdEscapeGoal>()}; break;
      // A kind without a case of its own gets this goal, although the shooter is still initialised
      // with the kind that was asked for.
      default: info.Goals = {std::make_shared<ClearBubblesGoal>()};
    }
    level = std::make_unique<Level>(info.Rows, o.columns);
    layout = ScreenLayoutInfo::forBoard(kTile, kTile, info.Rows, o.columns);

    topLine = &rt.createObject("TopLine");
    topLine->transform().localPosition = {0, o.topLineY, 0};
    // Must be set before any bubble is placed, since cellPosition measures from the level's top
    // line.
    level->topLine = topLine;
    buildWalls(o.topLineY);

    logic = &rt.createObject("GameLogic").addComponent<RecordingLogic>();
    pools = &rt.createObject("BubblePool").addComponent<BubblePool>();
    // The pools are filled with templates before InitializeAll is called on them; the effects pool
    // below follows the same order.
    BoosterTemplates::fill(*pools);
    pools->InitializeAll();
    fx = &rt.createObject("FxPool").addComponent<FxPool>();
    EffectTemplates::fill(*fx);
    fx->InitializeAll();
    factory = &rt.createObject("BubbleFactory").addComponent<BubbleFactory>();
    factory->GameLogic = logic;
    factory->BubblePool = pools;
    screen = &rt.createObject("GameScreen").addComponent<FakeScreen>();
    auto& texts = rt.createObject("ScoreTexts").addComponent<ObjectPool>();
    texts.templateObject = {"score", [](engine::GameObject& g) { g.addComponent<ScoreText>(); }};

    auto& chefObj = rt.createObject("Chef");
    auto& chefSkel = chefObj.addComponent<engine::SkeletonAnimation>();
    Chef::addClips(chefSkel);
    chef = &chefObj.addComponent<Chef>();

    auto& ghostObj = rt.createObject("Ghost");
    ghostObj.addComponent<engine::SpriteRenderer>();
    ghost = &ghostObj.addComponent<PredictionBubble>();
    auto& lineObj = rt.createObject("AimLine");
    line = &lineObj.addComponent<engine::LineRenderer>();
    markers = &rt.createObject("Markers").addComponent<ObjectPool>();
    markers->templateObject = BoosterTemplates::aoeMarker();

    scroll = &rt.createObject("GameScroll").addComponent<GameScroll>();
    scroll->gameScreen = screen;
    scroll->cameraMain = camera;
    auto& bottom = rt.createObject("BottomLine");
    bottom.setActive(false);
    scroll->GOBottomLine = &bottom;

    auto& shooterObj = rt.createObject("Shooter");
    shooterObj.transform().localPosition = kLaunch;
    shooter = &shooterObj.addComponent<Shooter>();
    queue = &rt.createObject("PlayerBubbles").addComponent<PlayerBubbles>();

    logic->gameConfig = &config;
    logic->gameScreen = screen;
    logic->gameScroll = scroll;
    logic->playerBubbles = queue;
    // The queue serves two roles, as the supply of bubbles and as the charge orb, just as hud
    // below takes three.
    logic->chargeOrb = queue;
    logic->bubbleFactory = factory;
    logic->gameUi = &hud;
    logic->hudGoals = &hud;
    logic->chef = chef;
    logic->analytics = &hud;
    logic->scoreTextPool = &texts;
    logic->fxPool = fx;
    logic->prefabRefBird = {"Bird", [](engine::GameObject& g) {
                              // The skeleton moves the picture, the bird object moves itself.
                              auto& art = g.runtime().createObject("art", &g);
                              Bird::addClips(art.addComponent<engine::SkeletonAnimation>());
                              art.addComponent<engine::SpriteRenderer>();
                              g.addComponent<Bird>();
                            }};

    shooter->GameScreen = screen;
    shooter->PlayerBubbles = queue;
    shooter->gameLogic = logic;
    shooter->GOPredictionBubble = ghost;
    shooter->lineRenderer = line;
    shooter->AOEAnimationPool = markers;
    shooter->Chef = chef;

    queue->GameConfig = &config;
    queue->GameScreen = screen;
    queue->BubblePool = pools;
    queue->BubbleFactory = factory;
    queue->shooter = shooter;
    queue->chef = chef;
    // The same point as the shooter's own position, so the waiting bubble sits exactly where
    // aiming starts.
    queue->primaryBubblePivot.world = kLaunch;
    queue->secondaryBubblePivot.world = {-1.3f, -5.2f, 0};
    queue->tertiaryBubblePivot.world = {-2.1f, -5.5f, 0};
    queue->chargedShotPivot.world = {1.6f, -5.2f, 0};
    if (!o.queueRandom.empty()) {
      // The list and the position are held through shared pointers because a std::function may be
      // copied; copies then continue one sequence instead of each starting again. The list wraps
      // around and the result is reduced to the range asked for: {0, 4} with n = 3 answers 0, 1,
      // 0, 1. Entries must not be negative.
      auto seq = std::make_shared<std::vector<int>>(o.queueRandom);
      auto pos = std::make_shared<std::size_t>(0);
      queue->randomIndex = [seq, pos](int n) { return (*seq)[(*pos)++ % seq->size()] % n; };
    }

    // Needs the factory, the pools, the layout and the top line, and comes before the SetGameInfo
    // calls so that they receive a filled board.
    board_text::forEachCell(rows, [this](int r, int c, const std::string& token) { put(r, c, token); });
    // Follows the level's tiles, not the drawn text, so the extra rows get positions too. A row
    // that put adds later is not appended here.
    for (int r = 0; r < static_cast<int>(level->Tiles.size()); ++r) {
      tilePositions.emplace_back();
      for (int c = 0; c < o.columns; ++c) tilePositions.back().push_back(cellPosition(r, c).xy());
    }

    // As the game screen does when it builds the level.
    logic->SetGameInfo(*level, info, kTile, kTile, layout.TotalWidth, layout.TotalHeight, &tilePositions, topLine);
    scroll->SetGameInfo(*level, kTile, &tilePositions, topLine, *logic);
    shooter->Initialize(0, layout, *level, o.kind);
    queue->Initialize(info, *level, *logic);
    // The start scroll learns the level's kind as it ends; there is none here.
    scroll->isBirdLevel = o.kind == LevelObjectiveType::BirdEscape;
    if (o.startPlay) startPlay();
  }

  /// Play begins: the turn controller starts and the queue fills.
  void startPlay() {
    // The turn controller is running before the first bubbles reach the launcher, and the closing
    // step gives the new bubbles one frame before the test touches them.
    logic->StartGame();
    queue->SpawnInitialBubbles();
    step();
  }

  // Needs the layout to be computed. A wall is one unit wide and centred half a unit beyond half,
  // so its inner face lies exactly at half, 0.05 outside the board's edge. The top box works
  // alike: centred at topY + 0.5 and one unit high, its lower face is at topY, 4.9 by default.
  void buildWalls(float topY) {
    const float half = layout.TotalWidth / 2 + 0.05f;
    for (float side : {-1.f, 1.f}) {
      auto& wall = rt.createObject(side < 0 ? "LeftWall" : "RightWall");
      wall.transform().localPosition = {side * (half + 0.5f), 0, 0};
      auto& box = wall.addComponent<engine::BoxCollider2D>();
      box.size = {1, 40};
      // The layers matter to aiming, which treats a first hit differently depending on the layer
      // it belongs to.
      box.setLayer("Wall");
      wall.addComponent<Sidewalls>();
    }
    auto& top = rt.createObject("TopBound");
    top.transform().localPosition = {0, topY + 0.5f, 0};
    auto& box = top.addComponent<engine::BoxCollider2D>();
    box.size = {2 * half, 1};
    box.setLayer("TopBound");
    top.addComponent<TopBound>();
    topBound = &top;
  }
  engine::GameObject* topBound = nullptr;

  Bubble* make(const std::string& token) { return board_text::make(token, *factory, *pools, logic, *level); }

  engine::Vec3 cellPosition(int row, int column) const {
    return LevelUtils::getGamePositionFromGridPosition(row, column, layout, level->topLineY());
  }

  // Returns null and leaves the tile as it was when the token makes no bubble. Row and Column are
  // set on the bubble as well as in the level's tiles, and the two must agree.
  Bubble* put(int row, int column, const std::string& token) {
    Bubble* b = make(token);
    if (!b) return nullptr;
    b->Row = row;
    b->Column = column;
    b->transform().setPosition(cellPosition(row, column));
    // At most one row is added per call, so to build further down, place the rows from top to
    // bottom.
    if (row >= level->Rows) level->AddBottomRow();
    level->SetTile(row, column, b);
    return b;
  }
  Bubble* at(int row, int column) const { return level->GetTile(row, column); }
  /// Arms `type` as the booster bar does: the status event, then the bubble on the launcher.
  void arm(IGBBubbleType type) {
    EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::activated, type));
    queue->CreateInGameBoosterBubble(type);
  }
  /// Cells holding a preview marker, row-major.
  std::vector<Cell> markedCells() const {
    std::vector<Cell> out;
    shooter->gridAOEAnimator.forEach([&](int r, int c, const AOEAnimatorBubble*) { out.push_back({r, c}); });
    return out;
  }
  /// Aims until the ghost sits on `cell`, trying angles from `from` to `to`; false when none does.
  bool aimAtCell(Cell cell, float from = 40, float to = 140, float stepDegrees = 0.5f) {
    for (float d = from; d <= to; d += stepDegrees) {
      aimAt(d);
      const auto& p = shooter->predictionEmptyTile;
      if (!shooter->lineHidden && p && p->Row == cell.row && p->Column == cell.column) {
        aimDegrees = d;
        return true;
      }
      shooter->Interupt();  // the line hides first, so letting go shoots nothing
      // -90 degrees is a point straight below the launcher, (0, -7.6).
      release(aimPoint(-90));
    }
    return false;
  }
  float aimDegrees = 90;
  // Null while the logic has no bird object.
  Bird* bird() const { return logic->GOBird ? logic->GOBird->getComponent<Bird>() : nullptr; }

  // ---- time and pointer ----------------------------------------------------------
  engine::Input& input() { return rt.service<engine::Input>(); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The input frame is opened before the driver steps, as in press, drag and release; a frame
      // stepped without it would still carry the pointer state of the one before.
      input().beginFrame();
      t.driver.step();
    }
  }
  void run(double seconds) {
    // The small margin absorbs rounding in the summed frame times, which could otherwise leave the
    // clock just short of the end and cost one more frame. The time covered is rounded up to whole
    // frames.
    const double end = rt.time().time + seconds - 1e-9;
    while (rt.time().time < end) step();
  }
  bool runUntil(const std::function<bool()>& pred, double maxSeconds = 10) {
    const double end = rt.time().time + maxSeconds;
    // The condition is tested before the first step, so one that already holds costs no frame, and
    // it is tested once more after the last step before the time limit gives up.
    while (!pred()) {
      if (rt.time().time >= end) return false;
      step();
    }
    return true;
  }
  engine::Vec2 screenOf(engine::Vec2 world) const { return camera->worldToScreen(world); }
  // Converts with the camera as it is now and spends one frame, so a press and a release can never
  // fall into the same frame.
  void press(engine::Vec2 world) {
    input().beginFrame();
    input().pointerDown(screenOf(world));
    t.driver.step();
  }
  void drag(engine::Vec2 world) {
    input().beginFrame();
    input().pointerMove(screenOf(world));
    t.driver.step();
  }
  void release(engine::Vec2 world) {
    input().beginFrame();
    input().pointerUp(screenOf(world));
    t.driver.step();
  }
  /// A point three units from the launcher at `degrees` from the horizontal.
  static engine::Vec2 aimPoint(float degrees) {
    const float r = degrees * 3.14159265f / 180.f;
    // At 90 degrees this is (0, -1.6), and at 30 degrees about (2.6, -3.1).
    return engine::Vec2{kLaunch.x, kLaunch.y} + engine::Vec2{std::cos(r), std::sin(r)} * 3.f;
  }
  /// Presses above the launcher and aims at `degrees`; the line is traced.
  void aimAt(float degrees) {
    // The press has to start above the launcher, here at y = -3.6, because one below it does not
    // begin an aim. The pointer stays down afterwards, so the caller has to release it.
    press({kLaunch.x, kLaunch.y + 1});
    shooter->previousTouchLocation = {};  // a fresh aim, even at the angle of the last one
    drag(aimPoint(degrees));
  }
  /// Aims and releases at `degrees`.
  void shootAt(float degrees) {
    // Takes three frames: press, drag and release. The release uses the same point as the drag, so
    // letting go does not change the direction.
    aimAt(degrees);
    release(aimPoint(degrees));
  }
  /// Steps until the turn has completed, the board has settled and the queue has refilled.
  bool settle(double maxSeconds = 10) {
    const bool done = runUntil(
        [&] {
          // A turn can end while the screen is still locked or the queue is still moving bubbles,
          // so the four flags must be clear together. With none set, the wait ends at once.
          return !logic->currentTurnActive && !screen->inputLocked && !queue->spawningNextBubbles &&
                 !queue->swappingBubbles;
        },
        maxSeconds);
    // Runs after a timeout too; the result still tells whether the flags cleared in time.
    run(0.1);
    return done;
  }
  // Counts from the construction of the scene, so compare with an earlier count to isolate one
  // action.
  int soundCount(const std::string& name) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
  }
};

}  // namespace shootingtest
