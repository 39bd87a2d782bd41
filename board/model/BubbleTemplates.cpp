/*
 * Builds the templates from which the pools create board objects: each is a name plus a function
 * that fits an empty GameObject with art and components. Plain kinds pass through kindBubble to
 * bubble, which fixes the order of the parts, while wings, collectables and covers are put
 * together by hand because they need fewer or additional parts. The functions run later, when an
 * object is built, so they hold their arguments by value and fetch sprites from the GameArt
 * service at that point. fill then makes the pools under the BubblePool's own object.
 */
#include "board/model/BubbleTemplates.h"

#include <array>
#include <functional>

#include "board/model/BlockerChameleonBubble.h"
#include "board/model/BlockerFlyingBubble.h"
#include "board/model/BlockerSpiderWeb.h"
#include "board/model/BubbleArt.h"
#include "board/model/CloudCover.h"
#include "board/model/CollectableBubble.h"
#include "board/model/ColorBubble.h"
#include "board/model/Falling.h"
#include "board/model/IGBBubble.h"
#include "board/model/IceCover.h"
#include "board/model/SpecialBubble.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Clips.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/art/GameArt.h"

namespace {

using engine::GameObject;

// The first call on an object makes its first child, which ColorBubble::onCreated takes as the art
// to rescale, so art has to be added before any other child.
engine::SpriteRenderer& addArt(GameObject& parent, const std::string& sprite, int order, const char* name = "art") {
  auto& child = parent.runtime().createObject(name, &parent);
  auto& sr = child.addComponent<engine::SpriteRenderer>(parent.runtime().service<GameArt>().sprite(sprite));
  sr.setSortingLayer("Bubbles");
  sr.sortingOrder = order;
  return sr;
}

// The animator goes on the art child, not on the root that holds the collider and the kind. The
// state names are looked up as text, so renaming one here means changing whoever plays it.
void addAnimator(GameObject& art) {
  auto& anim = art.addComponent<engine::Animator>();
  anim.addState(engine::clips::rest("Idle"));
  anim.addState(engine::clips::pop("Explode", 0.25f, 1.25f));
  anim.addState(engine::clips::scalePulse("Falling", 0.3f, 1.12f));
}

void addCollider(GameObject& g) {
  auto& c = g.addComponent<engine::CircleCollider2D>();
  // kWorldSize is the bubble's diameter, so half of it makes the circle match the drawn size.
  c.radius = BubbleArt::kWorldSize * 0.5f;
  c.setLayer("Bubble");
}

/// A bubble object of one kind (set up by `setup`).
template <class Kind>
engine::Template kindBubble(std::string name, std::string sprite, std::function<void(Kind&)> setup = nullptr,
                            int order = BubbleTemplates::kArtOrder) {
  return BubbleTemplates::bubble(
      std::move(name), std::move(sprite),
      [setup](GameObject& g) {
        auto& kind = g.addComponent<Kind>();
        // The kind's component exists before setup runs, so setup can write its fields directly.
        // Iron and web pass no setup and keep the component's defaults.
        if (setup) setup(kind);
      },
      order);
}

template <class E>
std::string lower(E e) {
  std::string s(EnumName(e));
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

engine::Template BubbleTemplates::bubble(std::string name, std::string sprite,
                                         std::function<void(engine::GameObject&)> addKind, int order) {
  // The sprite name is moved into the function and stays there, so the template can build many
  // objects after this call has returned. A null addKind gives a bubble with collider, art and
  // Falling but no kind.
  return {std::move(name), [sprite = std::move(sprite), addKind, order](GameObject& g) {
            addCollider(g);
            auto& sr = addArt(g, sprite, order);
            addAnimator(sr.gameObject());
            if (addKind) addKind(g);
            g.addComponent<Falling>();
          }};
}

engine::SpriteRenderer& BubbleTemplates::artChild(engine::GameObject& parent, const std::string& sprite, int order,
                                                  const char* name) {
  return addArt(parent, sprite, order, name);
}

const std::string& BubbleTemplates::chameleonSprite(ColorBubbleType colour) {
  static const std::array<std::string, 5> names = {"chameleon_red", "chameleon_green", "chameleon_blue",
                                                   "chameleon_purple", "chameleon_yellow"};
  const int i = static_cast<int>(colour);
  // The value is used as an index, so the names must stay in the enumeration's order. A value
  // outside 0 to 4 falls back to entry 0: 7 would show chameleon_red. The array is static, which
  // keeps the returned reference valid.
  return names[static_cast<std::size_t>(i >= 0 && i < 5 ? i : 0)];
}

const std::string& BubbleTemplates::specialSprite(SpecialBubbleType type) {
  static const std::array<std::string, 6> names = {"special_bomb",       "special_horizontal_bomb",
                                                   "special_line_blast", "special_firecrackers",
                                                   "special_tint_bomb",  "special_color_bomb"};
  const int i = static_cast<int>(type);
  return names[static_cast<std::size_t>(i >= 0 && i < 6 ? i : 0)];
}

const std::string& BubbleTemplates::boosterSprite(IGBBubbleType type) {
  static const std::array<std::string, 6> names = {"booster_color_bomb", "booster_rainbow", "booster_horizontal_bomb",
                                                   "booster_hammer",     "booster_beam",    "booster_hook"};
  const int i = static_cast<int>(type);
  return names[static_cast<std::size_t>(i >= 0 && i < 6 ? i : 0)];
}

engine::Template BubbleTemplates::colorBubble(ColorBubbleType colour) {
  return kindBubble<ColorBubble>("bubble_" + lower(colour), GameArt::bubbleName(static_cast<int>(colour)),
                                 [colour](ColorBubble& b) { b.Type = colour; });
}

engine::Template BubbleTemplates::chameleon(ColorBubbleType colour) {
  return kindBubble<BlockerChameleonBubble>("chameleon", chameleonSprite(colour),
                                            [colour](BlockerChameleonBubble& b) { b.Type = colour; });
}

engine::Template BubbleTemplates::blocker(BlockerBubbleType type) {
  switch (type) {
    case BlockerBubbleType::IronBubble: return kindBubble<BlockerBubble>("iron", "blocker_iron");
    // The web is built as a full bubble with collider, animator and Falling, since it can fill a
    // cell by itself; only its higher sorting order sets it apart as an overlay.
    case BlockerBubbleType::SpiderWeb: return kindBubble<BlockerSpiderWeb>("web", "overlay_web", nullptr, kWebOrder);
    case BlockerBubbleType::Chameleon: return chameleon(ColorBubbleType::Green);
    case BlockerBubbleType::FlyingBubble:
      // Wings get art and their component only: with no collider, animator or Falling of their
      // own, they depend on the bubble that carries them.
      return {"wings", [](GameObject& g) {
                addArt(g, "overlay_wings", kWingsOrder);
                g.addComponent<BlockerFlyingBubble>();
              }};
  }
  // Reached only by a value outside the enumeration; the result has no name and no build function.
  return {};
}

engine::Template BubbleTemplates::special(SpecialBubbleType type) {
  return kindBubble<SpecialBubble>("special_" + lower(type), specialSprite(type),
                                   [type](SpecialBubble& b) { b.Type = type; });
}

engine::Template BubbleTemplates::collectable(CollectableBubbleType type) {
  return {"recipe", [type](GameObject& g) {
            addCollider(g);
            auto& sr = addArt(g, "bubble_recipe", kArtOrder);
            addAnimator(sr.gameObject());
            g.addComponent<CollectableBubble>().Type = type;
            // This second picture is added after the art, so the art stays the first child. It
            // uses the "Effects" layer and starts inactive, and Falling receives a pointer to it
            // for the flight.
            auto& fly = addArt(g, "bubble_recipe", 5, "animSprite");
            fly.setSortingLayer("Effects");
            fly.gameObject().setActive(false);
            g.addComponent<Falling>().animSprite = &fly.gameObject();
          }};
}

engine::Template BubbleTemplates::cover(CoverType type) {
  switch (type) {
    case CoverType::Ice:
      return {"ice", [](GameObject& g) {
                addArt(g, "cover_ice", kCoverOrder);
                g.addComponent<IceCover>();
              }};
    case CoverType::Cloud:
      return {"cloud", [](GameObject& g) {
                // The art comes before CloudCover, whose awake searches the children for a
                // SpriteRenderer. CloudCover::onDisable resets the sorting order to a literal 2,
                // so kCoverOrder and that number must change together.
                addArt(g, "cover_cloud", kCoverOrder);
                g.addComponent<CloudCover>();
              }};
    case CoverType::None: break;
  }
  engine::log::error("BubbleTemplates: no cover template for {}", EnumName(type));
  return {};
}

engine::Template BubbleTemplates::inGameBooster(IGBBubbleType type) {
  return kindBubble<IGBBubble>("booster_" + lower(type), boosterSprite(type), [type](IGBBubble& b) { b.Type = type; });
}

void BubbleTemplates::fill(BubblePool& pools, int initialSize) {
  engine::GameObject& g = pools.gameObject();
  pools.ColorBubblePools = makePools<ColorBubbleType>(g, initialSize, colorBubble);
  pools.BoosterBubblePools = makePools<SpecialBubbleType>(g, initialSize, special);
  pools.BlockerBubblePools = makePools<BlockerBubbleType>(g, initialSize, blocker);
  pools.CollectableBubblePools = makePools<CollectableBubbleType>(g, initialSize, collectable);
  // Written out by hand because None has no template and would log an error. The null keeps index
  // 0 occupied, so Ice lands at 1 and Cloud at 2, as lookup by CoverType requires.
  pools.CoverPools = {nullptr, makePool(g, cover(CoverType::Ice), initialSize),
                      makePool(g, cover(CoverType::Cloud), initialSize)};
  pools.InGameBoosterBubblePools = makePools<IGBBubbleType>(g, initialSize, inGameBooster);
}
