#pragma once
// Particles: emitted at the object's position, moved by velocity and gravity,
// tinted and sized over their lifetime, drawn as tinted sprite quads.
//
// Emission: `rateOverTime` per second plus `bursts` at times within each
// cycle of `durationSeconds`; a looping system repeats its cycle, a one-shot
// one stops emitting after it. Every particle gets a unique, increasing `id`,
// so a caller that remembers the highest id it saw can find this frame's
// births. Particles may be read and written between frames (particles(),
// setParticles()). Simulation runs in update(); in Local space positions are
// relative to the object and move with it, in World space they stay put.
#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

/// Closed range a value is drawn from uniformly.
struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant is a range
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct Particle {
  Vec3 position;                ///< world or local, per the simulation space
  Vec3 velocity;                ///< units per second
  float remainingLifetime = 0;  ///< seconds; the particle dies at 0
  float startLifetime = 0;
  float startSize = 0;  ///< world units (diameter)
  Color startColor = Color::white();
  float rotation = 0;         ///< degrees
  float angularVelocity = 0;  ///< degrees per second
  std::uint32_t id = 0;       ///< unique per system, increasing with birth order
  /// 0 at birth, 1 at death.
  float age01() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
};

enum class SimulationSpace { Local, World };

struct Burst {
  float timeSeconds = 0;  ///< within the cycle
  int count = 10;
};

class ParticleSystem : public Renderer {
 public:
  // ---- main ----
  float durationSeconds = 1;
  bool looping = true;
  bool playOnAwake = true;
  int maxParticles = 200;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  FloatRange startLifetime{1};
  FloatRange startSpeed{2};
  FloatRange startSize{0.2f};
  FloatRange startRotation{0};
  FloatRange angularVelocity{0};
  Color startColorA = Color::white();  ///< start colour is a random blend of A and B
  Color startColorB = Color::white();
  Vec2 gravity{0, 0};  ///< world units per second squared
  // ---- emission and shape ----
  float rateOverTime = 10;  ///< particles per second
  std::vector<Burst> bursts;
  float directionDegrees = 90;  ///< centre of the emission cone (90 = up)
  float spreadDegrees = 360;    ///< full cone angle
  float shapeRadius = 0;        ///< births spread over a disc of this radius
  // ---- over lifetime ----
  Color colorOverLifetimeStart = Color::white();  ///< multiplies the start colour
  Color colorOverLifetimeEnd = Color::white();
  float sizeOverLifetimeStart = 1;  ///< multiplies the start size
  float sizeOverLifetimeEnd = 1;
  // ---- look ----
  SpritePtr sprite;  ///< null: a soft round dot
  std::uint32_t randomSeed = 1;

  /// Starts (or restarts the cycle of) this system and, if asked, of every
  /// particle system below it.
  void play(bool withChildren = true);
  /// Stops emitting; live particles finish their lives.
  void stop(bool withChildren = true);
  /// Removes every live particle.
  void clear(bool withChildren = true);
  /// Emits `count` particles now.
  void emit(int count);
  /// Playing: emitting, or a finished one-shot whose particles are still alive.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }

  int particleCount() const { return static_cast<int>(particles_.size()); }
  std::span<Particle> particles() { return particles_; }
  std::span<const Particle> particles() const { return particles_; }
  /// Replaces the live particles (dead ones, remainingLifetime <= 0, are dropped).
  void setParticles(std::vector<Particle> ps);
  /// Highest id handed out so far (0 before the first birth).
  std::uint32_t lastId() const { return nextId_ - 1; }
  /// Seconds into the current cycle.
  float time() const { return cycleTime_; }

  /// Advances the simulation by `dt` seconds (update() calls this).
  void simulate(float dt);
  void draw(DrawContext& ctx) override;

 protected:
  void awake() override;
  void update(float dt) override {
    // Played earlier in this frame: it starts now, however long the frame was
    // (the first frame after the loop slept).
    if (playedAt_ >= 0) dt = runtime().time().stepSince(playedAt_, dt);
    playedAt_ = -1;
    simulate(dt);
    // Births and motion need every frame, even a frame that looks the same.
    if (playing_ || !particles_.empty()) runtime().requestFrame();
  }

 private:
  float random01() { return std::uniform_real_distribution<float>(0, 1)(rng_); }
  float pick(FloatRange r) { return r.min + (r.max - r.min) * random01(); }
  void spawn();
  template <class Fn>
  void forEachSystem(bool withChildren, Fn fn);

  std::vector<Particle> particles_;
  std::minstd_rand rng_{1};
  std::uint32_t nextId_ = 1;
  float cycleTime_ = 0;
  double playedAt_ = -1;  // game time of play(), until the next update
  float emitDebt_ = 0;
  std::size_t nextBurst_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool seeded_ = false;
};

}  // namespace engine
