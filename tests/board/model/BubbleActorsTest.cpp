/*
 * Checks the life of board bubbles: how tile records become pooled bubbles, how these fall, fly
 * and land, and how their effects run and go back to a pool. Most tests build a Scene, which wires
 * real pools and a factory to a FakeGameLogic; bubbles call that fake through gameLogic, and it
 * records the calls instead of resolving them. Tests start an action, advance the frame driver by
 * a chosen span and check the state on both sides of a time limit. Pools hand the same objects out
 * again, so several tests take an object twice to see that nothing of its last use remains. Colour
 * orders are kept in the preferences and must be written before PreLevelInitialize reads them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/model/AutoKillPooled.h"
#include "board/model/BlockerChameleonBubble.h"
#include "board/model/BlockerFlyingBubble.h"
#include "board/model/BlockerSpiderWeb.h"
#include "board/model/BoardEvents.h"
#include "board/model/BoardSounds.h"
#include "board/model/BubbleArt.h"
#include "board/model/BubbleFactory.h"
#include "board/model/BubbleTemplates.h"
#include "board/model/CloudCover.h"
#include "board/model/CollectableAnimation.h"
#include "board/model/CollectableBubble.h"
#include "board/model/ColorBubble.h"
#include "board/model/EffectTemplates.h"
#include "board/model/Falling.h"
#include "board/model/FxPool.h"
#include "board/model/IGBBubble.h"
#include "board/model/IceCover.h"
#include "board/model/Level.h"
#include "board/model/ParticleScale.h"
#include "board/model/ParticleToTarget.h"
#include "board/model/PoolReturn.h"
#include "board/model/SpecialBubble.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "engine/testing/FrameDriver.h"

namespace {

// Records what bubbles hand to the shot resolution, with the game time of each call.
class FakeGameLogic : public BoardEvents {
 public:
  // One entry per touched bubble, in call order, with the shot first in the pair.
  std::vector<std::pair<Bubble*, Bubble*>> matches;
  std::vector<Bubble*> topRow;
  struct Ring {
    std::vector<Bubble*> bubbles;
    // The delay argument as passed. It is not added to the time below, so a test can tell a late
    // call from a call with a delay.
    float delay;
    double at;
  };
  std::vector<Ring> rings;
  // Pairs the hooked bubble with the game time of the call, so a test can subtract the time of the
  // throw.
  std::vector<std::pair<Bubble*, double>> hooked;
  // Keeps one list per call, unmerged, so that a second scoring of the same shot would show up as
  // an extra entry.
  std::vector<std::vector<Bubble*>> burstScored;
  double now() const { return runtime().time().time; }
  void HandleMatches(Bubble* shot, Bubble* touched) override { matches.emplace_back(shot, touched); }
  void HandleTopRowMatches(Bubble* shot) override { topRow.push_back(shot); }
  // Nothing is popped here: the listed bubbles stay as they are, and a test can go on to check
  // where they stand.
  void RingExplodeBubbles(std::vector<Bubble*> b, bool, float delay) override { rings.push_back({b, delay, now()}); }
  void handleBubbleHooked(Bubble* b) override { hooked.emplace_back(b, now()); }
  void setBubblesBurstScore(const std::vector<Bubble*>& b) override { burstScored.push_back(b); }
  // Set by a test to simulate a running turn. A scene starts with no turn active.
  bool turnActive = false;
  bool isTurnActive() const override { return turnActive; }
};

// The game's pools, built from the real templates, over a 6 x 11 board.
struct Scene {
  // Has to be declared before rt, which refers to a part of it: members are built in declaration
  // order and destroyed in reverse.
  engine::testing::TestRuntime t;
  engine::Runtime& rt = t.runtime;
  // This and the three pointers below refer to components owned by objects of the runtime, so they
  // must not outlive t.
  FakeGameLogic* logic;
  BubblePool* pools;
  FxPool* fx;
  BubbleFactory* factory;
  Level level{6, 11};

  // The steps depend on each other: the templates go in before InitializeAll, and the logic has
  // its level, layout and effect pool before a test can make a bubble that asks for them.
  Scene() {
    logic = &rt.createObject("logic").addComponent<FakeGameLogic>();
    logic->level = &level;
    logic->layoutInfo = ScreenLayoutInfo::forBoard(BubbleArt::kWorldSize, BubbleArt::kWorldSize, 6, 11);
    pools = &rt.createObject("BubblePool").addComponent<BubblePool>();
    BubbleTemplates::fill(*pools, 1);
    pools->InitializeAll();
    fx = &rt.createObject("FxPool").addComponent<FxPool>();
    EffectTemplates::fill(*fx);
    logic->fxPool = fx;
    factory = &rt.createObject("factory").addComponent<BubbleFactory>();
    factory->GameLogic = logic;
    factory->BubblePool = pools;
  }

  // Writes the count and then one key per slot: {Green, Red} gives a count of 2, Green under index
  // 0 and Red under index 1. An empty order writes the count 0 and no colour keys. Keys left by a
  // longer order are not removed.
  void storeOrder(std::vector<ColorBubbleType> order) {
    engine::prefs().setInt("num_available_colors", static_cast<int>(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i)
      engine::prefs().setInt("available_colors_" + std::to_string(i), static_cast<int>(order[i]));
  }

  // Links both ways, the cell into the bubble and the bubble into the cell, because a return to
  // the pool looks at both. The object must carry a Bubble, since the result is used unchecked. No
  // position is set here; tests that need one set it themselves.
  Bubble* place(engine::GameObject* obj, int row, int col) {
    auto* b = obj->getComponent<Bubble>();
    b->Row = row;
    b->Column = col;
    level.SetTile(row, col, b);
    return b;
  }
  double now() const { return logic->now(); }
};

// Passes null through, so the result of CreateBubble can go straight in. An object of another kind
// gives null too, which the callers catch with ASSERT_NE.
template <class T>
T* kind(engine::GameObject* obj) {
  return obj ? obj->getComponent<T>() : nullptr;
}

}  // namespace

// The number of the class, less one, is the slot in the stored order, taken modulo its length.
// With three colours Random3 reads slot 2, Random4 wraps from 3 to 0 and Random10 from 9 to 0, so
// both of the last two give Green.
TEST(BubbleFactory, RandomClassesFollowTheStoredOrderAndWrapAround) {
  Scene s;
  s.storeOrder({ColorBubbleType::Green, ColorBubbleType::Red, ColorBubbleType::Yellow});
  LevelInfo info;
  info.AvailableColors = {ColorBubbleType::Blue};  // ignored: an order is stored already
  s.factory->PreLevelInitialize(info);
  struct Case {
    RandomBubbleType cls;
    ColorBubbleType colour;
  };
  for (auto c : std::vector<Case>{{RandomBubbleType::Random1, ColorBubbleType::Green},
                                  {RandomBubbleType::Random3, ColorBubbleType::Yellow},
                                  {RandomBubbleType::Random4, ColorBubbleType::Green},
                                  {RandomBubbleType::Random10, ColorBubbleType::Green}}) {
    RandomBubbleTileInfo tile;
    tile.Type = c.cls;
    auto* b = kind<ColorBubble>(s.factory->CreateBubble(&tile));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Type, c.colour) << EnumName(c.cls);
    // Bubbles taken straight from a pool lack this link; here the factory has to set it.
    EXPECT_EQ(b->gameLogic.get(), s.logic);
  }
}

TEST(BubbleFactory, AMissingStoredColourReadsAsRed) {
  Scene s;
  engine::prefs().setInt("num_available_colors", 2);
  engine::prefs().setInt("available_colors_0", static_cast<int>(ColorBubbleType::Blue));  // no key 1
  LevelInfo info;
  // Differs from both Blue and Red, so that a fallback to the level's own colours could not pass
  // for the expected default.
  info.AvailableColors = {ColorBubbleType::Yellow};
  s.factory->PreLevelInitialize(info);
  // The stored count sets the length, so the gap keeps its slot and Random2 reads index 1 instead
  // of wrapping round to Blue.
  ASSERT_EQ(s.factory->RandomizedColorBubblePrefabs.size(), 2u);
  RandomBubbleTileInfo tile;
  tile.Type = RandomBubbleType::Random2;
  auto* b = kind<ColorBubble>(s.factory->CreateBubble(&tile));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Type, ColorBubbleType::Red);
  EXPECT_FALSE(engine::prefs().hasKey("available_colors_1"));  // the stored order is left alone
}

TEST(BubbleFactory, StoresAShuffledOrderOnlyWhenNoneIsStored) {
  Scene s;
  LevelInfo info;
  info.AvailableColors = {ColorBubbleType::Purple, ColorBubbleType::Blue};
  s.factory->PreLevelInitialize(info);
  EXPECT_EQ(engine::prefs().getInt("num_available_colors"), 2);
  const int first = engine::prefs().getInt("available_colors_0");
  // The shuffle may put either of the two colours first, so both stored values are accepted.
  EXPECT_TRUE(first == 3 || first == 2);
  EXPECT_EQ(s.factory->RandomizedColorBubblePrefabs.size(), 2u);
}

// A count of 0 leaves no slot to wrap to, and a remainder by zero would be undefined. The factory
// has to notice this, log it and return null.
TEST(BubbleFactory, RandomTileWithNoStoredColoursStaysEmpty) {
  Scene s;
  s.storeOrder({});
  s.factory->PreLevelInitialize(LevelInfo{});
  RandomBubbleTileInfo tile;
  engine::log::Capture log;
  EXPECT_EQ(s.factory->CreateBubble(&tile), nullptr);
  EXPECT_TRUE(log.contains("no stored colours"));
}

// One record of each kind goes through the same CreateBubble call. The flags set on the records
// show which of them a kind takes over and which it drops.
TEST(BubbleFactory, EachTileRecordBuildsItsKind) {
  Scene s;
  BubbleTileInfo iced;
  iced.Type = ColorBubbleType::Blue;
  iced.CoverType = CoverType::Ice;
  iced.hasSpiderWeb = true;
  auto* blue = kind<ColorBubble>(s.factory->CreateBubble(&iced));
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->Type, ColorBubbleType::Blue);
  EXPECT_EQ(blue->CoverType, CoverType::Ice);
  // Carried as a flag at this point: the child count checked next stays at two, so CreateBubble
  // has attached no web object. AddSpiderWeb does that separately.
  EXPECT_TRUE(blue->hasSpiderWeb);
  ASSERT_EQ(blue->gameObject().childCount(), 2u);  // art, then the cover
  EXPECT_NE(blue->gameObject().child(1)->getComponent<IceCover>(), nullptr);

  BubbleTileInfo chameleonTile;
  chameleonTile.Type = ColorBubbleType::Purple;
  chameleonTile.hasChameleon = true;
  // hasChameleon outranks the colour: the record is a coloured tile, yet the bubble comes from the
  // chameleon pool.
  auto* chameleon = kind<BlockerChameleonBubble>(s.factory->CreateBubble(&chameleonTile));
  ASSERT_NE(chameleon, nullptr);
  EXPECT_EQ(chameleon->Type, ColorBubbleType::Green);  // the pooled object's colour, not the tile's

  BlockerTileInfo iron;
  iron.hasSpiderWeb = true;
  iron.isFlyingBubble = true;
  auto* ironBubble = kind<BlockerBubble>(s.factory->CreateBubble(&iron));
  ASSERT_NE(ironBubble, nullptr);
  EXPECT_EQ(ironBubble->Type, BlockerBubbleType::IronBubble);
  // Both flags were set on the record, but a blocker comes out with neither. The booster below
  // does keep its flying flag.
  EXPECT_FALSE(ironBubble->hasSpiderWeb);
  EXPECT_FALSE(ironBubble->isFlyingBubble);

  BoosterTileInfo bomb;
  bomb.BubbleType = SpecialBubbleType::TintBomb;
  bomb.isFlyingBubble = true;
  auto* special = kind<SpecialBubble>(s.factory->CreateBubble(&bomb));
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special->Type, SpecialBubbleType::TintBomb);
  EXPECT_TRUE(special->isFlyingBubble);

  CollectableTileInfo recipe;
  recipe.hasSpiderWeb = true;
  auto* collectable = kind<CollectableBubble>(s.factory->CreateBubble(&recipe));
  ASSERT_NE(collectable, nullptr);
  EXPECT_FALSE(collectable->hasSpiderWeb);

  // A plain record and a null one both mean an empty cell, so null is a normal result here and
  // callers have to expect it.
  TileInfo empty;
  EXPECT_EQ(s.factory->CreateBubble(&empty), nullptr);
  EXPECT_EQ(s.factory->CreateBubble(nullptr), nullptr);
}

// The board is read row by row from row 0: Blue at (0,4), the chameleon at (1,2), Red at (3,0).
// Red is placed first and stands in the lowest column, so neither creation order nor a scan by
// columns would give this result. The chameleon counts as its own colour, Green.
TEST(BubbleFactory, ShootingColoursInOrderOfFirstSight) {
  Scene s;
  s.place(s.factory->CreateBubbleWithColor(ColorBubbleType::Red), 3, 0);
  s.place(s.factory->CreateBubbleWithColor(ColorBubbleType::Blue), 0, 4);
  s.place(s.factory->GetChameleonBubble(), 1, 2);
  s.factory->PostTurnSetup(s.level);
  ASSERT_EQ(s.factory->ShootingColorBubblePrefabs.size(), 3u);
  EXPECT_EQ(s.factory->ShootingColorBubblePrefabs[0], s.pools->GetColorBubblePool(ColorBubbleType::Blue));
  EXPECT_EQ(s.factory->ShootingColorBubblePrefabs[1], s.pools->GetColorBubblePool(ColorBubbleType::Green));
  EXPECT_EQ(s.factory->ShootingColorBubblePrefabs[2], s.pools->GetColorBubblePool(ColorBubbleType::Red));
}

TEST(BubbleFactory, IronOnlyBoardGivesBlueShots) {
  Scene s;
  BlockerTileInfo iron;
  s.place(s.factory->CreateBubble(&iron), 0, 0);
  s.factory->PostTurnSetup(s.level);
  // Iron has no colour to shoot at, so the list stays empty and CreateRandomColorBubble has to
  // fall back to Blue instead of drawing from nothing.
  EXPECT_TRUE(s.factory->ShootingColorBubblePrefabs.empty());
  EXPECT_EQ(kind<ColorBubble>(s.factory->CreateRandomColorBubble())->Type, ColorBubbleType::Blue);
}

// The casts build enum values that no pool belongs to. A lookup has to check its range before
// indexing, and each of the three calls leaves one log entry.
TEST(BubblePool, OutOfRangeValuesLogAndGiveNothing) {
  Scene s;
  engine::log::Capture log;
  EXPECT_EQ(s.pools->GetColorBubblePool(static_cast<ColorBubbleType>(7)), nullptr);
  EXPECT_EQ(s.pools->GetCoverPool(CoverType::None), nullptr);
  EXPECT_EQ(s.pools->GetBoosterBubblePool(static_cast<SpecialBubbleType>(6)), nullptr);
  EXPECT_EQ(log.count("BubblePool"), 3);
}

TEST(BubblePool, RoundTripResetsTheBubbleAndFreesOnlyItsOwnCell) {
  Scene s;
  ObjectPool* reds = s.pools->GetColorBubblePool(ColorBubbleType::Red);
  auto* first = kind<ColorBubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Red));
  s.place(&first->gameObject(), 2, 3);
  // From here the bubble is dirtied on purpose: each value differs from what a fresh bubble has,
  // so a reset that skipped one of them would fail a check further down.
  first->score = 150;
  first->IsBeingDestroyed = true;
  first->playColorBubbleSFX = false;
  first->Explode();
  s.factory->AddCover(first->gameObject(), CoverType::Cloud);
  s.factory->AddFlyingWings(*first);
  ASSERT_TRUE(first->wings);
  first->childTransform->transform().localScale = {2, 2, 1};

  // A new shot takes the cell before the old bubble goes back.
  auto* shot = kind<ColorBubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Blue));
  // The old bubble still has row 2 and column 3, while the cell now holds the shot. A return that
  // cleared the cell by its coordinates alone would take the new shot off the board.
  s.level.SetTile(2, 3, shot);
  returnToPool(&first->gameObject());
  EXPECT_EQ(s.level.GetTile(2, 3), shot);
  EXPECT_EQ(first->gameObject().childCount(), 1u);  // the cloud went back to its own pool

  auto* again = kind<ColorBubble>(reds->GetObject());
  // The same object has to come back, or the checks below would look at a fresh bubble and prove
  // nothing about the reset.
  ASSERT_EQ(again, first);
  EXPECT_EQ(again->score, 0);
  EXPECT_FALSE(again->wings);
  EXPECT_FALSE(again->IsBeingDestroyed);
  EXPECT_TRUE(again->playColorBubbleSFX);
  EXPECT_TRUE(again->colliderEnabled());
  EXPECT_EQ(again->CoverType, CoverType::None);
  EXPECT_EQ(again->childTransform->transform().localScale, (engine::Vec3{1, 1, 1}));

  // The opposite case: the cell still holds this very bubble, so its return has to empty it.
  s.place(&again->gameObject(), 4, 4);
  returnToPool(&again->gameObject());
  EXPECT_EQ(s.level.GetTile(4, 4), nullptr);
}

TEST(BubbleSounds, AColourBubblePopsWithItsSoundUnlessSilenced) {
  Scene s;
  std::vector<std::string> played;
  // While a sink is set it receives the sound names. It refers to the local vector, so it is
  // removed again before that vector goes out of scope.
  s.rt.service<BoardSounds>().sink = [&](std::string_view name) { played.emplace_back(name); };
  auto* b = kind<ColorBubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Blue));
  b->playExplosionSound();
  b->playColorBubbleSFX = false;
  b->playExplosionSound();
  s.rt.service<BoardSounds>().sink = nullptr;
  b->playColorBubbleSFX = true;
  b->playExplosionSound();  // through the SoundPlayer: no sound system in this scene, nothing happens
  // Three calls, one entry: the second was silenced by the flag and the third came after the sink
  // was removed.
  EXPECT_EQ(played, std::vector<std::string>{"BubblePopSuccess"});
}

TEST(BubbleCovers, CloudRestoresItsSpriteAndOrderWhenReturned) {
  Scene s;
  ObjectPool* clouds = s.pools->GetCoverPool(CoverType::Cloud);
  auto* cloud = clouds->GetObject()->getComponent<CloudCover>();
  // Copied before the sprite is cleared, so the check compares with the value from before the
  // change.
  const auto original = cloud->originalSprite;
  cloud->spriteRenderer->sprite = nullptr;
  cloud->spriteRenderer->sortingOrder = 9;
  returnToPool(&cloud->gameObject());
  EXPECT_EQ(cloud->spriteRenderer->sprite, original);
  // The order a cover needs to lie between the bubble's art at 1 and the web at 3.
  EXPECT_EQ(cloud->spriteRenderer->sortingOrder, 2);
}

TEST(BubbleTemplates, EveryBoardKindHasItsArtColliderAndAnimator) {
  Scene s;
  struct Case {
    ObjectPool* pool;
    const char* sprite;
  };
  const std::vector<Case> cases = {
      {s.pools->GetColorBubblePool(ColorBubbleType::Red), "bubble_red"},
      {s.pools->GetColorBubblePool(ColorBubbleType::Yellow), "bubble_yellow"},
      {s.pools->GetBlockerBubblePool(BlockerBubbleType::IronBubble), "blocker_iron"},
      {s.pools->GetBlockerBubblePool(BlockerBubbleType::SpiderWeb), "overlay_web"},
      {s.pools->GetBlockerBubblePool(BlockerBubbleType::Chameleon), "chameleon_green"},
      {s.pools->GetBoosterBubblePool(SpecialBubbleType::DirectionalLineBlast), "special_line_blast"},
      {s.pools->GetCollectableBubblePool(CollectableBubbleType::Recipe), "bubble_recipe"},
      {s.pools->GetPurchasableBoosterBubblePool(IGBBubbleType::Hook), "booster_hook"},
  };
  const int bubbleLayer = engine::layerFromName("Bubble");
  for (const auto& c : cases) {
    ASSERT_NE(c.pool, nullptr) << c.sprite;
    auto* b = kind<Bubble>(c.pool->GetObject());
    ASSERT_NE(b, nullptr) << c.sprite;
    ASSERT_TRUE(b->spriteRenderer) << c.sprite;
    EXPECT_EQ(b->spriteRenderer->sprite->name, c.sprite);
    EXPECT_EQ(b->spriteRenderer->sortingLayerName(), "Bubbles");
    // The web has to be drawn above a cover, which is at 2. The name is wrapped in a std::string
    // because comparing two const char pointers would compare addresses, not text.
    EXPECT_EQ(b->spriteRenderer->sortingOrder, std::string(c.sprite) == "overlay_web" ? 3 : 1) << c.sprite;
    ASSERT_TRUE(b->circleCollider) << c.sprite;
    EXPECT_EQ(b->circleCollider->layer(), bubbleLayer) << c.sprite;
    // Measured in world units, so the scale of the object counts as well as the radius set on the
    // collider.
    EXPECT_NEAR(b->circleCollider->worldCircle().radius, BubbleArt::kWorldSize / 2, 1e-5) << c.sprite;
    // Searched through the children too, since the animator need not sit on the bubble's own
    // object.
    auto* anim = b->gameObject().getComponentInChildren<engine::Animator>();
    ASSERT_NE(anim, nullptr) << c.sprite;
    EXPECT_TRUE(anim->hasState("Explode") && anim->hasState("Falling")) << c.sprite;
  }
}

TEST(BubbleTemplates, OverlaysSitOnTheirBubbleWithTheirOwnArt) {
  Scene s;
  BubbleTileInfo tile;
  tile.CoverType = CoverType::Cloud;
  auto* obj = s.factory->CreateBubble(&tile);
  auto* b = s.place(obj, 0, 0);
  // The order of these two calls fixes the child indices used below: web at 2, wings at 3.
  s.factory->AddSpiderWeb(*b);
  s.factory->AddFlyingWings(*b);
  ASSERT_EQ(obj->childCount(), 4u);  // art, cover, web, wings
  struct Case {
    std::size_t child;
    const char* sprite;
    int order;
  };
  for (auto c : std::vector<Case>{{1, "cover_cloud", 2}, {2, "overlay_web", 3}, {3, "overlay_wings", 4}}) {
    auto* sr = obj->child(c.child)->getComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(sr, nullptr) << c.sprite;
    EXPECT_EQ(sr->sprite->name, c.sprite);
    EXPECT_EQ(sr->sortingOrder, c.order) << c.sprite;
    // An overlay shares the bubble's centre; an offset would show as art sliding off its bubble.
    EXPECT_EQ(sr->gameObject().transform().position(), obj->transform().position()) << c.sprite;
  }
  // The web over a bubble is never hit on its own.
  EXPECT_FALSE(obj->child(2)->getComponent<Bubble>()->circleCollider->enabled());
  // Switching off the web's collider must leave the bubble's own one on, since that one takes the
  // hits.
  EXPECT_TRUE(b->circleCollider->enabled());
}

TEST(BubbleFalling, DropsFadesLateReturnsTheCoverAtOnceAndTheBubbleAfterOneSecond) {
  Scene s;
  BubbleTileInfo tile;
  tile.CoverType = CoverType::Ice;
  auto* obj = s.factory->CreateBubble(&tile);
  // Fetched before the fall, because Fall hands the cover back at once and it can no longer be
  // reached as a child.
  auto* ice = obj->child(1);
  auto* b = s.place(obj, 3, 3);
  obj->transform().setPosition({1, 2, 0});
  s.level.Tiles[3][3] = nullptr;  // it has left its cell
  obj->getComponent<Falling>()->Fall(s.level);
  EXPECT_EQ(obj->getComponent<ColorBubble>()->CoverType, CoverType::None);
  EXPECT_FALSE(ice->activeSelf());
  EXPECT_FALSE(b->circleCollider->enabled());
  s.t.driver.runFor(0.75);
  EXPECT_FLOAT_EQ(b->spriteRenderer->color.a, 1.f);  // the fade starts at 0.8 s
  // Now 0.9 s into the fall, about halfway between the start of the fade at 0.8 s and the end at 1
  // s. The bounds are wide enough for the exact frame not to matter.
  s.t.driver.runFor(0.15);
  EXPECT_GT(b->spriteRenderer->color.a, 0.f);
  EXPECT_LT(b->spriteRenderer->color.a, 0.75f);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_LT(obj->transform().position().y, 0.f);
  // Adds up to 0.75 + 0.15 + 0.12 = 1.02 s, just past the second after which the bubble goes back.
  s.t.driver.runFor(0.12);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_EQ(b->spriteRenderer->color.a, 0.f);  // faded out by the time it went back
  // The last point of the drop path, which a later test checks as path[4].
  EXPECT_EQ(obj->transform().position(), (engine::Vec3{0, -2, 0}));
  // Taken again: full opacity, collider back, and no leftover tween moves it.
  auto* again = s.pools->GetColorBubblePool(ColorBubbleType::Red)->GetObject();
  ASSERT_EQ(again, obj);
  EXPECT_EQ(b->spriteRenderer->color.a, 1.f);
  EXPECT_TRUE(again->getComponent<engine::CircleCollider2D>()->enabled());
  again->transform().setPosition({0, 3, 0});
  // A tween left over from the first use would pull the bubble off its new position during this
  // time.
  s.t.driver.runFor(0.2);
  EXPECT_EQ(again->transform().position(), (engine::Vec3{0, 3, 0}));
}

TEST(BubbleFalling, DropPathRunsThroughTheFiveClampedPoints) {
  // Takes its inputs as plain arguments, so the path can be checked without a scene or a clock.
  const auto path = Falling::dropPath({3, 1, 0}, -1.f, -1.1f);
  ASSERT_EQ(path.size(), 5u);
  EXPECT_EQ(path[0], path[1]);
  EXPECT_EQ(path[2], (engine::Vec3{3.5f, -0.5f, 0}));  // 3 − (−1) clamped to 3.5
  // The two number arguments come back unchanged as the fourth point, just before the common end
  // at (0, -2).
  EXPECT_EQ(path[3], (engine::Vec3{-1, -1.1f, 0}));
  EXPECT_EQ(path[4], (engine::Vec3{0, -2, 0}));
}

TEST(BubbleFalling, ANewShotInTheOldCellStaysWhenTheFallEnds) {
  Scene s;
  auto* old = s.place(s.factory->CreateBubbleWithColor(ColorBubbleType::Red), 2, 3);
  // Only the cell is cleared: the falling bubble keeps row 2 and column 3, which by the end of the
  // fall belong to the new shot.
  s.level.Tiles[2][3] = nullptr;
  old->gameObject().getComponent<Falling>()->Fall(s.level);
  auto* shot = s.place(s.factory->CreateBubbleWithColor(ColorBubbleType::Blue), 2, 3);
  // Longer than the one second of a fall, so the old bubble has gone back and had its chance to
  // clear the cell.
  s.t.driver.runFor(1.1);
  EXPECT_FALSE(old->gameObject().activeSelf());
  EXPECT_EQ(s.level.GetTile(2, 3), shot);
}

TEST(BubbleFalling, WingsRelocateInsteadOfFalling) {
  Scene s;
  auto* obj = s.factory->CreateBubbleWithColor(ColorBubbleType::Green);
  auto* b = obj->getComponent<Bubble>();
  b->isFlyingBubble = true;
  s.factory->AddFlyingWings(*b);
  ASSERT_TRUE(b->wings);
  obj->transform().setPosition({1, 1, 0});
  // During a turn the wings wait for its end before they choose a cell.
  s.logic->turnActive = true;
  // With wings on, Fall passes the bubble to them: the move is requested but not begun, and the
  // collider stays on because the bubble has not left play.
  obj->getComponent<Falling>()->Fall(s.level);
  EXPECT_TRUE(b->wings->shouldFlyToNewLocation);
  EXPECT_FALSE(b->wings->isFlyingToNewLocation);
  EXPECT_TRUE(b->circleCollider->enabled());
  // Longer than a whole fall, so a bubble that dropped in spite of its wings would be inactive by
  // now.
  s.t.driver.runFor(1.5);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_EQ(obj->transform().position(), (engine::Vec3{1, 1, 0}));
}

TEST(BubbleFalling, CollectableGrowsThenFliesToTheGoalCounter) {
  Scene s;
  CollectableTileInfo tile;
  auto* obj = s.factory->CreateBubble(&tile);
  auto* falling = obj->getComponent<Falling>();
  ASSERT_TRUE(falling->collectable);
  ASSERT_TRUE(falling->animSprite);
  falling->Fall(s.level);
  // For the flight the bubble swaps sprites: the flying one is switched on and its own renderer
  // off, so that the two are not drawn over each other.
  EXPECT_TRUE(falling->animSprite->activeSelf());
  EXPECT_FALSE(falling->spriteRenderer->enabled());
  s.t.driver.runFor(0.28);
  // By 0.28 s the growth to 1.5 times its size is almost done; the tolerance covers the last
  // frames.
  EXPECT_NEAR(obj->transform().localScale.x, 1.5f, 0.02f);
  EXPECT_EQ(obj->transform().position(), (engine::Vec3{}));  // it grows in place first
  s.t.driver.runFor(0.5);
  EXPECT_GT(obj->transform().position().y, 1.f);
  EXPECT_TRUE(obj->activeSelf());
  // Brings the total to 0.28 + 0.5 + 0.25 = 1.03 s. At 0.78 s the bubble was still on its way.
  s.t.driver.runFor(0.25);
  EXPECT_FALSE(obj->activeSelf());
  // It went back at the end of its flight: on the counter, shrunk.
  const auto p = obj->transform().position();
  EXPECT_NEAR(p.x, 2.f, 1e-5);
  EXPECT_NEAR(p.y, 4.35f, 1e-5);
  EXPECT_NEAR(obj->transform().localScale.x, 0.5f, 1e-5);
  // Back from the pool: own sprite, no flying sprite, its own size.
  ASSERT_EQ(s.pools->GetCollectableBubblePool(CollectableBubbleType::Recipe)->GetObject(), obj);
  EXPECT_TRUE(falling->spriteRenderer->enabled());
  EXPECT_FALSE(falling->animSprite->activeSelf());
  // The flight left the object at half size, so without this reset the next recipe bubble would
  // start out small.
  EXPECT_EQ(obj->transform().localScale.x, 1.f);
}

TEST(BubbleFalling, CollectedRecipeEffectFliesItsSpriteToTheCounter) {
  Scene s;
  // Starts away from the counter, so that reaching it proves a movement.
  auto* fx = FxPool::spawnAt(s.fx->GetCollectableBubbleParticlePool(CollectableBubbleType::Recipe), {-1, 1, 0});
  ASSERT_NE(fx, nullptr);
  auto* anim = fx->getComponent<CollectableAnimation>();
  ASSERT_TRUE(anim && anim->animSprite);
  s.t.driver.step();
  EXPECT_TRUE(anim->animSprite->activeSelf());
  s.t.driver.runFor(1.0);
  // The sprite is measured, not the effect object that holds it. It ends at the same place and
  // size as a falling collectable.
  EXPECT_NEAR(anim->animSprite->transform().position().x, 2.f, 1e-3);
  EXPECT_NEAR(anim->animSprite->transform().position().y, 4.35f, 1e-3);
  EXPECT_NEAR(anim->animSprite->transform().localScale.x, 0.5f, 1e-3);
}

TEST(BubbleFlight, DurationIsThePathLengthOverTheShotSpeed) {
  // The segments are (1, 4) and (-2, 3), of length √17 ≈ 4.12 and √13 ≈ 3.61. Together 7.73 units
  // at 30 units a second take about 0.26 s.
  EXPECT_NEAR(Bubble::getDurationForPath({{0, -4, 0}, {1, 0, 0}, {-1, 3, 0}}),
              (std::sqrt(17.f) + std::sqrt(13.f)) / 30.f, 1e-6);
  EXPECT_NEAR(Bubble::getDurationForPath({{0, -4, 0}, {1, 0, 5}, {-1, 3, 0}}),
              (std::sqrt(17.f) + std::sqrt(13.f)) / 30.f, 1e-6);  // z is not measured
  // A single point has no segment, so the sum is zero and no time is spent.
  EXPECT_EQ(Bubble::getDurationForPath({{1, 1, 0}}), 0.f);
}

TEST(BubbleFlight, ShotHandsEachCollidedBubbleOnArrival) {
  Scene s;
  auto* shot = kind<Bubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Red));
  auto* a = kind<Bubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Red));
  auto* b = kind<Bubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Blue));
  shot->transform().setPosition({0, -4, 0});
  shot->Shoot({{0, -4, 0}, {1.8f, 0, 0}, {0, 2, 0}}, {a, b});
  // Read after Shoot but before the driver runs, so the clock still shows the start of the flight.
  const double end = s.now() + Bubble::getDurationForPath({{0, -4, 0}, {1.8f, 0, 0}, {0, 2, 0}});
  ASSERT_TRUE(s.t.driver.runUntil([&] { return !s.logic->matches.empty(); }));
  // One and a half frames at 60 a second, because arrival is noticed on a frame and not between
  // two.
  EXPECT_NEAR(s.now(), end, 1.5 / 60);
  ASSERT_EQ(s.logic->matches.size(), 2u);
  EXPECT_EQ(s.logic->matches[0], std::make_pair(shot, a));
  // The blue bubble is handed over as well: the flight passes on the list in its order and leaves
  // the comparison of colours to the game logic.
  EXPECT_EQ(s.logic->matches[1], std::make_pair(shot, b));
  EXPECT_NEAR(shot->worldPosition().x, 0.f, 1e-5);
  EXPECT_NEAR(shot->worldPosition().y, 2.f, 1e-5);
}

// Where a flight stands halfway: on a curve through the bend, or on the straight segments.
TEST(BubbleFlight, PlainShotsCurveThroughTheBendBoostersFlyStraightSegments) {
  struct Case {
    bool booster;
    IGBBubbleType type;
    bool straight;
  };
  for (auto c : std::vector<Case>{{false, IGBBubbleType::ColorBomb, false},
                                  {true, IGBBubbleType::ColorBomb, true},
                                  {true, IGBBubbleType::RainbowBubble, true},
                                  {true, IGBBubbleType::HorizontalBomb, true}}) {
    // A new scene for each case, so the clock and the recorded matches start empty; the two-second
    // limit below relies on that.
    Scene s;
    auto* shot = c.booster ? kind<Bubble>(s.factory->BubblePool->GetPurchasableBoosterBubblePool(c.type)->GetObject())
                           : kind<Bubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Red));
    // Needed for the boosters, which come straight from their pool and not through the factory.
    // Without it their arrival would not reach the fake.
    shot->gameLogic = s.logic;
    auto* target = kind<Bubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Red));
    shot->transform().setPosition({0, 0, 0});
    shot->Shoot({{0, 0, 0}, {3, 3, 0}, {6, 0, 0}}, {target});
    // Sample the flight; measure how far it strays from the two straight segments.
    float worst = 0;
    // The path is about 8.5 units and takes some 0.28 s; the limit of two seconds ends the loop if
    // the shot does not arrive.
    while (s.logic->matches.empty() && s.now() < 2) {
      s.t.driver.step();
      const auto p = shot->worldPosition();
      // The height above the straight path, which runs along y = x up to x = 3 and along y = 6 - x
      // after it. The point (4, 2) gives 2 - (6 - 4) = 0.
      const float onSegments = p.x <= 3 ? p.y - p.x : p.y - (6 - p.x);
      worst = std::max(worst, std::abs(onSegments));
    }
    ASSERT_EQ(s.logic->matches.size(), 1u) << EnumName(c.type);
    if (c.straight)
      EXPECT_LT(worst, 1e-4f) << EnumName(c.type);
    else
      EXPECT_GT(worst, 0.1f);
  }
}

TEST(BubbleFlight, TopRowFlightTakesAFifthOfASecond) {
  Scene s;
  auto* shot = kind<Bubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Red));
  // The path is about 24.2 units long and would take 0.8 s at shot speed. Arrival between 0.18 s
  // and 0.23 s shows that the length is not used.
  shot->ShootTopRow({{0, -4, 0}, {3, 20, 0}}, {});
  s.t.driver.runFor(0.18);
  EXPECT_TRUE(s.logic->topRow.empty());
  s.t.driver.runFor(0.05);
  EXPECT_EQ(s.logic->topRow, std::vector<Bubble*>{shot});
}

TEST(BubbleFlight, AFlightStopsWhenTheBubbleGoesBackToItsPool) {
  Scene s;
  auto* shot = kind<Bubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Red));
  // A flight of 9 units lasts 0.3 s. The return comes at 0.1 s and the wait runs on to 0.6 s, well
  // past the arrival that must not be reported.
  shot->Shoot({{0, -4, 0}, {0, 5, 0}}, {shot});
  s.t.driver.runFor(0.1);
  returnToPool(&shot->gameObject());
  s.t.driver.runFor(0.5);
  EXPECT_TRUE(s.logic->matches.empty());
}

namespace {
// Takes a booster straight from its pool and puts it at the start of the throw. As the factory is
// not involved, the game logic is linked by hand, both here and in target.
struct Booster {
  Scene& s;
  IGBBubble* b;
  Booster(Scene& scene, IGBBubbleType type) : s(scene) {
    b = kind<IGBBubble>(s.pools->GetPurchasableBoosterBubblePool(type)->GetObject());
    b->gameLogic = s.logic;
    b->transform().setPosition({0, -4, 0});
  }
  // Makes a bubble to aim at, red unless another pool is given. It gets a position but no cell on
  // the level.
  Bubble* target(engine::Vec3 at, ObjectPool* pool = nullptr) {
    auto* t = kind<Bubble>((pool ? pool : s.pools->GetColorBubblePool(ColorBubbleType::Red))->GetObject());
    t->gameLogic = s.logic;
    t->transform().setPosition(at);
    return t;
  }
};
}  // namespace

TEST(BoosterFlight, HammerLandsAtOnceAndPopsFourTenthsOfASecondLater) {
  Scene s;
  Booster hammer(s, IGBBubbleType::TapAndBlast);
  Bubble* a = hammer.target({1, 3, 0});
  Bubble* b = hammer.target({1.6f, 3, 0});
  const double start = s.now();
  hammer.b->Shoot({{0, -4, 0}, {1, 3, 0}}, {a, b});
  // Checked without running the driver: the hammer jumps to its target inside Shoot, however long
  // the path is.
  EXPECT_EQ(hammer.b->worldPosition(), a->worldPosition());
  // The score is reported inside Shoot, before the pop, so scoring does not wait for the bubbles
  // to burst.
  ASSERT_EQ(s.logic->burstScored.size(), 1u);
  EXPECT_EQ(s.logic->burstScored[0], (std::vector<Bubble*>{a, b}));
  // The two waits end at 0.38 s and 0.42 s, one on each side of the pop at 0.4 s.
  s.t.driver.runFor(0.38);
  EXPECT_TRUE(s.logic->rings.empty());
  s.t.driver.runFor(0.04);
  ASSERT_EQ(s.logic->rings.size(), 1u);
  EXPECT_NEAR(s.logic->rings[0].at - start, 0.4, 1.0 / 60);
  EXPECT_EQ(s.logic->rings[0].bubbles, (std::vector<Bubble*>{a, b}));
  // A separate value handed on with the call; the 0.4 s wait is over by then and is not part of
  // it.
  EXPECT_FLOAT_EQ(s.logic->rings[0].delay, 0.05f);
}

TEST(BoosterFlight, BeamPopsTheOthersAtOnce) {
  Scene s;
  Booster beam(s, IGBBubbleType::Beam);
  Bubble* a = beam.target({1, 3, 0});
  // The beam is in its own list of hits. It has to be left out of both the pop and the score, so
  // just the other bubble is expected.
  beam.b->Shoot({{0, -4, 0}, {1, 3, 0}}, {beam.b, a});
  ASSERT_EQ(s.logic->rings.size(), 1u);
  EXPECT_EQ(s.logic->rings[0].bubbles, std::vector<Bubble*>{a});
  EXPECT_EQ(s.logic->rings[0].delay, 0.f);
  EXPECT_EQ(s.logic->burstScored.at(0), std::vector<Bubble*>{a});
}

TEST(BoosterFlight, HookOutRestAndBackTimesFollowTheDistance) {
  struct Case {
    float targetY;  // the hooked bubble's y; the hook stops 0.54 below it
    double outSeconds;
  };
  // In the first case the hook stops at 4.54 - 0.54 = 4, which is 8 units from the start at -4.
  for (auto c : std::vector<Case>{{4.54f, 0.4}, {-2.46f, 0.3}}) {  // 8 units: 8/20; 2 units: the 0.3 s floor
    Scene s;
    Booster hook(s, IGBBubbleType::Hook);
    Bubble* hooked = hook.target({0, c.targetY, 0});
    const engine::Vec3 from = hooked->worldPosition();
    const double start = s.now();
    hook.b->Shoot({{0, -4, 0}, {0, c.targetY, 0}}, {hooked});
    // The hooked call marks the end of the way out, so the time recorded with it can be compared
    // with the expected seconds.
    ASSERT_TRUE(s.t.driver.runUntil([&] { return !s.logic->hooked.empty(); }, 2));
    EXPECT_EQ(s.logic->hooked[0].first, hooked);
    EXPECT_NEAR(s.logic->hooked[0].second - start, c.outSeconds, 1.5 / 60) << c.targetY;
    EXPECT_NEAR(hook.b->worldPosition().y, c.targetY - IGBBubble::kHookDrop, 1e-4);
    // The rest on the bubble, then both come back to the throw's start.
    s.t.driver.runFor(0.12);
    EXPECT_NEAR(hook.b->worldPosition().y, c.targetY - IGBBubble::kHookDrop, 1e-4);
    // During the rest the bubble has not moved yet; the pull begins with the way back.
    EXPECT_EQ(hooked->worldPosition(), from);
    // Measured from the bubble's own place, which is farther away than the point where the hook
    // stopped: 8.54 units take 0.427 s, against 0.4 s on the way out.
    const double back = IGBBubble::hookSeconds(from, {0, -4, 0});
    // The 0.03 s finishes the rest begun above. Then comes the longer of the two travel times, and
    // two frames to spare.
    s.t.driver.runFor(0.03 + std::max(c.outSeconds, back) + 2.0 / 60);
    EXPECT_NEAR(hook.b->worldPosition().y, -4.f, 1e-4) << c.targetY;
    EXPECT_NEAR(hooked->worldPosition().y, -4.f, 1e-4) << c.targetY;
    // A plain coloured bubble is pulled in and reported as hooked, not popped. Iron and recipe
    // bubbles, tested next, go the other way.
    EXPECT_TRUE(s.logic->rings.empty());
  }
  // Distance over 20 units a second, but at least 0.3 s: 10 units give 0.5 s, while 1 unit would
  // give 0.05 s and is raised. The floor applies below 6 units.
  EXPECT_FLOAT_EQ(IGBBubble::hookSeconds({0, 0, 0}, {0, 10, 0}), 0.5f);
  EXPECT_FLOAT_EQ(IGBBubble::hookSeconds({0, 0, 0}, {0, 1, 0}), 0.3f);
}

TEST(BoosterFlight, HookedIronOrCollectablePopsAtOnceAndIsNotPulledAgain) {
  Scene s;
  for (ObjectPool* pool : {s.pools->GetBlockerBubblePool(BlockerBubbleType::IronBubble),
                           s.pools->GetCollectableBubblePool(CollectableBubbleType::Recipe)}) {
    // Both kinds share one scene, so the records of the first have to go before the second is
    // counted.
    s.logic->rings.clear();
    s.logic->hooked.clear();
    Booster hook(s, IGBBubbleType::Hook);
    Bubble* hooked = hook.target({0, 2, 0}, pool);
    hook.b->Shoot({{0, -4, 0}, {0, 2, 0}}, {hooked});
    // Already there before a frame has run: the pop belongs to the throw and does not wait for the
    // hook to arrive.
    ASSERT_EQ(s.logic->rings.size(), 1u);
    EXPECT_EQ(s.logic->rings[0].bubbles, std::vector<Bubble*>{hooked});
    EXPECT_FLOAT_EQ(s.logic->rings[0].delay, 0.05f);
    // Enough for 0.3 s out, the rest and 0.3 s back, so a late hooked call would have been
    // recorded by now.
    s.t.driver.runFor(1.2);
    EXPECT_TRUE(s.logic->hooked.empty());
    EXPECT_NEAR(hook.b->worldPosition().y, -4.f, 1e-4);  // the hook still flies out and back
  }
}

TEST(BubbleQueries, IsVisibleComparesTheBottomEdgeWithTheCameraTop) {
  Scene s;
  auto& cam = s.rt.createObject("camera").addComponent<engine::Camera>();
  cam.orthographicSize = 5;
  auto* b = kind<Bubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Red));
  // Half the height of a bubble as isVisible measures it. The camera's top edge is at y = 5, so
  // the bubble drops out of view once its centre is more than this above 5.
  const float half = 0.425f * s.logic->layoutInfo.TileHeight;
  struct Case {
    float y;
    bool visible;
  };
  for (auto c : std::vector<Case>{{0, true}, {5 + half - 0.01f, true}, {5 + half + 0.01f, false}}) {
    b->transform().setPosition({0, c.y, 0});
    EXPECT_EQ(b->isVisible(), c.visible) << c.y;
  }
  // Without game logic there is no layout to take the tile height from. The query then logs and
  // answers false, even for a bubble in the middle of the screen.
  b->gameLogic = nullptr;
  engine::log::Capture log;
  b->transform().setPosition({0, 0, 0});
  EXPECT_FALSE(b->isVisible());
  EXPECT_TRUE(log.contains("Error: Game logic is "));
}

TEST(BubbleQueries, PresentInGridNeedsItsCellAndAScreenHeightAboveAWholeThird) {
  Scene s;
  auto& cam = s.rt.createObject("camera").addComponent<engine::Camera>();
  cam.setScreenSizeOverride({600, 1001});  // a third: 333 whole pixels (333.67 exactly)
  auto* b = s.place(s.factory->CreateBubbleWithColor(ColorBubbleType::Red), 1, 1);
  // Screen y counts down from the top, so a height from the bottom is turned round before the
  // conversion.
  auto atScreenHeightFromBottom = [&](float up) { b->transform().setPosition(cam.screenToWorld({300, 1001 - up})); };
  struct Case {
    float up;
    bool present;
  };
  // 333.5 lies between the whole third, 333, and the exact one, 333.67. It counts as present just
  // because the third is rounded down.
  for (auto c : std::vector<Case>{{333.5f, true}, {332.5f, false}, {900, true}}) {
    atScreenHeightFromBottom(c.up);
    EXPECT_EQ(b->isPresentInGrid(), c.present) << c.up;
  }
  s.level.Tiles[1][1] = nullptr;
  atScreenHeightFromBottom(900);
  // The same height passed above, so the empty cell alone turns the answer to false. The bubble
  // still has its row and column.
  EXPECT_FALSE(b->isPresentInGrid());
}

namespace {
// An effect with particles that stand still for a second, steered to a target.
struct Steered {
  Scene& s;
  ObjectPool* pool;
  engine::GameObject* target;
  Steered(Scene& scene, int count) : s(scene) {
    target = &s.rt.createObject("orb");
    target->transform().localPosition = {10, 0, 0};
    pool = &s.rt.createObject("fxpool").addComponent<ObjectPool>();
    // The count is captured by value because the template runs on a later GetObject, after the
    // constructor's argument is gone.
    pool->templateObject = {"charge", [count](engine::GameObject& g) {
                              auto& ps = g.addComponent<engine::ParticleSystem>();
                              // Puts particle positions in world space, where they can be compared
                              // directly with the position of the target.
                              ps.simulationSpace = engine::SimulationSpace::World;
                              ps.looping = false;
                              ps.rateOverTime = 0;
                              // One burst at time 0 and no steady rate, so the number of particles
                              // is exact.
                              ps.bursts = {{0, count}};
                              ps.startLifetime = 1;
                              // Particles have no speed of their own, so whatever movement the
                              // test sees comes from the steering.
                              ps.startSpeed = 0;
                              // The system does not start by itself and the test does not start it
                              // either; particles appear because the steering component plays it.
                              ps.playOnAwake = false;
                              g.addComponent<ParticleToTarget>();
                            }};
  }
};
}  // namespace

TEST(BubbleEffects, ParticlesSteerFromBirthToTheTargetThenTheEffectGoesBackToItsPool) {
  Scene s;
  Steered fx(s, 3);
  auto* obj = fx.pool->GetObject();
  obj->transform().localPosition = {0, 2, 0};
  auto* steer = obj->getComponent<ParticleToTarget>();
  auto* ps = obj->getComponent<engine::ParticleSystem>();
  steer->Target = fx.target;
  int calls = 0;
  steer->setCallback([&] { ++calls; });
  s.t.driver.stepFrames(3);
  ASSERT_EQ(ps->particleCount(), 3);
  EXPECT_EQ(steer->count, 3);
  s.t.driver.runFor(0.5);
  for (const auto& p : ps->particles()) {
    // The part of its life a particle has used, which is also how far it has come from its birth
    // at (0, 2) to the target at (10, 0). At half its life it is expected at (5, 1).
    const float t = 1 - p.remainingLifetime / p.startLifetime;
    EXPECT_NEAR(p.position.x, 10 * t, 0.02f);
    EXPECT_NEAR(p.position.y, 2 * (1 - t), 0.02f);
  }
  // The target moves: particles follow it.
  fx.target->transform().localPosition = {10, 4, 0};
  s.t.driver.step();
  // With the target raised to y = 4 the path leads from 2 up to 4, so a particle halfway is near
  // 3; before the move it was below 1.
  EXPECT_GT(ps->particles()[0].position.y, 2.f);
  // Takes the effect past the one-second life of its particles, after which it calls back and
  // returns to the pool.
  s.t.driver.runFor(0.55);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_EQ(fx.pool->available(), 1u);
  // Reused, not destroyed; it plays again, but the callback of its last use
  // is gone: only this use's callback fires.
  ASSERT_EQ(fx.pool->GetObject(), obj);
  s.t.driver.stepFrames(2);
  EXPECT_EQ(ps->particleCount(), 3);
  s.t.driver.runFor(1.0);
  // Still 1 after a second full run for which no callback was set: the first one was dropped with
  // its use.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(obj->activeSelf());

  ASSERT_EQ(fx.pool->GetObject(), obj);
  int second = 0;
  steer->setCallback([&] { ++second; });
  s.t.driver.runFor(1.1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(second, 1);
}

TEST(BubbleEffects, ParticleSteeringWithoutASystemSwitchesItselfOff) {
  Scene s;
  auto& obj = s.rt.createObject("bare");
  auto& steer = obj.addComponent<ParticleToTarget>();
  s.t.driver.step();
  // With nothing to steer, the component disables itself in its first frame instead of looking for
  // particles on later ones.
  EXPECT_FALSE(steer.enabled());
}

TEST(BubbleEffects, ParticleStartSizeFollowsTheTargetsScale) {
  Scene s;
  auto& target = s.rt.createObject("orb");
  auto& obj = s.rt.createObject("sparks");
  auto& ps = obj.addComponent<engine::ParticleSystem>();
  ps.startSize = 0.3f;
  auto& scale = obj.addComponent<ParticleScale>();
  scale.target = &target;
  scale.val = 0.5f;
  s.t.driver.step();
  EXPECT_FLOAT_EQ(ps.startSize.max, 0.3f);  // unchanged until the scale changes
  target.transform().localScale = {2, 1, 1};
  s.t.driver.step();
  // val times the target's scale: 0.5 × 2 = 1. The old size of 0.3 is replaced, not multiplied,
  // and both ends of the range are set.
  EXPECT_FLOAT_EQ(ps.startSize.min, 1.f);
  EXPECT_FLOAT_EQ(ps.startSize.max, 1.f);
}

TEST(BubbleEffects, ExplosionEffectsPlayEachTimeTheyAreTaken) {
  Scene s;
  ObjectPool* reds = s.fx->GetColorBubbleParticlePool(ColorBubbleType::Red);
  auto* b = kind<ColorBubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Red));
  b->transform().setPosition({1, 1, 0});
  for (int round = 0; round < 2; ++round) {
    b->ShowExplosionFx(*s.fx);
    s.t.driver.step();
    // Looked up below the pool's own object, so an effect stays a child of its pool while it
    // plays, though at the bubble's position.
    auto* ps = reds->gameObject().getComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_GT(ps->particleCount(), 0) << round;
    EXPECT_EQ(ps->transform().position(), (engine::Vec3{1, 1, 0}));
    s.t.driver.runFor(2.1);  // AutoKillPooled's delay
    EXPECT_FALSE(ps->gameObject().activeSelf());
  }
  // One effect served both rounds, so the second burst came from a reused object and not from a
  // new one.
  EXPECT_EQ(reds->created(), 1);
}

TEST(BubbleEffects, AutoKillReturnsAfterItsDelay) {
  Scene s;
  auto& poolObj = s.rt.createObject("fxpool");
  auto& pool = poolObj.addComponent<ObjectPool>();
  pool.templateObject = {"pop", [](engine::GameObject& g) { g.addComponent<AutoKillPooled>().Delay = 0.5f; }};
  auto* fx = pool.GetObject();
  s.t.driver.runFor(0.45);
  EXPECT_TRUE(fx->activeSelf());
  s.t.driver.runFor(0.1);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(pool.GetObject(), fx);
  // The two takes add up to more than the delay of 0.5 s, so a clock that ran on from the first
  // one would have ended this one early.
  s.t.driver.runFor(0.45);
  EXPECT_TRUE(fx->activeSelf());  // the clock restarted on the new take
}

TEST(PoolReturn, ABubbleWhosePoolIsGoneIsDestroyed) {
  engine::testing::TestRuntime t;
  auto& pool = t.runtime.createObject("pool").addComponent<ObjectPool>();
  pool.templateObject = {"Bubble", [](engine::GameObject&) {}};
  // A Ref reads as empty once its object is destroyed, which the last check relies on; a plain
  // pointer would dangle there.
  engine::Ref<engine::GameObject> bubble = pool.GetObject();
  // Without this the bubble would be a child of the pool's object and would be destroyed along
  // with it.
  bubble->setParent(nullptr);  // on the board, outside the pool
  t.runtime.destroy(pool.gameObject());
  // Destruction is carried out by the frame, so the pool is gone only after this step. The same
  // holds for the bubble at the end.
  t.driver.step();
  ASSERT_TRUE(bubble);
  returnToPool(bubble.get());
  t.driver.step();
  EXPECT_FALSE(bubble);
}
