#pragma once
// The ghost in a race: a see-through racer wearing a recorded run's look that goes where the
// run went at the times it went there. It has no collider, reports to no standings and is no
// part of the physics world: it touches nothing and nothing touches it. Built in code by
// mCreate (the character of look "Game/Shop/Look_pp", seated as on the player's racer).
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "src/race/clGhostRun.h"

class clGhostRacer : public engine::Component {
 public:
  static constexpr float cALPHA = 0.5f;                       // how much of the ghost shows
  static constexpr float cTINT = 0.35f;                       // its colours washed this far towards white
  inline static const engine::Vector3 cMESH_OFFSET{0, 2, 0};  // as the player's "Visual/Mesh"
  static constexpr float cCHARACTER_SCALE = 1.25f;

  // A ghost wearing look aLook under aParent (hidden until mFollow). Null with a log line when
  // the look cannot be made.
  static engine::Ref<clGhostRacer> mCreate(int aLook, engine::Transform* aParent);

  // The look a run's look is worn as: a look this game does not have (a link from a newer one)
  // races in the first look.
  static int mWornLook(int aLook);

  int pLook = -1;  // the look it wears
  engine::Ref<engine::Transform> pMesh, pPivot;
  engine::Ref<engine::Animator> pAnimator;

  // Shows the ghost at aRun's pose aTime seconds after the start. Close to aRacer (the player's
  // racer) it fades further, so that the racer stays clear where the two overlap.
  void mFollow(const clGhostRun& aRun, float aTime, const engine::Vector3* aRacer = nullptr);
  static constexpr float cNEAR = 1.0f, cFAR = 3.0f;  // distances of the most and the least fading
  static constexpr float cNEAR_SHARE = 0.35f;        // what shows of the ghost at cNEAR and closer
  void mHide();

 private:
  struct stAnimDir {
    int pID = 0;
    float pTime = 0;
    float pAngle = 0;
  };
  stAnimDir pAnimDir;
  float pBobX = 0, pBobZ = 0;
  float pLastTime = -1;
  float pFade = -1;  // the fading applied last
  struct stPaint {
    engine::Ref<engine::MeshRenderer> pRenderer;
    engine::Color pColor;  // the ghost's own colour (already see-through)
  };
  std::vector<stPaint> pPaint;
};
