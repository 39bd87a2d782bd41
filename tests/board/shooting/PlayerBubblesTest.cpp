/*
 * Drives the shooter's bubble queue through a full Scene: set-up, swaps, shots, refills, boosters,
 * hooks and continues. The queue keeps up to three slots (primary, secondary, tertiary) and a
 * current bubble, which is the primary unless a booster stands on the launcher. A shot empties the
 * primary at once, and the refill follows when the turn has ended, so tests call settle or
 * runUntil before they look at the slots again. Raw Bubble pointers taken beforehand show which
 * object ended up where, since bubbles are pooled and reused.
 */
#include "board/model/BlockerSpiderWeb.h"
#include "board/model/CollectableBubble.h"
#include "board/model/PoolReturn.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/board/shooting/ShootingFixture.h"

using namespace shootingtest;
using C = ColorBubbleType;

namespace {
// Holds red, green and blue only, so a yellow or purple bubble in the queue cannot have been
// picked from the board's colours.
const std::vector<std::string> kBoard = {
    "R G B R G B R G B R G",
    " G B R G B R G B R G",
    "B R G B R G B R G B R",
};

// An empty slot or a bubble without a colour also reads as red. A test that expects red has to
// check separately that the slot is filled.
C colourOf(const engine::Ref<Bubble>& b) {
  auto* c = dynamic_cast<ColorBubble*>(b.get());
  return c ? c->Type : C::Red;
}
// One disabled renderer is enough for false, and a bubble with no renderer counts as shown. The
// slot must not be empty, because the reference is used without a check.
bool shown(const engine::Ref<Bubble>& b) {
  for (auto* r : b->gameObject().getComponentsInChildren<engine::Renderer>(true))
    if (!r->enabled()) return false;
  return true;
}
}  // namespace

// ---- the initial queue ----------------------------------------------------------------------

TEST(PlayerBubblesSetup, StartingColoursFillTheFirstTwoSlots) {
  SceneOptions o;
  // Play is held back so that the level info can still be changed; startPlay then fills the slots
  // from it.
  o.startPlay = false;
  Scene s(kBoard, o);
  s.info.areStartingBubbleSet = true;
  s.info.startingBubbleFirst = C::Yellow;
  s.info.startingBubbleSecond = C::Purple;
  s.startPlay();
  EXPECT_EQ(colourOf(s.queue->primaryBubble), C::Yellow);
  EXPECT_EQ(colourOf(s.queue->secondaryBubble), C::Purple);
  EXPECT_FALSE(s.queue->tertiaryBubble);
  EXPECT_EQ(s.queue->currentBubble, s.queue->primaryBubble);
  EXPECT_EQ(s.queue->primaryBubble->transform().position(), Scene::kLaunch);
  // Slots further from the launcher show smaller bubbles: scale 1 for the primary, 0.85 for the
  // secondary and 0.7 for the tertiary.
  EXPECT_NEAR(s.queue->secondaryBubble->transform().localScale.x, 0.85f, 1e-6);
  // The launcher stands on the primary pivot.
  EXPECT_EQ(s.shooter->transform().position(), Scene::kLaunch);
}

TEST(PlayerBubblesSetup, PreGameBoostersAreTakenOnceFromTheStore) {
  SceneOptions o;
  o.superSwap = true;
  o.startPlay = false;
  {
    Scene s(kBoard, o);
    EXPECT_TRUE(s.queue->isSuperSwapActive);
    EXPECT_EQ(s.queue->shooterBubbleCount, 3);
    // The stored flag is set to 0 as the booster is taken, so the next level does not get it
    // again. The default of -1 would reveal a missing key.
    EXPECT_EQ(engine::prefs().getInt("pgb_super_swap_state", -1), 0);
    s.startPlay();
    EXPECT_TRUE(s.queue->tertiaryBubble);
    EXPECT_NEAR(s.queue->tertiaryBubble->transform().localScale.x, 0.7f, 1e-6);
  }
  struct Case {
    int flag;
    int bubbles;
    int storedAfter;
  };
  // Only a flag of 1 is spent: it raises the count from 10 to 15 and is cleared. A flag of 2 gives
  // nothing and stays as it was.
  for (const Case c : std::vector<Case>{{1, 15, 0}, {0, 10, 0}, {2, 10, 2}}) {
    SceneOptions p;
    p.startPlay = false;
    Scene s(kBoard, p);
    // A second level set-up reads the flag as the store holds it now.
    engine::prefs().setInt("pgb_extra_bubbles_state", c.flag);
    s.queue->Initialize(s.info, *s.level, *s.logic);
    EXPECT_EQ(s.queue->NumBubblesLeft(), c.bubbles) << "flag " << c.flag;
    EXPECT_EQ(engine::prefs().getInt("pgb_extra_bubbles_state", -1), c.storedAfter) << "flag " << c.flag;
  }
}

TEST(PlayerBubblesSetup, CounterShowsInfinityOnTimerLevels) {
  for (bool timer : {false, true}) {
    SceneOptions o;
    o.startPlay = false;
    if (timer) o.kind = LevelObjectiveType::Timer;
    Scene s(kBoard, o);
    auto& text = s.rt.createObject("Counter").addComponent<engine::ui::Text>();
    // The text is attached after the scene was built, so Initialize runs again with the counter in
    // place.
    s.queue->numBubblesText = &text;
    s.queue->Initialize(s.info, *s.level, *s.logic);
    s.startPlay();
    EXPECT_EQ(text.text, timer ? "\u221e" : "10");
    s.shootAt(80);
    // On timer levels a shot leaves the count itself at 10; the infinity sign does not merely
    // cover a falling number.
    EXPECT_EQ(s.queue->NumBubblesLeft(), timer ? 10 : 9);
    EXPECT_EQ(text.text, timer ? "\u221e" : "9");
  }
}

// ---- swaps -------------------------------------------------------------------------------------

TEST(PlayerBubblesSwap, TwoSlotsExchange) {
  Scene s(kBoard);
  Bubble* p = s.queue->primaryBubble.get();
  Bubble* q = s.queue->secondaryBubble.get();
  s.queue->btnSwapBubblesPressed();
  EXPECT_EQ(s.queue->currentBubble.get(), q);  // at once
  s.step();
  EXPECT_TRUE(s.queue->swappingBubbles);
  // Had this press been accepted, the slots would be exchanged twice and p would be back on the
  // launcher, which the checks below rule out.
  s.queue->btnSwapBubblesPressed();  // refused during the move
  s.run(0.25);
  EXPECT_FALSE(s.queue->swappingBubbles);
  EXPECT_EQ(s.queue->primaryBubble.get(), q);
  EXPECT_EQ(s.queue->secondaryBubble.get(), p);
  EXPECT_NEAR(q->transform().position().x, Scene::kLaunch.x, 1e-3);
  EXPECT_NEAR(q->transform().localScale.x, 1.f, 1e-3);
  EXPECT_NEAR(p->transform().localScale.x, 0.85f, 1e-3);
}

TEST(PlayerBubblesSwap, ThreeSlotsRotate) {
  SceneOptions o;
  o.superSwap = true;
  Scene s(kBoard, o);
  Bubble* p = s.queue->primaryBubble.get();
  Bubble* q = s.queue->secondaryBubble.get();
  Bubble* r = s.queue->tertiaryBubble.get();
  // The rotation moves p, q, r to q, r, p: the secondary steps up to the launcher and the old
  // primary goes to the far end.
  s.queue->SwapBubbles();
  s.run(0.25);
  EXPECT_EQ(s.queue->primaryBubble.get(), q);
  EXPECT_EQ(s.queue->secondaryBubble.get(), r);
  EXPECT_EQ(s.queue->tertiaryBubble.get(), p);
  EXPECT_EQ(s.queue->currentBubble.get(), q);
  EXPECT_NEAR(p->transform().localScale.x, 0.7f, 1e-3);
}

TEST(PlayerBubblesSwap, TwoLeftSwapsTwoOneLeftNothing) {
  SceneOptions o;
  o.superSwap = true;
  // Three bubbles for three slots leave no reserve, so each shot empties one more slot and the
  // same swap call goes from exchanging two to doing nothing.
  o.numBubbles = 3;
  Scene s(kBoard, o);
  s.shootAt(80);
  ASSERT_TRUE(s.settle());
  ASSERT_EQ(s.queue->NumBubblesLeft(), 2);
  EXPECT_FALSE(s.queue->tertiaryBubble);  // two left: the queue advanced without a new bubble
  Bubble* p = s.queue->primaryBubble.get();
  Bubble* q = s.queue->secondaryBubble.get();
  s.queue->SwapBubbles();
  s.run(0.25);
  EXPECT_EQ(s.queue->primaryBubble.get(), q);
  EXPECT_EQ(s.queue->secondaryBubble.get(), p);
  s.shootAt(80);
  ASSERT_TRUE(s.settle());
  ASSERT_EQ(s.queue->NumBubblesLeft(), 1);
  EXPECT_FALSE(s.queue->secondaryBubble);
  Bubble* last = s.queue->primaryBubble.get();
  // With one bubble left there is nothing to exchange it with, so the call must leave the slot
  // untouched.
  s.queue->SwapBubbles();
  s.run(0.25);
  EXPECT_EQ(s.queue->primaryBubble.get(), last);
}

TEST(PlayerBubblesSwap, RefusedWhileABoosterIsArmed) {
  Scene s(kBoard);
  Bubble* p = s.queue->primaryBubble.get();
  // No status event is raised here: putting the booster on the launcher is enough to block the
  // swap.
  s.queue->CreateInGameBoosterBubble(IGBBubbleType::RainbowBubble);
  s.queue->SwapBubbles();
  s.run(0.25);
  EXPECT_EQ(s.queue->primaryBubble.get(), p);
}

// ---- firing and the turn's end -------------------------------------------------------------------

TEST(PlayerBubblesShot, OpensATurnAndCountsDown) {
  Scene s(kBoard);
  const int turn = s.logic->turnNumber;
  // Kept before firing, because the shot empties both the primary and the current slot.
  Bubble* shot = s.queue->currentBubble.get();
  s.shootAt(80);
  EXPECT_EQ(s.logic->turnNumber, turn + 1);
  EXPECT_TRUE(s.logic->currentTurnActive);
  EXPECT_EQ(s.queue->LastShotBubble(), shot);
  EXPECT_FALSE(s.queue->primaryBubble);
  EXPECT_FALSE(s.queue->currentBubble);
  EXPECT_TRUE(s.screen->inputLocked);
  EXPECT_EQ(s.soundCount("Shoot"), 1);
  // The count falls when the bubble is fired, not when it lands; no time has been advanced yet.
  EXPECT_EQ(s.queue->NumBubblesLeft(), 9);
}

TEST(PlayerBubblesShot, RefusedWhileTheInputIsLocked) {
  Scene s(kBoard);
  s.screen->inputLocked = true;
  s.shootAt(80);
  EXPECT_EQ(s.queue->NumBubblesLeft(), 10);
  EXPECT_TRUE(s.queue->currentBubble);
}

TEST(PlayerBubblesRefill, TheSecondaryMovesUpAndANewBubbleGrows) {
  Scene s(kBoard);
  Bubble* q = s.queue->secondaryBubble.get();
  s.shootAt(80);
  // The flag marks the start of the refill. The move up comes first, and the new secondary is
  // checked once everything has settled.
  ASSERT_TRUE(s.runUntil([&] { return s.queue->spawningNextBubbles; }, 5));
  s.run(0.21);  // the move up
  EXPECT_EQ(s.queue->primaryBubble.get(), q);
  EXPECT_EQ(s.queue->currentBubble.get(), q);
  ASSERT_TRUE(s.settle());
  ASSERT_TRUE(s.queue->secondaryBubble);
  EXPECT_NE(s.queue->secondaryBubble.get(), q);
  EXPECT_NEAR(s.queue->secondaryBubble->transform().localScale.x, 0.85f, 1e-3);
  EXPECT_EQ(s.queue->secondaryBubble->transform().position(), s.queue->secondaryBubblePivot.position());
}

TEST(PlayerBubblesRefill, TheLastBubbleComesUpAlone) {
  SceneOptions o;
  o.numBubbles = 2;
  Scene s(kBoard, o);
  Bubble* q = s.queue->secondaryBubble.get();
  s.shootAt(80);
  ASSERT_TRUE(s.settle());
  EXPECT_EQ(s.queue->NumBubblesLeft(), 1);
  EXPECT_EQ(s.queue->primaryBubble.get(), q);
  EXPECT_FALSE(s.queue->secondaryBubble);
  s.shootAt(80);
  // Firing the last bubble leaves nothing to refill with, so the turn ends in the continue popup
  // with an empty launcher.
  ASSERT_TRUE(s.runUntil([&] { return s.screen->has("continue popup"); }, 5));
  EXPECT_EQ(s.queue->NumBubblesLeft(), 0);
  EXPECT_FALSE(s.queue->primaryBubble);
}

TEST(PlayerBubblesValidity, AColourThatLeftTheBoardIsReplaced) {
  // A blue secondary with no blue bubble on the board is replaced in place.
  Scene s({"R R G G R R G G R R G"});
  auto* q = dynamic_cast<ColorBubble*>(s.queue->secondaryBubble.get());
  ASSERT_TRUE(q);
  // The dealt secondary goes back to its pool before the slot is overwritten; otherwise it would
  // stay in the scene without a slot.
  returnToPool(&q->gameObject());
  s.queue->secondaryBubble = s.factory->CreateBubbleWithColor(C::Blue)->getComponent<Bubble>();
  Bubble* blue = s.queue->secondaryBubble.get();
  // A bubble fresh from the factory knows nothing of the slot, so its place and scale are set by
  // hand. The replacement must then show the same values.
  blue->transform().setPosition(s.queue->secondaryBubblePivot.position());
  blue->transform().localScale = {0.85f, 0.85f, 0.85f};
  s.queue->HandleTurnCompleted();  // the primary is present: only validity runs
  ASSERT_TRUE(s.queue->secondaryBubble);
  EXPECT_NE(s.queue->secondaryBubble.get(), blue);
  const C now = colourOf(s.queue->secondaryBubble);
  EXPECT_TRUE(now == C::Red || now == C::Green);
  EXPECT_EQ(s.queue->secondaryBubble->transform().position(), s.queue->secondaryBubblePivot.position());
  EXPECT_NEAR(s.queue->secondaryBubble->transform().localScale.x, 0.85f, 1e-6);
}

TEST(PlayerBubblesFresh, APooledBubbleCarriesNothingOfItsLastUse) {
  Scene s(kBoard);
  // Use up a red bubble as a board bubble with a web, wings and a score.
  ObjectPool* reds = s.pools->GetColorBubblePool(C::Red);
  // Taken straight from the pool, so the test can dirty the object without going through the board
  // or the queue.
  engine::GameObject* used = reds->GetObject();
  auto* b = used->getComponent<Bubble>();
  b->hasSpiderWeb = true;
  b->isFlyingBubble = true;
  b->score = 500;
  b->IsBeingDestroyed = true;
  b->CollidingWithAnotherBubble = true;
  b->SetColliderEnabled(false);
  // A stale cell address. If it survived the reuse, the bubble could be taken for the one at (0,
  // 0), which the last check excludes.
  b->Row = 0;
  b->Column = 0;
  // Returned to its pool in the middle of a flight that would call back.
  bool calledBack = false;
  engine::tween::moveTo(b->transform(), {3, 3, 0}, 1).onComplete([&] { calledBack = true; });
  // Stops the flight at 0.2 s of its 1 s. The 1.5 s run at the end is longer than the remaining
  // 0.8 s, so a tween that survived would show itself.
  s.run(0.2);
  returnToPool(used);
  // The queue's next red comes from the same pool object.
  s.queue->colourChoice = {};
  // Index 0 is red, the first colour met on this board. The guard is reset just above so that an
  // earlier repetition cannot turn the pick into another colour.
  s.queue->randomIndex = [](int) { return 0; };
  s.shootAt(80);
  ASSERT_TRUE(s.settle());
  // The pooled object may be in either slot. Without this flag the test would pass without having
  // checked anything if the queue took a different red.
  bool checked = false;
  for (const engine::Ref<Bubble>& slot : {s.queue->primaryBubble, s.queue->secondaryBubble})
    if (slot.get() == b) {
      checked = true;
      EXPECT_FALSE(b->hasSpiderWeb);
      EXPECT_FALSE(b->isFlyingBubble);
      EXPECT_EQ(b->score, 0);
      EXPECT_FALSE(b->wings);
      EXPECT_FALSE(b->IsBeingDestroyed);
      EXPECT_FALSE(b->CollidingWithAnotherBubble);
      EXPECT_TRUE(b->colliderEnabled());
    }
  EXPECT_TRUE(checked) << "the reused bubble was not taken by the queue";
  // The old flight never resumes: the bubble stays on its slot and nothing calls back.
  const engine::Vec3 onSlot = b->worldPosition();
  s.run(1.5);
  EXPECT_FALSE(calledBack);
  EXPECT_EQ(b->worldPosition(), onSlot);
  EXPECT_EQ(s.at(0, 0) == b, false);
}

// ---- in-game boosters ---------------------------------------------------------------------------

TEST(PlayerBubblesBooster, ActivatedHidesTheQueueCancelledBringsItBack) {
  Scene s(kBoard);
  auto& button = s.rt.createObject("Swap").addComponent<engine::ui::Button>();
  s.queue->buttonSwitch = &button;
  // The event comes first, then the bubble, in the order the booster bar uses.
  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::activated, IGBBubbleType::ColorBomb));
  s.queue->CreateInGameBoosterBubble(IGBBubbleType::ColorBomb);
  EXPECT_TRUE(s.queue->IsIGBActive);
  EXPECT_EQ(s.queue->inGameBoosterType, IGBBubbleType::ColorBomb);
  EXPECT_FALSE(shown(s.queue->primaryBubble));
  EXPECT_FALSE(shown(s.queue->secondaryBubble));
  EXPECT_FALSE(button.interactable);
  EXPECT_FALSE(s.queue->primaryBubble->colliderEnabled());
  // The pointer stays usable after the cancel, because the booster is returned to its pool and not
  // destroyed.
  Bubble* booster = s.queue->currentBubble.get();
  ASSERT_TRUE(dynamic_cast<IGBBubble*>(booster));

  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::cancelled, IGBBubbleType::ColorBomb));
  EXPECT_FALSE(s.queue->IsIGBActive);
  EXPECT_FALSE(s.queue->inGameBoosterType);
  EXPECT_FALSE(booster->gameObject().activeSelf());  // back in its pool
  // Cancelling hands the launcher back to the bubble that was hidden, so no new one is drawn.
  EXPECT_EQ(s.queue->currentBubble, s.queue->primaryBubble);
  EXPECT_TRUE(shown(s.queue->primaryBubble));
  EXPECT_TRUE(shown(s.queue->secondaryBubble));
  EXPECT_TRUE(s.queue->primaryBubble->colliderEnabled());
  EXPECT_TRUE(button.interactable);
}

TEST(PlayerBubblesBooster, SwitchingBoostersKeepsTheNewOneArmed) {
  Scene s(kBoard);
  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::activated, IGBBubbleType::ColorBomb));
  s.queue->CreateInGameBoosterBubble(IGBBubbleType::ColorBomb);
  Bubble* first = s.queue->currentBubble.get();
  // The bar announces the new booster before it stands on the launcher.
  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::activated, IGBBubbleType::HorizontalBomb));
  s.queue->CreateInGameBoosterBubble(IGBBubbleType::HorizontalBomb);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_TRUE(s.queue->IsIGBActive);
  EXPECT_EQ(s.queue->inGameBoosterType, IGBBubbleType::HorizontalBomb);
  EXPECT_FALSE(shown(s.queue->primaryBubble));
  auto* booster = dynamic_cast<IGBBubble*>(s.queue->currentBubble.get());
  ASSERT_TRUE(booster);
  EXPECT_EQ(booster->Type, IGBBubbleType::HorizontalBomb);
}

TEST(PlayerBubblesBooster, ABoosterShotDoesNotCountAndUsedRestoresTheQueue) {
  Scene s(kBoard);
  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::activated, IGBBubbleType::RainbowBubble));
  s.queue->CreateInGameBoosterBubble(IGBBubbleType::RainbowBubble);
  Bubble* primary = s.queue->primaryBubble.get();
  s.shootAt(80);
  EXPECT_EQ(s.queue->NumBubblesLeft(), 10);
  ASSERT_TRUE(s.settle());
  EXPECT_FALSE(s.queue->IsIGBActive);
  EXPECT_EQ(s.queue->primaryBubble.get(), primary);
  EXPECT_EQ(s.queue->currentBubble.get(), primary);
  EXPECT_TRUE(shown(s.queue->primaryBubble));
  // Restoring the queue must announce the booster as used exactly once; a second event would count
  // one booster twice.
  EXPECT_EQ(std::count(s.events->statuses.begin(), s.events->statuses.end(), EnumIGBEventType::used), 1);
}

TEST(PlayerBubblesHook, AHookedColourBubbleJoinsTheQueue) {
  Scene s({"R G B R G B R G B R G", " G B R G B R G B R G", "B R G B R G B R G B R"});
  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::activated, IGBBubbleType::Hook));
  s.queue->CreateInGameBoosterBubble(IGBBubbleType::Hook);
  s.aimAt(88);
  // The target is read between aiming and releasing, while the shooter's prediction stands. That
  // is why aimAt and release are called separately here instead of shootAt.
  Bubble* target = s.shooter->predictedHookBubble.get();
  ASSERT_TRUE(target);
  s.release(Scene::aimPoint(88));
  EXPECT_EQ(s.queue->NumBubblesLeft(), 10);
  ASSERT_TRUE(s.settle());
  EXPECT_EQ(s.queue->primaryBubble.get(), target);
  EXPECT_EQ(s.queue->currentBubble.get(), target);
  // The throw itself costs nothing, so the count is 10 plus the bubble brought back.
  EXPECT_EQ(s.queue->NumBubblesLeft(), 11);
  EXPECT_FALSE(s.queue->IsIGBActive);
}

TEST(PlayerBubblesHook, AHookedRecipeCountsOnceForItsGoal) {
  // The recipe sits at the bottom of the column the hook is thrown up.
  Scene s({"R G B R G B R G B R G", " G B R G B R G B R G", "B R G B R C R G B R"});
  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::activated, IGBBubbleType::Hook));
  s.queue->CreateInGameBoosterBubble(IGBBubbleType::Hook);
  s.aimAt(90);
  ASSERT_TRUE(dynamic_cast<CollectableBubble*>(s.shooter->predictedHookBubble.get()));
  s.release(Scene::aimPoint(90));
  ASSERT_TRUE(s.settle());
  // Extra time after the turn, so that a late second count would still be noticed.
  s.run(1);
  EXPECT_EQ(s.events->collectables, 1);
  EXPECT_EQ(s.logic->gameState->collected(CollectableBubbleType::Recipe), 1);
  EXPECT_EQ(s.queue->NumBubblesLeft(), 10);  // a recipe does not join the queue
}

TEST(PlayerBubblesPutBack, ThreeBranches) {
  {
    Scene s(kBoard);
    Bubble* extra = s.factory->CreateBubbleWithColor(C::Green)->getComponent<Bubble>();
    // Emptying the slot selects the branch that simply puts the bubble on the launcher.
    s.queue->primaryBubble = nullptr;
    s.queue->replaceLastBubble(extra);
    EXPECT_EQ(s.queue->primaryBubble.get(), extra);
    EXPECT_EQ(s.queue->NumBubblesLeft(), 10);  // nothing moved: no count
  }
  {
    Scene s(kBoard);
    Bubble* p = s.queue->primaryBubble.get();
    Bubble* q = s.queue->secondaryBubble.get();
    Bubble* extra = s.factory->CreateBubbleWithColor(C::Green)->getComponent<Bubble>();
    // With two slots filled, the extra bubble takes the launcher, p moves to the secondary slot
    // and q is pushed out to its pool. The count becomes 11 at once, before the move is over.
    s.queue->replaceLastBubble(extra);
    EXPECT_EQ(s.queue->NumBubblesLeft(), 11);
    EXPECT_FALSE(q->gameObject().activeSelf());  // the old secondary went back to its pool
    s.run(0.25);
    EXPECT_EQ(s.queue->primaryBubble.get(), extra);
    EXPECT_EQ(s.queue->secondaryBubble.get(), p);
  }
  {
    SceneOptions o;
    o.superSwap = true;
    Scene s(kBoard, o);
    Bubble* p = s.queue->primaryBubble.get();
    Bubble* q = s.queue->secondaryBubble.get();
    Bubble* r = s.queue->tertiaryBubble.get();
    Bubble* extra = s.factory->CreateBubbleWithColor(C::Green)->getComponent<Bubble>();
    // With three slots the bubbles p, q, r become extra, p, q, and r is the one that returns to
    // its pool.
    s.queue->replaceLastBubble(extra);
    s.run(0.25);
    EXPECT_FALSE(r->gameObject().activeSelf());
    EXPECT_EQ(s.queue->primaryBubble.get(), extra);
    EXPECT_EQ(s.queue->secondaryBubble.get(), p);
    EXPECT_EQ(s.queue->tertiaryBubble.get(), q);
    EXPECT_EQ(s.queue->NumBubblesLeft(), 11);
  }
}

TEST(PlayerBubblesContinue, TheCountIsReplacedAndTheQueueFillsAgain) {
  SceneOptions o;
  o.numBubbles = 1;
  Scene s(kBoard, o);
  s.shootAt(80);
  ASSERT_TRUE(s.runUntil([&] { return s.screen->has("continue popup"); }, 5));
  s.logic->ContinueGameForAd(true);
  EXPECT_EQ(s.queue->NumBubblesLeft(), s.config.NumExtraBubblesAd);
  EXPECT_TRUE(s.queue->primaryBubble);
  EXPECT_TRUE(s.queue->secondaryBubble);
  s.shootAt(80);
  ASSERT_TRUE(s.settle());
  // Bubbles are still left at this point, so the exact gold amount shows that a continue replaces
  // the count and does not add to it.
  s.logic->ContinueGameForAd(false);
  EXPECT_EQ(s.queue->NumBubblesLeft(), s.config.NumExtraBubblesGold);
}
