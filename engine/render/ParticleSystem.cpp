/*
 * Simulates particles on the CPU and submits each visible one as a tinted sprite quad. play() arms
 * the emission state; simulate() then ages and moves the living, drops the dead and walks the
 * elapsed time through the emission cycle, with rate and bursts both ending in spawn(). draw()
 * only reads the outcome. The steps share particles_, the cycle clock, the fractional emission
 * debt and the index of the next burst. That index only moves forward within a cycle, so bursts
 * must be listed in time order: one placed behind a later burst waits for it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

SpritePtr defaultDot() {
  static SpritePtr dot = [] {
    Image img(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // Adding 0.5 samples pixel centres, which keeps the dot symmetric about (16, 16).
        float d = std::hypot(static_cast<float>(x) + 0.5f - 16, static_cast<float>(y) + 0.5f - 16) / 16;
        float a = math::clamp01(1 - d);
        // Smoothstep falloff: flat at the centre and at the rim, and 0.5 * 0.5 * (3 - 1) = 0.5
        // halfway out.
        img.at(x, y) = Image::pack(Color(1, 1, 1, a * a * (3 - 2 * a)));
      }
    return Sprite::fromTexture(std::make_shared<Texture>(std::move(img), "particle"), 32);
  }();
  return dot;
}

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

template <class Fn>
void ParticleSystem::forEachSystem(bool withChildren, Fn fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* ps : gameObject().getComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::awake() {
  if (playOnAwake) play(false);
}

void ParticleSystem::play(bool withChildren) {
  forEachSystem(withChildren, [](ParticleSystem& ps) {
    ps.playedAt_ = ps.runtime().time().time;
    // Seeding happens once, so a replay continues the random sequence instead of repeating it, and
    // a randomSeed set later has no effect.
    if (!ps.seeded_) {
      ps.rng_.seed(ps.randomSeed ? ps.randomSeed : 1);
      ps.seeded_ = true;
    }
    // A system that is still emitting keeps its place in the cycle; only a stopped or finished one
    // rewinds.
    if (!ps.emitting_) {
      ps.cycleTime_ = 0;
      ps.nextBurst_ = 0;
      ps.emitDebt_ = 0;
    }
    ps.playing_ = ps.emitting_ = true;
  });
}

void ParticleSystem::stop(bool withChildren) {
  // playing_ drops at once even with particles alive; update() goes on simulating them because it
  // also checks particles_.
  forEachSystem(withChildren, [](ParticleSystem& ps) { ps.playing_ = ps.emitting_ = false; });
}

void ParticleSystem::clear(bool withChildren) {
  forEachSystem(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::setParticles(std::vector<Particle> ps) {
  std::erase_if(ps, [](const Particle& p) { return p.remainingLifetime <= 0; });
  // The dead are gone by now, so they take no places under the cap. The excess is cut from the
  // end, and a negative cap counts as 0.
  if (static_cast<int>(ps.size()) > maxParticles) ps.resize(static_cast<std::size_t>(std::max(0, maxParticles)));
  particles_ = std::move(ps);
}

void ParticleSystem::spawn() {
  // A birth refused here uses up no id and no random numbers. simulate() still deducts it from the
  // debt, so it is not made up later.
  if (particleCount() >= maxParticles) return;
  if (!seeded_) {
    rng_.seed(randomSeed ? randomSeed : 1);
    seeded_ = true;
  }
  Particle p;
  // The cone is centred on directionDegrees: 90 with a spread of 60 gives angles from 60 to 120.
  float dirDeg = directionDegrees + (random01() - 0.5f) * spreadDegrees;
  Vec2 dir = math::rotate({1, 0}, dirDeg);
  Vec2 offset{};
  if (shapeRadius > 0) {
    // The square root spreads births evenly by area: a quarter of them fall within half the
    // radius, which is a quarter of the disc.
    float a = random01() * 2 * math::kPi, r = shapeRadius * std::sqrt(random01());
    offset = {std::cos(a) * r, std::sin(a) * r};
  }
  float speed = pick(startSpeed);
  if (simulationSpace == SimulationSpace::World) {
    p.position = transform().position() + Vec3{offset};
  } else {
    p.position = Vec3{offset};
  }
  p.velocity = Vec3{dir * speed};
  p.startLifetime = p.remainingLifetime = std::max(1e-3f, pick(startLifetime));
  p.startSize = pick(startSize);
  p.startColor = math::lerp(startColorA, startColorB, random01());
  p.rotation = pick(startRotation);
  p.angularVelocity = pick(angularVelocity);
  p.id = nextId_++;
  particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  // Age and move the living first, so this frame's births start fresh.
  Vec3 g{gravity};
  if (simulationSpace == SimulationSpace::Local) {
    // Gravity is a world direction; bring it into the object's frame.
    Affine2 inv = transform().localToWorld().inverse();
    g = Vec3{inv.applyVector(gravity)};
  }
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  // Removing the dead before emission frees their places under maxParticles for this step's
  // births.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

  if (emitting_) {
    float start = cycleTime_;
    float end = start + dt;
    // The floor makes each pass of the loop consume some time; a zero duration would never finish.
    float d = std::max(1e-4f, durationSeconds);
    // Each pass covers the part of the step inside one cycle. With duration 1, cycleTime_ 0.9 and
    // dt 0.3, the first pass covers 0.9 to 1.0 and the second 0 to 0.2, leaving cycleTime_ at 0.2.
    while (true) {
      float stepEnd = std::min(end, d);
      emitDebt_ += rateOverTime * (stepEnd - start);
      while (emitDebt_ >= 1 - 1e-4f) {  // tolerate float drift of rate * dt
        spawn();
        emitDebt_ -= 1;
      }
      while (nextBurst_ < bursts.size() && bursts[nextBurst_].timeSeconds <= stepEnd) {
        // A negative time emits nothing, yet the index still moves on so later bursts are not
        // blocked.
        if (bursts[nextBurst_].timeSeconds >= 0) emit(bursts[nextBurst_].count);
        ++nextBurst_;
      }
      if (end < d) {
        cycleTime_ = end;
        break;
      }
      if (!looping) {
        cycleTime_ = d;
        emitting_ = false;
        break;
      }
      // Next cycle.
      end -= d;
      start = 0;
      nextBurst_ = 0;
      if (end <= 0) {
        cycleTime_ = 0;
        break;
      }
    }
  }
  if (!emitting_ && playing_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::draw(DrawContext& ctx) {
  if (!ctx.camera || particles_.empty()) return;
  const Sprite& s = sprite ? *sprite : *defaultDot();
  const Camera& cam = *ctx.camera;
  const bool local = simulationSpace == SimulationSpace::Local;
  Affine2 m = local ? transform().localToWorld() : Affine2{};
  float scale = local ? std::abs(transform().lossyScale().x) : 1.f;
  Vec2 native = s.worldSize();
  float nativeMax = std::max(native.x, native.y);
  for (const Particle& p : particles_) {
    float t = p.age01();
    float size = p.startSize * math::lerp(sizeOverLifetimeStart, sizeOverLifetimeEnd, t) * scale;
    if (size <= 0 || nativeMax <= 0) continue;
    Color c = mul(p.startColor, math::lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t));
    if (c.a <= 0) continue;
    Vec2 centre = local ? m.apply(p.position.xy()) : p.position.xy();
    // `size` sets the longer side and keeps the aspect: a 2 x 1 sprite at size 0.5 becomes 0.5 x
    // 0.25.
    Vec2 sz = native * (size / nativeMax);
    Affine2 q = Affine2::trs(centre, p.rotation, {1, 1});
    emitSprite(ctx.list, sortKey(), s, sz, c, [&](Vec2 v) { return cam.worldToScreen(q.apply(v)); });
  }
}

}  // namespace engine
