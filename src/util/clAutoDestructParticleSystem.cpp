/*
 * Each record turns its particle system's settings into an absolute end time and compares that
 * with the clock on every late update. The component polls all its records and destroys its object
 * once none reports itself alive. KillLoop only changes the records and their systems; the removal
 * still happens in the late update.
 */
#include "src/util/clAutoDestructParticleSystem.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace {
// Absolute game time, not a length: at time 10, a duration of 2, a lifetime of 1.5 and a delay of
// 0.5 give 14.
float endOfLife(const engine::ParticleSystem& ps) {
  return engine::time().time + ps.duration + float(ps.startLifetime) + ps.startDelay;
}
}  // namespace

void engine::FieldCodec<clParticleData>::read(FieldReader& r, clParticleData& out) {
  if (!r.isObject()) {
    r.fail("expected { \"particleSystem\": ..., \"autoDestruct\": ... }");
    return;
  }
  // Unknown keys are reported on the key itself, while absent keys leave the member's default in
  // place.
  for (const std::string& key : r.keys())
    if (key != "particleSystem" && key != "autoDestruct") r.member(key).fail("not a particle data field");
  if (r.has("particleSystem")) {
    FieldReader m = r.member("particleSystem");
    FieldCodec<Ref<ParticleSystem>>::read(m, out.particleSystem);
  }
  if (r.has("autoDestruct")) {
    FieldReader m = r.member("autoDestruct");
    FieldCodec<bool>::read(m, out.autoDestruct);
  }
}

void clParticleData::Init() {
  taggedForDestruction = false;
  forceTimeToLive = false;
  isDead = false;
  if (!particleSystem) {
    // A record without a system counts as ended, so it cannot keep the effect's object alive.
    isDead = true;
    engine::log("Warning: No Particle System Attached! System Disabled.");
    return;
  }
  estimatedAutoDestructLifeTime = endOfLife(*particleSystem);
}

bool clParticleData::Process() {
  if (isDead) return false;
  if (!particleSystem) {
    isDead = true;
    return false;
  }
  float now = engine::time().time;
  // After KillLoop with a time only that deadline counts. Otherwise the estimate applies, and only
  // with autoDestruct set: a record without it stays alive until KillLoop or until its system is
  // gone.
  bool ends = forceTimeToLive ? now >= deathTagTimeStamp + lifeTime
                              : (autoDestruct && estimatedAutoDestructLifeTime < now);
  if (!ends) return true;
  isDead = true;
  particleSystem->emission.enabled = false;
  return false;
}

void clParticleData::KillLoop() {
  // The first KillLoop wins; later calls of either form change nothing, so a deadline cannot be
  // extended.
  if (taggedForDestruction || !particleSystem) return;
  taggedForDestruction = true;
  particleSystem->loop = false;
  particleSystem->emission.rateOverTime = 0;
  // Computed afresh from now, because a looping system may have run far past the estimate made in
  // Init.
  estimatedAutoDestructLifeTime = endOfLife(*particleSystem);
  autoDestruct = true;
}

void clParticleData::KillLoop(float timeToLive) {
  if (taggedForDestruction || !particleSystem) return;
  taggedForDestruction = true;
  lifeTime = timeToLive;
  deathTagTimeStamp = engine::time().time;
  forceTimeToLive = true;
  particleSystem->loop = false;
  particleSystem->emission.rateOverTime = 0;
  autoDestruct = true;
}

void clAutoDestructParticleSystem::onCreate() {
  for (clParticleData& p : particles) {
    p.Init();
    if (overrideLayer && p.particleSystem) p.particleSystem->sortingLayerName = sortingLayerName;
  }
}

void clAutoDestructParticleSystem::onLateUpdate() {
  bool alive = false;
  // Process stands on the left of the or so that it runs for every record; the other way round,
  // the first living record would stop the rest from being updated.
  for (clParticleData& p : particles) alive = p.Process() || alive;
  if (!alive && autoDestruct) engine::destroy(&object());
}

void clAutoDestructParticleSystem::KillLoop() {
  for (clParticleData& p : particles) p.KillLoop();
}

void clAutoDestructParticleSystem::KillLoop(float timeToLive) {
  for (clParticleData& p : particles) p.KillLoop(timeToLive);
}
