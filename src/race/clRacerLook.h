#pragma once
// What both racers show the same way: the float's bobbing and the rank label over the racer
// (its place in the race on a badge, and a crown over the leader, turned to the race camera).
#include "engine/scene/Transform.h"
#include "src/core/clGameData.h"
#include "src/race/clRacerParts.h"

struct clRacerLook {
  static constexpr float cBOBBING_FREQUENCY_Z = 0.5f;
  static constexpr float cBOBBING_MAGNITUDE_Z = 0.025f;
  static constexpr float cBOBBING_FREQUENCY_X = 0.1f;
  static constexpr float cBOBBING_MAGNITUDE_X = 0.025f;
  // The top of the screen the interface's top bar and score take: no rank label shows there.
  static constexpr float cTOP_BAR_SCREEN_SHARE = 0.22f;

  // Rocks the float's pivot: heave and pitch every 2.5 s (aTimeX), roll every 1 s (aTimeZ). The
  // quaternion's x and z are written as they are, without renormalising.
  static void mBobbing(float& aTimeX, float& aTimeZ, engine::Transform* aPivot, float aDeltaTime);

  // Shows place aPlace (1 leads) on the label and turns it to face the race camera; 0 (nobody
  // ranked yet, before the start) hides it, and so does a place under the top bar.
  static void mShowRank(clRacerParts::stRank& aRank, int aPlace);
  // Two racers close together on screen: their labels slide apart sideways (eased) until they
  // no longer overlap, and back over their racers once there is room.
  static constexpr float cRANK_MIN_GAP = 0.11f;  // viewport widths between the two labels' centres
  static void mKeepRanksApart(clRacerParts::stRank& aLeft, clRacerParts::stRank& aRight, float aDeltaTime);

  // The place a racer's label shows: its rank while it races, its finishing place once it has
  // crossed the line (the standings keep an arrived racer's last rank, which may be 1 for both).
  static int mShownPlace(const clGameData::stRacer& aRacer);
};
