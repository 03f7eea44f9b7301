#include "src/race/clMainCamera.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"
#include "engine/scene/Time.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"

namespace {
constexpr float cFOLLOW_CATCH_UP = 0.25f;  // follow fraction per second of following
constexpr float cSHAKE_ROTATION = 0.2f;    // rotation jitter per unit of intensity
}  // namespace

void clMainCamera::onCreate() {
  engine::time().targetFrameRate = 60;
  pTransform = &transform();
  pCamera = getComponent<engine::Camera>();
  clGameRefs::pMainCamera = std::make_unique<clGenericHolder<clMainCamera>>();
  clGameRefs::pMainCamera->mAssign(object());
}

void clMainCamera::onStart() {
  pPrgCtrl = enPrgCtrl::Idle;
  pEnabled = true;
}

void clMainCamera::onLateUpdate() {
  if (!pEnabled) return;
  // The follow goes first so that the shake is added to this frame's position instead of being
  // smoothed away at once.
  if (pPrgCtrl == enPrgCtrl::Follow) mFollow();
  mShake();
}

void clMainCamera::mResetToMenu() {
  pTransform->setPosition(cDEFAULT_MAIN_MENU_POSITION);
  pTransform->setRotation(engine::Quaternion::euler(cDEFAULT_MAIN_MENU_ROTATION));
  // Follow strength depends on this clock, so clearing it makes the next chase start gently again.
  pSpeedTime = 0;
  pPrgCtrl = enPrgCtrl::Idle;
}

// The setters leave pSpeedTime alone: a follow resumed without mResetToMenu carries on at the
// strength it had reached.
void clMainCamera::mSetCtrlToFollow() { pPrgCtrl = enPrgCtrl::Follow; }
void clMainCamera::mSetCtrlToIdle() { pPrgCtrl = enPrgCtrl::Idle; }
void clMainCamera::mResetToGame() { pPrgCtrl = enPrgCtrl::Idle; }
void clMainCamera::mSetCtrlToMove() { pPrgCtrl = enPrgCtrl::Move; }

void clMainCamera::mAssignObjects(engine::SceneObject* aLookAt, engine::SceneObject* aPosition) {
  pPlayerLookAt = aLookAt;
  pPlayerPosition = aPosition;
  // Without a position object the earlier height is kept.
  if (aPosition) pPlayerPosY = aPosition->transform().position().y;
}

void clMainCamera::mSetShake(int aType, float aIntensity, float aDecay, float aDelay) {
  // A second request is dropped, which also keeps a jittered pose from being saved as the original
  // one.
  if (pShake.pEnabled) return;
  pShake.pOriginalPos = pTransform->position();
  pShake.pOriginalRot = pTransform->rotation();
  pShake.pType = aType;
  pShake.pIntensity = aIntensity;
  pShake.pDecay = aDecay;
  pShake.pDelay = aDelay;
  pShake.pEnabled = true;
}

// Chases (player x, fixed height, player z + pDistZ); the fraction grows from 0 to 1 over 4 s,
// after which the camera sits on the target. The rotation keeps the menu pose's pitch.
void clMainCamera::mFollow() {
  const engine::Vector3 player = clGameData::pPlayer.pPosition;
  engine::Vector3 target = {engine::mathf::clamp(player.x, -cSWING_LIMIT_X, cSWING_LIMIT_X),
                            cDEFAULT_MAIN_MENU_POSITION.y, player.z + pDistZ};
  pSpeedTime += engine::time().deltaTime;
  const float t = pSpeedTime * cFOLLOW_CATCH_UP;
  const engine::Vector3 at = pTransform->position();
  pTransform->setPosition({engine::mathf::smoothStep(at.x, target.x, t),
                           engine::mathf::smoothStep(at.y, target.y, t),
                           engine::mathf::smoothStep(at.z, target.z, t)});
  mKeepRacerInView(player);
}

// On a narrow screen the swing limit could leave a racer at the bank near the edge of the
// view, or its line a second ahead beyond it: the camera then moves sideways just enough to
// bring that line, and then the racer itself, inside the margins.
void clMainCamera::mKeepRacerInView(engine::Vector3 aRacer) {
  if (!pCamera) return;
  mKeepInView(aRacer + engine::Vector3{0, 0, -cVIEW_AHEAD}, cAHEAD_VIEW_MARGIN);
  mKeepInView(aRacer, cRACER_VIEW_MARGIN);
}

void clMainCamera::mKeepInView(engine::Vector3 aPoint, float aMargin) {
  const float v0 = pCamera->worldToViewportPoint(aPoint).x;
  const float v1 = pCamera->worldToViewportPoint(aPoint + engine::Vector3{1, 0, 0}).x;
  const float perUnit = v1 - v0;  // viewport share of one world unit at the point's depth
  if (!(std::fabs(perUnit) > 1e-4f)) return;
  const float wanted = engine::mathf::clamp(v0, aMargin, 1.0f - aMargin);
  if (wanted == v0) return;
  const engine::Vector3 at = pTransform->position();
  pTransform->setPosition({at.x + (v0 - wanted) / perUnit, at.y, at.z});
}

void clMainCamera::mShake() {
  if (!pShake.pEnabled) return;
  pShake.pDelay -= engine::time().deltaTime;
  if (pShake.pDelay > 0) return;
  // The saved rotation returns on the frame after the intensity runs out.
  if (pShake.pIntensity <= 0) {
    pTransform->setRotation(pShake.pOriginalRot);
    pShake.pEnabled = false;
    return;
  }
  if (pShake.pType == 1 || pShake.pType == 2)
    pTransform->setPosition(pTransform->position() + engine::random::insideUnitSphere() * pShake.pIntensity);
  if (pShake.pType == 2) {
    const float i = pShake.pIntensity;
    const engine::Quaternion& o = pShake.pOriginalRot;
    // Offsets start from the saved rotation, not last frame's, so they do not add up. Intensity
    // 0.3 shifts each part by at most 0.06.
    const engine::Quaternion jitter = {o.x + cSHAKE_ROTATION * engine::random::range(-i, i),
                                       o.y + cSHAKE_ROTATION * engine::random::range(-i, i),
                                       o.z + cSHAKE_ROTATION * engine::random::range(-i, i), 1};
    // Normalised so that the jitter turns the view without scaling or skewing it.
    pTransform->setRotation(engine::Quaternion::normalize(jitter));
  }
  // The loss is per frame, not per second: 0.3 with a decay of 0.02 lasts about 15 frames. A decay
  // of 0 would never end.
  pShake.pIntensity -= pShake.pDecay;
}

void clMainCamera::mShakeReset() {
  pShake = stShake{};
  pShake.pOriginalPos = engine::Vector3::zero();
}
