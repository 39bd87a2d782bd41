/*
 * Builds a board from text rows and lets GameLogic resolve shots on it, while the fakes note what
 * it asks of its surroundings. Scene's constructor creates the objects, wires them, calls
 * SetGameInfo and then places the bubbles. A shot runs from shootInto through shootAt and openTurn
 * to HandleMatches, and settle then steps frames until currentTurnActive falls. Credits, turn
 * completions, scroll calls and shakes are stamped from one runtime clock, so a test can compare
 * their order across recorders. FakeWings and FakeBird hold a turn's end back or release it by
 * calling checkTurnCompletion themselves.
 */
#pragma once
// A game scene for the shot resolution: the real pools and templates, a
// GameLogic wired to recording fakes of the queue, orb, scroll, screen, HUD,
// chef and analytics, and a board drawn as text.
//
// Board text: one string per row, cells separated by spaces (odd rows may be
// indented). A cell is a kind character and optional modifiers:
//   R G B P Y        colour bubbles           r g b p y   chameleons
//   I  iron          W  web cell              C  recipe (collectable)
//   *  bomb          =  horizontal bomb       >  directional line blast
//   !  fire crackers T  tint bomb             @  colour bomb
//   .  empty
//   modifiers: i ice, c cloud, w spider web overlay, f wings
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/boosters/BoosterTemplates.h"
#include "board/logic/BoardScroll.h"
#include "board/logic/BubbleQueue.h"
#include "board/logic/ChargeOrb.h"
#include "board/logic/ChefReactions.h"
#include "board/logic/EscapeBird.h"
#include "board/logic/FloatingScore.h"
#include "board/logic/GameLogic.h"
#include "board/logic/GoalCounter.h"
#include "board/logic/LevelAnalytics.h"
#include "board/logic/PlayScreen.h"
#include "board/logic/ScoreDisplay.h"
#include "board/model/BlockerBubble.h"
#include "board/model/BlockerFlyingBubble.h"
#include "board/model/BoardSounds.h"
#include "board/model/BubbleArt.h"
#include "board/model/BubbleFactory.h"
#include "board/model/BubblePool.h"
#include "board/model/ClearBubblesGoal.h"
#include "board/model/CollectableBubble.h"
#include "board/model/ColorBubble.h"
#include "board/model/EffectTemplates.h"
#include "board/model/FxPool.h"
#include "board/model/Level.h"
#include "board/model/LevelInfo.h"
#include "board/model/LevelUtils.h"
#include "board/model/PoolReturn.h"
#include "board/model/SpecialBubble.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/Events.h"
#include "foundation/events/GameConfiguration.h"
#include "tests/board/model/BoardText.h"

namespace logictest {

struct Cell {
  int row, column;
  bool operator==(const Cell&) const = default;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Cell. A failed comparison then prints (2,3) instead of raw bytes.
inline void PrintTo(const Cell& c, std::ostream* os) { *os << "(" << c.row << "," << c.column << ")"; }

// Keeps the order and any duplicates of the list. The pointers are dereferenced unchecked, so the
// list must hold no null.
template <class T>
std::vector<Cell> cellsOf(const std::vector<T*>& list) {
  std::vector<Cell> out;
  for (const T* b : list) out.push_back({b->Row, b->Column});
  return out;
}

/// Moves a bubble above the camera's view (off screen).
inline void offScreen(Bubble* b) { b->transform().setPosition({b->worldPosition().x, 20, 0}); }

/// Something that happened, with the game time it happened at.
struct Timed {
  std::string what;
  double at;
};

// ---- fakes ---------------------------------------------------------------------

class FakeQueue : public engine::Component, public BubbleQueue, public ChargeOrb {
 public:
  // Queue and orb calls share this list because one object plays both parts, so a test can check,
  // for instance, that "charged shot over" comes before "next bubble".
  std::vector<std::string> calls;
  int bubblesLeft = 10;
  engine::Ref<Bubble> lastShot;
  // Straight up. Scene's shooting methods set lastShot but leave this alone, so a test that
  // depends on the direction sets it itself.
  engine::Vec3 lastDir{0, 1, 0};
  bool current = true;
  // orb
  bool equipped = false, shouldEquip = false;
  // Running sums of the amounts passed in, not the latest amount.
  float fillTemp = 0, fill = 0;
  int fillTempCalls = 0, fillCalls = 0, equipCalls = 0;
  engine::Ref<engine::GameObject> orb;

  int NumBubblesLeft() const override { return bubblesLeft; }
  Bubble* LastShotBubble() const override { return lastShot.get(); }
  engine::Vec3 LastShotDir() const override { return lastDir; }
  void OnIGBBubbleShot() override { calls.push_back("shot"); }
  void OnIGBBubbleUsed() override { calls.push_back("used"); }
  void OnGameEnded() override { calls.push_back("ended"); }
  void OnGameContinuedForAd(bool forAd) override { calls.push_back(forAd ? "continued ad" : "continued gold"); }
  void PlayEndGameSequence() override { calls.push_back("bonus"); }
  bool hasCurrentBubble() const override { return current; }
  void HandleTurnCompleted() override { calls.push_back("next bubble"); }

  // Adds to fillTemp rather than replacing it: calls with 0.25 and 0.5 leave 0.75 and a call count
  // of 2.
  void setChargedShotFillTemp(float amount) override {
    ++fillTempCalls;
    fillTemp += amount;
  }
  // The charge asks to be equipped once the sum reaches 1, so 0.5 twice is enough. Equipping does
  // not take fill back to 0, so a further positive amount raises shouldEquip again.
  void FillChargedShot(float amount) override {
    ++fillCalls;
    fill += amount;
    if (fill >= 1) shouldEquip = true;
  }
  bool shouldEquipChargedShot() const override { return shouldEquip; }
  // Consumes the request as it equips, so shouldEquipChargedShot() is false again until the next
  // fill call.
  void equipChargedShot() override {
    ++equipCalls;
    shouldEquip = false;
    equipped = true;
  }
  bool isChargedShotEquipped() const override { return equipped; }
  void clearChargedShotEquipped() override {
    calls.push_back("charged shot over");
    equipped = false;
  }
  // Scene assigns no orb; a test that needs a target for orb effects sets one.
  engine::GameObject* orbTarget() const override { return orb.get(); }
};

// Not a component, so it has no runtime of its own; Scene hands it one through rt, and without it
// the calls are stamped with time 0.
class FakeScroll : public BoardScroll {
 public:
  engine::Runtime* rt = nullptr;
  std::vector<Timed> calls;
  bool timer = false, disabled = false;
  double now() const { return rt ? rt->time().time : 0; }
  void UpdateScroll() override { calls.push_back({"update", now()}); }
  void PerformScroll() override { calls.push_back({"perform", now()}); }
  bool isTimerLevel() const override { return timer; }
  void setScrollDisabled(bool d) override { disabled = d; }
  bool scrollDisabled() const override { return disabled; }
  // std::to_string writes six decimals, so two rows scrolled by the bird are recorded as "bird
  // scroll 2.000000". The second argument is not recorded.
  void ScrollLevel(float rows, float, bool byBird) override {
    calls.push_back({std::string(byBird ? "bird " : "") + "scroll " + std::to_string(rows), now()});
  }
  void timerLevelContinuedForAd(bool forAd) override {
    calls.push_back({forAd ? "continue ad" : "continue gold", now()});
  }
  // Compares the whole text, so a scroll has to be asked for with its decimals and its "bird "
  // prefix.
  int count(const std::string& what) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Timed& t) { return t.what == what; }));
  }
};

/// The screen's shake ends 0.35 s after it starts, as the real one does.
class FakeScreen : public engine::Component, public PlayScreen {
 public:
  std::vector<std::string> calls;
  struct Nudge {
    int row;
    float strength;
  };
  // Holds the row and strength of a nudge but not the bubble it was made for.
  std::vector<Nudge> nudges;
  std::vector<double> shakes;
  bool birdMother = false;
  int unlocks = 0;

  void UnlockInput() override { ++unlocks; }
  void MoveNeighbours(Bubble&, int row, float strength) override { nudges.push_back({row, strength}); }
  // The callback is handed to invoke and does not run inside this call, so game time must be
  // stepped with run or settle before whatever waits on it goes on.
  void ShakeBubble(Bubble&, engine::Vec3, float, std::function<void()> done) override {
    shakes.push_back(runtime().time().time);
    invoke(0.35f, std::move(done));
  }
  void ContinuePopupAsync() override { calls.push_back("continue popup"); }
  // Keeps the first three characters of the six-decimal text: 1.5 becomes "1.500000" and is
  // recorded as "win popup 1.5".
  void OpenWinPopupAsync(float s) override { calls.push_back("win popup " + std::to_string(s).substr(0, 3)); }
  void OpenLevelCompletedAnimation() override { calls.push_back("level completed"); }
  void OnGameContinued() override { calls.push_back("continued"); }
  void RestartLevel() override { calls.push_back("restart"); }
  bool hasBirdMother() const override { return birdMother; }
  void linkBirdParents(EscapeBird&) override { calls.push_back("parents"); }
  bool has(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }
};

// One object stands behind four of the logic's pointers (gameUi, hudGoals, chef and analytics), so
// a test reads their effects in one place.
class FakeHud : public ScoreDisplay, public GoalCounter, public ChefReactions, public LevelAnalytics {
 public:
  // The whole history of shown scores; back() is what the player would see now, and calling it
  // needs at least one update.
  std::vector<int> scores;
  std::vector<LevelObjectiveType> goals;
  // lastBirdRow stays −1 until updateObjectiveCount is first called, after which it holds the row
  // last passed in.
  int counts = 0, lastBirdRow = -1;
  int goodShots = 0, reactions = 0, levelUps = 0;
  void UpdateScore(int s) override { scores.push_back(s); }
  void setGoal(LevelObjectiveType t) override { goals.push_back(t); }
  void updateObjectiveCount(const Level&, int birdRow) override {
    ++counts;
    lastBirdRow = birdRow;
  }
  void setGoodShotReaction() override { ++goodShots; }
  void PlayShotReactionAnimation() override { ++reactions; }
  void trackLevelUp() override { ++levelUps; }
};

class FakeScoreText : public engine::Component, public FloatingScore {
 public:
  // −1 tells a text that was never initialised from one showing a score of 0.
  int shown = -1;
  void Initialize(int score) override { shown = score; }
};

/// Records turn completions and collected bubbles from the event bus.
class EventRecorder : public IEventListener<ETurnCompletedEvent>,
                      public IEventListener<BubblesCollectedEvent>,
                      public IEventListener<CollectablesCollectedEvent> {
 public:
  engine::Runtime& rt;
  std::vector<double> turns;
  std::vector<ColorBubbleType> colours;
  int collectables = 0;
  // Registers the raw this pointer for three event types, so the recorder must stay at its address
  // while it lives; Scene keeps it in a unique_ptr.
  explicit EventRecorder(engine::Runtime& r) : rt(r) {
    EventManager::RegisterListener<ETurnCompletedEvent>(this);
    EventManager::RegisterListener<BubblesCollectedEvent>(this);
    EventManager::RegisterListener<CollectablesCollectedEvent>(this);
  }
  // Undoes the three registrations one by one. A type left out here would leave the manager with a
  // pointer to a destroyed recorder.
  ~EventRecorder() override {
    EventManager::UnregisterListener<ETurnCompletedEvent>(this);
    EventManager::UnregisterListener<BubblesCollectedEvent>(this);
    EventManager::UnregisterListener<CollectablesCollectedEvent>(this);
  }
  void HandleEvent(ETurnCompletedEvent) override { turns.push_back(rt.time().time); }
  void HandleEvent(BubblesCollectedEvent e) override {
    // One entry per bubble rather than per event: an Amount of 3 adds the colour three times, so
    // colours.size() is the number of bubbles collected.
    for (int i = 0; i < e.Amount; ++i) colours.push_back(e.Type);
  }
  void HandleEvent(CollectablesCollectedEvent e) override { collectables += e.Amount; }
};

/// Wings that wait for the turn's end, then fly when sent; `land` ends the flight.
class FakeWings : public BlockerFlyingBubble {
 public:
  int sent = 0;
  // During a turn this just raises the flag, and the flight waits to be started from outside. With
  // no turn active it starts at once. Without an attached bubble or its logic, the flag stays up
  // and nothing flies.
  void enableFlyToNewLocation() override {
    shouldFlyToNewLocation = true;
    BoardEvents* logic = attachedBubble ? attachedBubble->gameLogic.get() : nullptr;
    if (logic && !logic->isTurnActive()) flyToNewLocation();
  }
  void flyToNewLocation() override {
    // A second request during a flight is ignored, so sent counts flights and not calls.
    if (isFlyingToNewLocation) return;
    shouldFlyToNewLocation = false;
    isFlyingToNewLocation = true;
    ++sent;
  }
  /// The flight has arrived at (row, column).
  void land(Level& level, int row, int column) {
    Bubble* b = attachedBubble.get();
    // Cleared before the null check, so the wings count as landed even when their bubble has gone
    // in the meantime.
    isFlyingToNewLocation = false;
    if (!b) return;
    // The bubble is made whole again, given its new cell and entered in the grid before the logic
    // hears of it, so the completion check below runs on a board that already holds it.
    b->IsBeingDestroyed = false;
    b->Row = row;
    b->Column = column;
    level.SetTile(row, column, b);
    if (BoardEvents* logic = b->gameLogic.get()) {
      // Taken off the floating objects before the check, because the flight may be the last thing
      // the turn was waiting for.
      logic->removeFloatingObject(b);
      logic->checkTurnCompletion();
    }
  }
};

/// A bird whose every escape step takes `stepSeconds`; `onStep` runs when a step starts.
class FakeBird : public engine::Component, public EscapeBird {
 public:
  GameLogic* logic = nullptr;
  // The fake never moves by itself. A test changes these in onStep to play the bird's path.
  int row = 8, column = 5;
  bool completed = false;
  int steps = 0, celebrations = 0;
  float stepSeconds = 0.1f;
  std::function<void(FakeBird&)> onStep;
  void setGameLogic(GameLogic& l) override { logic = &l; }
  // Placing the bird runs a normal step, so steps is already 1 after the set-up.
  void setupInitialLocation() override { updateLocation(); }
  bool isMovementCompleted() const override { return completed; }
  void updateLocation() override {
    ++steps;
    // Runs before the delay is read, so it may change row and stepSeconds for this very step.
    if (onStep) onStep(*this);
    // When the step ends, the row is published to the game state first, so that the completion
    // check can judge the bird's goal by it. With onStep setting row to 7, birdRow becomes 7 after
    // 0.1 s and not at the start of the step.
    invoke(stepSeconds, [this] {
      if (logic && logic->gameState) logic->gameState->birdRow = row;
      completed = true;
      if (logic) logic->checkTurnCompletion();
      // completed is true just for the length of the check above. Left up, it would let a later
      // turn pass as if the bird had already moved.
      completed = false;
    });
  }
  void playCelebrationAnimation() override { ++celebrations; }
  int currentRow() const override { return row; }
  int currentColumn() const override { return column; }
};

/// GameLogic that also records every credited bubble.
class RecordingLogic : public GameLogic {
 public:
  struct Credit {
    Cell cell;
    int score;
    double at;
    bool operator==(const Credit&) const = default;
  };
  std::vector<Credit> credits;
  void OnBubbleExploded(Bubble* b) override {
    // Recorded before the base class runs, so the cell and score are those the bubble arrived
    // with, whatever the base then does to it. A bubble credited twice gives two entries, which
    // lets a test find double credits.
    credits.push_back({{b->Row, b->Column}, b->score, runtime().time().time});
    GameLogic::OnBubbleExploded(b);
  }
  // Meant to be compared with gameState->Score: a difference means that points were added outside
  // OnBubbleExploded or lost on the way.
  int creditedScore() const {
    int s = 0;
    for (const auto& c : credits) s += c.score;
    return s;
  }
};

// ---- the scene -----------------------------------------------------------------

class Scene {
 public:
  static constexpr float kTile = BubbleArt::kWorldSize;

  // Declared first and so destroyed last: rt is bound to it on the next line, and the recorder,
  // the level and the log capture go while the runtime still exists.
  engine::testing::TestRuntime t;
  engine::Runtime& rt = t.runtime;
  GameConfiguration config;
  LevelInfo info;
  // Owned here; the logic gets a reference in SetGameInfo, so the level must not be replaced
  // afterwards.
  std::unique_ptr<Level> level;
  // This and the component pointers below point at objects created in the runtime, and Scene does
  // not delete them.
  RecordingLogic* logic = nullptr;
  BubblePool* pools = nullptr;
  FxPool* fx = nullptr;
  BubbleFactory* factory = nullptr;
  FakeQueue* queue = nullptr;
  FakeScreen* screen = nullptr;
  FakeScroll scroll;
  FakeHud hud;
  ObjectPool* scoreTexts = nullptr;
  std::vector<std::string> sounds;
  std::unique_ptr<EventRecorder> events;
  engine::log::Capture log;

  /// `rows` drawn as above; `extraRows` empty rows below them.
  explicit Scene(std::vector<std::string> rows, int columns = 11, int extraRows = 0, std::uint64_t seed = 7) {
    // Seeded before anything is created, so random draws made during the set-up belong to the same
    // sequence. Equal seeds, boards and shots can then be expected to give equal outcomes.
    rt.service<engine::Random>().seed(seed);
    // The sink captures this, so a Scene has to stay where it was constructed.
    rt.service<BoardSounds>().sink = [this](std::string_view s) { sounds.emplace_back(s); };
    events = std::make_unique<EventRecorder>(rt);
    // The base of the expected scores: at multiplier 1 a matched bubble brings 10 and a dropped
    // colour bubble 50.
    config.DefaultBubbleScore = 10;
    scroll.rt = &rt;

    logic = &rt.createObject("GameLogic").addComponent<RecordingLogic>();
    pools = &rt.createObject("BubblePool").addComponent<BubblePool>();
    BoosterTemplates::fill(*pools);
    // Set after fill, so that fill cannot put its own template back, and before InitializeAll, so
    // that the pool is initialised with the fake wings.
    pools->GetBlockerBubblePool(BlockerBubbleType::FlyingBubble)->templateObject = {
        "wings", [](engine::GameObject& g) { g.addComponent<FakeWings>(); }};
    pools->InitializeAll();
    fx = &rt.createObject("FxPool").addComponent<FxPool>();
    EffectTemplates::fill(*fx);
    fx->InitializeAll();
    factory = &rt.createObject("BubbleFactory").addComponent<BubbleFactory>();
    factory->GameLogic = logic;
    factory->BubblePool = pools;
    queue = &rt.createObject("PlayerBubbles").addComponent<FakeQueue>();
    screen = &rt.createObject("GameScreen").addComponent<FakeScreen>();
    scoreTexts = &rt.createObject("ScoreTextPool").addComponent<ObjectPool>();
    scoreTexts->templateObject = {"score", [](engine::GameObject& g) { g.addComponent<FakeScoreText>(); }};

    // The collaborators are connected before SetGameInfo is called, so whatever it reaches for is
    // already there.
    logic->gameConfig = &config;
    logic->gameScreen = screen;
    logic->gameScroll = &scroll;
    logic->playerBubbles = queue;
    logic->chargeOrb = queue;
    logic->bubbleFactory = factory;
    logic->gameUi = &hud;
    logic->hudGoals = &hud;
    logic->chef = &hud;
    logic->analytics = &hud;
    logic->scoreTextPool = scoreTexts;
    logic->fxPool = fx;
    logic->prefabRefBird = {"bird", [](engine::GameObject& g) { g.addComponent<FakeBird>(); }};

    info.Number = 1;
    info.Columns = columns;
    // Four drawn rows and extraRows of 1 make a level of five rows. A shot that lands below the
    // drawing needs such a row to stick in.
    info.Rows = static_cast<int>(rows.size()) + extraRows;
    info.NumBubbles = 10;
    info.Star1Score = 0;  // a cleared board keeps the score it made
    info.Star2Score = 200;
    info.Star3Score = 300;
    info.AvailableColors = {ColorBubbleType::Red, ColorBubbleType::Green, ColorBubbleType::Blue};
    // The default goal is met when no colour bubbles are left, so a board that should go on after
    // the shot needs one that survives it.
    info.Goals = {std::make_shared<ClearBubblesGoal>()};
    level = std::make_unique<Level>(info.Rows, columns);
    const auto layout = ScreenLayoutInfo::forBoard(kTile, kTile, info.Rows, columns);
    logic->SetGameInfo(*level, info, kTile, kTile, layout.TotalWidth, layout.TotalHeight, nullptr, nullptr);
    // Comes after SetGameInfo because put() works out positions from the logic's layoutInfo and
    // the level's top line.
    board_text::forEachCell(rows, [this](int r, int c, const std::string& token) { put(r, c, token); });
  }

  // Gives null for a null pool or when the pool hands out nothing. A bubble taken this way gets
  // its logic here, since it does not pass through make().
  engine::GameObject* take(ObjectPool* pool) {
    engine::GameObject* obj = pool ? pool->GetObject() : nullptr;
    if (auto* b = obj ? obj->getComponent<Bubble>() : nullptr) b->gameLogic = logic;
    return obj;
  }

  /// A bubble from its pool for `token`, not placed.
  Bubble* make(const std::string& token) { return board_text::make(token, *factory, *pools, logic, *level); }

  engine::Vec3 cellPosition(int row, int column) const {
    return LevelUtils::getGamePositionFromGridPosition(row, column, logic->layoutInfo, level->topLineY());
  }

  // Sets both records of where a bubble is, its grid cell and its world position; the two must
  // agree for a shot to meet it where the grid says it is. A token that makes no bubble leaves the
  // cell untouched and returns null.
  Bubble* put(int row, int column, const std::string& token) {
    Bubble* b = make(token);
    if (!b) return nullptr;
    b->Row = row;
    b->Column = column;
    b->transform().setPosition(cellPosition(row, column));
    level->SetTile(row, column, b);
    return b;
  }

  Bubble* at(int row, int column) const { return level->GetTile(row, column); }
  template <class T>
  T* as(int row, int column) const {
    // Null for an empty cell as well as for a bubble of another kind.
    return dynamic_cast<T*>(at(row, column));
  }

  /// Opens a turn as the queue does at a shot.
  void openTurn(Bubble* shot) {
    logic->currentTurnActive = true;
    ++logic->turnNumber;
    logic->scoreManager->startnewTurn();
    queue->lastShot = shot;
  }

  /// Shoots `token` so that its flight ends at `from` against the bubble at (row, column).
  Bubble* shootAt(const std::string& token, int row, int column, engine::Vec3 from) {
    // The token must make a bubble, as the result is used unchecked. The shot is not entered in
    // the grid here; it is only positioned, and finding its cell is left to HandleMatches.
    Bubble* shot = make(token);
    shot->transform().setPosition(from);
    // Opened before HandleMatches, so that whatever is scored or completed during that call
    // belongs to this turn.
    openTurn(shot);
    logic->HandleMatches(shot, at(row, column));
    return shot;
  }
  /// Shoots so that the flight ends exactly at the empty cell (toRow, toColumn)
  /// against the occupied cell (row, column).
  Bubble* shootInto(const std::string& token, int toRow, int toColumn, int row, int column) {
    return shootAt(token, row, column, cellPosition(toRow, toColumn));
  }

  double now() const { return rt.time().time; }
  // Steps time whether or not a turn is open; useful after settle() for falls that outlast the
  // turn.
  void run(double seconds) { t.driver.runFor(seconds); }
  /// Steps until the turn has completed (or `maxSeconds` pass).
  bool settle(double maxSeconds = 10) {
    // False means that the time ran out with the turn still open, which is why tests assert the
    // result. It is taken before the two extra frames, which let work left over from the
    // completion run.
    const bool done = t.driver.runUntil([&] { return !logic->currentTurnActive; }, maxSeconds);
    t.driver.stepFrames(2);
    return done;
  }
  int soundCount(const std::string& name) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
  }
  /// "X" for an occupied cell, "." for an empty one, rows joined by "/".
  std::string occupancy() const {
    // Tells occupied from empty but not one kind from another, so boards that differ in colour
    // alone give the same text. Rows are written at their own width: a lone bubble at (0,0) above
    // an empty row gives "X........../.........." on 11 columns.
    std::string out;
    for (int r = 0; r < level->Rows; ++r) {
      if (r) out += '/';
      for (int c = 0; c < level->widthOfRow(r); ++c) out += level->GetTile(r, c) ? 'X' : '.';
    }
    return out;
  }
  int turns() const { return static_cast<int>(events->turns.size()); }
  // Null while the logic has no bird.
  FakeBird* bird() const { return logic->GOBird ? logic->GOBird->getComponent<FakeBird>() : nullptr; }
  /// Makes the level's first goal `goal` (the level's kind follows it).
  void setGoal(std::shared_ptr<const LevelGoal> goal) { info.Goals = {std::move(goal)}; }
};

}  // namespace logictest
