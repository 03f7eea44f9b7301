/*
 * Drives particle systems by calling simulate directly and counts the live particles, so no real
 * time passes. makeSystem sets a speed of 1 and a lifetime of half a second, which the tests
 * change as needed, and run advances a system in small equal steps.
 */
#include <gtest/gtest.h>

#include "RenderSupport.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

namespace {
ParticleSystem* makeSystem(render_test::TestScene& ts) {
  auto* ps = ts.make("Fx")->addComponent<ParticleSystem>();
  ps->startSpeed = 1;
  ps->startLifetime = 0.5f;
  return ps;
}
void run(ParticleSystem* ps, float seconds, float dt = 0.05f) {
  // The margin keeps rounding in the summed time from adding a step: 0.5 s in steps of 0.05 s must
  // be 10 steps, not 11.
  for (float t = 0; t < seconds - 1e-4f; t += dt) ps->simulate(dt);
}
}  // namespace

TEST(ParticleSystem, ABurstLivesItsLifetimeAndTheSystemEnds) {
  render_test::TestScene ts;
  ParticleSystem* ps = makeSystem(ts);
  EXPECT_TRUE(ps->isPlaying()) << "plays on creation by default";
  ps->loop = false;
  ps->duration = 1;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0, 12}, {0.6f, 5}};
  ps->simulate(0.05f);
  EXPECT_EQ(ps->particleCount(), 12);
  // The clock now stands at 0.7 s.
  run(ps, 0.65f);
  EXPECT_EQ(ps->particleCount(), 5) << "the first burst died after 0.5 s, the second came at 0.6 s";
  EXPECT_TRUE(ps->isAlive());
  // At 1.7 s the second burst, due to die at 1.1 s, is gone and the duration of 1 s is over.
  run(ps, 1.0f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isAlive());
  EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystem, EmissionRateDelayAndTheEmissionSwitch) {
  render_test::TestScene ts;
  ParticleSystem* ps = makeSystem(ts);
  ps->startLifetime = 10;
  ps->emission.rateOverTime = 20;
  ps->startDelay = 0.5f;
  run(ps, 0.5f);
  EXPECT_EQ(ps->particleCount(), 0) << "nothing before the start delay";
  run(ps, 1.0f);
  // One second past the delay at 20 a second gives 20, with one either way for rounding at a
  // step's edge.
  EXPECT_NEAR(ps->particleCount(), 20, 1);
  ps->emission.enabled = false;
  run(ps, 1.0f);
  EXPECT_NEAR(ps->particleCount(), 20, 1) << "the switch stops new particles, the live ones stay";
  EXPECT_FALSE(ps->isEmitting());
  ps->emission.enabled = true;
  ps->emission.rateOverTime = 0;  // what the game does to let a looping effect run out
  ps->loop = false;
  // Longer than the 10 s lifetime, so even the youngest particle dies.
  run(ps, 11.0f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isAlive());
}

TEST(ParticleSystem, LoopingBurstsRepeatEachCycleAndStopKeepsLiveParticles) {
  render_test::TestScene ts;
  ParticleSystem* ps = makeSystem(ts);
  ps->startLifetime = 10;
  ps->duration = 1;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0, 3}};
  run(ps, 2.5f);
  EXPECT_EQ(ps->particleCount(), 9) << "bursts at 0, 1 and 2 s";
  ps->stop();
  run(ps, 2.0f);
  EXPECT_EQ(ps->particleCount(), 9);
  EXPECT_TRUE(ps->isAlive());
  // With true the live particles are removed as well; the plain stop only ended the emission.
  ps->stop(true);
  EXPECT_FALSE(ps->isAlive());
  // Gravity pulls particles down; a fixed seed repeats the same effect.
  ps->gravityModifier = 1;
  ps->startSpeed = 0;
  ps->emit(1);
  ps->simulate(1.0f);
  // In a single 1 s step the speed changes first and then moves the particle, so it falls the full
  // 9.81 and not the half that a smooth fall would give.
  EXPECT_NEAR(ps->particles()[0].position.y, -9.81f, 1e-3f);
}
