/*
 * Places hazards, rocks their meshes and runs the patrol of the walking and swimming kinds.
 * mDefaults sets the pose and calls the kind's mSetUp, which for a patrol works out both ends of
 * its route; onUpdate then advances it every frame. A patrol alternates between Forward and Rotate
 * in pMove.pCtrl, while pPrgCtrl separately tracks the bounce after a contact, so a hit does not
 * stop the walk.
 */
#include "src/objects/clHazard.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

void clHazard::mDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
                         int aBehavior) {
  pID = aID;
  pType = aType;
  pBehavior = mToBehavior(aBehavior);
  // The pose has to be set before mSetUp, since mSetBehavior takes the start and direction of the
  // patrol from the transform.
  mPlace(aPosition, aRotation);
  mSetUp();
  pEnabled = true;
}

void clHazard::mEventContact() {}

void clHazard::onUpdate() {
  if (!pEnabled) return;
  mBobbing();
}

void clHazard::mBobbing() {
  mBobbing_Axis_X();
  mBobbing_Axis_Z();
}

void clHazard::mBobbing_Axis_X() {
  pBobbing.pAxis_X.pTime += engine::time().deltaTime;
  // The factors give one swing every 1.25 seconds, and the mesh rises and falls by 0.04 units.
  float a = std::sin(pBobbing.pAxis_X.pTime * cBOBBING_FREQUENCY_X * 8.0f * engine::mathf::kPi) *
            cBOBBING_MAGNITUDE_X;
  if (!pMesh) return;
  engine::Vector3 p = pMesh->localPosition();
  pMesh->setLocalPosition({p.x, 4.0f * a, p.z});
  engine::Quaternion q = pMesh->localRotation();
  q.x = a;  // written component-wise, as the rocking is meant
  pMesh->setLocalRotation(q);
}

void clHazard::mBobbing_Axis_Z() {
  pBobbing.pAxis_Z.pTime += engine::time().deltaTime;
  float b = std::sin(pBobbing.pAxis_Z.pTime * cBOBBING_FREQUENCY_Z * 4.0f * engine::mathf::kPi) *
            cBOBBING_MAGNITUDE_Z;
  if (!pMesh) return;
  // The rotation is read back so that the x part just written by the other axis survives. This
  // swing takes 2.5 seconds.
  engine::Quaternion q = pMesh->localRotation();
  q.z = b;
  pMesh->setLocalRotation(q);
}

// --- patrolling kinds ---------------------------------------------------------------------------

void clHazardPatrol::mCrossFade(int aState, float aDuration) {
  if (pAnimator) pAnimator->crossFade(aState, aDuration);
}

void clHazardPatrol::mSetBehavior() {
  pBehavior = A;
  pMove.pPathDistance = cPATH_DISTANCE;
  pMove.pDuration.pMove = cMOVE_TIME;
  pMove.pDuration.pRotate = cROTATE_TIME;
  pMove.pAnimStartFix = false;
  pMove.pTime = 0;
  pMove.pSourcePos = transform().position();
  pMove.pTargetPos = pMove.pSourcePos + transform().forward() * pMove.pPathDistance;
  pMove.pSourceRot = transform().eulerAngles();
  pMove.pTargetRot = pMove.pSourceRot + engine::Vector3(0, 180, 0);
  pMove.pCtrl = enPathCtrl::Forward;
  pMove.pEnabled = true;
  if (cSWIM) mCrossFade(cSWIM, 0.25f);
}

void clHazardPatrol::mMove() {
  float dt = engine::time().deltaTime;
  if (pMove.pCtrl == enPathCtrl::Forward) {
    if (cSWIM && !pMove.pAnimStartFix) {
      pMove.pAnimStartFix = true;
      mCrossFade(cSWIM, 0.25f);
    }
    pMove.pTime += dt;
    float p = pMove.pTime / pMove.pDuration.pMove;
    transform().setPosition(engine::Vector3::lerp(pMove.pSourcePos, pMove.pTargetPos, p));
    if (p >= 1.0f) {
      pMove.pCtrl = enPathCtrl::Rotate;
      // The overshoot is kept, not zeroed, so the timing does not drift: 4.02 seconds of a 4
      // second walk leave 0.02 for the turn.
      pMove.pTime -= pMove.pDuration.pMove;
    }
  } else if (pMove.pCtrl == enPathCtrl::Rotate) {
    pMove.pTime += dt;
    float p = pMove.pTime / pMove.pDuration.pRotate;
    float y = engine::mathf::lerp(pMove.pSourceRot.y, pMove.pTargetRot.y, p);
    transform().setLocalEulerAngles({pMove.pTargetRot.x, y, pMove.pTargetRot.z});
    if (p >= 1.0f) {
      // The ends swap for the way back: the old start becomes the target, and the pose actually
      // reached becomes the new start.
      engine::Vector3 oldSourcePos = pMove.pSourcePos;
      engine::Vector3 oldSourceRot = pMove.pSourceRot;
      pMove.pTargetPos = oldSourcePos;
      pMove.pSourcePos = transform().position();
      pMove.pTargetRot = oldSourceRot;
      pMove.pSourceRot = transform().localEulerAngles();
      pMove.pTime -= pMove.pDuration.pRotate;
      pMove.pCtrl = enPathCtrl::Forward;
    }
  }
}

void clHazardPatrol::onUpdate() {
  if (!pEnabled) return;
  if (pPrgCtrl == enPrgCtrl::Hit) {
    pHit.pTime += engine::time().deltaTime;
    if (pHit.pTime >= 1.0f) {
      // After one second the bounce fades to the swim state if the kind has one and is patrolling,
      // otherwise to idle.
      mCrossFade(cSWIM && pMove.pEnabled ? cSWIM : cIDLE, 0.25f);
      pPrgCtrl = enPrgCtrl::Idle;
    }
  }
  if (pMove.pEnabled) mMove();
  mBobbing();
}

void clHazardPatrol::mEventContact() {
  // Contacts during a bounce are ignored, so touching the hazard again neither restarts the
  // animation nor extends its timer.
  if (pPrgCtrl != enPrgCtrl::Idle) return;
  if (pAnimator) pAnimator->play(cBOUNCE);
  pPrgCtrl = enPrgCtrl::Hit;
  pHit.pTime = 0;
}

void clHazard_05::mSetUp() {
  if (pAnimator) pAnimator->play(cANIMATION_IDLE);
  mSetBehavior();
  pPrgCtrl = enPrgCtrl::Idle;
}

// No idle state is played first, because mSetBehavior already fades to the swim state. Idle in
// pPrgCtrl is what lets contacts register.
void clHazard_06::mSetUp() {
  mSetBehavior();
  pPrgCtrl = enPrgCtrl::Idle;
}
