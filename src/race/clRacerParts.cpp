/*
 * Fills a racer's part references from its template and supplies the helpers its moves are built
 * from. mMoveSteps cuts a frame into equal steps, and mMoveRound interleaves both racers' steps,
 * syncing their colliders between rounds so that physics queries see current places. Standings go
 * out through mReportPosition, which writes to clGameData while the caller keeps the node index
 * between calls. stHeld notices a racer that gets nowhere, and mSetFree searches for an open spot
 * and moves it there.
 */
#include "src/race/clRacerParts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "src/core/clGameData.h"

namespace {
// An object of references, each key one part; unknown keys are refused.
struct Slot {
  const char* name;
  void (*read)(engine::FieldReader&, void*);
  // Untyped, so it must point at exactly the type that read casts back to: readRef<T> goes with a
  // Ref<T> field, readInt with an int.
  void* target;
};
template <class T>
void readRef(engine::FieldReader& r, void* target) {
  engine::FieldCodec<engine::Ref<T>>::read(r, *static_cast<engine::Ref<T>*>(target));
}
void readInt(engine::FieldReader& r, void* target) {
  engine::FieldCodec<int>::read(r, *static_cast<int*>(target));
}
// Walks the keys present in the object, not the slots, so a part the template leaves out keeps the
// value it had. A refused key is reported on its own member and the loop goes on to the rest.
void readSlots(engine::FieldReader& r, const char* what, std::initializer_list<Slot> slots) {
  if (!r.isObject()) {
    r.fail(std::string("expected the ") + what + " as an object");
    return;
  }
  for (const std::string& key : r.keys()) {
    const Slot* found = nullptr;
    for (const Slot& s : slots)
      if (key == s.name) found = &s;
    engine::FieldReader m = r.member(key);
    if (!found) {
      m.fail(std::string("not a part of the ") + what);
      continue;
    }
    found->read(m, found->target);
  }
}
}  // namespace

void engine::FieldCodec<clRacerParts::stReal>::read(FieldReader& r, clRacerParts::stReal& out) {
  readSlots(r, "real transform", {{"pTransform", &readRef<Transform>, &out.pTransform}});
}

void engine::FieldCodec<clRacerParts::stVisual>::read(FieldReader& r, clRacerParts::stVisual& out) {
  readSlots(r, "visual transforms",
            {{"pTransform", &readRef<Transform>, &out.pTransform},
             {"pMesh", &readRef<Transform>, &out.pMesh},
             {"pBoPivot", &readRef<Transform>, &out.pBoPivot}});
}

// pBase, pHasBase and pAside are working state and not in the table, so a template that names them
// is refused.
void engine::FieldCodec<clRacerParts::stRank>::read(FieldReader& r, clRacerParts::stRank& out) {
  readSlots(r, "rank label",
            {{"pTransform", &readRef<Transform>, &out.pTransform},
             {"pText", &readRef<TextMesh>, &out.pText},
             {"pCrown", &readRef<Transform>, &out.pCrown},
             {"pX", &readRef<Transform>, &out.pX},
             {"pNumber", &readInt, &out.pNumber}});
}

// Comparisons are strict: with direction 1 and aC.z = -60, a point at z = -60.5 is beyond but one
// at -60 is not. A checkpoint with another direction value is never crossed.
bool clRacerParts::mCrossed(int aDirection, engine::Vector3 aP, engine::Vector3 aC) {
  switch (aDirection) {
    case 1:
      return aP.z < aC.z;
    case 2:
      return aP.x > aC.x;
    case 3:
      return aP.z < aC.z && aP.x > aC.x;
    default:
      return false;
  }
}

void clRacerParts::mReportPosition(int aID, engine::Vector3 aWorld, int& aNodeID, float& aDistance,
                                   bool aStopAtGoal) {
  if (aID < 0 || aID >= clGameData::cNUMBER_OF_RACERS) return;
  const engine::Vector3 p{aWorld.x, 0.0f, aWorld.z};
  clGameData::mSetRacerPosition(aID, p);
  // Tested after the position is stored, so a finished racer's place stays current while aDistance
  // keeps its last value.
  if (aStopAtGoal && clGameData::pRacers[size_t(aID)].pReachGoal) return;
  const auto& nodes = clGameData::pCheckpoints;
  const int count = int(nodes.size());
  if (aNodeID < 0) aNodeID = 0;
  if (aNodeID >= count) return;
  // A node can hold several checkpoints, and crossing one of them passes it. The break keeps a
  // second match from skipping a node.
  for (const clGameData::stCheckpoint& c : nodes[size_t(aNodeID)])
    if (mCrossed(c.pDirection, p, c.pPosition)) {
      ++aNodeID;
      break;
    }
  // The index stays on the last node once that is passed: with 5 nodes, 4 becomes 5 and returns to
  // 4, which keeps the lookup below in range.
  if (aNodeID >= count) aNodeID = count - 1;
  float d = std::numeric_limits<float>::max();
  for (const clGameData::stCheckpoint& c : nodes[size_t(aNodeID)])
    d = std::fmin(d, engine::Vector3::distance(p, c.pPosition));
  // Each node still ahead, the current one included, adds 100: with 5 nodes, node 2 and a nearest
  // checkpoint 30 away, the result is 30 + 300 = 330. Progress in nodes outweighs nearness as long
  // as checkpoint distances differ by less than 100.
  d += 100.0f * float(count - aNodeID);
  clGameData::mSetRacerDistanceToGoal(aID, aNodeID, d);
  aDistance = d;
}

int clRacerParts::mMoveSteps(float aFrameTime, float& aStep) {
  // Written as a negation so that NaN lands here too. The caller still gets one step, of zero
  // length.
  if (!(aFrameTime > 0)) {
    aStep = 0;
    return 1;
  }
  // A hair over a whole number of steps (a frame of 1/30 s measured as 0.03334) is not one more.
  const int n = std::clamp(int(std::ceil(aFrameTime / cMOVE_STEP - 1e-3f)), 1, 60);
  // The steps add up to the whole frame: 0.04 s is 2.4 steps, so n is 3 and each lasts 0.0133 s.
  // The cap of 60 bounds the work of a very long frame by lengthening its steps: 2 s gives 60
  // steps of 1/30 s.
  aStep = aFrameTime / float(n);
  return n;
}

void clRacerParts::mMoveRound(clRacerSteps& aFirst, clRacerSteps* aSecond) {
  const int frame = engine::time().frameCount;
  clRacerSteps* racers[2] = {&aFirst, aSecond};
  int steps[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    if (!racers[k] || racers[k]->pStepsFrame == frame) {
      racers[k] = nullptr;
      continue;
    }
    // Stamped before mStepsBegin, so a further call in the same frame finds the racer taken and
    // cannot move it twice.
    racers[k]->pStepsFrame = frame;
    steps[k] = racers[k]->mStepsBegin();
  }
  const int most = std::max(steps[0], steps[1]);
  // Counts may differ: with 3 and 2 steps the order is first, second, first, second, first.
  for (int i = 0; i < most; ++i) {
    for (int k = 0; k < 2; ++k)
      if (i < steps[k]) racers[k]->mStepsTake(i);
    // The frame's own reading of the transforms comes before the next frame's first step.
    if (i + 1 < most)
      for (clRacerSteps* r : racers)
        if (r)
          if (engine::Collider* c = r->mStepsCollider()) engine::physics::syncTransform(*c);
  }
}

bool clRacerParts::mGroundHit(engine::Vector3 aPosition, float aLength, int aMask, float& aHitY) {
  engine::RaycastHit hit;
  // Starting 1 unit up lets a point slightly under the surface still find it, and leaves aLength -
  // 1 of reach below aPosition. On a miss aHitY is not written.
  if (!engine::physics::raycast(aPosition + engine::Vector3{0, 1, 0}, engine::Vector3{0, -1, 0}, aLength,
                                uint32_t(aMask), hit))
    return false;
  aHitY = hit.point.y;
  return true;
}

bool clRacerParts::mPushOut(engine::SphereCollider& aSphere, engine::Transform& aReal,
                            engine::Transform* aVisual, int aMask, bool aTriggers, bool aSkipAtOwnPosition) {
  engine::Collider* found[4] = {};
  const engine::Vector3 centre = aReal.transformPoint(aSphere.center);
  const int n = engine::physics::overlapSphere(centre, aSphere.radius, found, 4, uint32_t(aMask), aTriggers);
  bool pushed = false;
  for (int i = 0; i < n; ++i) {
    engine::Collider* other = found[i];
    if (!other || other == &aSphere) continue;
    engine::Transform& ot = other->transform();
    if (aSkipAtOwnPosition && ot.position() == aReal.position()) continue;
    engine::Vector3 dir;
    float dist = 0;
    // The overlaps were gathered once, but each test uses aReal's position after the earlier
    // pushes, so a collider already cleared by one of them adds no further push.
    if (engine::physics::computePenetration(aSphere, aReal.position(), aReal.rotation(), *other,
                                            ot.position(), ot.rotation(), dir, dist)) {
      aReal.setPosition(aReal.position() + dir * dist);
      if (aVisual) aVisual->setPosition(aReal.position());
      pushed = true;
    }
  }
  return pushed;
}

bool clRacerParts::stHeld::mUpdate(engine::Vector3 aPosition, float aDeltaTime) {
  const engine::Vector3 p{aPosition.x, 0, aPosition.z};
  // The first call only sets the anchor. After that, going more than 1 unit from it restarts the
  // watch, while circling within that distance still counts as held.
  if (!pWatching || engine::Vector3::distance(p, pAnchor) > cHELD_DISTANCE) {
    pAnchor = p;
    pTime = 0;
    pWatching = true;
    return false;
  }
  pTime += aDeltaTime;
  if (pTime < cHELD_TIME) return false;
  // Only the clock restarts, so a racer that remains near the same anchor is reported again after
  // another 1.5 s.
  pTime = 0;
  return true;
}

bool clRacerParts::mFindFreeSpot(engine::SphereCollider& aSphere, engine::Transform& aReal, int aSolidMask,
                                 engine::Vector3 aDownstream, engine::Vector3& aSpot) {
  constexpr float cWATER_HALF_WIDTH = 12.0f;  // the banks stand beyond
  constexpr float cMARGIN = 0.25f;            // kept clear of what it was pinned against
  constexpr float cREACH = 6.0f;              // how far it may be moved
  constexpr float cSTEP = 0.5f;
  const engine::Vector3 from = aReal.position();
  // Taken once, so that candidate spots can be tested without moving aReal.
  const engine::Vector3 centreOffset = aReal.transformPoint(aSphere.center) - from;
  engine::Vector3 down{aDownstream.x, 0, aDownstream.z};
  down = down.magnitude() > 1e-4f ? down.normalized() : engine::Vector3{0, 0, -1};
  const engine::Vector3 across{-down.z, 0, down.x};
  const float radius = aSphere.radius + cMARGIN;
  float best = 1e30f;
  bool found = false;
  // Tries 25 places across by 13 down, 325 in all, none of them upstream. Starting from x = 0 and
  // heading along -z, 2 units down costs 1.0 and 2 units across 2.2, so the downstream spot wins.
  for (float a = -cREACH; a <= cREACH + 1e-3f; a += cSTEP) {
    for (float d = 0; d <= cREACH + 1e-3f; d += cSTEP) {
      const engine::Vector3 spot = from + across * a + down * d;
      // Moving down the river costs less than moving across it, and towards the middle less
      // than towards a bank.
      const float cost = std::fabs(a) + 0.5f * d + 0.1f * std::fabs(spot.x);
      // The cheap tests come first, sparing a physics query for spots that cannot win. On equal
      // cost the earlier spot stays. The margin counts at the banks as well: a sphere of radius
      // 0.5 keeps x within 11.25.
      if (cost >= best || std::fabs(spot.x) > cWATER_HALF_WIDTH - radius) continue;
      engine::Collider* hit[1] = {};
      if (engine::physics::overlapSphere(spot + centreOffset, radius, hit, 1, uint32_t(aSolidMask), false) >
          0)
        continue;
      best = cost;
      aSpot = spot;
      found = true;
    }
  }
  return found;
}

bool clRacerParts::mSetFree(engine::SphereCollider& aSphere, engine::Transform& aReal,
                            engine::Transform* aVisual, int aSolidMask, engine::Vector3 aDownstream) {
  engine::Vector3 spot;
  // Without a spot neither transform is touched.
  if (!mFindFreeSpot(aSphere, aReal, aSolidMask, aDownstream, spot)) return false;
  aReal.setPosition(spot);
  if (aVisual) aVisual->setPosition(spot);
  return true;
}
