#include <gtest/gtest.h>

#include <cmath>

#include "board/logic/GameLogic.h"
#include "board/model/AutoKillPooled.h"
#include "board/model/BlockerChameleonBubble.h"
#include "board/model/BlockerFlyingBubble.h"
#include "board/model/BlockerSpiderWeb.h"
#include "board/model/BubbleFactory.h"
#include "board/model/CloudCover.h"
#include "board/model/CollectableBubble.h"
#include "board/model/ColorBubble.h"
#include "board/model/Falling.h"
#include "board/model/IceCover.h"
#include "board/model/Level.h"
#include "board/model/ParticleToTarget.h"
#include "board/model/PoolReturn.h"
#include "board/model/SpecialBubble.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "engine/testing/FrameDriver.h"

namespace {

// Records what bubbles hand to the shot resolution.
class FakeGameLogic : public GameLogic {
 public:
  std::vector<std::pair<Bubble*, Bubble*>> matches;
  std::vector<Bubble*> topRow;
  void HandleMatches(Bubble* shot, Bubble* touched) override { matches.emplace_back(shot, touched); }
  void HandleTopRowMatches(Bubble* shot) override { topRow.push_back(shot); }
};

// A bubble object: collider, art child with a sprite renderer, Falling.
template <class Kind> engine::Template bubbleTemplate(std::function<void(Kind&)> setup = nullptr) {
  return {"bubble", [setup](engine::GameObject& g) {
            g.addComponent<engine::CircleCollider2D>();
            auto& art = g.runtime().createObject("art", &g);
            art.transform().localScale = {0.63f, 0.63f, 1};
            art.addComponent<engine::SpriteRenderer>();
            auto& k = g.addComponent<Kind>();
            if (setup) setup(k);
            g.addComponent<Falling>();
          }};
}

struct Scene {
  engine::testing::TestRuntime t;
  engine::Runtime& rt = t.runtime;
  FakeGameLogic* logic;
  BubblePool* pools;
  BubbleFactory* factory;
  Level level{6, 11};

  ObjectPool* makePool(engine::Template tmpl) {
    auto& obj = rt.createObject("pool", &pools->gameObject());
    auto& p = obj.addComponent<ObjectPool>();
    p.templateObject = std::move(tmpl);
    p.InitialSize = 1;
    return &p;
  }

  Scene() {
    logic = &rt.createObject("logic").addComponent<FakeGameLogic>();
    logic->level = &level;
    pools = &rt.createObject("BubblePool").addComponent<BubblePool>();
    for (int c = 0; c < 5; ++c)
      pools->ColorBubblePools.emplace_back(
          makePool(bubbleTemplate<ColorBubble>([c](ColorBubble& b) { b.Type = static_cast<ColorBubbleType>(c); })));
    pools->BlockerBubblePools = {
        makePool(bubbleTemplate<BlockerBubble>()),
        makePool({"web", [](engine::GameObject& g) { g.addComponent<BlockerSpiderWeb>(); }}),
        makePool(bubbleTemplate<BlockerChameleonBubble>([](ColorBubble& b) { b.Type = ColorBubbleType::Yellow; })),
        makePool({"wings", [](engine::GameObject& g) { g.addComponent<BlockerFlyingBubble>(); }})};
    for (int s = 0; s < 6; ++s)
      pools->BoosterBubblePools.emplace_back(
          makePool(bubbleTemplate<SpecialBubble>([s](SpecialBubble& b) { b.Type = static_cast<SpecialBubbleType>(s); })));
    pools->CollectableBubblePools = {makePool(bubbleTemplate<CollectableBubble>())};
    pools->CoverPools = {nullptr, makePool({"ice", [](engine::GameObject& g) { g.addComponent<IceCover>(); }}),
                         makePool({"cloud", [](engine::GameObject& g) {
                                     g.addComponent<engine::SpriteRenderer>();
                                     g.addComponent<CloudCover>();
                                   }})};
    pools->InitializeAll();
    factory = &rt.createObject("factory").addComponent<BubbleFactory>();
    factory->GameLogic = logic;
    factory->BubblePool = pools;
  }

  void storeOrder(std::vector<ColorBubbleType> order) {
    engine::prefs().setInt("num_available_colors", static_cast<int>(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i)
      engine::prefs().setInt("available_colors_" + std::to_string(i), static_cast<int>(order[i]));
  }

  Bubble* place(engine::GameObject* obj, int row, int col) {
    auto* b = obj->getComponent<Bubble>();
    b->Row = row;
    b->Column = col;
    level.SetTile(row, col, b);
    return b;
  }
};

template <class T> T* kind(engine::GameObject* obj) { return obj ? obj->getComponent<T>() : nullptr; }

}  // namespace

TEST(BubbleFactoryTest, RandomClassesFollowTheStoredOrderAndWrapAround) {
  Scene s;
  s.storeOrder({ColorBubbleType::Green, ColorBubbleType::Red, ColorBubbleType::Yellow});
  LevelInfo info;
  info.AvailableColors = {ColorBubbleType::Blue};  // ignored: an order is stored already
  s.factory->PreLevelInitialize(info);
  struct Case { RandomBubbleType cls; ColorBubbleType colour; };
  for (auto c : std::vector<Case>{{RandomBubbleType::Random1, ColorBubbleType::Green},
                                  {RandomBubbleType::Random3, ColorBubbleType::Yellow},
                                  {RandomBubbleType::Random4, ColorBubbleType::Green},
                                  {RandomBubbleType::Random10, ColorBubbleType::Green}}) {
    RandomBubbleTileInfo tile;
    tile.Type = c.cls;
    auto* b = kind<ColorBubble>(s.factory->CreateBubble(&tile));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Type, c.colour) << EnumName(c.cls);
    EXPECT_EQ(b->gameLogic.get(), s.logic);
  }
}

TEST(BubbleFactoryTest, StoresAShuffledOrderOnlyWhenNoneIsStored) {
  Scene s;
  LevelInfo info;
  info.AvailableColors = {ColorBubbleType::Purple, ColorBubbleType::Blue};
  s.factory->PreLevelInitialize(info);
  EXPECT_EQ(engine::prefs().getInt("num_available_colors"), 2);
  const int first = engine::prefs().getInt("available_colors_0");
  EXPECT_TRUE(first == 3 || first == 2);
  EXPECT_EQ(s.factory->RandomizedColorBubblePrefabs.size(), 2u);
}

TEST(BubbleFactoryTest, RandomTileWithNoStoredColoursStaysEmpty) {
  Scene s;
  s.storeOrder({});
  s.factory->PreLevelInitialize(LevelInfo{});
  RandomBubbleTileInfo tile;
  engine::log::Capture log;
  EXPECT_EQ(s.factory->CreateBubble(&tile), nullptr);
  EXPECT_TRUE(log.contains("no stored colours"));
}

TEST(BubbleFactoryTest, EachTileRecordBuildsItsKind) {
  Scene s;
  BubbleTileInfo iced;
  iced.Type = ColorBubbleType::Blue;
  iced.CoverType = CoverType::Ice;
  iced.hasSpiderWeb = true;
  auto* blue = kind<ColorBubble>(s.factory->CreateBubble(&iced));
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->Type, ColorBubbleType::Blue);
  EXPECT_EQ(blue->CoverType, CoverType::Ice);
  EXPECT_TRUE(blue->hasSpiderWeb);
  ASSERT_EQ(blue->gameObject().childCount(), 2u);  // art, then the cover
  EXPECT_NE(blue->gameObject().child(1)->getComponent<IceCover>(), nullptr);

  BubbleTileInfo chameleonTile;
  chameleonTile.Type = ColorBubbleType::Purple;
  chameleonTile.hasChameleon = true;
  auto* chameleon = kind<BlockerChameleonBubble>(s.factory->CreateBubble(&chameleonTile));
  ASSERT_NE(chameleon, nullptr);
  EXPECT_EQ(chameleon->Type, ColorBubbleType::Yellow);  // the pooled object's colour, not the tile's

  BlockerTileInfo iron;
  iron.hasSpiderWeb = true;
  iron.isFlyingBubble = true;
  auto* ironBubble = kind<BlockerBubble>(s.factory->CreateBubble(&iron));
  ASSERT_NE(ironBubble, nullptr);
  EXPECT_EQ(ironBubble->Type, BlockerBubbleType::IronBubble);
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

  TileInfo empty;
  EXPECT_EQ(s.factory->CreateBubble(&empty), nullptr);
  EXPECT_EQ(s.factory->CreateBubble(nullptr), nullptr);
}

TEST(BubbleFactoryTest, ShootingColoursInOrderOfFirstSight) {
  Scene s;
  s.place(s.factory->CreateBubbleWithColor(ColorBubbleType::Red), 3, 0);
  s.place(s.factory->CreateBubbleWithColor(ColorBubbleType::Blue), 0, 4);
  s.place(s.factory->GetChameleonBubble(), 1, 2);
  s.factory->PostTurnSetup(s.level);
  ASSERT_EQ(s.factory->ShootingColorBubblePrefabs.size(), 3u);
  EXPECT_EQ(s.factory->ShootingColorBubblePrefabs[0], s.pools->GetColorBubblePool(ColorBubbleType::Blue));
  EXPECT_EQ(s.factory->ShootingColorBubblePrefabs[1], s.pools->GetColorBubblePool(ColorBubbleType::Yellow));
  EXPECT_EQ(s.factory->ShootingColorBubblePrefabs[2], s.pools->GetColorBubblePool(ColorBubbleType::Red));
}

TEST(BubbleFactoryTest, IronOnlyBoardGivesBlueShots) {
  Scene s;
  BlockerTileInfo iron;
  s.place(s.factory->CreateBubble(&iron), 0, 0);
  s.factory->PostTurnSetup(s.level);
  EXPECT_TRUE(s.factory->ShootingColorBubblePrefabs.empty());
  EXPECT_EQ(kind<ColorBubble>(s.factory->CreateRandomColorBubble())->Type, ColorBubbleType::Blue);
}

TEST(BubblePoolTest, OutOfRangeValuesLogAndGiveNothing) {
  Scene s;
  engine::log::Capture log;
  EXPECT_EQ(s.pools->GetColorBubblePool(static_cast<ColorBubbleType>(7)), nullptr);
  EXPECT_EQ(s.pools->GetCoverPool(CoverType::None), nullptr);
  EXPECT_EQ(s.pools->GetPurchasableBoosterBubblePool(IGBBubbleType::Hook), nullptr);
  EXPECT_EQ(log.count("BubblePool"), 3);
}

TEST(BubblePoolTest, RoundTripResetsTheBubbleAndFreesOnlyItsOwnCell) {
  Scene s;
  ObjectPool* reds = s.pools->GetColorBubblePool(ColorBubbleType::Red);
  auto* first = kind<ColorBubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Red));
  s.place(&first->gameObject(), 2, 3);
  first->score = 150;
  first->IsBeingDestroyed = true;
  first->playColorBubbleSFX = false;
  first->Explode();
  s.factory->AddCover(first->gameObject(), CoverType::Cloud);
  first->childTransform->transform().localScale = {2, 2, 1};

  // A new shot takes the cell before the old bubble goes back.
  auto* shot = kind<ColorBubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Blue));
  s.level.SetTile(2, 3, shot);
  returnToPool(&first->gameObject());
  EXPECT_EQ(s.level.GetTile(2, 3), shot);
  EXPECT_EQ(first->gameObject().childCount(), 1u);  // the cloud went back to its own pool

  auto* again = kind<ColorBubble>(reds->GetObject());
  ASSERT_EQ(again, first);
  EXPECT_EQ(again->score, 0);
  EXPECT_FALSE(again->IsBeingDestroyed);
  EXPECT_TRUE(again->playColorBubbleSFX);
  EXPECT_TRUE(again->colliderEnabled());
  EXPECT_TRUE(again->circleCollider->enabled());
  EXPECT_EQ(again->CoverType, CoverType::None);
  EXPECT_EQ(again->childTransform->transform().localScale, (engine::Vec3{0.63f, 0.63f, 1}));

  s.place(&again->gameObject(), 4, 4);
  returnToPool(&again->gameObject());
  EXPECT_EQ(s.level.GetTile(4, 4), nullptr);
}

TEST(BubbleCovers, CloudRestoresItsSpriteAndOrderWhenReturned) {
  Scene s;
  ObjectPool* clouds = s.pools->GetCoverPool(CoverType::Cloud);
  auto* cloud = clouds->GetObject()->getComponent<CloudCover>();
  const auto original = cloud->originalSprite;
  cloud->spriteRenderer->sprite = nullptr;
  cloud->spriteRenderer->sortingOrder = 9;
  returnToPool(&cloud->gameObject());
  EXPECT_EQ(cloud->spriteRenderer->sprite, original);
  EXPECT_EQ(cloud->spriteRenderer->sortingOrder, 2);
}

TEST(BubbleFalling, DropsReturnsTheCoverAtOnceAndTheBubbleAfterOneSecond) {
  Scene s;
  BubbleTileInfo tile;
  tile.CoverType = CoverType::Ice;
  auto* obj = s.factory->CreateBubble(&tile);
  auto* ice = obj->child(1);
  s.place(obj, 3, 3);
  s.level.Tiles[3][3] = nullptr;  // it has left its cell
  obj->getComponent<Falling>()->Fall(s.level);
  EXPECT_EQ(obj->getComponent<ColorBubble>()->CoverType, CoverType::None);
  EXPECT_FALSE(ice->activeSelf());
  EXPECT_FALSE(obj->getComponent<Bubble>()->circleCollider->enabled());
  s.t.driver.runFor(0.95);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_LT(obj->transform().position().y, 0.f);
  s.t.driver.runFor(0.1);
  EXPECT_FALSE(obj->activeSelf());
  // Taken again: full opacity and collider back.
  auto* again = s.pools->GetColorBubblePool(ColorBubbleType::Red)->GetObject();
  ASSERT_EQ(again, obj);
  EXPECT_EQ(again->getComponent<Bubble>()->spriteRenderer->color.a, 1.f);
  EXPECT_TRUE(again->getComponent<engine::CircleCollider2D>()->enabled());
}

TEST(BubbleFalling, WingsRelocateInsteadOfFalling) {
  Scene s;
  auto* obj = s.factory->CreateBubbleWithColor(ColorBubbleType::Green);
  auto* b = obj->getComponent<Bubble>();
  b->isFlyingBubble = true;
  s.factory->AddFlyingWings(*b);
  ASSERT_TRUE(b->wings);
  obj->getComponent<Falling>()->Fall(s.level);
  EXPECT_TRUE(b->wings->isFlyingToNewLocation);
  s.t.driver.runFor(1.5);
  EXPECT_TRUE(obj->activeSelf());
}

TEST(BubbleFalling, CollectableFliesToTheGoalCounter) {
  Scene s;
  CollectableTileInfo tile;
  auto* obj = s.factory->CreateBubble(&tile);
  obj->getComponent<Falling>()->Fall(s.level);
  s.t.driver.runFor(0.99);
  const auto p = obj->transform().position();
  EXPECT_NEAR(p.x, 2.f, 1e-3);
  EXPECT_NEAR(p.y, 4.35f, 1e-3);
  s.t.driver.runFor(0.05);
  EXPECT_FALSE(obj->activeSelf());
}

TEST(BubbleFlight, DurationIsThePathLengthOverTheShotSpeed) {
  EXPECT_NEAR(Bubble::getDurationForPath({{0, -4, 0}, {1, 0, 5}, {-1, 3, 0}}),
              (std::sqrt(17.f) + std::sqrt(13.f)) / 30.f, 1e-6);
  EXPECT_EQ(Bubble::getDurationForPath({{1, 1, 0}}), 0.f);
}

TEST(BubbleFlight, ShotHandsEachCollidedBubbleOnArrival) {
  Scene s;
  auto* shot = kind<Bubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Red));
  auto* a = kind<Bubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Red));
  auto* b = kind<Bubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Blue));
  shot->Shoot({{0, -4, 0}, {0, 2, 0}}, {a, b});  // 6 units: 0.2 s
  s.t.driver.runFor(0.18);
  EXPECT_TRUE(s.logic->matches.empty());
  s.t.driver.runFor(0.05);
  ASSERT_EQ(s.logic->matches.size(), 2u);
  EXPECT_EQ(s.logic->matches[0], std::make_pair(shot, a));
  EXPECT_EQ(s.logic->matches[1], std::make_pair(shot, b));
  EXPECT_NEAR(shot->worldPosition().y, 2.f, 1e-5);
}

TEST(BubbleFlight, TopRowFlightTakesAFifthOfASecond) {
  Scene s;
  auto* shot = kind<Bubble>(s.factory->CreateBubbleWithColor(ColorBubbleType::Red));
  shot->ShootTopRow({{0, -4, 0}, {3, 20, 0}}, {});
  s.t.driver.runFor(0.18);
  EXPECT_TRUE(s.logic->topRow.empty());
  s.t.driver.runFor(0.05);
  EXPECT_EQ(s.logic->topRow, std::vector<Bubble*>{shot});
}

namespace {
class FakeParticles : public engine::Component, public TargetParticleSource {
 public:
  std::vector<Particle> live;
  bool played = false;
  void play() override { played = true; }
  int read(Particle* out, int max) override {
    const int n = std::min<int>(max, static_cast<int>(live.size()));
    std::copy_n(live.begin(), n, out);
    return n;
  }
  void write(const Particle* in, int n) override { std::copy_n(in, n, live.begin()); }
};
}  // namespace

TEST(BubbleEffects, ParticlesSteerToTheTargetThenTheEffectGoesBackToItsPool) {
  Scene s;
  auto& target = s.rt.createObject("orb");
  target.transform().localPosition = {10, 0, 0};
  auto& poolObj = s.rt.createObject("fxpool");
  auto& pool = poolObj.addComponent<ObjectPool>();
  pool.templateObject = {"explosion", [](engine::GameObject& g) {
                           g.addComponent<FakeParticles>();
                           g.addComponent<ParticleToTarget>();
                         }};
  auto* fx = pool.GetObject();
  auto* parts = fx->getComponent<FakeParticles>();
  auto* steer = fx->getComponent<ParticleToTarget>();
  steer->Target = &target;
  int calls = 0;
  steer->setCallback([&] { ++calls; });
  parts->live = {{{0, 0, 0}, 1.f, 1.f}};
  s.t.driver.step();
  EXPECT_TRUE(parts->played);
  parts->live[0].remainingLifetime = 0.5f;
  s.t.driver.step();
  EXPECT_NEAR(parts->live[0].position.x, 5.f, 1e-5);  // halfway from its birth point
  parts->live[0].remainingLifetime = 0.05f;
  s.t.driver.step();
  s.t.driver.step();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(pool.available(), 1u);
  EXPECT_EQ(pool.GetObject(), fx);  // reused, not destroyed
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
  s.t.driver.runFor(0.45);
  EXPECT_TRUE(fx->activeSelf());  // the clock restarted on the new take
}
