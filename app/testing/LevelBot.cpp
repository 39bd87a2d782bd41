/*
 * Plays one level without a person at the controls and returns what happened. The Bot constructor
 * assembles the game in a test runtime, seeds the random sources, supplies the level and loads the
 * game screen. run() then steps frames until finished() sees an end, takeTurn() gives up or the
 * time is spent. A turn weighs directions with best(), which reads the board and the shooter's
 * trace, and acts through tap() and shoot(), which send pointer events frame by frame. Everything
 * is recorded in one Result. The shuffle generator and the log level are process-wide, so the
 * destructor resets them.
 */
#include "app/testing/LevelBot.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/assembly/Assembly.h"
#include "board/boosters/InGameBoostersWidget.h"
#include "board/logic/GameLogic.h"
#include "board/model/ColorBubble.h"
#include "board/model/Level.h"
#include "board/model/LevelUtils.h"
#include "board/screen/AdCoinsOffer.h"
#include "board/screen/ContinuePopup.h"
#include "board/screen/EndGamePopups.h"
#include "board/screen/GameScreen.h"
#include "board/screen/LevelSource.h"
#include "board/screen/StartGamePopup.h"
#include "board/screen/TutorialHooks.h"
#include "board/shooting/PlayerBubbles.h"
#include "board/shooting/Shooter.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObject.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/events/ListShuffle.h"
#include "foundation/ui/AlertPopup.h"
#include "meta/chapters/ChapterAssetsManager.h"
#include "meta/chapters/ChapterManager.h"

namespace level_bot {

namespace {

constexpr float kPi = 3.14159265358979f;
/// Boosters shot like a bubble: the bot aims them the same way.
constexpr IGBBubbleType kShotBoosters[] = {IGBBubbleType::ColorBomb, IGBBubbleType::RainbowBubble,
                                           IGBBubbleType::HorizontalBomb};

/// The shared shuffle (the colour order of a level's colour classes) drawn from the run's seed,
/// so a run repeats whatever ran before it in the process.
class SeededShuffle final : public ListShuffle::Random {
 public:
  explicit SeededShuffle(std::uint64_t seed) : rng_(seed, 0x5eed5) {}
  int Next(int n) override { return rng_.next(n); }

 private:
  engine::Random rng_;
};

/// Serves one definition, whatever number is asked for.
class OneLevel final : public LevelSource {
 public:
  explicit OneLevel(std::shared_ptr<const LevelInfo> info) : info_(std::move(info)) {}
  std::shared_ptr<const LevelInfo> getLevelInfo(int) override { return info_; }

 private:
  std::shared_ptr<const LevelInfo> info_;
};

class Bot {
 public:
  // The order matters: the old log level is saved before it is changed, the game is assembled
  // before its services are replaced, and both random sources are seeded before the scene loads,
  // so that loading already draws from the seed.
  Bot(int number, const Options& o) : options_(o), logLevel_(spdlog::get_level()) {
    // A run logs thousands of routine lines; only problems are worth reading.
    if (o.quiet) spdlog::set_level(std::max(logLevel_, spdlog::level::warn));
    assembly::assemble(rt_, {.silentMusic = true});
    // The bot plays levels, not lessons: no tutorial is due.
    rt_.provide<TutorialHooks>(TutorialHooks::makeDefault(rt_));
    rt_.service<engine::Random>().seed(o.seed);
    ListShuffle::SetRng(std::make_unique<SeededShuffle>(o.seed));
    if (o.level)
      rt_.provide<LevelSource>(std::make_unique<OneLevel>(o.level));
    else
      loadChapterOf(number);
    // The scene is loaded by name alone, so the level number is stored first.
    PPLevelData::setLastPlayedLevel(number);
    if (o.useBoosters)
      for (IGBBubbleType type : kShotBoosters) {
        PPBoosterData::setIGBUnlocked(type);
        PPBoosterData::setIGBCount(type, 1);
      }
    rt_.loadSceneNow(GameScreen::kSceneName);
    screen_ = rt_.findFirst<GameScreen>(true);
    result_.level = number;
    result_.seed = o.seed;
    // The shot count from which takeTurn() may arm a booster, at least 3. It comes from the seeded
    // generator, so it varies between seeds but repeats for the same one.
    boosterAtShot_ = 3 + rng().range(0, 6);
  }
  ~Bot() {
    // The game shuts down first, while the seeded shuffle is still installed and the log is still
    // quiet.
    t_.runtime.shutdown();
    ListShuffle::SetRng(nullptr);
    spdlog::set_level(logLevel_);
  }

  Result run() {
    step();
    while (rt_.time().time < options_.maxSeconds) {
      if (finished()) break;
      // While popups, animations or a locked screen hold up play, single frames are stepped, and
      // finished() is asked again after each one.
      if (!ready()) {
        step();
        continue;
      }
      if (!takeTurn()) break;
    }
    // finished() and takeTurn() record an outcome or a problem whenever they end the loop, so
    // having neither here means that the time ran out.
    if (!result_.ended() && !result_.stuck) {
      result_.stuck = true;
      result_.problem = "the level did not end within " + std::to_string(static_cast<int>(options_.maxSeconds)) + " s";
    }
    if (GameLogic* logic = screen_->GameLogic.get(); logic && logic->gameState) result_.score = logic->gameState->Score;
    result_.gameSeconds = rt_.time().time;
    return result_;
  }

 private:
  engine::Random& rng() { return rt_.service<engine::Random>(); }

  /// The game's levels come from the chapter store's current package: the
  /// level's chapter is asked for first, as the map does, and made current.
  void loadChapterOf(int number) {
    ChapterAssetsManager* store = ChapterAssetsManager::Instance();
    if (!store) return;
    bool answered = false;
    // The answer counts whatever its status. A level that still cannot be loaded is reported by
    // finished() through levelMissing().
    store->getChapterData(ChapterManager().getChapterNumberForLevel(number),
                          [&answered](EnChapterFetchStatus, std::shared_ptr<const ChapterData>) { answered = true; });
    t_.driver.runUntil([&] { return answered; });
    t_.driver.step();  // the answered package becomes current
  }
  engine::Input& input() { return rt_.service<engine::Input>(); }
  GameLogic& logic() { return *screen_->GameLogic; }
  PlayerBubbles& queue() { return *screen_->PlayerBubbles; }
  Shooter& shooter() { return *screen_->Shooter; }

  void step() {
    input().beginFrame();
    t_.driver.step();
  }

  template <class P>
  P* top() {
    // Only the last popup in the list is looked at, and a popup of another type gives null, so one
    // lying beneath another is not seen.
    auto popups = screen_->CurrentPopups();
    return popups.empty() ? nullptr : dynamic_cast<P*>(popups.back());
  }

  /// The win popup, the retry popup or a failure to load end the run; the continue offer is declined.
  bool finished() {
    if (screen_->levelMissing()) {
      result_.stuck = true;
      result_.problem = "the level could not be loaded";
      return true;
    }
    if (top<WinPopup>()) {
      result_.won = true;
      return true;
    }
    if (top<StartGamePopup>()) {
      result_.lost = true;
      return true;
    }
    // Declining does not end the run: false is returned and stepping goes on until a later popup
    // decides it. The closing() test keeps the button from being pressed again while the offer
    // goes away.
    if (ContinuePopup* offer = top<ContinuePopup>(); offer && !offer->closing()) offer->OnQuitButtonPressed();
    return false;
  }

  bool settled() {
    PlayerBubbles& q = queue();
    return !logic().currentTurnActive && !screen_->IsInputLocked() && !q.spawningNextBubbles && !q.swappingBubbles &&
           !q.equipingChargeShotAnimRunning;
  }

  // The current bubble has to exist: without one, colourOf() would give no colour and takeTurn()
  // would weigh the shot as a booster.
  bool ready() { return screen_->CanPlayerShoot() && settled() && queue().currentBubble && !logic().gameHasEnded; }

  // ---- weighing a shot --------------------------------------------------------------------

  struct Plan {
    float degrees = 90;
    // Below the value of any reachable cell, which is at least 0, so the first cell found replaces
    // it. If no direction reaches a cell, the plan stays straight up.
    float value = -1;
  };

  /// Bubbles of `colour` joined to a shot settling in (row, column).
  int groupAt(int row, int column, std::optional<ColorBubbleType> colour) const {
    // A flood fill from the neighbours of the empty cell, with `open` as its stack. The shot
    // itself is not counted, so 2 means a group of three once it has landed.
    const Level* level = screen_->level();
    if (!level) return 0;
    std::vector<Bubble*> open = LevelUtils::GetNeighboursPosition(*level, row, column), seen;
    int count = 0;
    while (!open.empty()) {
      Bubble* b = open.back();
      open.pop_back();
      // A bubble can be pushed by several neighbours; `seen` makes it count once and lets the fill
      // end.
      if (!b || std::find(seen.begin(), seen.end(), b) != seen.end()) continue;
      seen.push_back(b);
      auto* cb = dynamic_cast<ColorBubble*>(b);
      // No neighbours are pushed for a booster, so the count stays with the bubbles that touch the
      // cell.
      if (!colour) {  // a booster: whatever it touches
        ++count;
        continue;
      }
      if (!cb || cb->Type != *colour) continue;
      ++count;
      for (Bubble* n : LevelUtils::GetNeighbours(*level, *b)) open.push_back(n);
    }
    return count;
  }

  // Angles run counterclockwise from the right: 0 is (1, 0) and 90 is (0, 1), straight up.
  static engine::Vec2 direction(float degrees) {
    const float r = degrees * kPi / 180.f;
    return {std::cos(r), std::sin(r)};
  }

  std::optional<ColorBubbleType> colourOf(const Bubble* b) const {
    if (auto* cb = dynamic_cast<const ColorBubble*>(b)) return cb->Type;
    return std::nullopt;
  }

  /// The best direction for a bubble of `colour` (none: a booster), by the cells the launcher predicts.
  Plan best(std::optional<ColorBubbleType> colour) {
    Plan plan;
    const engine::Vec3 launch = shooter().launchPoint();
    const float jitter = rng().value01();
    // The fan is centred on 90 and has 77 or 78 directions, 1.5 degrees apart. The jitter shifts
    // it as a whole, so weighing the same board again tries slightly different angles.
    for (float d = 32 + jitter; d < 148; d += 1.5f) {
      const aim_geometry::Trace trace = shooter().traceFrom(launch, direction(d));
      std::optional<LevelUtils::EmptyTileInfo> cell;
      if (trace.end == aim_geometry::Trace::End::Bubble && trace.struck && !trace.points.empty())
        cell = shooter().getPredictionShotBubbleTileInfo(*trace.struck, trace.points.back().xy());
      else if (trace.end == aim_geometry::Trace::End::TopRow && !trace.points.empty() &&
               colour)  // boosters need a bubble
        cell = shooter().topRowCell(trace.points.back().xy());
      if (!cell) continue;
      const int group = groupAt(cell->Row, cell->Column, colour);
      // A pop is worth most; otherwise a bubble beside its colour, then any cell.
      const float g = static_cast<float>(group);
      // A colour group of 2 gives 12, a single match 1 and none 0. The random part added next
      // stays within half a point, so it breaks ties without putting a smaller group ahead of a
      // larger one.
      float value = colour && group >= 2 ? 10.f + g : g;
      value += rng().value01() * 0.5f;
      if (value > plan.value) plan = {d, value};
    }
    return plan;
  }

  // ---- input ----------------------------------------------------------------------------------

  engine::Vec2 screenOf(engine::Vec2 world) {
    engine::Camera* cam = screen_->mainCamera.get();
    return cam ? cam->worldToScreen(engine::Vec3{world, 0}) : world;
  }

  void tap(engine::GameObject& g) {
    auto* rect = g.getComponent<engine::ui::RectTransform>();
    auto* canvas = g.getComponentInParent<engine::ui::Canvas>();
    // Without a rect or a canvas no frame is stepped and nothing is pressed; callers notice by
    // checking the game's state afterwards.
    if (!rect || !canvas) return;
    const engine::RectF r = canvas->rootCanvas()->screenRect(*rect);
    const engine::Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
    // Press and release go into separate input frames with a game step after each, so the button
    // sees one and then the other.
    input().beginFrame();
    input().pointerDown(p);
    t_.driver.step();
    input().beginFrame();
    input().pointerUp(p);
    t_.driver.step();
  }

  // Presses one unit above the launch point, drags to a point 3 to 4 units out along the angle and
  // releases there. For 90 degrees the drag ends 3 to 4 units straight above the launcher. The
  // move and the release share one point, so the shot keeps the aimed direction.
  void shoot(float degrees) {
    const engine::Vec3 launch = shooter().launchPoint();
    const engine::Vec2 from{launch.x, launch.y + 1};
    // A slightly different reach each time: the launcher traces only after a move.
    const engine::Vec2 to = engine::Vec2{launch.x, launch.y} + direction(degrees) * (3.f + rng().value01());
    input().beginFrame();
    input().pointerDown(screenOf(from));
    t_.driver.step();
    input().beginFrame();
    input().pointerMove(screenOf(to));
    t_.driver.step();
    input().beginFrame();
    input().pointerUp(screenOf(to));
    t_.driver.step();
  }

  /// Arms a stocked booster from the bar; true when it stands on the launcher.
  bool armBooster() {
    InGameBoostersWidget* bar = screen_->inGameBoostersWidget.get();
    if (!bar) return false;
    for (IGBBubbleType type : kShotBoosters) {
      InGameBoosterButton* b = bar->button(type);
      if (!b || !b->isAvailable || b->storedCount() <= 0 || !b->gameObject().activeInHierarchy()) continue;
      tap(b->gameObject());
      t_.driver.runUntil([&] { return !queue().swappingBubbles; }, 2);
      // The queue's flag decides, not the tap: if this booster did not arm, the next type is
      // tried.
      if (queue().IsIGBActive) return true;
    }
    return false;
  }

  // Returns false only by way of stuck(), which ends the run. True means that run() should go on,
  // even when no shot was fired.
  bool takeTurn() {
    // armBooster() stands last because it taps and steps frames, so it must run only once the
    // cheaper conditions hold.
    if (options_.useBoosters && result_.boostersUsed == 0 && result_.shots >= boosterAtShot_ && armBooster()) {
      ++result_.boostersUsed;
      // Arming can leave play unsettled. Going back to run() steps frames until the shot can be
      // weighed.
      if (!ready()) return true;
    }
    Plan plan = best(colourOf(queue().currentBubble.get()));
    if (!queue().IsIGBActive)
      if (Bubble* second = queue().GetSecondaryBubble(); second && queue().buttonSwitch) {
        const Plan other = best(colourOf(second));
        // The margin of 2 outweighs the random half point in each value. With 1.3 against 12.2 the
        // bot swaps; with 12.4 against 13.1 it does not.
        if (other.value >= plan.value + 2) {
          tap(queue().buttonSwitch->gameObject());
          if (!t_.driver.runUntil([&] { return !queue().swappingBubbles; }, 5)) return stuck("a swap did not end");
          ++result_.swaps;
          return true;  // weighed again with the new bubble
        }
      }
    const int before = queue().NumBubblesLeft();
    // Kept only to compare addresses after the shot; the bubble may no longer exist by then, so it
    // must not be dereferenced.
    const Bubble* current = queue().currentBubble.get();
    shoot(plan.degrees);
    const bool fired =
        queue().NumBubblesLeft() != before || queue().currentBubble.get() != current || logic().currentTurnActive;
    if (!fired) {
      // A miss leads to another turn, where best() draws a new jitter and so new angles. Any fired
      // shot sets the count back to zero.
      if (++misses_ > 40) return stuck("the launcher took no shot 40 times running (" + state() + ")");
      return true;
    }
    misses_ = 0;
    ++result_.shots;
    // An ended game or an open popup also completes the wait, since play may not settle then;
    // run() judges the outcome next. The condition opens a new input frame each time it is
    // checked.
    const bool done = t_.driver.runUntil(
        [&] {
          input().beginFrame();
          return settled() || logic().gameHasEnded || !screen_->CurrentPopups().empty();
        },
        options_.turnSeconds);
    if (!done) return stuck("turn " + std::to_string(result_.shots) + " did not complete (" + state() + ")");
    return true;
  }

  /// What play is doing, for a report.
  std::string state() {
    // Gives the name only when the flag is on, so a report reads like "waves 3, bubbles left 12
    // turn locked".
    const auto flag = [](const char* name, bool on) { return on ? std::string(" ") + name : std::string(); };
    const GameLogic& g = logic();
    const PlayerBubbles& q = queue();
    const Shooter& sh = shooter();
    return "waves " + std::to_string(g.countCluster()) + ", bubbles left " + std::to_string(q.NumBubblesLeft()) +
           flag("turn", g.currentTurnActive) + flag("locked", screen_->IsInputLocked()) +
           flag("started", g.GameStarted) + flag("ended", g.gameHasEnded) + flag("spawning", q.spawningNextBubbles) +
           flag("swapping", q.swappingBubbles) + flag("equipping", q.equipingChargeShotAnimRunning) +
           flag("booster", q.IsIGBActive) + flag("current", static_cast<bool>(q.currentBubble)) +
           flag("input", sh.isInputEnabled) + flag("target", sh.hasTarget()) + flag("line", !sh.lineHidden) +
           flag("ghost", sh.predictionEmptyTile.has_value()) + flag("popup", !screen_->CurrentPopups().empty());
  }

  // Returns false so that a caller can record the reason and end the turn in one statement.
  bool stuck(const std::string& why) {
    result_.stuck = true;
    result_.problem = why;
    return false;
  }

  engine::testing::TestRuntime t_;
  // Refers into t_, so t_ has to stay declared above it: members are constructed in the order of
  // declaration.
  engine::Runtime& rt_ = t_.runtime;
  Options options_;
  spdlog::level::level_enum logLevel_;
  GameScreen* screen_ = nullptr;
  Result result_;
  int boosterAtShot_ = 5;
  int misses_ = 0;
};

}  // namespace

Result play(int number, const Options& options) {
  Bot bot(number, options);
  return bot.run();
}

std::string describe(const Result& r) {
  std::string s = "level " + std::to_string(r.level) + " seed " + std::to_string(r.seed) + ": ";
  // Tested first, so a stuck run reports its problem and leaves out the shots and the score.
  if (r.stuck) return s + "stuck: " + r.problem;
  s += r.won ? "won" : r.lost ? "lost" : "unfinished";
  s += " in " + std::to_string(r.shots) + " shots, score " + std::to_string(r.score);
  return s;
}

}  // namespace level_bot
