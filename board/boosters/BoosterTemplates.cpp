/*
 * Builds the templates for special bubbles, in-game boosters, the charged shot and the area
 * marker, then hands the bubble kinds to their pools. A template pairs a name with a builder that
 * adds children, clips and the kind's component to a new object. Most go through
 * BubbleTemplates::bubble, which supplies the common bubble and its picture; the marker is built
 * from a bare object. Extra parts start hidden or disabled, and the kinds find them by child name
 * or through fields set here, so names and creation order matter.
 */
#include "board/boosters/BoosterTemplates.h"

#include "board/boosters/AOEAnimatorBubble.h"
#include "board/boosters/ChargedShotBubble.h"
#include "board/boosters/HammerAnim.h"
#include "board/boosters/IGBBeamBubble.h"
#include "board/boosters/IGBColorBombBubble.h"
#include "board/boosters/IGBHook.h"
#include "board/boosters/IGBHorizontalBombBubble.h"
#include "board/boosters/IGBRainbowBubble.h"
#include "board/boosters/IGBTapAndBlastBubble.h"
#include "board/boosters/SBBomb.h"
#include "board/boosters/SBColorBomb.h"
#include "board/boosters/SBDirectionalLineBlast.h"
#include "board/boosters/SBFireCracker.h"
#include "board/boosters/SBHorizontalBomb.h"
#include "board/boosters/SBTintBomb.h"
#include "board/model/BubbleArt.h"
#include "board/model/BubbleTemplates.h"
#include "engine/anim/Clips.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/art/GameArt.h"

namespace {

using engine::GameObject;

// One step above the bubble's own picture, so the extra parts draw over it.
constexpr int kOverArt = BubbleTemplates::kArtOrder + 1;

/// A clip that only takes time: the kinds' logic reads its length.
engine::AnimClip timed(std::string name, float seconds) { return {std::move(name), seconds, false, {}}; }

// Takes the clips by value so they can be moved in. The returned reference lets a caller keep the
// animation, as the hammer does for its blast.
engine::SkeletonAnimation& skeleton(GameObject& g, std::vector<engine::AnimClip> clips) {
  auto& skel = g.addComponent<engine::SkeletonAnimation>();
  for (auto& c : clips) skel.addClip(std::move(c));
  return skel;
}

// Takes just the object, so addKind<SBTintBomb> can itself serve as the builder of a kind without
// extra parts. The returned reference lets other builders fill in the component's fields.
template <class Kind>
Kind& addKind(GameObject& g) {
  return g.addComponent<Kind>();
}

// Child 0 must already exist and carry a SpriteRenderer, as the pointer is used unchecked; this
// therefore has to run on an object whose bubble picture is already made.
void lineBlastParts(GameObject& g) {
  // The picture turns with its holder; drawn pointing up, so a quarter turn
  // makes the holder's 0 degrees point left.
  g.child(0)->getComponent<engine::SpriteRenderer>()->setEnabled(false);
  auto& arrow = g.runtime().createObject("arrow", &g);
  auto& sr = BubbleTemplates::artChild(arrow, BubbleTemplates::specialSprite(SpecialBubbleType::DirectionalLineBlast),
                                       BubbleTemplates::kArtOrder, "picture");
  // The quarter turn sits on the picture and not on the holder, so the arrow's own rotation starts
  // at 0 and carries nothing but the blast's direction.
  sr.transform().localEulerAngles = {0, 0, 90};
  auto& plane = BubbleTemplates::artChild(g, "particle_spark", kOverArt, "plane");
  plane.transform().localScale = {2, 0.6f, 1};
  plane.gameObject().setActive(false);
}

// The three rockets share one name, so a lookup by name must collect all matches rather than stop
// at the first.
void fireCrackerParts(GameObject& g) {
  for (int i = 0; i < 3; ++i) {
    auto& rocket = BubbleTemplates::artChild(g, "particle_spark", kOverArt, "rocket");
    rocket.setSortingLayer("Effects");
    rocket.transform().localScale = {0.6f, 0.6f, 1};
    rocket.gameObject().setActive(false);
  }
}

// The booster is passed in, so its component is on the object before the skeleton is. The names
// stored in its fields must equal the clip names in the list above them, or the booster would ask
// for a clip that the skeleton lacks.
void boosterPoses(GameObject& g, IGBBubble& b) {
  skeleton(g, {timed("spawn", 0.3f), timed("idle", 1.f), timed("aiming", 0.6f)});
  b.spawn = "spawn";
  b.idle = "idle";
  b.aiming = "aiming";
}

}  // namespace

engine::Template BoosterTemplates::special(SpecialBubbleType type) {
  const std::string name = "special_" + std::string(EnumName(type));
  const std::string& sprite = BubbleTemplates::specialSprite(type);
  switch (type) {
    case SpecialBubbleType::Bomb:
      return BubbleTemplates::bubble(name, sprite, [](GameObject& g) {
        skeleton(g, {timed("explosion", 0.4f)});
        addKind<SBBomb>(g);
      });
    case SpecialBubbleType::HorizontalBomb: return BubbleTemplates::bubble(name, sprite, addKind<SBHorizontalBomb>);
    case SpecialBubbleType::DirectionalLineBlast:
      return BubbleTemplates::bubble(name, sprite, [](GameObject& g) {
        // The children are built first, so they are already in place when the kind's component is
        // added.
        lineBlastParts(g);
        addKind<SBDirectionalLineBlast>(g);
      });
    case SpecialBubbleType::FireCrackers:
      return BubbleTemplates::bubble(name, sprite, [](GameObject& g) {
        fireCrackerParts(g);
        addKind<SBFireCracker>(g);
      });
    case SpecialBubbleType::TintBomb: return BubbleTemplates::bubble(name, sprite, addKind<SBTintBomb>);
    case SpecialBubbleType::ColorBomb: return BubbleTemplates::bubble(name, sprite, addKind<SBColorBomb>);
  }
  // A value that no case names gets an empty template, with neither a name nor a builder.
  return {};
}

engine::Template BoosterTemplates::inGameBooster(IGBBubbleType type) {
  const std::string name = "booster_" + std::string(EnumName(type));
  const std::string& sprite = BubbleTemplates::boosterSprite(type);
  switch (type) {
    case IGBBubbleType::ColorBomb:
      return BubbleTemplates::bubble(name, sprite,
                                     [](GameObject& g) { boosterPoses(g, addKind<IGBColorBombBubble>(g)); });
    case IGBBubbleType::RainbowBubble:
      return BubbleTemplates::bubble(name, sprite,
                                     [](GameObject& g) { boosterPoses(g, addKind<IGBRainbowBubble>(g)); });
    case IGBBubbleType::HorizontalBomb:
      return BubbleTemplates::bubble(name, sprite,
                                     [](GameObject& g) { boosterPoses(g, addKind<IGBHorizontalBombBubble>(g)); });
    case IGBBubbleType::TapAndBlast:
      return BubbleTemplates::bubble(name, sprite, [](GameObject& g) {
        auto& blast = BubbleTemplates::artChild(g, "particle_spark", kOverArt, "blast");
        blast.setSortingLayer("Effects");
        auto& blastSkel = skeleton(blast.gameObject(), {engine::clips::pop("blast", 0.6f, 2.5f)});
        blast.gameObject().setActive(false);
        // The hammer is wired up before the booster component is added. Both pointers lead to
        // children of this same object, so each built bubble drives its own blast and picture.
        auto& hammer = g.addComponent<HammerAnim>();
        hammer.explosionAnimator = &blastSkel;
        hammer.GOBubbleAnimator = g.child(0);
        boosterPoses(g, addKind<IGBTapAndBlastBubble>(g));
      });
    case IGBBubbleType::Beam:
      return BubbleTemplates::bubble(name, sprite, [](GameObject& g) {
        auto& beam = addKind<IGBBeamBubble>(g);
        // The beam lists its clips itself because it needs "shoot" besides the three common poses;
        // calling boosterPoses as well would put a second skeleton on the object.
        skeleton(g, {timed("spawn", 0.3f), timed("idle", 1.f), timed("aiming", 0.6f), timed("shoot", 0.4f)});
        beam.spawn = "spawn";
        beam.idle = "idle";
        beam.aiming = "aiming";
      });
    case IGBBubbleType::Hook:
      return BubbleTemplates::bubble(name, sprite, [](GameObject& g) {
        // A second copy of the hook's picture, one order above the bubble's own and hidden at
        // first.
        auto& still =
            BubbleTemplates::artChild(g, BubbleTemplates::boosterSprite(IGBBubbleType::Hook), kOverArt, "hook");
        still.gameObject().setActive(false);
        auto& rope = g.runtime().createObject("rope", &g);
        auto& line = rope.addComponent<engine::LineRenderer>();
        line.setColor(engine::Color::hex(0x8b5a2b));
        // Only the line is disabled; the rope object itself stays active, so enabling the renderer
        // is enough to show it.
        line.setEnabled(false);
        boosterPoses(g, addKind<IGBHook>(g));
      });
  }
  return {};
}

engine::Template BoosterTemplates::chargedShot() {
  return BubbleTemplates::bubble("charged_shot", "special_color_bomb", [](GameObject& g) {
    // ChargedShotBubble::onCreated searches the children for the name "ring". The child is made
    // before the component so that the search can find it; under another name equipRing would stay
    // empty.
    auto& ring = BubbleTemplates::artChild(g, "particle_dot", kOverArt, "ring");
    ring.setSortingLayer("Effects");
    ring.gameObject().setActive(false);
    addKind<ChargedShotBubble>(g);
  });
}

engine::Template BoosterTemplates::aoeMarker() {
  return {"aoe_marker", [](GameObject& g) {
            // Looked up inside the builder, so the GameArt service is needed when a marker is
            // built and not when the template is returned.
            auto& art = g.runtime().service<GameArt>();
            auto& sr = BubbleTemplates::artChild(g, "particle_spark", BubbleTemplates::kWingsOrder + 1, "ring");
            sr.setSortingLayer("Effects");
            auto& marker = g.addComponent<AOEAnimatorBubble>();
            marker.spriteRing = &sr;
            marker.refSpriteBubble = art.sprite("particle_spark");
            marker.refSpriteEmpty = art.sprite("particle_dot");
          }};
}

void BoosterTemplates::fill(BubblePool& pools, int initialSize) {
  // Runs first so that the templates assigned below are the ones that stay in the special and
  // booster pools.
  BubbleTemplates::fill(pools, initialSize);
  // The index is cast straight to the enum, which relies on its values running from 0 to count - 1
  // without gaps. A kind without a pool yields null and is skipped.
  for (int i = 0; i < EnumInfo<SpecialBubbleType>::count; ++i)
    if (ObjectPool* p = pools.GetBoosterBubblePool(static_cast<SpecialBubbleType>(i)))
      p->templateObject = special(static_cast<SpecialBubbleType>(i));
  for (int i = 0; i < EnumInfo<IGBBubbleType>::count; ++i)
    if (ObjectPool* p = pools.GetPurchasableBoosterBubblePool(static_cast<IGBBubbleType>(i)))
      p->templateObject = inGameBooster(static_cast<IGBBubbleType>(i));
  // The charged shot's pool is created here rather than looked up, as a child of the directory's
  // object. Each call makes a new one and points EnergyBubblePool at it, so fill a directory once.
  auto& obj = pools.runtime().createObject("charged_shotPool", &pools.gameObject());
  auto& energy = obj.addComponent<ObjectPool>();
  energy.templateObject = chargedShot();
  energy.InitialSize = initialSize;
  pools.EnergyBubblePool = &energy;
}
