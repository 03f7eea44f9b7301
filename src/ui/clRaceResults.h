#pragma once
// The rows every results screen shares, filled from the last race taken (clRaceOutcome): the
// place, the race time, the coins picked up, the token jar (its count and gauge) and the new
// best badge. Sits beside clSubVictory or clSubGameOver on the sub-menu's root.
//
//   { "type": "clRaceResults", "txtPlace": "@Main/Place:TextMesh", "txtTime": ...,
//     "txtCoins": ..., "txtJar": ..., "gaugeJar": "@Main/Jar/Fill:clMenuGauge",
//     "newBest": "@Main/NewBest" }
#include <string>

#include "engine/render/TextMesh.h"
#include "src/core/clRaceOutcome.h"
#include "src/ui/clMenuGauge.h"

class clRaceResults : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> txtPlace;
  engine::Ref<engine::TextMesh> txtTime;
  engine::Ref<engine::TextMesh> txtCoins;
  engine::Ref<engine::TextMesh> txtJar;
  engine::Ref<clMenuGauge> gaugeJar;
  engine::Ref<engine::SceneObject> newBest;  // shown for a new best only

  // "1st" / "2nd"; "41.2 s" (minutes from a minute on: "1:02.5"); "12 / 24".
  static std::string mPlaceText(int aPlace);
  static std::string mTimeText(float aSeconds);
  static std::string mJarText(int aTokens, int aPrice);

  void mShow(const clRaceOutcome::stRaceRecord& aRecord);

 protected:
  void onStart() override;
};
