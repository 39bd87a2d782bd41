/*
 * Turns level tiles and colour requests into pooled bubbles wired to the turn controller.
 * PreLevelInitialize has to run before random tiles are created, since it fills the pool list they
 * index. PostTurnSetup and ResetAvailableShootingBubbles fill a separate list, from which
 * CreateRandomColorBubble draws. Bubbles and their web or wings go through take, which sets
 * gameLogic, while covers come straight from their pool.
 */
#include "board/model/BubbleFactory.h"

#include <string>

#include "board/model/BlockerFlyingBubble.h"
#include "board/model/BlockerSpiderWeb.h"
#include "board/model/BoardEvents.h"
#include "board/model/ColorBubble.h"
#include "board/model/Level.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "foundation/events/ListShuffle.h"

namespace {
const char* const kNumColorsKey = "num_available_colors";
std::string colourKey(int i) { return "available_colors_" + std::to_string(i); }
}  // namespace

// A missing pool and a pool that gives no object both end as null, so callers test the result. An
// object without a Bubble is still returned, only without gameLogic.
engine::GameObject* BubbleFactory::take(ObjectPool* pool) {
  if (!pool) return nullptr;
  engine::GameObject* obj = pool->GetObject();
  if (auto* b = obj ? obj->getComponent<Bubble>() : nullptr) b->gameLogic = GameLogic;
  return obj;
}

void BubbleFactory::PreLevelInitialize(const LevelInfo& info) {
  // Only the address is kept, so info must stay alive for as long as levelInfo is read.
  levelInfo = &info;
  auto& store = engine::prefs();
  // The shuffled order is stored once and reused while the count key exists, so later calls give
  // random tiles the same colours. Three colours are written as available_colors_0 to
  // available_colors_2 beside the count. A new shuffle needs the count key to be removed first.
  if (!store.hasKey(kNumColorsKey)) {
    auto colours = info.AvailableColors;
    ListShuffle::Shuffle(colours);
    store.setInt(kNumColorsKey, static_cast<int>(colours.size()));
    for (std::size_t i = 0; i < colours.size(); ++i)
      store.setInt(colourKey(static_cast<int>(i)), static_cast<int>(colours[i]));
  }
  const int n = store.getInt(kNumColorsKey);
  if (!BubblePool) return;
  // At most 64 entries are read, whatever the stored count says. An entry that is no valid colour
  // is replaced by Red and not skipped, which keeps the entries after it at their index.
  for (int i = 0; i < n && i < 64; ++i) {
    const auto colour = EnumFromInt<ColorBubbleType>(store.getInt(colourKey(i)));
    if (!colour) {
      engine::log::warn("Stored colour {} is out of range; using Red", colourKey(i));
    }
    if (ObjectPool* pool = BubblePool->GetColorBubblePool(colour.value_or(ColorBubbleType::Red)))
      RandomizedColorBubblePrefabs.push_back(pool);
  }
}

// A chameleon ignores pool and comes from its own. The web and wings flags are written even when
// false, because Bubble::onEnable does not reset them. They are only marks: the overlay objects
// come from AddSpiderWeb and AddFlyingWings.
engine::GameObject* BubbleFactory::colourBubble(ObjectPool* pool, ::CoverType cover, bool chameleon,
                                                const TileInfo& tile) {
  engine::GameObject* obj = chameleon ? GetChameleonBubble() : take(pool);
  if (!obj) return nullptr;
  if (auto* cb = obj->getComponent<ColorBubble>()) {
    cb->CoverType = cover;
    cb->hasSpiderWeb = tile.hasSpiderWeb;
    cb->isFlyingBubble = tile.isFlyingBubble;
  }
  if (cover != ::CoverType::None) AddCover(*obj, cover);
  return obj;
}

// The tile's dynamic type chooses the pool, and a tile of none of these types gives null, as does
// a null tile.
engine::GameObject* BubbleFactory::CreateBubble(const TileInfo* tile) {
  if (!tile || !BubblePool) return nullptr;
  if (auto* t = dynamic_cast<const BubbleTileInfo*>(tile))
    return colourBubble(t->hasChameleon ? nullptr : BubblePool->GetColorBubblePool(t->Type), t->CoverType,
                        t->hasChameleon, *t);
  if (auto* t = dynamic_cast<const RandomBubbleTileInfo*>(tile)) {
    ObjectPool* pool = nullptr;
    // A chameleon tile needs no stored colour, so it is created even when the list is empty.
    if (!t->hasChameleon) {
      if (RandomizedColorBubblePrefabs.empty()) {
        engine::log::error("BubbleFactory: no stored colours for a {} tile; the cell stays empty", EnumName(t->Type));
        return nullptr;
      }
      // Type serves as an index wrapped to the list: with 4 stored colours, value 5 takes entry 1.
      // Tiles with the same Type therefore share a colour.
      pool = RandomizedColorBubblePrefabs[static_cast<std::size_t>(t->Type) % RandomizedColorBubblePrefabs.size()];
    }
    return colourBubble(pool, t->CoverType, t->hasChameleon, *t);
  }
  if (auto* t = dynamic_cast<const BlockerTileInfo*>(tile))
    return take(BubblePool->GetBlockerBubblePool(t->BubbleType));
  if (auto* t = dynamic_cast<const BoosterTileInfo*>(tile)) {
    engine::GameObject* obj = take(BubblePool->GetBoosterBubblePool(t->BubbleType));
    if (auto* b = obj ? obj->getComponent<Bubble>() : nullptr) {
      b->hasSpiderWeb = t->hasSpiderWeb;
      b->isFlyingBubble = t->isFlyingBubble;
    }
    return obj;
  }
  if (auto* t = dynamic_cast<const CollectableTileInfo*>(tile))
    return take(BubblePool->GetCollectableBubblePool(t->Type));
  return nullptr;
}

void BubbleFactory::AddCover(engine::GameObject& bubble, ::CoverType type) {
  // CoverType is written before the pool is checked, so a call with None clears the mark and
  // attaches nothing.
  if (auto* cb = bubble.getComponent<ColorBubble>()) cb->CoverType = type;
  ObjectPool* pool = BubblePool ? BubblePool->GetCoverPool(type) : nullptr;
  if (!pool || type == ::CoverType::None) return;
  engine::GameObject* cover = pool->GetObject();
  cover->setParent(&bubble, false);
  cover->transform().localPosition = {};
}

void BubbleFactory::AddSpiderWeb(Bubble& bubble) {
  engine::GameObject* web = take(BubblePool ? BubblePool->GetBlockerBubblePool(BlockerBubbleType::SpiderWeb) : nullptr);
  if (!web) return;
  web->setParent(&bubble.gameObject(), false);
  web->transform().localPosition = {};
  // As an overlay the web is hit through its bubble, never by itself.
  if (auto* w = web->getComponent<Bubble>()) w->SetColliderEnabled(false);
}

void BubbleFactory::AddFlyingWings(Bubble& bubble) {
  engine::GameObject* obj =
      take(BubblePool ? BubblePool->GetBlockerBubblePool(BlockerBubbleType::FlyingBubble) : nullptr);
  if (!obj) return;
  // The link goes both ways: the wings need the bubble they carry, and the bubble answers
  // wingsInFlight through wings. It has to be made after take, because enabling the wings clears
  // attachedBubble.
  if (auto* wings = obj->getComponent<BlockerFlyingBubble>()) {
    wings->attachedBubble = &bubble;
    bubble.wings = wings;
  }
  obj->setParent(&bubble.gameObject(), false);
  obj->transform().localPosition = {};
}

engine::GameObject* BubbleFactory::GetChameleonBubble() {
  return take(BubblePool ? BubblePool->GetBlockerBubblePool(BlockerBubbleType::Chameleon) : nullptr);
}

// Collects the colours still on the board, each once, so a later draw is even among them however
// many bubbles each has: nine red bubbles and one blue give either colour one chance in two.
// Chameleons count with their current Type, and empty cells fail the cast and are passed over.
void BubbleFactory::PostTurnSetup(const Level& level) {
  ShootingColorBubblePrefabs.clear();
  std::vector<ColorBubbleType> seen;
  for (const auto& row : level.Tiles)
    for (const Bubble* b : row)
      if (auto* cb = dynamic_cast<const ColorBubble*>(b))
        if (std::find(seen.begin(), seen.end(), cb->Type) == seen.end()) seen.push_back(cb->Type);
  if (!BubblePool) return;
  for (ColorBubbleType c : seen)
    if (ObjectPool* pool = BubblePool->GetColorBubblePool(c)) ShootingColorBubblePrefabs.push_back(pool);
}

// Offers the level's whole colour list, whether or not a colour is still on the board, until the
// next PostTurnSetup replaces it.
void BubbleFactory::ResetAvailableShootingBubbles(const LevelInfo& info) {
  ShootingColorBubblePrefabs.clear();
  if (!BubblePool) return;
  for (ColorBubbleType c : info.AvailableColors)
    if (ObjectPool* pool = BubblePool->GetColorBubblePool(c)) ShootingColorBubblePrefabs.push_back(pool);
}

engine::GameObject* BubbleFactory::CreateRandomColorBubble() {
  // With no shooting colours, as after Reset or on a board without colour bubbles, Blue is used so
  // that the request can still be met.
  if (ShootingColorBubblePrefabs.empty())
    return take(BubblePool ? BubblePool->GetColorBubblePool(ColorBubbleType::Blue) : nullptr);
  const int i = runtime().service<engine::Random>().next(static_cast<int>(ShootingColorBubblePrefabs.size()));
  return take(ShootingColorBubblePrefabs[static_cast<std::size_t>(i)]);
}

engine::GameObject* BubbleFactory::CreateBubbleWithColor(ColorBubbleType colour) {
  return take(BubblePool ? BubblePool->GetColorBubblePool(colour) : nullptr);
}

// PreLevelInitialize appends to the randomized list, so without this clear the last level's pools
// would stay in front and shift the index of random tiles. The colour order in the store is not
// touched.
void BubbleFactory::Reset() {
  RandomizedColorBubblePrefabs.clear();
  ShootingColorBubblePrefabs.clear();
}
