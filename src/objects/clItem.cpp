/*
 * Takes the course's items from placement to removal. mDefaults places an item and lets the kind's
 * mSetUp reset its state; after that, onUpdate turns or moves the kinds that have one while
 * pEnabled is set. A racer's contact event leads to the kind's mContact, which fires effects and
 * may also hide the item, turn a board or start a flight. pPrgCtrl carries that state over to
 * onUpdate, and a flight ends by handing its trigger to the racer it was aimed at.
 */
#include "src/objects/clItem.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/race/clEnemy.h"
#include "src/race/clEngine.h"
#include "src/race/clPlayer.h"
#include "src/race/clRacerParts.h"
#include "src/services/clSoundManager.h"

namespace {
int groundMask() {
  return int(engine::layers::bit(engine::layers::nameToLayer(clGameDefs::cLAYERMASK_GROUND)));
}
}  // namespace

// pBehavior has to be set before mSetUp, because the multiplier board takes its starting number
// from it. The trigger is switched on here because a hit in an earlier race turns it off.
void clItem::mDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
                       int aBehavior) {
  pID = aID;
  pType = aType;
  pBehavior = mToBehavior(aBehavior);
  mPlace(aPosition, aRotation);
  if (engine::Collider* c = mTrigger()) c->setEnabled(true);
  mSetUp();
  pEnabled = true;
}

void clItem::mFireParticle(const std::string& aParticle, engine::Vector3 aPosition) {
  clMonoBase::mFireParticle(aParticle, aPosition, false);
}

void clItem::mPlaySound(int aSound) {
  if (clGameRefs::pSoundManager) clGameRefs::pSoundManager->mPlaySound(aSound);
}

void clItemSpinning::onCreate() {
  clMonoBase::onCreate();
  pLayerMask = groundMask();
}

// Turns 90 degrees per second, a full turn in four seconds. pAngle starts at 0 in mSetUp and
// replaces the y angle given at placement; x and z are read back and kept.
void clItemSpinning::mRotate() {
  pAngle += 90.0f * engine::time().deltaTime;
  engine::Vector3 e = transform().localEulerAngles();
  transform().setLocalEulerAngles({e.x, pAngle, e.z});
}

void clItem_00::onCreate() {
  clMonoBase::onCreate();
  pLayerMask = groundMask();
}

// --- coin and multiplier pickup ------------------------------------------------------------------

void clItem_01::onUpdate() {
  if (pEnabled) mRotate();
}

void clItem_01::mContact() {
  mFireParticle(clGameDefs::cPARTICLE_GRAB_ITEM, transform().position());
  mPlaySound(clGameDefs::cSOUND_POINT);
  object().setActive(false);
}

void clItem_02::mContact() { mFireParticle(clGameDefs::cPARTICLE_MULTIPLIER, transform().position()); }

// --- multiplier board ----------------------------------------------------------------------------

void clItem_03::mShowPoints() {
  // Level data gives behaviours 0 to 4; anything else shows the nearest end of the table.
  if (pText) pText->text = cPOINTS[size_t(std::clamp(pPointID, 0, 4))];
}

void clItem_03::mSetUp() {
  pPointID = int(pBehavior);
  pTime = 0;
  mShowPoints();
  pPrgCtrl = enPrgCtrl::Null;
}

// A finished turn lowers the board by one entry: 2 ("300") becomes 1 ("200"). At 0 it shows "100"
// and no longer reacts. A contact during a turn starts the turn again.
void clItem_03::mContact() {
  if (pPointID <= 0) return;
  pTime = 0;
  pPrgCtrl = enPrgCtrl::RotateIn;
  mFireParticle(clGameDefs::cPARTICLE_MULTIPLIER, transform().position());
}

void clItem_03::onUpdate() {
  if (!pEnabled) return;
  float dt = engine::time().deltaTime;
  if (pPrgCtrl == enPrgCtrl::RotateIn) {
    pTime += dt;
    float t = 4.0f * pTime;
    if (pText) pText->transform().setLocalEulerAngles({engine::mathf::lerp(0, 90, t), 0, 0});
    // The number changes a quarter of a second in, when the text is turned by 90 degrees. Taking
    // 0.25 off pTime, instead of clearing it, passes the surplus on to the second half: 0.26 s
    // leaves 0.01 s.
    if (t >= 1.0f) {
      if (pPointID >= 1) --pPointID;
      mShowPoints();
      pPrgCtrl = enPrgCtrl::RotateOut;
      pTime -= 0.25f;
    }
  } else if (pPrgCtrl == enPrgCtrl::RotateOut) {
    pTime += dt;
    float t = 4.0f * pTime;
    if (pText) pText->transform().setLocalEulerAngles({engine::mathf::lerp(90, 360, t), 0, 0});
    if (t >= 1.0f) pPrgCtrl = enPrgCtrl::Null;
  }
}

// --- cake, tomato and boost ----------------------------------------------------------------------

void clItemProjectile::mHideHolder() {
  if (pParticles) pParticles->object().setActive(false);
}

namespace {
engine::Vector3 targetPosition(clItemProjectile::enTarget t) {
  return t == clItemProjectile::enTarget::Player ? clGameData::pPlayer.pPosition
                                                 : clGameData::pEnemy.pPosition;
}
}  // namespace

void clItemProjectile::mSetProjectile(enTarget aTarget) {
  pProjectile.targetType = aTarget;
  pProjectile.startPos = transform().position();
  pProjectile.targetPos = targetPosition(aTarget);
  pProjectile.arcDirection = 1;
  pPrgCtrl = enPrgCtrl::Projectile;
}

// The flight moves in the racers' steps (clRacerParts::mMoveSteps), so it reaches its target at
// the same moment at any frame rate; reaching it is the hit.
void clItemProjectile::mProjectileFlight() {
  float step = 0;
  const int steps = clRacerParts::mMoveSteps(engine::time().deltaTime, step);
  // The step that arrives sets pPrgCtrl to Null, which ends the loop before a leftover step can
  // arrive a second time.
  for (int i = 0; i < steps && pPrgCtrl == enPrgCtrl::Projectile; ++i) mProjectileStep(step);
}

void clItemProjectile::mProjectileStep(float aDeltaTime) {
  stProjectile& pr = pProjectile;
  pr.targetPos = targetPosition(pr.targetType);
  engine::Vector3 now = transform().position();
  float z = engine::mathf::moveTowards(now.z, pr.targetPos.z, cPROJECTILE_MOVE_SPEED * aDeltaTime);
  float u = z - pr.startPos.z;
  float d = pr.targetPos.z - pr.startPos.z;
  engine::Vector3 pos = pr.targetPos;  // level with the start in z: at the target at once
  if (d != 0.0f) {
    float p = u / d;
    float arc = u * (z - pr.targetPos.z);
    pos.x = engine::mathf::lerp(pr.startPos.x, pr.targetPos.x, p) + arc / (d * d * pr.arcDirection);
    pos.y =
        engine::mathf::lerp(pr.startPos.y, pr.targetPos.y, p) + arc / (d * d * cPROJECTILE_MAX_ARC_HEIGHT);
    pos.z = z;
  }
  transform().setPosition(pos);
  if (engine::Vector3::approximately(pos, pr.targetPos, 0.00001f)) {
    // Cleared before the hit is reported, so mFlyingAtOther no longer counts this item as in
    // flight while the racer reacts.
    pPrgCtrl = enPrgCtrl::Null;
    mHitTarget();
    object().setActive(false);
  }
}

bool clItemProjectile::mFlyingAtOther(engine::Collider& aTrigger, enTarget aTarget) {
  auto* flying = aTrigger.object().getComponent<clItemProjectile>();
  return flying && flying->pPrgCtrl == enPrgCtrl::Projectile && flying->pProjectile.targetType != aTarget;
}

void clItemProjectile::mHitTarget() {
  engine::Collider* trigger = mTrigger();
  clEngine* race = clGameRefs::pEngine ? clGameRefs::pEngine->pScript.get() : nullptr;
  // A disabled trigger means the racer was already hit by touch on the way, so the arrival adds no
  // second hit.
  if (!trigger || !trigger->enabled() || !race) return;
  if (pProjectile.targetType == enTarget::Player) {
    if (race->pPlayer) race->pPlayer->mEventProjectileArrived(*trigger);
  } else if (pProjectile.targetType == enTarget::Enemy) {
    if (race->pEnemies[0]) race->pEnemies[0]->mEventProjectileArrived(*trigger);
  }
}

void clItem_04::mSetUp() {
  pPrgCtrl = enPrgCtrl::Idle;
  pAngle = 0;
  pProjectile = stProjectile{};
}

void clItem_04::onUpdate() {
  if (!pEnabled) return;
  if (pPrgCtrl == enPrgCtrl::Projectile)
    mProjectileFlight();
  else if (pPrgCtrl == enPrgCtrl::Idle)
    mRotate();
}

// The picked-up item is itself the projectile, so unlike a coin it stays active until its flight
// ends.
void clItem_04::mContact(enTarget aTarget) {
  mFireParticle(clGameDefs::cPARTICLE_GRAB_ITEM, transform().position());
  mPlaySound(clGameDefs::cSOUND_POINT);
  mSetProjectile(aTarget);
}

void clItem_05::mSetUp() {
  pProjectile = stProjectile{};
  // mContact hides this holder at pick-up, so a reused item has to show it again.
  if (pParticles) pParticles->object().setActive(true);
  pPrgCtrl = enPrgCtrl::Idle;
  pAngle = 0;
}

void clItem_05::mContact(enTarget aTarget) {
  mHideHolder();
  clItem_04::mContact(aTarget);
}

void clItem_06::mSetUp() {
  pProjectile = stProjectile{};
  if (pParticles) pParticles->object().setActive(true);
  pPrgCtrl = enPrgCtrl::Idle;
  pAngle = 0;
}

void clItem_06::onUpdate() {
  if (pEnabled && pPrgCtrl == enPrgCtrl::Idle) mRotate();
}

void clItem_06::mContact() {
  mHideHolder();
  mFireParticle(clGameDefs::cPARTICLE_GRAB_ITEM, transform().position());
  mPlaySound(clGameDefs::cSOUND_POINT);
  object().setActive(false);
}
