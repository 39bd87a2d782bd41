// The head-up display: the score bar and its stars, the objective counter
// and the floating score texts, on the fake clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/model/BoardSounds.h"
#include "board/screen/CoinPurse.h"
#include "board/screen/CoinsBadge.h"
#include "board/screen/GameUi.h"
#include "board/screen/HUDGoals.h"
#include "board/screen/HudLayout.h"
#include "board/screen/ScoreText.h"
#include "board/screen/ScoreWidget.h"
#include "engine/render/TextMesh.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/UiObject.h"
#include "foundation/events/ObjectPool.h"
#include "foundation/ui/FoundationScenes.h"
#include "foundation/ui/LayoutKit.h"
#include "tests/board/model/BoardFixture.h"

namespace {

// Builds the head-up display in a test runtime and checks it against a clock the tests step
// themselves. In the score widget, Fill sets the three star thresholds and clears the last
// attempt, and UpdateProgressBar then fills the bar and starts a flying star for each threshold
// newly passed. The flags com1 and com2 tell later stars whether the earlier ones have landed,
// which sets their delay. Further down, the goal counter, the pooled score texts and the coins
// strip are tested with setups of their own.
class Hud : public ::testing::Test {
 protected:
  engine::testing::TestRuntime t;
  engine::Runtime& rt = t.runtime;
  hud_layout::Hud hud;
  ScoreWidget* w = nullptr;
  std::vector<std::string> sounds;

  void SetUp() override {
    // Collects the names of the sounds played, so that a test can count them without any audio.
    rt.service<BoardSounds>().sink = [this](std::string_view s) { sounds.emplace_back(s); };
    engine::GameObject& canvas = foundation_scenes::createCanvas(rt);
    hud = hud_layout::build(canvas, {});
    hud.root->setActive(true);
    w = hud.scoreWidget;
    t.driver.step();
  }
  int count(const std::string& s) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), s)); }
  /// Steps until flyer k shows; answers the game time it showed at.
  double shownAt(engine::GameObject* flyer) {
    // Gives up after five seconds. The time returned is then far from the expected one, so the
    // caller's comparison fails.
    t.driver.runUntil([&] { return flyer->activeSelf(); }, 5);
    return rt.time().time;
  }
};

// The fill is cut down to whole percents, not rounded: 29 of 3000 is 0.97 percent and shows 0, 30
// shows 0.01, and 2999 is 99.97 percent and shows 0.99. Past 3000 the bar stays at 1 while the
// text goes on counting. In the last case, 30000000 times 100 would no longer fit a 32-bit
// integer.
TEST_F(Hud, BarFillsInWholePercentsOfTheThirdStarAndStopsFull) {
  w->Fill(1000, 2000, 3000);
  struct Case {
    int score;
    float fill;
    std::string text;
  } cases[] = {{0, 0.f, "0"},         {29, 0.f, "29"},     {30, 0.01f, "30"},     {1500, 0.5f, "1500"},
               {2999, 0.99f, "2999"}, {3000, 1.f, "3000"}, {12000, 1.f, "12000"}, {30000000, 1.f, "30000000"}};
  for (const Case& c : cases) {
    w->UpdateProgressBar(c.score);
    EXPECT_FLOAT_EQ(w->progressBarImage->fillAmount, c.fill) << c.score;
    EXPECT_EQ(w->scoreText->text, c.text);
  }
}

TEST_F(Hud, StarMarkersStandAlongTheBarAtTheirThresholds) {
  w->Fill(1000, 2000, 3000);
  auto& bar = engine::ui::rectOf(w->progressBarImage->gameObject());
  const float left = bar.anchoredPosition().x, width = bar.size().x;
  // The thresholds as whole percents of the third one: 1000 of 3000 is cut to 33 and 2000 of 3000
  // to 66. On a bar 300 wide, the first marker stands 99 from the left end, less the marker
  // offset.
  const float f[] = {0.33f, 0.66f, 1.f};
  ScoreStarWidget* markers[] = {w->star1Image.get(), w->star2Image.get(), w->star3Image.get()};
  for (int k = 0; k < 3; ++k) {
    const float x = engine::ui::rectOf(markers[k]->gameObject()).anchoredPosition().x;
    EXPECT_NEAR(x, left + width * f[k] - ScoreWidget::kMarkerOffset, 1e-3) << k;
    EXPECT_FALSE(markers[k]->isOn());
  }
}

TEST_F(Hud, AllThreeStarsStartAtOnceAndArriveOneAfterAnother) {
  w->Fill(1000, 2000, 3000);
  const double t0 = rt.time().time;
  // One score passes all three thresholds. The achieved flags and the sounds come at once, while
  // the flyers appear 0, 1 and 2 seconds later.
  w->UpdateProgressBar(3500);
  EXPECT_TRUE(w->star1Achieved && w->star2Achieved && w->star3Achieved);
  EXPECT_EQ(count("StarProgressBar"), 3);
  EXPECT_NEAR(shownAt(w->animSprite1.get()) - t0, 0.0, 0.02);
  EXPECT_NEAR(shownAt(w->animSprite2.get()) - t0, 1.0, 0.02);
  EXPECT_NEAR(shownAt(w->animSprite3.get()) - t0, 2.0, 0.02);
  // There are flags for the first two landings but none checked for the third, so one more second
  // is given for the last flyer to arrive.
  t.driver.runUntil([&] { return w->com1 && w->com2; }, 5);
  t.driver.runFor(1.0);
  // Each flyer ends on its marker at scale 1.
  ScoreStarWidget* markers[] = {w->star1Image.get(), w->star2Image.get(), w->star3Image.get()};
  engine::GameObject* flyers[] = {w->animSprite1.get(), w->animSprite2.get(), w->animSprite3.get()};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(flyers[k]->transform().localScale.x, 1.f, 1e-4);
    EXPECT_NEAR(flyers[k]->transform().localPosition.x, markers[k]->transform().localPosition.x, 1e-3);
  }
  // A star already won does not fly again.
  w->UpdateProgressBar(3600);
  EXPECT_EQ(count("StarProgressBar"), 3);
}

// Star 2 waits one second unless com1 is set. Star 3 waits two seconds, one if just com1 is set,
// and none if both are. With com2 set but com1 not, both keep their full delay.
TEST_F(Hud, AStarWaitsOnlyForTheStarsStillFlying) {
  w->Fill(1000, 2000, 3000);
  struct Case {
    bool com1, com2;
    float d2, d3;
  } cases[] = {{false, false, 1, 2}, {true, false, 0, 1}, {true, true, 0, 0}, {false, true, 1, 2}};
  for (const Case& c : cases) {
    w->com1 = c.com1;
    w->com2 = c.com2;
    EXPECT_FLOAT_EQ(w->flyInDelay(2), c.d2);
    EXPECT_FLOAT_EQ(w->flyInDelay(3), c.d3);
    EXPECT_FLOAT_EQ(w->flyInDelay(1), 0);
  }
  // Star 2 reached once star 1 has landed flies at once.
  w->com1 = w->com2 = false;
  w->UpdateProgressBar(1200);
  t.driver.runFor(1.5);
  ASSERT_TRUE(w->com1);
  const double t0 = rt.time().time;
  w->UpdateProgressBar(2100);
  EXPECT_NEAR(shownAt(w->animSprite2.get()) - t0, 0.0, 0.02);
}

TEST_F(Hud, FillStopsFlyInsStillRunningFromTheLastAttempt) {
  w->Fill(1000, 2000, 3000);
  w->UpdateProgressBar(3500);
  // At half a second, stars 2 and 3 are still waiting for their turn. Unless Fill cancels them,
  // they would show and set their flags within the three seconds that follow.
  t.driver.runFor(0.5);
  w->Fill(1000, 2000, 3000);
  t.driver.runFor(3.0);
  EXPECT_FALSE(w->com1);
  EXPECT_FALSE(w->com2);
  EXPECT_FALSE(w->star1Achieved);
  for (engine::GameObject* f : {w->animSprite1.get(), w->animSprite2.get(), w->animSprite3.get()})
    EXPECT_FALSE(f->activeSelf());
  EXPECT_FLOAT_EQ(w->progressBarImage->fillAmount, 0);
}

TEST_F(Hud, GameUiPassesTheScoreToTheBar) {
  w->Fill(100, 200, 300);
  hud.gameUi->UpdateScore(150);
  EXPECT_EQ(w->scoreText->text, "150");
  EXPECT_FLOAT_EQ(w->progressBarImage->fillAmount, 0.5f);
}

// Goes through the level kinds on one small board: clearing and timer levels count the bubbles
// left, 4, collecting counts the three C cells, and a bird level shows the row passed in, whatever
// the board holds.
TEST(HudGoals, CounterShowsWhatIsLeftForTheLevelsKind) {
  boardtest::Board b({"R G I C", "B S C", "C . g ."}, 4);
  engine::GameObject& canvas = foundation_scenes::createCanvas(b.t.runtime);
  hud_layout::Hud hud = hud_layout::build(canvas, {});
  HUDGoals& goals = *hud.goals;
  struct Case {
    LevelObjectiveType type;
    int birdRow;
    std::string text;
    const char* icon;
  } cases[] = {
      {LevelObjectiveType::ClearAllBubbles, 0, "4", "bubble_red"},  // R G B g: iron, special and recipes do not count
      {LevelObjectiveType::Timer, 0, "4", "bubble_red"},
      {LevelObjectiveType::CollectObjects, 0, "3", "bubble_recipe"},
      {LevelObjectiveType::BirdEscape, 6, "6", "bird"},
      {LevelObjectiveType::BirdEscape, 0, "0", "bird"},
  };
  for (const Case& c : cases) {
    goals.setGoal(c.type);
    goals.updateObjectiveCount(b.level, c.birdRow);
    EXPECT_EQ(goals.txtObjectiveCount->text, c.text) << static_cast<int>(c.type);
    EXPECT_EQ(goals.imgObjective->sprite, layout_kit::sprite(c.icon)) << static_cast<int>(c.type);
  }
}

// The pool starts with a single text, so an available count of 1 means that the text has come
// back.
class FloatingScores : public ::testing::Test {
 protected:
  engine::testing::TestRuntime t;
  ObjectPool* pool = nullptr;
  void SetUp() override {
    pool = &t.runtime.createObject("ScoreTextPool").addComponent<ObjectPool>();
    // The template and the size are set before Initialize, which fills the pool from them.
    pool->templateObject = hud_layout::scoreTextTemplate();
    pool->InitialSize = 1;
    pool->Initialize();
  }
  ScoreText& take(int score) {
    auto* s = pool->GetObject()->getComponent<ScoreText>();
    s->Initialize(score);
    return *s;
  }
};

// Sampled at 0.95, 1.05 and 1.25 seconds: still opaque and rising, then fading but active, then
// inactive and back in the pool.
TEST_F(FloatingScores, ShowsForASecondThenFadesAndGoesBackToItsPool) {
  ScoreText& s = take(120);
  EXPECT_EQ(s.scoreText->text, "120");
  const float y0 = s.transform().localPosition.y;
  t.driver.runFor(0.95);
  EXPECT_FALSE(s.fading());
  EXPECT_FLOAT_EQ(s.scoreText->color.a, 1);
  EXPECT_GT(s.transform().localPosition.y, y0);  // it rises
  t.driver.runFor(0.1);
  EXPECT_TRUE(s.fading());
  EXPECT_TRUE(s.gameObject().activeSelf());
  t.driver.runFor(0.2);
  EXPECT_FALSE(s.gameObject().activeSelf());
  EXPECT_EQ(pool->available(), 1u);
}

// The second text is the same object as the first, because the pool holds just one. Initialize
// therefore has to restore the alpha and the elapsed time that the first showing used up, or the
// text would start out faded.
TEST_F(FloatingScores, AReusedTextShowsItsFullSecondAgain) {
  take(10);
  t.driver.runFor(1.4);
  ASSERT_EQ(pool->available(), 1u);
  ScoreText& again = take(20);
  EXPECT_FLOAT_EQ(again.scoreText->color.a, 1);
  EXPECT_FLOAT_EQ(again.accTime, 0);
  t.driver.runFor(0.95);
  EXPECT_FALSE(again.fading());
  t.driver.runFor(0.3);
  EXPECT_FALSE(again.gameObject().activeSelf());
}

}  // namespace

namespace {

// The amounts are there as soon as the strip is activated, with no frame in between. A later spend
// shows after one frame.
TEST(CoinsStrip, ShowsTheCoinLinksAmountsWhileShown) {
  engine::testing::TestRuntime t;
  struct Purse : CoinPurse {
    int g = 120, a = 7;
    int gold() const override { return g; }
    int ad() const override { return a; }
    void SpendGoldCoins(int n) override { g -= n; }
    void SpendAdCoins(int n) override { a -= n; }
  } purse;
  t.runtime.provide<CoinPurse>(purse);
  engine::GameObject& canvas = foundation_scenes::createCanvas(t.runtime);
  engine::GameObject& strip = hud_layout::buildCoinsStrip(canvas);
  EXPECT_FALSE(strip.activeSelf());
  strip.setActive(true);
  auto* badge = strip.getComponent<CoinsBadge>();
  EXPECT_EQ(badge->txtGold->text, "120");
  EXPECT_EQ(badge->txtAd->text, "7");
  purse.SpendGoldCoins(20);
  t.driver.step();
  EXPECT_EQ(badge->txtGold->text, "100");
  // The purse is declared after the runtime and so is destroyed before it. Withdrawing it keeps
  // the runtime from holding a reference to a dead object.
  t.runtime.withdraw<CoinPurse>(purse);
}

}  // namespace
