/*
 * Simulates particles on the CPU and reads their nested settings from templates. Each frame
 * onUpdate hands the scene's delta to simulate, which first ages, moves and removes live particles
 * and then, while playing, emits new ones through emit and spawn. Stopping ends emission but lets
 * the remaining particles live out, whereas pausing freezes both. Random values come from one
 * generator per system, so the order of draws in spawn decides what a given seed produces.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ProcessState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
constexpr uint32_t kFirstSeed = 0x9E3779B9u;
uint32_t counter = kFirstSeed;  // each new particle system's seed follows from the last
uint32_t nextSeed() {
  counter = counter * 1664525u + 1013904223u;
  // The low bit is forced on because the xorshift in rand01 would return zero for ever from a zero
  // state.
  return counter | 1u;
}
}  // namespace
QUORVANE_PROCESS_STATE(counter) { counter = kFirstSeed; }

void ParticleSystem::onCreate() {
  // Seeding here replaces any seed given earlier through setRandomSeed.
  rng_ = nextSeed();
  if (playOnAwake) play();
}

float ParticleSystem::rand01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The low 24 bits fit a float exactly, and both 0 and 1 can come out.
  return (rng_ & 0xFFFFFF) / float(0xFFFFFF);
}

void ParticleSystem::play() {
  // Resuming keeps the clock, the owed fraction and the burst progress. Only a start from Stopped
  // resets them, and it leaves particles of an earlier run alive.
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  if (state_ == State::Playing) return;
  state_ = State::Playing;
  time_ = 0;
  emitAcc_ = 0;
  cycle_ = -1;
  burstTime_ = -1;
}

void ParticleSystem::stop(bool clearParticles) {
  state_ = State::Stopped;
  if (clearParticles) particles_.clear();
}

void ParticleSystem::pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}
void ParticleSystem::clear() { particles_.clear(); }

// The start delay counts as emitting, since only the end of the window is tested.
bool ParticleSystem::isEmitting() const {
  if (state_ != State::Playing || !emission.enabled) return false;
  return loop || time_ < startDelay + duration;
}

bool ParticleSystem::isAlive() const {
  if (!particles_.empty()) return true;
  return state_ == State::Playing && (loop || time_ < startDelay + duration);
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::spawn() {
  // At the cap the particle is dropped before any random number is drawn; it is not owed for
  // later.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  Vector3 dir{0, 1, 0}, pos{};
  switch (shape.type) {
    case EmitShape::Point:
      dir = Vector3(rand01() * 2 - 1, rand01() * 2 - 1, rand01() * 2 - 1).normalized();
      // A zero direction would leave the particle without any speed.
      if (dir.sqrMagnitude() == 0) dir = Vector3::up();
      break;
    case EmitShape::Sphere:
    case EmitShape::Hemisphere: {
      // A uniform height plus a uniform angle spreads directions evenly over the sphere. The max
      // keeps rounding from handing sqrt a negative number.
      float z = rand01() * 2 - 1, a = rand01() * 2 * mathf::kPi, rr = std::sqrt(std::max(0.0f, 1 - z * z));
      dir = {rr * std::cos(a), z, rr * std::sin(a)};
      if (shape.type == EmitShape::Hemisphere) dir.y = std::fabs(dir.y);
      // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius, which
      // encloses an eighth of the volume.
      pos = dir * (shape.radius * std::cbrt(rand01()));
      break;
    }
    case EmitShape::Cone: {
      float a = rand01() * 2 * mathf::kPi, rr = std::sqrt(rand01());
      // The clamp stays short of 90 degrees, where the tangent blows up. The lean grows from the
      // axis to the rim: at 45 degrees a particle halfway out has slope 0.5, about 26.6 degrees.
      float spread = std::tan(mathf::clamp(shape.angle, 0.0f, 89.0f) * mathf::kDeg2Rad);
      Vector3 off{std::cos(a) * rr, 0, std::sin(a) * rr};
      pos = off * shape.radius;
      dir = (Vector3::up() + off * spread).normalized();
      break;
    }
    case EmitShape::Box:
      pos = {(rand01() - 0.5f) * shape.size.x, (rand01() - 0.5f) * shape.size.y,
             (rand01() - 0.5f) * shape.size.z};
      dir = Vector3::up();
      break;
    case EmitShape::Circle: {
      float a = rand01() * 2 * mathf::kPi;
      dir = {std::cos(a), 0, std::sin(a)};
      // The square root evens out the disc's area, so a draw of 0.25 lands at half the radius.
      pos = dir * (shape.radius * std::sqrt(rand01()));
      break;
    }
  }
  p.velocity = dir * range(startSpeed);
  p.position = pos;
  if (worldSpace) {
    const Transform& t = transform();
    p.position = t.transformPoint(pos);
    // Velocity is only rotated, so the object's scale does not change the speed.
    p.velocity = t.rotation() * p.velocity;
  }
  // Keeps the lifetime above zero even when the range reaches zero or below.
  p.lifetime = std::max(range(startLifetime), 1e-3f);
  p.size = range(startSize);
  p.rotation = range(startRotation);
  p.spin = range(angularVelocity);
  p.color = randomColor ? Color::lerp(startColor, startColor2, rand01()) : startColor;
  particles_.push_back(p);
}

void ParticleSystem::onUpdate() { simulate(object().scene().time().deltaTime); }

void ParticleSystem::simulate(float dt) {
  if (dt <= 0 || state_ == State::Paused) return;
  // Age and move the live particles.
  const float g = -9.81f * gravityModifier;
  Vector3 gravity{0, g, 0};
  // Local particles are stored in object space, so world down is turned into that space to keep
  // them falling downwards.
  if (!worldSpace) gravity = Quaternion::inverse(transform().rotation()) * gravity;
  // The power makes drag independent of the frame rate: with drag 0.5, one step of 1 s keeps 0.5,
  // and two steps of 0.5 s keep about 0.707 each, again 0.5.
  const float keep = drag > 0 ? std::pow(1 - mathf::clamp01(drag), dt) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  // Removing the dead before emitting frees their places under maxParticles for this step.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (state_ != State::Playing) return;
  // Emission happens inside the play window: after the delay, for duration (or for ever).
  float before = time_;
  time_ += dt;
  // Only the part of the step inside the window counts. With a delay of 1, going from 0.9 to 1.1
  // gives t0 = 0 and t1 = 0.1.
  float t0 = std::max(before - startDelay, 0.0f), t1 = time_ - startDelay;
  if (t1 <= 0) return;
  if (!loop) t1 = std::min(t1, duration);
  if (emission.enabled && t1 > t0) {
    emitAcc_ += emission.rateOverTime * (t1 - t0);
    // Whole particles are emitted and the fraction carried over. At 10 per second and 0.016 s
    // steps, the seventh step reaches 1.12, emits one and keeps 0.12.
    int n = static_cast<int>(emitAcc_);
    emitAcc_ -= n;
    emit(n);
  }
  // Bursts: each cycle of the duration fires each burst once when its time is reached.
  if (emission.enabled && duration > 0 && !emission.bursts.empty()) {
    float t = t1;
    int cycle = static_cast<int>(std::floor(t / duration));
    if (!loop) cycle = 0;
    float local = loop ? t - cycle * duration : t;
    // Walks each cycle touched since the last step, so a long step skips no burst. With duration
    // 1, going from 0.9 to 1.2 covers (0.9, 1] of cycle 0 and then (-1, 0.2] of cycle 1. Starting
    // at -1 lets a burst at time 0 fire, and the open lower end prevents firing twice.
    for (int c = std::max(cycle_, 0); c <= cycle; ++c) {
      float from = c == cycle_ ? burstTime_ : -1.0f;
      float to = c == cycle ? local : duration;
      for (const ParticleBurst& b : emission.bursts)
        if (b.time > from && b.time <= to) emit(b.count);
    }
    cycle_ = cycle;
    burstTime_ = local;
  }
  // A one-shot system remains Playing until its last particle has died.
  if (!loop && time_ - startDelay >= duration && particles_.empty()) state_ = State::Stopped;
}

// ---- template codecs --------------------------------------------------------------------------

void FieldCodec<MinMax>::read(FieldReader& r, MinMax& out) {
  if (r.isNumber()) {
    double v = 0;
    if (r.read(v)) out = MinMax(static_cast<float>(v));
    return;
  }
  float v[2];
  if (r.readFloats(v, 2, 2)) {
    // A reversed pair is accepted: [6, 3] becomes 3 to 6.
    if (v[1] < v[0]) std::swap(v[0], v[1]);
    out = MinMax(v[0], v[1]);
  }
}

void FieldCodec<ParticleShape>::read(FieldReader& r, ParticleShape& out) {
  if (!r.isObject()) {
    r.fail("expected { type, radius, angle, size }");
    return;
  }
  // Keys absent from the object leave their settings as they were.
  for (const std::string& k : r.keys()) {
    FieldReader m = r.member(k);
    if (k == "type") {
      std::string s;
      if (!m.read(s)) return;
      static const std::pair<const char*, EmitShape> names[] = {
          {"point", EmitShape::Point}, {"sphere", EmitShape::Sphere}, {"hemisphere", EmitShape::Hemisphere},
          {"cone", EmitShape::Cone},   {"box", EmitShape::Box},       {"circle", EmitShape::Circle}};
      bool found = false;
      for (auto& [n, e] : names)
        if (s == n) out.type = e, found = true;
      if (!found) m.fail("unknown emission shape '" + s + "'");
    } else if (k == "radius")
      FieldCodec<float>::read(m, out.radius);
    else if (k == "angle")
      FieldCodec<float>::read(m, out.angle);
    else if (k == "size")
      FieldCodec<Vector3>::read(m, out.size);
    else
      m.fail("unknown shape setting '" + k + "'");
  }
}

void FieldCodec<ParticleEmission>::read(FieldReader& r, ParticleEmission& out) {
  if (!r.isObject()) {
    r.fail("expected { enabled, rateOverTime, bursts }");
    return;
  }
  for (const std::string& k : r.keys()) {
    FieldReader m = r.member(k);
    if (k == "enabled")
      m.read(out.enabled);
    else if (k == "rateOverTime")
      FieldCodec<float>::read(m, out.rateOverTime);
    else if (k == "bursts") {
      if (!m.isArray()) {
        m.fail("expected a list of [time, count] bursts");
        return;
      }
      // A given list replaces the bursts already there instead of adding to them.
      out.bursts.clear();
      for (size_t i = 0; i < m.size(); ++i) {
        float v[2];
        if (!m.element(i).readFloats(v, 2, 2)) return;
        // The count is cut to a whole number, so 2.7 gives 2.
        out.bursts.push_back({v[0], static_cast<int>(v[1])});
      }
    } else
      m.fail("unknown emission setting '" + k + "'");
  }
}

}  // namespace engine
