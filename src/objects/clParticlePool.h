#pragma once
// Effects played again instead of made anew: a finished effect ("Particles/PAR_" + name) is
// hidden under the pool's own object beside the playfield's folders and the next effect of
// that name takes it back, restarted. The pool lives on an object "ParticlePool" under the
// playfield, made the first time an effect is fired; without a playfield every effect is
// simply instantiated and removes itself as before.
//
// The playfield's reset destroys what is under its particle folder, so the race's reset parks
// every effect first (mParkAll) and the pooled effects survive from race to race.
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

class clParticlePool : public engine::Component {
 public:
  inline static const std::string cOBJECT_NAME = "ParticlePool";

  // The playfield's pool, made when missing; null without a playfield.
  static clParticlePool* mGet();

  // Plays the effect aName under aParent (the scene root when null) at aPosition, in world
  // space or, with aLocal, in aParent's space, turned to *aRotation when given. Returns it.
  static engine::SceneObject* mFire(const std::string& aName, engine::Transform* aParent,
                                    engine::Vector3 aPosition, const engine::Quaternion* aRotation = nullptr,
                                    bool aLocal = false);

  // Makes hidden effects of that name until the pool holds aCount of them.
  void mWarm(const std::string& aName, int aCount);
  // Hides every effect at once, playing or not.
  void mParkAll();
  int mCount(const std::string& aName) const;  // effects of that name, playing or parked
  int mPlayingCount() const;

 protected:
  void onLateUpdate() override;

 private:
  engine::SceneObject* mTake(const std::string& aName, engine::Transform* aParent);
  engine::SceneObject* mMake(const std::string& aName, engine::Transform* aParent);
  void mPark(engine::SceneObject& aEffect);
  static bool mFinished(const engine::SceneObject& aEffect);
  static void mRestart(engine::SceneObject& aEffect);

  std::vector<engine::Ref<engine::SceneObject>> pPlaying;
  std::vector<engine::Ref<engine::SceneObject>> pParked;
};
