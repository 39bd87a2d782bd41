#include "board/model/LevelPreview.h"

#include <cmath>

#include "board/logic/GameLogic.h"
#include "board/model/BlockerChameleonBubble.h"
#include "board/model/BlockerFlyingBubble.h"
#include "board/model/BlockerSpiderWeb.h"
#include "board/model/BubbleArt.h"
#include "board/model/BubbleFactory.h"
#include "board/model/CloudCover.h"
#include "board/model/CollectableBubble.h"
#include "board/model/ColorBubble.h"
#include "board/model/Falling.h"
#include "board/model/IceCover.h"
#include "board/model/LevelUtils.h"
#include "board/model/SpecialBubble.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"

namespace {

// A disc (or ring) of the bubble's pixel size.
engine::SpritePtr disc(float inner, float outer) {
  const int n = BubbleArt::kPixels;
  engine::Image img(n, n, 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float a = engine::math::clamp01((outer - d) * n * 0.5f) * engine::math::clamp01((d - inner) * n * 0.5f + (inner <= 0 ? 1 : 0));
      const float shade = 1 - 0.25f * engine::math::clamp01(d);
      img.at(x, y) = engine::Image::pack({shade, shade, shade, a});
    }
  return engine::Sprite::fromTexture(std::make_shared<engine::Texture>(std::move(img), "bubble_disc"),
                                     BubbleArt::kPixelsPerUnit);
}

engine::Color colourOf(ColorBubbleType t) {
  static const engine::Color kColours[] = {engine::Color::hex(0xe2453c), engine::Color::hex(0x4cb944),
                                           engine::Color::hex(0x3a7bd5), engine::Color::hex(0x9b59b6),
                                           engine::Color::hex(0xf4d03f)};
  const int i = static_cast<int>(t);
  return (i >= 0 && i < 5) ? kColours[i] : engine::Color::white();
}

struct Art {
  engine::SpritePtr solid = disc(0, 1);
  engine::SpritePtr ring = disc(0.7f, 1);
  engine::SpritePtr small = disc(0, 0.45f);
};

template <class Kind>
engine::Template bubbleTemplate(std::shared_ptr<Art> art, engine::Color tint, std::function<void(Kind&)> setup,
                                int order = 1, bool ring = false) {
  return {"bubble", [=](engine::GameObject& g) {
            g.addComponent<engine::CircleCollider2D>().radius = BubbleArt::kWorldSize * 0.5f;
            auto& child = g.runtime().createObject("art", &g);
            auto& sr = child.addComponent<engine::SpriteRenderer>(ring ? art->ring : art->solid);
            sr.color = tint;
            sr.sortingOrder = order;
            auto& k = g.addComponent<Kind>();
            if (setup) setup(k);
            g.addComponent<Falling>();
          }};
}

engine::Template overlay(std::shared_ptr<Art> art, const char* name, engine::SpritePtr sprite, engine::Color tint,
                         int order, std::function<void(engine::GameObject&)> add) {
  return {name, [=](engine::GameObject& g) {
            auto& sr = g.addComponent<engine::SpriteRenderer>(sprite);
            sr.color = tint;
            sr.sortingOrder = order;
            add(g);
          }};
}

}  // namespace

LevelPreview& buildLevelPreview(engine::Runtime& rt, const LevelInfo& info, float topLineY) {
  auto art = std::make_shared<Art>();
  auto& root = rt.createObject("LevelPreview");
  auto& preview = root.addComponent<LevelPreview>();
  preview.info = info;
  preview.level = std::make_unique<Level>(info.Rows, info.Columns);
  preview.layout = ScreenLayoutInfo::forBoard(BubbleArt::kWorldSize, BubbleArt::kWorldSize, info.Rows, info.Columns);
  auto& topLine = rt.createObject("TopLine", &root);
  topLine.transform().localPosition = {0, topLineY, 0};
  preview.level->topLine = &topLine;

  auto& logic = rt.createObject("GameLogic", &root).addComponent<GameLogic>();
  logic.level = preview.level.get();
  logic.layoutInfo = preview.layout;
  logic.GOTopLine = &topLine;

  auto& pools = rt.createObject("BubblePool", &root).addComponent<BubblePool>();
  auto pool = [&](engine::Template t) {
    auto& p = rt.createObject(t.name + "Pool", &pools.gameObject()).addComponent<ObjectPool>();
    p.templateObject = std::move(t);
    return engine::Ref<ObjectPool>(&p);
  };
  for (int c = 0; c < EnumInfo<ColorBubbleType>::count; ++c) {
    const auto type = static_cast<ColorBubbleType>(c);
    pools.ColorBubblePools.push_back(pool(bubbleTemplate<ColorBubble>(art, colourOf(type), [type](ColorBubble& b) { b.Type = type; })));
  }
  const engine::Color iron = engine::Color::hex(0x6d7278), web = engine::Color::hex(0xf0f0f0, 0.8f);
  pools.BlockerBubblePools = {
      pool(bubbleTemplate<BlockerBubble>(art, iron, nullptr)),
      pool(overlay(art, "web", art->ring, web, 3, [](engine::GameObject& g) { g.addComponent<BlockerSpiderWeb>(); })),
      pool(bubbleTemplate<BlockerChameleonBubble>(art, colourOf(ColorBubbleType::Green), [](ColorBubble& b) { b.Type = ColorBubbleType::Green; }, 1, true)),
      pool(overlay(art, "wings", art->small, engine::Color::hex(0xffffff, 0.9f), 4,
                   [](engine::GameObject& g) { g.addComponent<BlockerFlyingBubble>(); }))};
  for (int s = 0; s < EnumInfo<SpecialBubbleType>::count; ++s) {
    const auto type = static_cast<SpecialBubbleType>(s);
    pools.BoosterBubblePools.push_back(pool(bubbleTemplate<SpecialBubble>(
        art, engine::Color::hex(0x222222), [type](SpecialBubble& b) { b.Type = type; }, 1, true)));
  }
  pools.CollectableBubblePools = {pool(bubbleTemplate<CollectableBubble>(art, engine::Color::hex(0xe67e22), nullptr))};
  pools.CoverPools = {nullptr,
                      pool(overlay(art, "ice", art->solid, engine::Color::hex(0xbfe9ff, 0.55f), 2,
                                   [](engine::GameObject& g) { g.addComponent<IceCover>(); })),
                      pool(overlay(art, "cloud", art->solid, engine::Color::hex(0xffffff, 0.9f), 2,
                                   [](engine::GameObject& g) { g.addComponent<CloudCover>(); }))};

  auto& factory = rt.createObject("BubbleFactory", &root).addComponent<BubbleFactory>();
  factory.GameLogic = &logic;
  factory.BubblePool = &pools;
  if (!engine::prefs().hasKey("num_available_colors")) {
    engine::prefs().setInt("num_available_colors", static_cast<int>(info.AvailableColors.size()));
    for (std::size_t i = 0; i < info.AvailableColors.size(); ++i)
      engine::prefs().setInt("available_colors_" + std::to_string(i), static_cast<int>(info.AvailableColors[i]));
  }
  factory.PreLevelInitialize(preview.info);

  for (int r = 0; r < info.Rows; ++r)
    for (int c = 0; c < preview.level->widthOfRow(r); ++c) {
      const TileInfo* tile = preview.info.tileAt(r, c);
      engine::GameObject* obj = factory.CreateBubble(tile);
      if (!obj) continue;
      obj->transform().setPosition(LevelUtils::getGamePositionFromGridPosition(r, c, preview.layout, topLineY));
      auto* b = obj->getComponent<Bubble>();
      if (!b) continue;
      b->Row = r;
      b->Column = c;
      preview.level->SetTile(r, c, b);
      if (b->hasSpiderWeb) factory.AddSpiderWeb(*b);
      if (b->isFlyingBubble) {
        factory.AddFlyingWings(*b);
        preview.level->containsFlyingBubbles = true;
      }
    }
  factory.PostTurnSetup(*preview.level);
  return preview;
}
