#include "board/shooting/ScrollRules.h"
#include "engine/core/MainLoop.h"
#include "engine/testing/FakeLoopHost.h"
#include "tests/board/shooting/ShootingFixture.h"

using namespace shootingtest;

namespace {
// Eight rows: the lowest occupied row (7) is above the pin row.
std::vector<std::string> deepBoard(int rows = 8) {
  // Even rows hold 11 bubbles and odd rows 10, the leading space marking the half-tile shift. Row
  // 0 is the top, so a board of n rows has its lowest bubbles in row n - 1.
  std::vector<std::string> out;
  for (int r = 0; r < rows; ++r) out.push_back(r % 2 ? " G B R G B R G B R G" : "R G B R G B R G B R G");
  return out;
}

// Rows are packed closer than a full tile. Expected distances below are multiples of this pitch,
// so a change to the layout ratio must be made here too.
float rowHeight() { return Scene::kTile * 0.85f; }

// Counts scroll events for one test. Registration lasts as long as the object does; without the
// unregistering in the destructor, the event manager would keep a pointer to a dead local.
class ScrollEvents : public IEventListener<EGameScrolledEvent> {
 public:
  int scrolled = 0;
  ScrollEvents() { EventManager::RegisterListener<EGameScrolledEvent>(this); }
  ~ScrollEvents() override { EventManager::UnregisterListener<EGameScrolledEvent>(this); }
  void HandleEvent(EGameScrolledEvent) override { ++scrolled; }
};
}  // namespace

TEST(GameScrollTurn, TheLowestBubbleComesToItsLine) {
  Scene s(deepBoard());
  ScrollEvents events;
  const float lowestBefore = s.at(7, 0)->worldPosition().y;
  const float topBefore = s.topLine->transform().position().y;
  // Signed distance in rows that brings the lowest centre to half a row above y = 0. A bubble at
  // -1.5 rows gives 0.5 + 1.5 = 2 rows up; one at 2.5 rows gives -2, which is down.
  const float expectedRows = 0.5f - lowestBefore / rowHeight();
  EXPECT_NEAR(s.scroll->getCurrentScrollHeight(), expectedRows, 1e-4);
  // Locked by hand, so that finding it unlocked at the end proves the scroll released it.
  s.screen->inputLocked = true;
  s.scroll->UpdateScroll();
  // 0.1 s per row.
  s.run(std::fabs(expectedRows) * 0.1f + 0.05f);
  EXPECT_NEAR(s.at(7, 0)->worldPosition().y, 0.5f * rowHeight(), 1e-3);
  const float d = expectedRows * rowHeight();
  EXPECT_NEAR(s.topLine->transform().position().y, topBefore + d, 1e-3);
  EXPECT_NEAR(s.tilePositions[0][0].y, s.cellPosition(0, 0).y, 1e-3);
  // The preference holds world units, not rows: it equals d, the distance travelled from a start
  // at zero.
  EXPECT_NEAR(engine::prefs().getFloat("scrolled_height"), d, 1e-3);
  EXPECT_FALSE(s.screen->inputLocked);
  EXPECT_EQ(events.scrolled, 1);
  EXPECT_FALSE(s.scroll->isScrollLocked);
}

// The input unlock of an earlier scroll does not let the launcher aim at a
// board that a later scroll is still moving.
TEST(GameScrollTurn, TheBoardCountsAsMovingUntilItsScrollArrives) {
  Scene s(deepBoard());
  EXPECT_FALSE(s.scroll->boardMoving());
  s.scroll->ScrollLevel(-3, 0.1f, false);  // 0.3 s
  s.run(0.2);
  EXPECT_TRUE(s.scroll->boardMoving());
  s.scroll->ScrollLevel(-4, 0.1f, false);  // a second one while the first runs: 0.4 s
  s.run(0.2);
  EXPECT_TRUE(s.scroll->boardMoving()) << "the second scroll still runs";
  s.run(0.3);
  EXPECT_FALSE(s.scroll->boardMoving());
  s.scroll->ScrollLevel(-1, 0, false);  // at once
  EXPECT_FALSE(s.scroll->boardMoving());
}

TEST(GameScrollTurn, NearItsLineNothingMoves) {
  Scene s(deepBoard());
  // This first scroll puts the lowest row on its line, so the second request finds almost no
  // distance left to cover.
  s.scroll->UpdateScroll();
  s.run(1);
  const float top = s.topLine->transform().position().y;
  // Within a tenth of a row of the line: no scroll, only the input unlock.
  s.screen->inputLocked = true;
  s.scroll->UpdateScroll();
  s.run(0.5);
  // Compared exactly, without a tolerance, because even a tiny move would mean that a scroll was
  // started.
  EXPECT_EQ(s.topLine->transform().position().y, top);
  EXPECT_FALSE(s.screen->inputLocked);
}

TEST(GameScrollPin, FewRowsPinTheBoard) {
  Scene s(deepBoard(6));  // lowest occupied row 5
  s.scroll->UpdateScroll();
  // The lock is set during the call itself, before the board has reached its pinned place.
  EXPECT_TRUE(s.scroll->isScrollLocked);
  s.run(1);
  // In the pinned layout row r is centred at 5.5 - r rows: row 0 at 5.5, row 5 at 0.5. The top
  // line stands half a row above row 0, at 6 rows, plus a fixed 0.11.
  EXPECT_NEAR(s.at(0, 0)->worldPosition().y, 5.5f * rowHeight(), 1e-3);
  EXPECT_NEAR(s.at(5, 0)->worldPosition().y, 0.5f * rowHeight(), 1e-3);
  EXPECT_NEAR(s.topLine->transform().position().y, 6 * rowHeight() + 0.11f, 1e-3);
  // Later requests do not move it; they only unlock input.
  s.screen->inputLocked = true;
  const float height = engine::prefs().getFloat("scrolled_height");
  s.scroll->ScrollLevel(-2, 0.1f, false);
  s.run(0.5);
  EXPECT_NEAR(s.at(0, 0)->worldPosition().y, 5.5f * rowHeight(), 1e-3);
  EXPECT_FALSE(s.screen->inputLocked);
  // The stored height and the cell positions still follow every request.
  EXPECT_NEAR(engine::prefs().getFloat("scrolled_height"), height - 2 * rowHeight(), 1e-3);
}

TEST(GameScrollPin, ABoardBelowThePinnedLayoutRisesInPositiveTime) {
  SceneOptions o;
  o.topLineY = 1.5f;  // the board starts far below the pinned layout
  Scene s(deepBoard(4), o);
  s.scroll->UpdateScroll();
  s.step();
  // Row 0 goes to 5.5 rows with four rows on the board as well as with six. A move with no
  // positive duration could already be finished after one step, so the board must still be short
  // of its place here.
  EXPECT_LT(s.at(0, 0)->worldPosition().y, 5.5f * rowHeight() - 0.1f);  // still on its way
  s.run(1);
  EXPECT_NEAR(s.at(0, 0)->worldPosition().y, 5.5f * rowHeight(), 1e-3);
}

TEST(GameScrollIntegrity, StrayBubblesSnapBack) {
  Scene s(deepBoard());
  Bubble* stray = s.at(3, 3);
  const engine::Vec3 home = stray->worldPosition();
  // The two offsets lie on either side of the snapping tolerance: 0.2 is corrected, 0.05 is left
  // alone.
  stray->transform().setPosition(home + engine::Vec3{0.2f, 0, 0});
  Bubble* near = s.at(3, 4);
  near->transform().setPosition(near->worldPosition() + engine::Vec3{0.05f, 0, 0});
  Bubble* gone = s.at(2, 2);
  gone->gameObject().setActive(false);
  // Points the cell at an inactive bubble, whatever deactivating it did to the grid. The integrity
  // pass has to empty such a cell.
  s.level->SetTile(2, 2, gone);  // a stale cell
  s.scroll->enforceGridIntegrity();
  EXPECT_NEAR(stray->worldPosition().x, home.x, 1e-5);
  EXPECT_GT(std::fabs(near->worldPosition().x - s.cellPosition(3, 4).x), 0.04f);  // within tolerance: kept
  EXPECT_EQ(s.at(2, 2), nullptr);
  EXPECT_TRUE(s.log.contains("Enforcing grid integrity"));
}

TEST(GameScrollTimer, TheBoardDescendsBySpeedPerFrame) {
  SceneOptions o;
  o.kind = LevelObjectiveType::Timer;
  o.timerSpeed = 20;
  Scene s(deepBoard(), o);
  const float top = s.topLine->transform().position().y;
  const float before = s.at(7, 0)->worldPosition().y;
  const float height = engine::prefs().getFloat("scrolled_height");
  s.step(30);
  // The speed is in thousandths of a row per frame: 20 gives 0.02 rows, so 30 frames lower the
  // board by 0.6 rows.
  const float perFrame = 20 / 1000.f * rowHeight();
  EXPECT_NEAR(s.topLine->transform().position().y, top - 30 * perFrame, 1e-4);
  EXPECT_NEAR(s.at(7, 0)->worldPosition().y, before - 30 * perFrame, 1e-4);
  EXPECT_NEAR(engine::prefs().getFloat("scrolled_height"), height - 30 * perFrame, 1e-4);
  EXPECT_TRUE(s.scroll->descending());
}

TEST(GameScrollTimer, TheDescentKeepsTheLoopAtSixtyFramesUntilItStops) {
  SceneOptions o;
  o.kind = LevelObjectiveType::Timer;
  o.timerSpeed = 20;
  Scene s(deepBoard(), o);
  // The desktop loop, which sleeps while nothing is due; the descent counts frames.
  engine::testing::FakeLoopHost host;
  engine::MainLoop loop(s.rt, host);
  // Runs the loop until the fake clock has moved on by the given seconds and returns the frames
  // drawn. The small 1e-9 keeps rounding from costing an extra frame. The loop ends only because
  // frame advances host.t.
  auto framesIn = [&](double seconds) {
    const std::uint64_t before = loop.frames();
    const double end = host.t + seconds - 1e-9;
    while (host.t < end) loop.frame();
    return static_cast<int>(loop.frames() - before);
  };
  framesIn(0.5);
  const float top = s.topLine->transform().position().y;
  const int frames = framesIn(2);
  EXPECT_GE(frames, 119) << "a steady 60 fps";
  // The expected distance comes from the frames counted, not from the seconds: 120 frames at 0.02
  // rows make 2.4 rows.
  EXPECT_NEAR(s.topLine->transform().position().y, top - static_cast<float>(frames) * 20 / 1000.f * rowHeight(), 1e-3);

  s.scroll->setPaused(true);
  framesIn(1.5);  // what the pause started settles
  const float paused = s.topLine->transform().position().y;
  EXPECT_LE(framesIn(3), 5) << "no descent: the loop sleeps again";
  EXPECT_EQ(s.topLine->transform().position().y, paused);
  s.scroll->setPaused(false);
  EXPECT_GE(framesIn(1), 59);
}

TEST(GameScrollTimer, NoDescentUnderThePausePopup) {
  SceneOptions o;
  o.kind = LevelObjectiveType::Timer;
  Scene s(deepBoard(), o);
  s.scroll->setPaused(true);
  s.scroll->setScrollDisabled(true);
  // Something clears the disabled flag while the popup is open (a continue
  // that ends, a scroll request): the board still stays where it is.
  s.scroll->timerLevelContinuedForAd(true);
  // Long enough for the continue's own climb to finish, so the position read next is a resting
  // one.
  s.run(0.4);
  EXPECT_FALSE(s.scroll->isScrollDisabled);
  const float top = s.topLine->transform().position().y;
  s.step(20);
  EXPECT_EQ(s.topLine->transform().position().y, top);
  s.scroll->setPaused(false);
  s.step(2);
  EXPECT_LT(s.topLine->transform().position().y, top);
}

TEST(GameScrollTimer, NoDescentDuringTheContinueScroll) {
  SceneOptions o;
  o.kind = LevelObjectiveType::Timer;
  Scene s(deepBoard(), o);
  const float height = engine::prefs().getFloat("scrolled_height");
  s.scroll->timerLevelContinuedForAd(false);
  EXPECT_TRUE(s.scroll->isPlayingTimerLevelContinueScroll);
  s.run(0.25);
  // Only the climb by the gold offer's rows so far: no descent ran alongside.
  EXPECT_NEAR(engine::prefs().getFloat("scrolled_height"),
              height + static_cast<float>(s.config.NumExtraBubblesGold) * rowHeight(), 1e-4);
  s.run(0.1);
  EXPECT_FALSE(s.scroll->isPlayingTimerLevelContinueScroll);
  EXPECT_TRUE(s.scroll->descending());
}

TEST(GameScrollTimer, ReachingTheBottomLineFailsTheLevel) {
  struct Case {
    const char* name;
    bool started;
    bool lowestBeingDestroyed;
    bool onlyRowZero;
    bool fails;
  };
  // The first row is the failing set-up; the others change one condition and must not fail.
  for (const Case c : std::vector<Case>{{"fails", true, false, false, true},
                                        {"not before play", false, false, false, false},
                                        {"not while the lowest bubble goes", true, true, false, false},
                                        {"a board in row 0 never fails", true, false, true, false}}) {
    SceneOptions o;
    o.kind = LevelObjectiveType::Timer;
    o.timerSpeed = 100;
    Scene s(c.onlyRowZero ? deepBoard(1) : deepBoard(), o);
    s.logic->GameStarted = c.started;
    auto& bottom = *s.scroll->GOBottomLine;
    bottom.setActive(true);
    const Bubble* lowest = c.onlyRowZero ? s.at(0, 0) : s.at(7, 0);
    // The lowest row starts 1.5 rows above the line. At 0.1 rows per frame it is one row above it
    // after 5 frames, well within the 20 stepped below.
    bottom.transform().setPosition({0, lowest->worldPosition().y - 1.5f * rowHeight(), 0});
    if (c.lowestBeingDestroyed) s.at(7, 0)->IsBeingDestroyed = true;
    s.step(20);  // two rows down: past one row above the line
    EXPECT_EQ(s.logic->gameHasEnded, c.fails) << c.name;
    EXPECT_EQ(s.screen->has("continue popup"), c.fails) << c.name;
    if (c.fails) {
      EXPECT_TRUE(s.log.contains("Level failed"));
      EXPECT_TRUE(s.scroll->isScrollDisabled);
    }
  }
}

TEST(GameScrollStart, DropsAtOnceThenRisesIntoPlace) {
  SceneOptions o;
  o.kind = LevelObjectiveType::Timer;
  o.startPlay = false;
  Scene s(deepBoard(), o);
  const float top = s.topLine->transform().position().y;
  s.scroll->prepareLevelStartScroll();
  const float drop = (static_cast<float>(s.level->Tiles.size()) + 5) * rowHeight();
  EXPECT_NEAR(s.topLine->transform().position().y, top - drop, 1e-4);
  s.scroll->playLevelStartScroll();
  s.run(1.4);
  EXPECT_NEAR(s.topLine->transform().position().y, top - drop, 1e-4);  // 1.5 s before it rises
  // Together with the 1.4 s above this makes 2.65 s, past the 1.5 s wait and the shortest rise of
  // one second.
  s.run(0.2 + 1.05);                                                   // at least one second
  EXPECT_TRUE(s.screen->has("objective"));
  EXPECT_FALSE(s.scroll->isPlayingStartScroll);
  EXPECT_TRUE(s.scroll->isScrollDisabled);  // the descent waits for play
  EXPECT_TRUE(s.scroll->GOBottomLine->activeSelf());
  // Half a row below the top of the view.
  EXPECT_NEAR(s.at(7, 0)->worldPosition().y, s.camera->orthographicSize - 0.5f * rowHeight(), 1e-2);
}
