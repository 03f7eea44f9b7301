/*
 * Moves a racer's float and keeps its rank label readable. Bobbing is computed from two running
 * times that the caller owns. For the label, one method picks the place, another shows or hides it
 * and turns it to the camera, and a third pushes two labels apart. What the label methods remember
 * between frames (the number shown, the resting position, the current push) lives in the stRank
 * passed in.
 */
#include "src/race/clRacerLook.h"

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "src/core/clGameRefs.h"

namespace {
// The race camera: the registered main camera, else the scene's main camera.
engine::Camera* raceCamera() {
  if (clGameRefs::pMainCamera && clGameRefs::pMainCamera->pObject)
    if (engine::Camera* c = clGameRefs::pMainCamera->pObject->getComponent<engine::Camera>()) return c;
  // This can still be null, so the callers check the camera before using it.
  return engine::Camera::main();
}
}  // namespace

void clRacerLook::mBobbing(float& aTimeX, float& aTimeZ, engine::Transform* aPivot, float aDeltaTime) {
  constexpr float kPi = 3.14159265358979f;
  aTimeX += aDeltaTime;
  const float bx = std::sin(aTimeX * cBOBBING_FREQUENCY_X * 8.0f * kPi) * cBOBBING_MAGNITUDE_X;
  aTimeZ += aDeltaTime;
  const float bz = std::sin(aTimeZ * cBOBBING_FREQUENCY_Z * 4.0f * kPi) * cBOBBING_MAGNITUDE_Z;
  // The times have already advanced, so the rhythm runs on while there is no pivot.
  if (!aPivot) return;
  const engine::Vector3 p = aPivot->localPosition();
  // The height is replaced, not added to: it swings between -0.1 and 0.1 (4 x 0.025) whatever it
  // was before, while x and z are kept.
  aPivot->setLocalPosition({p.x, 4.0f * bx, p.z});
  engine::Quaternion q = aPivot->localRotation();
  q.x = bx;
  q.z = bz;
  aPivot->setLocalRotation(q);
}

int clRacerLook::mShownPlace(const clGameData::stRacer& aRacer) {
  if (!aRacer.pReachGoal) return aRacer.pRank;
  switch (aRacer.pResult) {
    case clGameData::enRaceResult::Won:
      return 1;
    case clGameData::enRaceResult::Lost:
      return 2;
    default:
      return aRacer.pRank;
  }
}

void clRacerLook::mShowRank(clRacerParts::stRank& aRank, int aPlace) {
  engine::Transform* label = aRank.pTransform.get();
  if (!label) return;
  engine::Camera* cam = raceCamera();
  // A racer far up the river would have its label under the interface's top bar and score.
  const bool underTopBar =
      cam && cam->worldToViewportPoint(label->position()).y > 1.0f - cTOP_BAR_SCREEN_SHARE;
  // Viewport y grows upwards, so with a share of 0.22 a label above 0.78 is hidden. Without a
  // camera the place alone decides.
  const bool shown = aPlace > 0 && !underTopBar;
  if (label->object().activeSelf() != shown) label->object().setActive(shown);
  if (!shown) return;
  // Text and crown are touched only when the place changes. A change while hidden is caught up
  // here once the label shows again, as the hidden case returns earlier.
  if (aRank.pNumber != aPlace) {
    aRank.pNumber = aPlace;
    if (aRank.pText) aRank.pText->text = std::to_string(aPlace);
    if (aRank.pCrown) aRank.pCrown->object().setActive(aPlace == 1);
  }
  if (cam) label->setRotation(cam->transform().rotation());
}

void clRacerLook::mKeepRanksApart(clRacerParts::stRank& aA, clRacerParts::stRank& aB, float aDeltaTime) {
  engine::Transform* a = aA.pTransform.get();
  engine::Transform* b = aB.pTransform.get();
  engine::Camera* cam = raceCamera();
  if (!a || !b || !cam) return;
  for (clRacerParts::stRank* r : {&aA, &aB})
    if (!r->pHasBase) {
      // Taken once, before the first push; read later, the local position would already contain
      // the push and the label would drift.
      r->pBase = r->pTransform->localPosition();
      r->pHasBase = true;
    }
  // Where each label would be without the push, on screen.
  auto at = [&](clRacerParts::stRank& r) {
    engine::Transform* t = r.pTransform.get();
    const engine::Vector3 base = t->parent() ? t->parent()->transformPoint(r.pBase) : r.pBase;
    return std::pair(base, cam->worldToViewportPoint(base));
  };
  const auto [worldA, viewA] = at(aA);
  const auto [worldB, viewB] = at(aB);
  const float dx = viewB.x - viewA.x;
  // A hidden label needs no room, so the other one then eases back to its base.
  const bool close = std::fabs(dx) < cRANK_MIN_GAP && std::fabs(viewB.y - viewA.y) < 0.08f &&
                     a->object().activeSelf() && b->object().activeSelf();
  // The world distance that moves a label one viewport width sideways, at the labels' depth.
  const engine::Vector3 right = cam->transform().right();
  const float perUnit = std::fabs(cam->worldToViewportPoint(worldA + right).x - viewA.x);
  float want = 0;
  // Each label takes half of the missing gap: with dx 0.05 and 0.1 viewport widths per unit, each
  // moves 0.3 units, which brings the gap to 0.11. The lower bound on perUnit avoids dividing by
  // almost zero.
  if (close && perUnit > 1e-4f) want = 0.5f * (cRANK_MIN_GAP - std::fabs(dx)) / perUnit;
  const float side = dx >= 0 ? 1.0f : -1.0f;  // a goes left of b when b is to its right
  // Capped at 1 so that a frame longer than 0.1 s lands on the target instead of overshooting it.
  const float ease = std::min(1.0f, aDeltaTime * 10.0f);
  for (clRacerParts::stRank* r : {&aA, &aB}) {
    r->pAside += (want - r->pAside) * ease;
    const float sign = r == &aA ? -side : side;
    engine::Transform* t = r->pTransform.get();
    // Worked out again from the parent each call, so the label follows its racer and the push is
    // not added up from frame to frame.
    const engine::Vector3 base = t->parent() ? t->parent()->transformPoint(r->pBase) : r->pBase;
    t->setPosition(base + right * (sign * r->pAside));
  }
}
