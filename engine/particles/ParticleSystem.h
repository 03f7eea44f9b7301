#pragma once
// Particle systems simulated on the CPU and drawn as camera-facing quads.
//
// A system plays for `duration` seconds after `startDelay` (then again and again when `loop`),
// emitting `emission.rateOverTime` particles per second plus its bursts while `emission.enabled`.
// Each particle lives `startLifetime` seconds, starts with `startSpeed` along the emission shape's
// direction, `startSize` and `startColor`, falls with `gravityModifier` (times 9.81), and changes
// colour and size over its life. Numbers written [min, max] in templates draw a random value in
// that range per particle (code reads the larger one as the number).
//
//   { "type": "ParticleSystem", "duration": 1, "loop": false, "startLifetime": [0.6, 1.2],
//     "startSpeed": [3, 6], "startSize": [0.2, 0.4], "startColor": "#FFD23F", "gravityModifier": 0.5,
//     "emission": { "rateOverTime": 0, "bursts": [[0, 40]] },
//     "shape": { "type": "sphere", "radius": 0.3 },
//     "colorOverLifetime": ["#FFFFFFFF", "#FFFFFF00"], "sizeOverLifetime": [1, 0.2],
//     "sprite": "shape:star", "additive": false }
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A number, or a range drawn per particle. Reads as its upper end.
struct MinMax {
  float min = 0, max = 0;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}  // NOLINT: a plain number is a constant range
  MinMax(float lo, float hi) : min(lo), max(hi) {}
  operator float() const { return max; }  // NOLINT
};

struct ParticleBurst {
  float time = 0;
  int count = 0;
};

enum class EmitShape { Point, Sphere, Hemisphere, Cone, Box, Circle };

struct ParticleShape {
  EmitShape type = EmitShape::Cone;
  float radius = 0.5f;
  float angle = 25.0f;  // cone half angle, degrees (the cone opens along the object's +y)
  Vector3 size = Vector3::one();
};

struct ParticleEmission {
  bool enabled = true;
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
};

struct Particle {
  Vector3 position, velocity;
  float age = 0, lifetime = 1;
  float size = 1;
  float rotation = 0, spin = 0;
  Color color = Color::white();
};

class ParticleSystem : public Renderer {
 public:
  // --- main ----------------------------------------------------------------------------------
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  MinMax startLifetime = 5.0f;
  MinMax startSpeed = 5.0f;
  MinMax startSize = 1.0f;
  MinMax startRotation = 0.0f;    // degrees
  MinMax angularVelocity = 0.0f;  // degrees per second
  Color startColor = Color::white();
  Color startColor2 = Color::white();  // when different, each particle takes a colour between
  bool randomColor = false;
  float gravityModifier = 0.0f;
  int maxParticles = 1000;
  bool worldSpace = true;  // particles stay where they were emitted when the object moves
  // --- modules -------------------------------------------------------------------------------
  ParticleEmission emission;
  ParticleShape shape;
  std::vector<Color> colorOverLifetime;  // even keys over the life, multiplied with the start colour
  Vector2 sizeOverLifetime = {1, 1};     // size multiplier at birth and at death
  float drag = 0.0f;                     // velocity lost per second, 0..1
  // --- drawing -------------------------------------------------------------------------------
  SpritePtr sprite;  // a soft dot when empty
  bool additive = false;
  void buildQuads(QuadBatch& batch) const override;

  // --- control -------------------------------------------------------------------------------
  void play();
  // Stops emitting; live particles fade out by themselves (or vanish with clear).
  void stop(bool clearParticles = false);
  void pause();
  void clear();
  void emit(int count);
  // Runs the simulation forward (the frame loop calls it with the frame's delta).
  void simulate(float dt);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const;
  // Still emitting or any particle still alive.
  bool isAlive() const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float playbackTime() const { return time_; }  // seconds since play, delay included
  void setRandomSeed(uint32_t seed) { rng_ = seed ? seed : 1; }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  enum class State { Stopped, Playing, Paused };
  float rand01();
  float range(const MinMax& m) { return m.min + (m.max - m.min) * rand01(); }
  void spawn();
  State state_ = State::Stopped;
  float time_ = 0;     // since play
  float emitAcc_ = 0;  // fractional particles owed
  int cycle_ = -1;     // loop cycle whose bursts were handled up to burstTime_
  float burstTime_ = -1;
  std::vector<Particle> particles_;
  uint32_t rng_;
};

template <>
struct FieldCodec<MinMax> {
  static void read(FieldReader& r, MinMax& out);
};
template <>
struct FieldCodec<ParticleShape> {
  static void read(FieldReader& r, ParticleShape& out);
};
template <>
struct FieldCodec<ParticleEmission> {
  static void read(FieldReader& r, ParticleEmission& out);
};

}  // namespace engine
