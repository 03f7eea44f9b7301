#pragma once
// Particle effects that remove themselves: each particle system of the effect has a record that
// estimates when the system is finished (duration + start lifetime + start delay), and the
// effect's object is destroyed on the first late update after every system has ended.
// KillLoop stops a looping effect so that it runs out (or ends after a given time).
//
//   { "type": "clAutoDestructParticleSystem", "particles": [
//       { "particleSystem": "@Sparks:ParticleSystem", "autoDestruct": true } ] }
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/resources/FieldCodec.h"

class clParticleData {
 public:
  engine::Ref<engine::ParticleSystem> particleSystem;
  bool autoDestruct = false;

 private:
  float lifeTime = 0;
  float deathTagTimeStamp = 0;
  bool taggedForDestruction = false;
  bool forceTimeToLive = false;
  bool isDead = false;
  float estimatedAutoDestructLifeTime = 0;

 public:
  void Init();
  bool Process();  // true while the system is alive
  void KillLoop();
  void KillLoop(float timeToLive);
  bool IsDead() const { return isDead; }
};

class clAutoDestructParticleSystem : public engine::Component {
 public:
  bool autoDestruct = true;
  bool overrideLayer = false;
  std::string sortingLayerName;
  std::vector<clParticleData> particles;

  void KillLoop();
  void KillLoop(float timeToLive);

 protected:
  void onCreate() override;
  void onLateUpdate() override;
};

template <>
struct engine::FieldCodec<clParticleData> {
  static void read(FieldReader& r, clParticleData& out);
};
