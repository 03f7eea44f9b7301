#include "src/race/clRacerShowcase.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Time.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"
#include "src/core/clPathManager.h"
#include "src/race/clEnemy.h"
#include "src/race/clPlayer.h"

namespace {
const char* const kPoseNames[clRacerShowcase::cPOSE_COUNT] = {"idle", "left-hand stroke", "right-hand stroke",
                                                              "hit by a tomato", "rank labels"};

struct Parts {
  engine::Animator* animator = nullptr;
  engine::Transform* tomato = nullptr;
};
Parts partsOf(engine::SceneObject& aRacer) {
  if (clPlayer* p = aRacer.getComponent<clPlayer>()) return {p->pAnimator.get(), p->pTomato.get()};
  if (clEnemy* e = aRacer.getComponent<clEnemy>()) return {e->pAnimator.get(), e->pTomato.get()};
  return {};
}
}  // namespace

int clRacerShowcase::mPoseAt(float aTime) const {
  if (pPoseTime <= 0) return 0;
  return int(std::floor(aTime / pPoseTime)) % cPOSE_COUNT;
}

void clRacerShowcase::onStart() {
  // The rivals take a path when they start; they stand still here, so any straight line will do.
  if (clPathManager* paths = clGameRefs::pPathManager.get(); paths && paths->pPath.empty()) {
    paths->pPath = {clPathManager::stPath{{{0, -60}, {0, -220}, {0, -120}}}};
    paths->pPathIndexList = {0};
  }
  const float left = -0.5f * pSpacing * float(pRacers.size() > 0 ? pRacers.size() - 1 : 0);
  for (size_t i = 0; i < pRacers.size(); ++i) {
    engine::Ref<engine::SceneObject> o = engine::instantiate(pRacers[i].path, &transform());
    if (!o) {
      engine::log("ERROR: clRacerShowcase -> no racer template " + pRacers[i].path);
      continue;
    }
    // Racers stand at the race's start height (their real transform 2 below the water line).
    // Two staggered rows, so that five floats fit a portrait window.
    o->transform().setLocalPosition({left + pSpacing * float(i), -2.0f, i % 2 == 1 ? pRowGap : 0.0f});
    if (clEnemy* e = o->getComponent<clEnemy>()) {
      o->transform().setLocalEulerAngles({0, 180, 0});
      e->mSetParameters(clGameData::cENEMY_RACER_ID, {0, 0, 0}, 0);  // its label shows the rival's place
    }
    pShown.push_back(o);
  }
}

void clRacerShowcase::mShowPose(int aPose) {
  pPose = aPose;
  if (pCaption) pCaption->text = kPoseNames[aPose];
  const int base[cPOSE_COUNT] = {clEnemy::cANIMATION_IDLE, clEnemy::cANIMATION_LEFT_HAND,
                                 clEnemy::cANIMATION_RIGHT_HAND, clEnemy::cANIMATION_IDLE,
                                 clEnemy::cANIMATION_IDLE};
  for (size_t i = 0; i < pShown.size(); ++i) {
    if (!pShown[i]) continue;
    Parts p = partsOf(*pShown[i]);
    if (p.animator) {
      p.animator->crossFade(base[aPose], 0.2f);
      p.animator->crossFade(aPose == 3 ? clEnemy::cANIMATION_ARMS_FLY : clEnemy::cANIMATION_ARMS_EMPTY, 0.2f);
    }
    if (p.tomato) p.tomato->object().setActive(aPose == 3);
  }
  // The racers show the standings' places: the player leads, every rival is second.
  clGameData::pRacers[size_t(clGameData::cPLAYER_RACER_ID)].pRank = aPose == 4 ? 1 : 0;
  clGameData::pRacers[size_t(clGameData::cENEMY_RACER_ID)].pRank = aPose == 4 ? 2 : 0;
}

void clRacerShowcase::onUpdate() {
  pTime += engine::time().deltaTime;
  const int pose = mPoseAt(pTime);
  if (pose != pPose) mShowPose(pose);
}
