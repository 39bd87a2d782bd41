/*
 * Builds the templates of the pooled particle effects. Each one describes its look as a Burst,
 * which addBurst turns into a configured ParticleSystem when the object is built. oneShot adds
 * AutoKillPooled for effects that need nothing else, while the collectable pop, the bomb trail and
 * the flight to a target adjust the system or add parts of their own. fill creates the pools under
 * the FxPool's object and stores them in the fields from which effects are taken.
 */
#include "board/model/EffectTemplates.h"

#include <string>

#include "board/model/AutoKillPooled.h"
#include "board/model/CollectableAnimation.h"
#include "board/model/ParticleToTarget.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/art/GameArt.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

// The templates fill this by position, so inserting or reordering fields shifts the values in
// every list below. Fields left off the end keep these defaults: a list of two colours gives 14
// dots with normal size, speed, life and gravity. With one colour, b copies a.
struct Burst {
  Color a, b = a;
  int count = 14;
  const char* sprite = "particle_dot";
  engine::FloatRange size{0.08f, 0.18f};
  engine::FloatRange speed{1.5f, 3.5f};
  engine::FloatRange life{0.35f, 0.6f};
  float gravity = -6;
};

ParticleSystem& addBurst(GameObject& g, const Burst& b) {
  auto& ps = g.addComponent<ParticleSystem>();
  ps.looping = false;
  ps.durationSeconds = 0.5f;
  ps.rateOverTime = 0;
  // With a rate of zero, this single burst at time 0 releases all the particles at once.
  ps.bursts = {{0, b.count}};
  // Keeps the limit at 1 or more even for a count of 0, which the bomb trail passes before setting
  // its own limit.
  ps.maxParticles = std::max(b.count, 1);
  // In world space, particles already released stay where they are when the emitter moves, which
  // is what lets the bomb trail leave a trail.
  ps.simulationSpace = engine::SimulationSpace::World;
  ps.startLifetime = b.life;
  ps.startSpeed = b.speed;
  ps.startSize = b.size;
  ps.startColorA = b.a;
  ps.startColorB = b.b;
  ps.gravity = {0, b.gravity};
  ps.shapeRadius = 0.15f;
  ps.startRotation = {0, 360};
  ps.angularVelocity = {-180, 180};
  // Particles end fully transparent, so they fade out rather than vanish at the end of their life.
  ps.colorOverLifetimeEnd = Color(1, 1, 1, 0);
  ps.sizeOverLifetimeEnd = 0.4f;
  ps.sprite = g.runtime().service<GameArt>().sprite(b.sprite);
  ps.setSortingLayer("Effects");
  return ps;
}

/// A one-shot burst that goes back to its pool after AutoKillPooled's delay.
engine::Template oneShot(std::string name, Burst b) {
  return {std::move(name), [b](GameObject& g) {
            addBurst(g, b);
            g.addComponent<AutoKillPooled>();
          }};
}

}  // namespace

Color EffectTemplates::colourOf(ColorBubbleType colour) {
  switch (colour) {
    case ColorBubbleType::Red: return Color::hex(0xe2453c);
    case ColorBubbleType::Green: return Color::hex(0x4cb944);
    case ColorBubbleType::Blue: return Color::hex(0x3a7bd5);
    case ColorBubbleType::Purple: return Color::hex(0x9b59b6);
    case ColorBubbleType::Yellow: return Color::hex(0xf4d03f);
  }
  // Only a value outside the enumeration gets here, and it is drawn white.
  return Color::white();
}

engine::Template EffectTemplates::colourPop(ColorBubbleType colour) {
  const Color c = colourOf(colour);
  // The second colour lies 40% of the way to white: red (226, 69, 60) pairs with about (238, 143,
  // 138).
  return oneShot("pop_" + std::string(EnumName(colour)), {c, engine::math::lerp(c, Color::white(), 0.4f)});
}

engine::Template EffectTemplates::blockerPop(BlockerBubbleType type) {
  switch (type) {
    case BlockerBubbleType::IronBubble:
      return oneShot("pop_iron", {Color::hex(0x8a9099), Color::hex(0xd0d4da), 12, "particle_spark"});
    case BlockerBubbleType::SpiderWeb:
      return oneShot("pop_web", {Color::hex(0xffffff, 0.9f), Color::hex(0xd8d8d8, 0.9f), 10});
    case BlockerBubbleType::Chameleon:
      return oneShot("pop_chameleon", {Color::hex(0x7bd389), Color::hex(0xf4d03f), 14});
    case BlockerBubbleType::FlyingBubble:
      // Slower, longer-lived and with weaker gravity than the defaults, so the pieces drift down
      // instead of dropping.
      return oneShot("pop_wings", {Color::hex(0xffffff),
                                   Color::hex(0xe8f4ff),
                                   10,
                                   "particle_dot",
                                   {0.1f, 0.2f},
                                   {0.8f, 2.f},
                                   {0.6f, 0.9f},
                                   -2});
  }
  return {};
}

engine::Template EffectTemplates::specialPop(SpecialBubbleType type) {
  // All special types share one look; the type only changes the template's name.
  return oneShot("pop_special_" + std::string(EnumName(type)),
                 {Color::hex(0xffb347), Color::hex(0xfff1a8), 22, "particle_spark", {0.12f, 0.26f}, {2.5f, 5.f}});
}

// The kind is ignored, so every collectable pops and flies as the recipe sprite. The flight takes
// about 1 s, so AutoKillPooled must not return the object sooner or the flight is cut short.
engine::Template EffectTemplates::collectablePop(CollectableBubbleType) {
  return {"pop_recipe", [](GameObject& g) {
            addBurst(g, {Color::hex(0xffd27f), Color::hex(0xffffff), 12, "particle_spark"});
            auto& fly = g.runtime().createObject("animSprite", &g);
            auto& sr = fly.addComponent<engine::SpriteRenderer>(g.runtime().service<GameArt>().sprite("bubble_recipe"));
            sr.setSortingLayer("Effects");
            sr.sortingOrder = 5;
            fly.setActive(false);
            g.addComponent<CollectableAnimation>().animSprite = &fly;
            g.addComponent<AutoKillPooled>();
          }};
}

engine::Template EffectTemplates::coverPop(CoverType type) {
  if (type == CoverType::Ice)
    return oneShot("pop_ice", {Color::hex(0xbfe9ff), Color::hex(0xffffff), 16, "particle_spark", {0.08f, 0.16f}});
  if (type == CoverType::Cloud)
    return oneShot("pop_cloud", {Color::hex(0xffffff, 0.85f),
                                 Color::hex(0xe6ecf5, 0.85f),
                                 10,
                                 "particle_dot",
                                 {0.25f, 0.4f},
                                 {0.5f, 1.5f},
                                 {0.5f, 0.8f},
                                 0});
  // None has no pop and gets an empty template; fill stores null for it instead of calling this.
  return {};
}

engine::Template EffectTemplates::chargedShotLanding() {
  return oneShot(
      "charged_landing",
      {Color::hex(0x7fe3ff), Color::hex(0xffffff), 40, "particle_spark", {0.12f, 0.3f}, {3.f, 6.f}, {0.4f, 0.8f}, -3});
}

engine::Template EffectTemplates::colorBombTrail() {
  return {"color_bomb_trail", [](GameObject& g) {
            auto& ps = addBurst(g, {Color::hex(0xff5f6d),
                                    Color::hex(0x5fd3ff),
                                    0,
                                    "particle_dot",
                                    {0.1f, 0.2f},
                                    {0.1f, 0.4f},
                                    {0.3f, 0.5f},
                                    0});
            // The trail is a steady stream, so the empty burst is dropped and a rate set. At 60
            // particles per second living at most 0.5 s, about 30 exist at once, well below the
            // limit of 60.
            ps.bursts.clear();
            ps.rateOverTime = 60;
            ps.maxParticles = 60;
            ps.durationSeconds = 1.5f;
            g.addComponent<AutoKillPooled>();
          }};
}

engine::Template EffectTemplates::gratification(int level) {
  // Count and top speed grow with the level: level 1 gives 22 particles at speeds 2 to 4, level 3
  // gives 42 at 2 to 6.
  return oneShot("gratification" + std::to_string(level), {Color::hex(0xffd700),
                                                           Color::hex(0xfff6c0),
                                                           12 + 10 * level,
                                                           "particle_spark",
                                                           {0.15f, 0.3f},
                                                           {2.f, 3.f + static_cast<float>(level)},
                                                           {0.6f, 1.f},
                                                           -2});
}

engine::Template EffectTemplates::win() {
  return oneShot(
      "win",
      {Color::hex(0xff6b6b), Color::hex(0x6bcBff), 80, "particle_spark", {0.15f, 0.3f}, {3.f, 7.f}, {1.f, 1.6f}, -4});
}

engine::Template EffectTemplates::explosionToTarget() {
  return {"explosion_to_orb", [](GameObject& g) {
            auto& ps = addBurst(g, {Color::hex(0x9ff0ff),
                                    Color::hex(0xffffff),
                                    6,
                                    "particle_dot",
                                    {0.12f, 0.18f},
                                    {0.5f, 1.f},
                                    {0.6f, 0.8f},
                                    0});
            // Ends at 0.6 of the size instead of 0.4, so the particles are still easy to see late
            // in their life.
            ps.sizeOverLifetimeEnd = 0.6f;
            // ParticleToTarget gets the system on its own object, so the pointer lives as long as
            // the component. No AutoKillPooled is added here, unlike in the other effects.
            g.addComponent<ParticleToTarget>().system = &ps;
          }};
}

void EffectTemplates::fill(FxPool& fx, int initialSize) {
  engine::GameObject& g = fx.gameObject();
  // Wraps the effects that have a single pool; those with one pool per enumeration value go
  // through makePools, which calls the template function for each value.
  auto make = [&](engine::Template t) { return makePool(g, std::move(t), initialSize); };
  fx.ColorBubbleParticlePools = makePools<ColorBubbleType>(g, initialSize, colourPop);
  fx.BlockerBubbleParticlePools = makePools<BlockerBubbleType>(g, initialSize, blockerPop);
  fx.BoosterBubbleParticlePools = makePools<SpecialBubbleType>(g, initialSize, specialPop);
  fx.CollectableBubbleParticlePools = makePools<CollectableBubbleType>(g, initialSize, collectablePop);
  // The null holds the place of None, so the list can be indexed by CoverType.
  fx.CoverParticlePools = {nullptr, make(coverPop(CoverType::Ice)), make(coverPop(CoverType::Cloud))};
  fx.EnergyBubblePool = make(chargedShotLanding());
  fx.ColorBombTrailBubblePool = make(colorBombTrail());
  fx.Gratification1 = make(gratification(1));
  fx.Gratification2 = make(gratification(2));
  fx.Gratification3 = make(gratification(3));
  fx.WinFX = make(win());
  fx.ExplosionFX = make(explosionToTarget());
}
