/*
 * Checks how a lesson popup ends and how its mock bubble looks. LessonDismissal listens to the
 * runtime's dismissed signal and gathers lesson names; its tests close lessons by the play button
 * or through the screen, then keep the clock running to see that the script stopped with the
 * popup. The MockBubble tests borrow the shot bubble of an open lesson and call its setup methods
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/screen/GameScreen.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "foundation/events/ObjectPool.h"
#include "foundation/sound/SoundFx.h"
#include "foundation/sound/SoundPlayer.h"
#include "foundation/sound/SoundSystem.h"
#include "tests/tutorials/LessonFixture.h"

namespace {

namespace ls = lesson_script;

class LessonDismissal : public lesson_test::LessonFixture {
 protected:
  LessonDismissal() {
    connection = rt().signal<TutorialBase::TutorialDismissedEvent>().connect(
        [this](const std::string& n) { dismissed.push_back(n); });
  }
  // The slot captures this, and the base fixture with its runtime outlives `dismissed`, so the
  // slot must be cut before the members go.
  ~LessonDismissal() override { connection.disconnect(); }

  /// A sound system that knows "HaveFun".
  void makeSounds() {
    engine::GameObject& g = rt().createObject("SoundSystem");
    // Kept inactive while it is put together, so the pool template and the clip are already in
    // place when setActive(true) runs.
    g.setActive(false);
    auto& pool = g.addComponent<ObjectPool>();
    pool.InitialSize = 1;
    pool.templateObject = {"SoundFx", [](engine::GameObject& fx) {
                             fx.addComponent<engine::AudioSource>();
                             fx.addComponent<SoundFx>();
                           }};
    auto& system = g.addComponent<SoundSystem>();
    // The clip holds kDefaultRate zero samples: silent, yet it takes up a voice that playing() can
    // count.
    system.Collections.push_back({{std::make_shared<const engine::AudioClip>(
        "HaveFun", std::vector<std::int16_t>(engine::AudioClip::kDefaultRate, 0))}});
    g.setActive(true);
    t.driver.step();
    SoundPlayer::Initialize();
  }
  int playing(const std::string& clip) {
    auto& audio = rt().service<engine::AudioService>();
    int n = 0;
    for (int i = 0; i < audio.voiceCount(); ++i)
      if (const auto& c = audio.voice(i).clip; c && c->name() == clip) ++n;
    return n;
  }

  std::vector<std::string> dismissed;
  engine::Connection connection;
};

TEST_F(LessonDismissal, MidFlightTheShotStopsWhereItIsAndNoEndActionRuns) {
  TutorialBase& l = open("ShootTutorial");
  int closes = 0;
  l.OnClose.connect([&] { ++closes; });
  stepTo(l, 2.9f);  // the first shot flies to the blue cells
  const engine::Vec3 flying = l.GOShotBubble->transform().localPosition;
  ASSERT_GT(flying.y, -100.f);
  engine::Ref<TutorialBase> ref(&l);
  engine::GameObject* blue = l.cellAt({0, 3});
  l.btnPlayPressed();
  l.btnPlayPressed();  // a second press while it closes changes nothing
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(dismissed, std::vector<std::string>{"ShootTutorial"}) << "the lesson's exact name";
  EXPECT_FALSE(l.seq.isActive());
  // 0.3 s lies inside the half-second close, so the popup can still be read. The next 0.5 s makes
  // 0.8 s, past its end, and from there l and blue dangle.
  t.driver.runFor(0.3);
  ASSERT_TRUE(ref) << "closing (its window shrinks for half a second)";
  EXPECT_EQ(l.GOShotBubble->transform().localPosition, flying) << "no further step, no return home";
  EXPECT_FLOAT_EQ(blue->getComponent<engine::ui::CanvasGroup>()->alpha, 1) << "no pop";
  t.driver.runFor(0.5);
  EXPECT_FALSE(ref) << "destroyed after its close animation";
  EXPECT_TRUE(screen->CurrentPopups().empty());
  // Longer than the lesson's whole 7.12 s pass, so any step left in the script would have come
  // due.
  t.driver.runFor(8);  // nothing of the script runs on the destroyed popup (ASan would tell)
}

TEST_F(LessonDismissal, HaveFunPlaysOnlyWhenTheLessonIsOnTheGameScreen) {
  makeSounds();
  // The help case goes first, so no HaveFun voice left over from the level case can be counted in
  // it.
  for (bool onGameScreen : {false, true}) {
    TutorialBase& l = open("ChargedShootTutorial");
    engine::GameObject& host = rt().createObject("GameScreenHost");
    host.setActive(false);  // its level is never built
    if (onGameScreen) l.ParentScreen = engine::Ref<BaseScreen>(&host.addComponent<GameScreen>());
    l.btnPlayPressed();
    EXPECT_EQ(playing("HaveFun"), onGameScreen ? 1 : 0) << (onGameScreen ? "in a level" : "from the help");
    t.driver.runFor(1.2);
  }
  EXPECT_EQ(dismissed, (std::vector<std::string>{"ChargedShootTutorial", "ChargedShootTutorial"}));
}

TEST_F(LessonDismissal, ALessonClosedAnotherWayStopsItsScriptWithIt) {
  TutorialBase& l = open("SwapBubbleTutorial");
  engine::Ref<TutorialBase> ref(&l);
  stepTo(l, 3.0f);
  screen->CloseCurrentPopup();
  EXPECT_TRUE(dismissed.empty()) << "only the play button reports a dismissal";
  t.driver.runFor(1);
  EXPECT_FALSE(ref);
  t.driver.runFor(10);
}

TEST_F(LessonDismissal, ALessonRaisesNoOpenEventAndHearsNoOnlineEvents) {
  TutorialBase* opened = nullptr;
  int opens = 0;
  screen->OpenPopup<TutorialBase>("Popups/Tutorials/BirdTutorial", [&](TutorialBase& l) {
    opened = &l;
    // Connected inside the setup callback rather than after OpenPopup, so that an event raised
    // right after setup is not missed.
    l.OnOpen.connect([&] { ++opens; });
  });
  t.driver.runFor(0.2);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(opened->seq.isActive()) << "its first frame built the script";
  EXPECT_EQ(opens, 0);
  EXPECT_FALSE(opened->hooked());
}

// ---- the mock bubble ---------------------------------------------------------------------------

using MockBubble = lesson_test::LessonFixture;

TEST_F(MockBubble, AColourStopsTheSpinAndStandsItUpright) {
  TutorialBase& l = open("ChargedShootTutorial");
  TutorialBubble& b = *l.GOShotBubble->getComponent<TutorialBubble>();
  engine::ui::Image& img = *b.imgBubble;
  b.setupForChargedShot();
  EXPECT_EQ(img.sprite, b.spriteChargedShot);
  t.driver.runFor(0.3);
  EXPECT_TRUE(b.spinning());
  // 0.3 s of a 0.5 s turn is 0.6 x 360 = 216 degrees, counted downwards. At 0.8 s it is 1.6 turns,
  // 576 degrees: the angle runs on instead of wrapping at 360.
  EXPECT_NEAR(img.transform().localEulerAngles.z, -216, 3) << "a turn every 0.5 s";
  t.driver.runFor(0.5);
  EXPECT_NEAR(img.transform().localEulerAngles.z, -576, 3) << "each turn goes on from the last";
  b.setupForColor(ColorBubbleType::Yellow);
  EXPECT_FALSE(b.spinning());
  EXPECT_EQ(img.sprite, b.spriteYellowBubble);
  EXPECT_EQ(img.transform().localEulerAngles.z, 0);
  // Time passes once more because a spin left running would turn the picture away from 0 again.
  t.driver.runFor(0.3);
  EXPECT_EQ(img.transform().localEulerAngles.z, 0);
}

TEST_F(MockBubble, EachColourShowsItsPictureAndAnUnknownOneKeepsThePicture) {
  TutorialBase& l = open("ChargedShootTutorial");
  TutorialBubble& b = *l.GOShotBubble->getComponent<TutorialBubble>();
  const std::vector<std::pair<ColorBubbleType, engine::SpritePtr>> table{
      {ColorBubbleType::Red, b.spriteRedBubble},      {ColorBubbleType::Green, b.spriteGreenBubble},
      {ColorBubbleType::Blue, b.spriteBlueBubble},    {ColorBubbleType::Yellow, b.spriteYellowBubble},
      {ColorBubbleType::Purple, b.spriteOtherBubble},
  };
  for (const auto& [colour, sprite] : table) {
    b.setupForColor(colour);
    EXPECT_EQ(b.imgBubble->sprite, sprite) << EnumName(colour);
  }
  // 9 stands for a colour without a picture. It is stored in `color` all the same, but the sprite
  // stays the one set last, which is Purple's because Purple ends the table; reordering the table
  // changes the sprite expected below.
  const auto unknown = static_cast<ColorBubbleType>(9);
  b.setupForColor(unknown);
  EXPECT_EQ(b.color, unknown);
  EXPECT_EQ(b.imgBubble->sprite, b.spriteOtherBubble);
}

}  // namespace
