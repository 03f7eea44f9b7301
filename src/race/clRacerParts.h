#pragma once
// What the player's racer and the rival share: the transform groups their templates set, the
// standings report, and the ground, solid and racer-to-racer physics steps.
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/SceneObject.h"

// A racer's side of the frame's round of moves (clRacerParts::mMoveRound).
class clRacerSteps {
 public:
  virtual ~clRacerSteps() = default;
  // Gets ready for this frame's moves; returns how many steps the racer takes (0: none).
  virtual int mStepsBegin() = 0;
  virtual void mStepsTake(int aIndex) = 0;
  // The racer's sphere, which the other racer's checks see.
  virtual engine::Collider* mStepsCollider() = 0;
  int pStepsFrame = -1;  // the last frame whose moves it took
};

struct clRacerParts {
  // Template: "pReal": { "pTransform": "@Real" }
  struct stReal {
    engine::Ref<engine::Transform> pTransform;
  };
  // Template: "pVisual": { "pTransform": "@Visual", "pMesh": "@Visual/Mesh", "pBoPivot": "@Visual/Mesh/Pivot"
  // }
  struct stVisual {
    engine::Ref<engine::Transform> pTransform;
    engine::Ref<engine::Transform> pMesh;
    engine::Ref<engine::Transform> pBoPivot;
  };
  // Template: "pRank": { "pTransform": "@Rank", "pText": "@Rank/Text:TextMesh", "pCrown": "@Rank/Crown",
  //                      "pX": "@Rank/X", "pNumber": 0 }   (every key optional)
  struct stRank {
    engine::Ref<engine::Transform> pTransform;
    engine::Ref<engine::TextMesh> pText;
    engine::Ref<engine::Transform> pCrown;
    engine::Ref<engine::Transform> pX;
    int pNumber = 0;
    // Where the label sits over its racer (local), and how far it is pushed aside now so that
    // two labels never cover each other.
    engine::Vector3 pBase;
    bool pHasBase = false;
    float pAside = 0;
  };

  // The standings report of racer aID at world position aWorld: stores the ground position,
  // passes at most one checkpoint node (aNodeID), and measures the distance to the goal into
  // aDistance. Without checkpoint nodes only the position is stored. aStopAtGoal: a racer that
  // has reached the goal measures nothing more (the rival's rule).
  static void mReportPosition(int aID, engine::Vector3 aWorld, int& aNodeID, float& aDistance,
                              bool aStopAtGoal);
  // Whether checkpoint rule aDirection (1 z, 2 x, 3 both) counts ground point aP as beyond aC.
  static bool mCrossed(int aDirection, engine::Vector3 aP, engine::Vector3 aC);

  // The racers move in steps of at most cMOVE_STEP seconds whatever the frame rate: a long or
  // uneven frame is cut into equal steps, so that speed ramps, boosts, turns and the slide
  // along banks and rocks come out as they do at 60 frames a second, and the race is the same
  // race on a slow screen. Returns the number of steps for a frame of aFrameTime seconds and
  // gives each one's length in aStep.
  static constexpr float cMOVE_STEP = 1.0f / 60.0f;
  static int mMoveSteps(float aFrameTime, float& aStep);
  // The frame's moves of both racers, step by step in turn (in each step aFirst, then aSecond),
  // each racer's sphere shown to the other where the last step left it: so a racer bumping or
  // passing the other meets it where it is at that moment, as at 60 frames a second. Runs once
  // a frame; a racer already moved in this frame (or a null aSecond) is left alone.
  static void mMoveRound(clRacerSteps& aFirst, clRacerSteps* aSecond);

  // A ray from aPosition + 1 up, straight down, aLength long, on aMask. Gives the hit's height.
  static bool mGroundHit(engine::Vector3 aPosition, float aLength, int aMask, float& aHitY);
  // Pushes aReal out of up to 4 colliders on aMask that overlap the sphere aSphere (placed at
  // aReal's pose), and puts aVisual at the same world position. aSkipAtOwnPosition skips a
  // collider whose transform stands exactly where aReal does (the racer's own sphere). Returns
  // whether anything pushed.
  static bool mPushOut(engine::SphereCollider& aSphere, engine::Transform& aReal, engine::Transform* aVisual,
                       int aMask, bool aTriggers, bool aSkipAtOwnPosition);

  // A racer held in place: one that has not got cHELD_DISTANCE away from where it was
  // cHELD_TIME seconds ago, although it is paddling. mUpdate returns true once it is held (and
  // starts watching again from where it stands).
  static constexpr float cHELD_TIME = 1.5f;
  static constexpr float cHELD_DISTANCE = 1.0f;
  struct stHeld {
    engine::Vector3 pAnchor;
    float pTime = 0;
    bool pWatching = false;
    bool mUpdate(engine::Vector3 aPosition, float aDeltaTime);
  };
  // Where a racer pinned against something solid is set free: the nearest spot within a few
  // units, down the river or towards its middle first, where the racer's sphere (at aReal's
  // pose, moved) touches nothing on aSolidMask and stays within the water. aDownstream is the
  // way the racer is meant to go. Returns false when no such spot is near.
  static bool mFindFreeSpot(engine::SphereCollider& aSphere, engine::Transform& aReal, int aSolidMask,
                            engine::Vector3 aDownstream, engine::Vector3& aSpot);
  // Moves aReal (and aVisual) to a free spot found as above; true when it moved.
  static bool mSetFree(engine::SphereCollider& aSphere, engine::Transform& aReal, engine::Transform* aVisual,
                       int aSolidMask, engine::Vector3 aDownstream);

  // The paddling state a new heading asks for, shared by both racers: turning to a higher angle
  // strokes with the left hand, to a lower one with the right; holding a heading for more than a
  // quarter second goes back to idle. aDir carries pID (state playing), pTime and pAngle (the last
  // heading); aCrossFade(state, seconds) plays a state and records it in aDir.pID.
  template <class AnimDir, class CrossFade>
  static void mPaddleForHeading(AnimDir& aDir, float aAngle, float aDeltaTime, int aIdle, int aLeft,
                                int aRight, CrossFade&& aCrossFade) {
    if (aAngle == aDir.pAngle) {
      aDir.pTime += aDeltaTime;
      if (aDir.pTime > 0.25f && aDir.pID != aIdle) aCrossFade(aIdle, 0.5f);
    } else if (aAngle > aDir.pAngle) {
      if (aDir.pID != aLeft) {
        aCrossFade(aLeft, 0.1f);
        aDir.pTime = 0;
      }
    } else if (aDir.pID != aRight) {
      aCrossFade(aRight, 0.1f);
      aDir.pTime = 0;
    }
    aDir.pAngle = aAngle;
  }
};

template <>
struct engine::FieldCodec<clRacerParts::stReal> {
  static void read(FieldReader& r, clRacerParts::stReal& out);
};
template <>
struct engine::FieldCodec<clRacerParts::stVisual> {
  static void read(FieldReader& r, clRacerParts::stVisual& out);
};
template <>
struct engine::FieldCodec<clRacerParts::stRank> {
  static void read(FieldReader& r, clRacerParts::stRank& out);
};
