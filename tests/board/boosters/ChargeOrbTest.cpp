/*
 * Runs the charge meter, the charged shot and the win bonus in a board scene. The queue keeps two
 * fill levels: a temporary one that runs ahead and tells whether a charged shot is due, and a
 * shown one that drives the orb's image and glow. The orb has to be wired in before play starts,
 * so scenes that use it are made with play held back. Equipping empties both levels at once, but
 * the shot then moves to the launcher over more than a second, so the tests run frames before they
 * look at the slots.
 */
#include "board/boosters/ChargedShotBubble.h"
#include "board/boosters/Orb.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPConstants.h"
#include "tests/board/shooting/ShootingFixture.h"

using namespace shootingtest;

namespace {
const std::vector<std::string> kBoard = {
    "R G B R G B R G B R G",
    " G B R G B R G B R G",
    "B R G B R G B R G B R",
};

/// The charge orb with its glow, rays and fill image, wired into the queue.
struct OrbParts {
  // All three belong to the scene's runtime, so the struct must not be used after its Scene is
  // gone.
  Orb* orb;
  engine::ui::Image* glow;
  engine::ui::Image* fill;
  explicit OrbParts(Scene& s) {
    auto& obj = s.rt.createObject("EnergyOrb");
    obj.transform().localPosition = {2, -5, 0};
    orb = &obj.addComponent<Orb>();
    glow = &s.rt.createObject("Glow", &obj).addComponent<engine::ui::Image>();
    orb->_Glow = glow;
    orb->_Particle = &s.rt.createObject("Rays", &obj).addComponent<engine::ParticleSystem>();
    fill = &s.rt.createObject("Fill", &obj).addComponent<engine::ui::Image>();
    s.queue->EnergyOrb = &obj;
    s.queue->EnergyOrbFill = fill;
    // Set up again for the orb: a fresh attempt, so a Charge Fill the scene took is armed again.
    if (s.queue->isChargeShotPGBEnabled) engine::prefs().setInt(PPConstants::pgbChargeFillState, 1);
    // The Scene set the queue up before the orb existed, so this comes last, when the orb and its
    // fill image are in place.
    s.queue->Initialize(s.info, *s.level, *s.logic);
  }
};

// Takes a copy of the options and holds play back, so that OrbParts can be built between the Scene
// and startPlay.
SceneOptions noPlay(SceneOptions o = {}) {
  o.startPlay = false;
  return o;
}

// An empty slot gives false, since dynamic_cast of a null pointer is null.
bool isCharged(const engine::Ref<Bubble>& b) { return dynamic_cast<ChargedShotBubble*>(b.get()) != nullptr; }
}  // namespace

TEST(ChargeOrbMeter, AFillPastFullEquipsOnce) {
  Scene s(kBoard, noPlay());
  OrbParts parts(s);
  s.startPlay();
  s.queue->FillChargedShot(0.9f);
  // The temporary level stands at 0.9 after this, just short of due; the next 0.3 makes 1.2, which
  // is held at 1.
  s.queue->setChargedShotFillTemp(0.9f);
  EXPECT_FALSE(s.queue->shouldEquipChargedShot());
  s.queue->setChargedShotFillTemp(0.3f);
  EXPECT_TRUE(s.queue->shouldEquipChargedShot());
  // The last fill alone raises both flags, before equipChargedShot is called.
  EXPECT_TRUE(s.queue->spawningNextBubbles);
  EXPECT_TRUE(s.queue->equipingChargeShotAnimRunning);
  EXPECT_EQ(s.queue->energyOrbFillLevelTemp(), 1.f);
  s.queue->FillChargedShot(0.3f);
  EXPECT_EQ(s.queue->energyOrbFillLevel(), 1.f);
  s.run(0.2);
  EXPECT_NEAR(parts.fill->fillAmount, 1.f, 1e-3);

  s.queue->equipChargedShot();
  s.queue->equipChargedShot();  // refused: it is equipped
  EXPECT_TRUE(s.queue->isChargedShotEquipped());
  EXPECT_EQ(s.queue->energyOrbFillLevel(), 0.f);
  EXPECT_EQ(s.queue->energyOrbFillLevelTemp(), 0.f);
  s.run(1.5);
  EXPECT_TRUE(isCharged(s.queue->primaryBubble));
  EXPECT_EQ(s.queue->currentBubble, s.queue->primaryBubble);
  EXPECT_FALSE(s.queue->spawningNextBubbles);
  EXPECT_FALSE(s.queue->equipingChargeShotAnimRunning);
  EXPECT_FALSE(s.queue->swappingBubbles);
  EXPECT_EQ(s.queue->NumBubblesLeft(), 11);  // the charged shot is one bubble more
  EXPECT_EQ(s.soundCount("ChargeShotReady"), 1);
  EXPECT_NEAR(parts.fill->fillAmount, 0.f, 1e-3);
  // Fills are ignored while it stands on the launcher.
  s.queue->FillChargedShot(0.6f);
  EXPECT_EQ(s.queue->energyOrbFillLevel(), 0.f);
}

TEST(ChargeOrbMeter, TheGlowStartsAtHalfAndNeverPilesUp) {
  Scene s(kBoard, noPlay());
  OrbParts parts(s);
  s.startPlay();
  s.step();  // the orb's first frame stops it
  EXPECT_FALSE(parts.glow->enabled());
  s.queue->FillChargedShot(0.3f);
  EXPECT_FALSE(parts.glow->enabled());
  // 0.3 and four times 0.05 come to 0.5, where the glow starts.
  for (int i = 0; i < 4; ++i) {
    s.queue->FillChargedShot(0.05f);
    s.run(0.3);
  }
  EXPECT_TRUE(parts.glow->enabled());
  EXPECT_TRUE(parts.orb->glowTween().isActive());
  // Each fill above half starts the glow again: only one runs on the image.
  auto& tweens = engine::tween::TweenManager::current();
  EXPECT_TRUE(tweens.isTweening(engine::tween::TweenTarget(*parts.glow)));
  // killTweensOf returns how many it ended, so 1 shows that no second glow was running. The next
  // fill then starts a new one for Stop to end.
  EXPECT_EQ(tweens.killTweensOf(engine::tween::TweenTarget(*parts.glow)), 1);
  s.queue->FillChargedShot(0.05f);
  parts.orb->Stop();
  EXPECT_FALSE(parts.glow->enabled());
  EXPECT_FALSE(tweens.isTweening(engine::tween::TweenTarget(*parts.glow)));
}

TEST(ChargeOrbFeed, RefusedWhenEquippedEmptyOrNotAColour) {
  Scene s(kBoard, noPlay());
  OrbParts parts(s);
  s.startPlay();
  // A booster on the launcher: the button does nothing.
  s.queue->CreateInGameBoosterBubble(IGBBubbleType::Beam);
  s.queue->btnChargedShotPressed();
  EXPECT_EQ(s.queue->NumBubblesLeft(), 10);
  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::cancelled, IGBBubbleType::Beam));
  // A primary bubble that is no colour bubble is not fed.
  Bubble* colour = s.queue->primaryBubble.get();
  engine::GameObject* bomb = s.pools->GetBoosterBubblePool(SpecialBubbleType::Bomb)->GetObject();
  s.queue->primaryBubble = bomb->getComponent<Bubble>();
  s.queue->consumeBubbleForChargedShot();
  // A feed takes effect within 0.25 s, as the next test shows, so after 0.3 s a bubble taken by
  // mistake would show in the count.
  s.run(0.3);
  EXPECT_EQ(s.queue->NumBubblesLeft(), 10);
  s.queue->primaryBubble = colour;
  s.queue->primaryBubble = nullptr;
  s.queue->consumeBubbleForChargedShot();
  s.run(0.3);
  EXPECT_EQ(s.queue->NumBubblesLeft(), 10);
}

TEST(ChargeOrbFeed, FeedingLowersTheCountEvenOnTimerLevels) {
  for (bool timer : {false, true}) {
    SceneOptions o;
    if (timer) o.kind = LevelObjectiveType::Timer;
    Scene s(kBoard, noPlay(o));
    OrbParts parts(s);
    s.startPlay();
    Bubble* fed = s.queue->primaryBubble.get();
    const int turn = s.logic->turnNumber;
    s.queue->btnChargedShotPressed();
    EXPECT_EQ(s.chef->reactionAnimation, "idle");
    s.run(0.25);
    EXPECT_FALSE(fed->gameObject().activeSelf());
    EXPECT_EQ(s.queue->NumBubblesLeft(), 9);
    // One fed bubble is worth half the meter, on both levels.
    EXPECT_NEAR(s.queue->energyOrbFillLevel(), 0.5f, 1e-6);
    EXPECT_NEAR(s.queue->energyOrbFillLevelTemp(), 0.5f, 1e-6);
    // Feeding counts as a turn, and the turn event checked below is raised once for it.
    EXPECT_EQ(s.logic->turnNumber, turn + 1);
    ASSERT_TRUE(s.settle());
    EXPECT_TRUE(s.queue->primaryBubble);  // the turn's end brought the next one
    EXPECT_EQ(s.events->turns, 1);
  }
}

// The charged shot puts the primary back into the queue: it waits in the
// secondary slot, never in two slots at once, so that the queue's check of its
// colours at a turn's end cannot take it from both.
TEST(ChargeOrbEquip, ThePrimaryPutBackWaitsInTheSecondarySlotAlone) {
  for (bool superSwap : {false, true}) {
    SceneOptions o = noPlay();
    o.superSwap = superSwap;
    Scene s(kBoard, o);
    OrbParts parts(s);
    s.startPlay();
    Bubble* primary = s.queue->primaryBubble.get();
    ASSERT_TRUE(primary);
    s.queue->equipChargedShot();
    // The slots are compared after each frame, because a bubble held by two of them for a moment
    // would go unseen at the end. At 60 frames a second, 120 frames are 2 s, longer than the 1.4 s
    // the move takes.
    for (int frame = 0; frame < 120; ++frame) {
      s.t.driver.step();
      // Two empty slots would compare equal, so the check waits for a filled primary.
      if (s.queue->primaryBubble) {
        EXPECT_NE(s.queue->primaryBubble, s.queue->secondaryBubble) << frame;
      }
    }
    EXPECT_TRUE(isCharged(s.queue->primaryBubble)) << superSwap;
    EXPECT_EQ(s.queue->secondaryBubble.get(), primary) << superSwap;
    EXPECT_TRUE(primary->gameObject().activeSelf()) << superSwap;
  }
}

// With an empty primary slot the charged shot is one bubble more. It rises
// with its ring, waits for the ring's whole show (0.8 s) and only then moves
// to the launcher, arriving at 1.4 s.
TEST(ChargeOrbEquip, WithAnEmptyPrimaryTheCountGoesUpAndTheChargedShotMovesInAfterItsRing) {
  Scene s(kBoard, noPlay());
  OrbParts parts(s);
  s.startPlay();
  s.queue->primaryBubble = nullptr;
  s.queue->equipChargedShot();
  EXPECT_EQ(s.queue->NumBubblesLeft(), 11);
  const double t0 = s.rt.time().time;
  ChargedShotBubble* shot = nullptr;
  // The scene may also hold idle charged shots; the active one is the one on its way.
  for (auto* c : s.rt.findAll<ChargedShotBubble>())
    if (c->gameObject().activeInHierarchy()) shot = c;
  ASSERT_TRUE(shot);
  // By 0.45 s the rise is over; the height is compared again at 0.78 s, just before the ring's
  // show ends.
  s.t.driver.runUntil([&] { return s.rt.time().time - t0 >= 0.45; });
  const engine::Vec3 risen = shot->transform().position();
  s.t.driver.runUntil([&] { return s.rt.time().time - t0 >= 0.78; });
  EXPECT_NEAR(shot->transform().position().y, risen.y, 1e-4) << "it waits while the ring grows and fades";
  s.t.driver.runUntil([&] { return s.rt.time().time - t0 >= 1.35; });
  EXPECT_FALSE(isCharged(s.queue->primaryBubble)) << "still on its way";
  EXPECT_TRUE(s.queue->swappingBubbles);
  s.t.driver.runUntil([&] { return !s.queue->swappingBubbles; }, 1);
  // Time moves on by whole frames, so the arrival may be off by one.
  EXPECT_NEAR(s.rt.time().time - t0, 1.4, 1.0 / 60 + 1e-6);
  EXPECT_TRUE(isCharged(s.queue->primaryBubble));
  EXPECT_NEAR(shot->transform().position().x, s.queue->primaryBubblePivot.position().x, 1e-4);
}

TEST(ChargeOrbEquip, RefusedWhileABoosterIsArmed) {
  Scene s(kBoard, noPlay());
  OrbParts parts(s);
  s.startPlay();
  s.queue->CreateInGameBoosterBubble(IGBBubbleType::Beam);
  s.queue->equipChargedShot();
  EXPECT_FALSE(s.queue->isChargedShotEquipped());
}

TEST(ChargeOrbEquip, APendingChargeKeepsALevelWithNoBubblesLeftAlive) {
  SceneOptions o;
  o.numBubbles = 1;
  Scene s(kBoard, noPlay(o));
  OrbParts parts(s);
  s.startPlay();
  s.queue->setChargedShotFillTemp(1);  // full: the charged shot is still to come
  s.queue->spawningNextBubbles = false;
  s.queue->equipingChargeShotAnimRunning = false;  // let the last bubble fly
  s.shootAt(80);
  EXPECT_EQ(s.queue->NumBubblesLeft(), 0);
  ASSERT_TRUE(s.settle());
  // No bubbles are left, yet no continue popup is offered, because the pending charged shot adds
  // one at the turn's end: the count goes 1, 0, 1 and then 0.
  EXPECT_FALSE(s.screen->has("continue popup"));
  EXPECT_TRUE(isCharged(s.queue->primaryBubble));
  EXPECT_EQ(s.queue->NumBubblesLeft(), 1);
  s.shootAt(80);
  EXPECT_EQ(s.queue->NumBubblesLeft(), 0);
}

TEST(ChargeOrbEquip, ChargeFillEquipsAtTheStartOrAfterTheLesson) {
  for (bool tutorial : {false, true}) {
    SceneOptions o;
    o.chargeFill = true;
    o.startPlay = false;
    Scene s(kBoard, o);
    OrbParts parts(s);
    ASSERT_TRUE(s.queue->isChargeShotPGBEnabled);
    // Has to be set before startPlay, since the charged shot is equipped at the start unless a
    // lesson is pending.
    s.screen->tutorialPending = tutorial;
    s.startPlay();
    s.run(1.5);
    if (!tutorial) {
      EXPECT_TRUE(isCharged(s.queue->primaryBubble));
      continue;
    }
    EXPECT_FALSE(isCharged(s.queue->primaryBubble));
    // The meter is full and the charged shot stays due; the end of the first shot's turn brings
    // it.
    EXPECT_TRUE(s.queue->shouldEquipChargedShot());
    EXPECT_EQ(parts.fill->fillAmount, 1.f);
    s.shootAt(80);
    ASSERT_TRUE(s.settle());
    EXPECT_TRUE(isCharged(s.queue->primaryBubble));
  }
}

TEST(ChargeOrbWinBonus, LeftoverBubblesFlyOutAndBurstInOrder) {
  SceneOptions o;
  o.numBubbles = 5;
  Scene s(kBoard, noPlay(o));
  OrbParts parts(s);
  s.startPlay();
  auto& text = s.rt.createObject("Counter").addComponent<engine::ui::Text>();
  s.queue->numBubblesText = &text;
  const int before = s.logic->gameState->Score;
  s.queue->PlayEndGameSequence();
  EXPECT_TRUE(s.queue->IsPlayingEndGameSequence());
  ASSERT_EQ(s.screen->winPopupDelays.size(), 1u);
  EXPECT_NEAR(s.screen->winPopupDelays[0], 0.8f, 1e-5);
  EXPECT_TRUE(s.screen->has("close level completed"));
  // The orb is put away by 0.31 s and the whole bonus is over by 0.91 s, soon after the 0.8 s
  // given as the win popup's delay.
  s.run(0.31);
  EXPECT_FALSE(parts.orb->gameObject().activeSelf());
  s.run(0.6);
  EXPECT_FALSE(s.queue->IsPlayingEndGameSequence());
  // Five bubbles are left and each burst pays 1000 more than the one before, 15000 in all.
  EXPECT_EQ(s.logic->gameState->Score - before, 1000 + 2000 + 3000 + 4000 + 5000);
  EXPECT_EQ(s.queue->NumBubblesLeft(), 0);
  // The counter goes blank at the end instead of showing 0.
  EXPECT_EQ(text.text, "");
}

TEST(ChargeOrbWinBonus, ATimerLevelScoresNoBonus) {
  SceneOptions o;
  o.kind = LevelObjectiveType::Timer;
  Scene s(kBoard, o);
  const int before = s.logic->gameState->Score;
  s.queue->PlayEndGameSequence();
  s.run(1.5);
  EXPECT_EQ(s.logic->gameState->Score, before);
  // With no bursts to wait for, the popup's delay is 0.3 s instead of 0.8 s.
  EXPECT_NEAR(s.screen->winPopupDelays.at(0), 0.3f, 1e-5);
}
