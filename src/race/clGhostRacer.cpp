/*
 * Builds a see-through racer in code and moves it along a recorded run. mCreate assembles root,
 * mesh, pivot and look, washes the look's colours and remembers the result, and hands the ghost
 * back inactive. mFollow then takes the race time each frame: it wakes the ghost if needed, places
 * it from the run's interpolated pose, animates it and thins it out near the player. mHide only
 * deactivates the root, and that inactive state is what makes the next mFollow start its clock and
 * animation afresh.
 */
#include "src/race/clGhostRacer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "src/core/clGameDefs.h"
#include "src/race/clPaddleSplashes.h"
#include "src/race/clRacerLook.h"
#include "src/race/clRacerParts.h"
#include "src/race/clRacerWardrobe.h"

namespace {
const int cIDLE = engine::Animator::stringToHash("Base Layer.BoiaIdle");
const int cLEFT = engine::Animator::stringToHash("Base Layer.BoiaLeftHand");
const int cRIGHT = engine::Animator::stringToHash("Base Layer.BoiaRightHand");
}  // namespace

// mCreate does not apply this mapping itself: it loads and stores aLook as given, so a look from a
// run has to be mapped before it is passed on.
int clGhostRacer::mWornLook(int aLook) {
  return aLook >= 0 && aLook < clGameDefs::cNUMBER_PRODUCTS ? aLook : clRacerWardrobe::cDEFAULT_PRODUCT;
}

engine::Ref<clGhostRacer> clGhostRacer::mCreate(int aLook, engine::Transform* aParent) {
  engine::Scene* scene = engine::Scene::current();
  if (!scene) return {};
  engine::SceneObject* root = scene->createObject("Ghost", aParent);
  engine::SceneObject* mesh = scene->createObject("Mesh", &root->transform());
  mesh->transform().setLocalPosition(cMESH_OFFSET);
  engine::SceneObject* pivot = scene->createObject("BoPivot", &mesh->transform());
  engine::Ref<engine::SceneObject> look =
      engine::instantiate(clRacerWardrobe::mLookPath(aLook), &pivot->transform());
  // The root and its children are already in the scene here, so a failed look has to take the
  // half-built tree down with it.
  if (!look) {
    engine::log("WARNING: clGhostRacer -> no look " + std::to_string(aLook) + " for the ghost");
    engine::destroyImmediate(root);
    return {};
  }
  look->transform().setLocalScale({cCHARACTER_SCALE, cCHARACTER_SCALE, cCHARACTER_SCALE});
  // Splashes are for racers in the water; the ghost leaves none.
  for (clPaddleSplashes* s : look->getComponentsInChildren<clPaddleSplashes>(true)) s->setEnabled(false);
  for (engine::MeshRenderer* r : look->getComponentsInChildren<engine::MeshRenderer>(true)) {
    engine::Color c = r->color;
    // Each channel moves 35% of its way to white: 0.2 becomes 0.2 + 0.8 * 0.35 = 0.48. An alpha of
    // 1 becomes 0.5.
    c = {c.r + (1 - c.r) * cTINT, c.g + (1 - c.g) * cTINT, c.b + (1 - c.b) * cTINT, c.a * cALPHA};
    r->color = c;
    r->transparent = true;
  }
  clGhostRacer* ghost = root->addComponent<clGhostRacer>();
  // Taken after the tinting, so mFollow scales the alpha from this fixed base and repeated fading
  // does not add up.
  for (engine::MeshRenderer* r : look->getComponentsInChildren<engine::MeshRenderer>(true))
    ghost->pPaint.push_back({r, r->color});
  ghost->pLook = aLook;
  ghost->pMesh = &mesh->transform();
  ghost->pPivot = &pivot->transform();
  engine::Transform* rig = look->transform().find("Rig");
  ghost->pAnimator = rig ? rig->object().getComponent<engine::Animator>() : nullptr;
  root->setActive(false);
  return ghost;
}

void clGhostRacer::mFollow(const clGhostRun& aRun, float aTime, const engine::Vector3* aRacer) {
  if (!object().activeSelf()) {
    object().setActive(true);
    pAnimDir = {cIDLE, 0, 0};
    // A negative time marks "no frame yet" and makes the first step below zero seconds long,
    // whatever the race time is.
    pLastTime = -1;
    if (pAnimator) pAnimator->play(cIDLE);
  }
  const clGhostRun::stPose pose = aRun.mPoseAt(aTime);
  transform().setPosition(pose.pPosition);
  if (pMesh) pMesh->setLocalEulerAngles({0, pose.pHeading, 0});
  // A time that runs backwards gives a step of 0 rather than a negative one for the paddling and
  // bobbing.
  const float dt = pLastTime < 0 ? 0.0f : std::max(0.0f, aTime - pLastTime);
  pLastTime = aTime;
  // Paddling and bobbing as the player's racer shows them.
  clRacerParts::mPaddleForHeading(pAnimDir, pose.pHeading, dt, cIDLE, cLEFT, cRIGHT,
                                  [this](int aState, float aSeconds) {
                                    if (pAnimator) pAnimator->crossFade(aState, aSeconds);
                                    pAnimDir.pID = aState;
                                  });
  clRacerLook::mBobbing(pBobX, pBobZ, pPivot.get(), dt);
  float fade = 1;
  if (aRacer) {
    const float d = engine::Vector3::distance(*aRacer, pose.pPosition);
    const float t = std::clamp((d - cNEAR) / (cFAR - cNEAR), 0.0f, 1.0f);
    // At distance 2, t is (2 - 1) / (3 - 1) = 0.5 and the fade 0.35 + 0.65 * 0.5 = 0.675; without
    // aRacer it stays 1.
    fade = cNEAR_SHARE + (1 - cNEAR_SHARE) * t;
  }
  // Measured against the fade last applied, so small drifts gather until they pass 0.01 and the
  // renderers are left alone meanwhile. The initial -1 forces the first write.
  if (std::fabs(fade - pFade) > 0.01f) {
    pFade = fade;
    for (stPaint& p : pPaint)
      if (p.pRenderer) p.pRenderer->color = {p.pColor.r, p.pColor.g, p.pColor.b, p.pColor.a * fade};
  }
}

void clGhostRacer::mHide() { object().setActive(false); }
