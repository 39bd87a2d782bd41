/*
 * Steps particle systems through a test runtime and checks how many particles are born, how long
 * they live, and where they move and are drawn. Each test builds its own Fixture, sets the
 * emission fields and only then advances time, so the expected counts follow from those fields and
 * the time stepped. Plain steps are 1/60 s long. Tests that call emit() or setParticles() set the
 * rate to zero, so frame-driven births cannot disturb their counts.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/FrameDriver.h"

using namespace engine;

namespace {

// Member order matters: obj and ps are references reached through t, so the runtime has to be
// built first.
struct Fixture {
  engine::testing::TestRuntime t;
  GameObject& obj = t.runtime.createObject("fx");
  ParticleSystem& ps = obj.addComponent<ParticleSystem>();
};

TEST(Particles, BirthsSinceLastFrameAreDetectableById) {
  Fixture f;
  f.ps.rateOverTime = 60;  // one per 1/60 s frame
  f.ps.startLifetime = 10;
  // Highest id known at the end of the previous frame. A particle with a larger id was born since
  // then.
  std::uint32_t seen = 0;
  std::set<std::uint32_t> ids;
  for (int frame = 0; frame < 30; ++frame) {
    f.t.driver.step();
    int births = 0;
    for (const Particle& p : f.ps.particles()) {
      // insert() fails for a particle still alive from an earlier frame, which is fine because its
      // id is at or below seen. A repeated id above seen would mean two births shared it.
      EXPECT_TRUE(ids.insert(p.id).second || p.id <= seen) << "ids are unique";
      if (p.id > seen) ++births;
    }
    EXPECT_EQ(births, 1) << "frame " << frame;
    seen = f.ps.lastId();
  }
  EXPECT_EQ(f.ps.particleCount(), 30);
}

TEST(Particles, LifetimeEndsParticlesAndOneShotStops) {
  Fixture f;
  f.ps.looping = false;
  f.ps.durationSeconds = 0.5f;
  f.ps.rateOverTime = 0;
  // Each burst is a time and a count. Five particles come at 0 s and three at 0.25 s, so 8 are
  // alive after the first step plus 0.3 s.
  f.ps.bursts = {{0, 5}, {0.25f, 3}};
  f.ps.startLifetime = {1, 1};
  f.t.driver.step();
  EXPECT_EQ(f.ps.particleCount(), 5);
  f.t.driver.runFor(0.3);
  EXPECT_EQ(f.ps.particleCount(), 8);
  EXPECT_TRUE(f.ps.isPlaying());
  f.t.driver.runFor(0.6);  // t ≈ 0.93: cycle over, nothing more emitted
  EXPECT_FALSE(f.ps.isEmitting());
  EXPECT_EQ(f.ps.particleCount(), 8);
  // Time is now about 1.13 s. The burst from the start has expired, while the one from 0.25 s
  // lives until about 1.25 s, which leaves 3.
  f.t.driver.runFor(0.2);  // first burst past its 1 s
  EXPECT_EQ(f.ps.particleCount(), 3);
  f.t.driver.runFor(0.4);
  EXPECT_EQ(f.ps.particleCount(), 0);
  EXPECT_FALSE(f.ps.isPlaying());
}

TEST(Particles, LoopingRepeatsBurstsEachCycle) {
  Fixture f;
  f.ps.rateOverTime = 0;
  f.ps.durationSeconds = 0.5f;
  f.ps.bursts = {{0.1f, 2}};
  f.ps.startLifetime = 100;
  // Cycles of 0.5 s put the burst at 0.1, 0.6, 1.1 and 1.6 s, so 4 times 2 gives 8. The lifetime
  // of 100 s keeps expiry out of the count.
  f.t.driver.runFor(2.0);
  EXPECT_EQ(f.ps.particleCount(), 8);
}

TEST(Particles, StopEmitsNoMoreAndClearEmptiesChildrenToo) {
  Fixture f;
  auto& child = f.t.runtime.createObject("child", &f.obj).addComponent<ParticleSystem>();
  f.ps.rateOverTime = child.rateOverTime = 60;
  f.ps.startLifetime = child.startLifetime = 10;
  f.t.driver.stepFrames(10);
  f.ps.stop();
  EXPECT_FALSE(child.isPlaying());
  // Counts are taken after stop(), because particles already alive stay alive and only new births
  // end.
  int n = f.ps.particleCount(), nc = child.particleCount();
  f.t.driver.stepFrames(10);
  EXPECT_EQ(f.ps.particleCount(), n);
  EXPECT_EQ(child.particleCount(), nc);
  f.ps.clear(/*withChildren=*/false);
  EXPECT_EQ(f.ps.particleCount(), 0);
  EXPECT_EQ(child.particleCount(), nc);
  f.ps.clear();
  EXPECT_EQ(child.particleCount(), 0);
  f.ps.play(false);
  f.t.driver.step();
  EXPECT_EQ(f.ps.particleCount(), 1);
  EXPECT_EQ(child.particleCount(), 0);
}

TEST(Particles, ParticlesCanBeReadAndWritten) {
  Fixture f;
  f.ps.rateOverTime = 0;
  f.ps.gravity = {0, -10};
  f.ps.simulationSpace = SimulationSpace::World;
  Particle p;
  p.position = {1, 2, 0};
  p.velocity = {3, 0, 0};
  p.startLifetime = 2;
  p.remainingLifetime = 0.5f;
  // A particle with no lifetime left, handed in beside a live one, so that a count of 1 shows it
  // was filtered out.
  Particle dead = p;
  dead.remainingLifetime = 0;
  f.ps.setParticles({p, dead});
  ASSERT_EQ(f.ps.particleCount(), 1) << "dead particles are dropped";
  f.t.driver.step(0.1f);
  const Particle& q = f.ps.particles()[0];
  EXPECT_NEAR(q.remainingLifetime, 0.4f, 1e-5);
  // Gravity changes the velocity before the position moves: y velocity becomes 0 - 10 * 0.1 = -1,
  // then y becomes 2 - 1 * 0.1 = 1.9. Moving first would leave y at 2.
  EXPECT_NEAR(q.velocity.y, -1, 1e-5);
  EXPECT_NEAR(q.position.x, 1.3f, 1e-5);
  EXPECT_NEAR(q.position.y, 1.9f, 1e-5);
  // Age is the share of the start lifetime used up: 1 - 0.4 / 2 = 0.8.
  EXPECT_NEAR(q.age01(), 0.8f, 1e-5);
  f.ps.particles()[0].remainingLifetime = 0.01f;
  f.t.driver.step(0.1f);
  EXPECT_EQ(f.ps.particleCount(), 0);
}

TEST(Particles, StartValuesComeFromTheirRangesAndMaxIsRespected) {
  Fixture f;
  f.ps.rateOverTime = 0;
  f.ps.maxParticles = 20;
  f.ps.startSize = {0.1f, 0.3f};
  f.ps.startSpeed = {1, 2};
  f.ps.emit(50);
  EXPECT_EQ(f.ps.particleCount(), 20);
  for (const Particle& p : f.ps.particles()) {
    EXPECT_GE(p.startSize, 0.1f);
    EXPECT_LE(p.startSize, 0.3f);
    float speed = p.velocity.length();
    EXPECT_GE(speed, 1 - 1e-4);
    EXPECT_LE(speed, 2 + 1e-4);
  }
  f.ps.startSize = 0.5f;
  f.ps.clear();
  f.ps.emit(1);
  EXPECT_FLOAT_EQ(f.ps.particles()[0].startSize, 0.5f);
}

TEST(Particles, LocalSpaceFollowsTheObjectWorldSpaceDoesNot) {
  for (auto space : {SimulationSpace::Local, SimulationSpace::World}) {
    Fixture f;
    auto& cam = f.t.runtime.createObject("cam").addComponent<Camera>();
    f.ps.rateOverTime = 0;
    f.ps.startSpeed = 0;
    f.ps.simulationSpace = space;
    f.ps.emit(1);
    f.obj.transform().localPosition = {2, 0, 0};
    DrawList list;
    DrawContext ctx{list, &cam, {1080, 1920}};
    f.ps.draw(ctx);
    ASSERT_EQ(list.items().size(), 1u);
    const auto& v = list.items()[0].vertices;
    // Vertices 0 and 2 are opposite corners of the quad, so their mean x is its centre whatever
    // the particle's size.
    float cx = (v[0].pos.x + v[2].pos.x) * 0.5f;
    // The particle was emitted at the origin before the object moved. In world space it stays
    // there, at 1080 / 2 = 540 px; in local space it moves along to x = 2.
    float want = space == SimulationSpace::Local ? cam.worldToScreen(Vec2{2, 0}).x : 540.f;
    EXPECT_NEAR(cx, want, 1e-3) << (space == SimulationSpace::Local ? "local" : "world");
  }
}

}  // namespace
