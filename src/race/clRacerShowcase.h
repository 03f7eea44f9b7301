#pragma once
// The racer gallery ("Scenes/Racers"): the player's racer and the four rivals side by side on the
// water, every one running the same pose at once, so that the characters, their strokes and
// their labels can be compared. The pose changes every pPoseTime seconds: idle, left-hand stroke,
// right-hand stroke, arms flying with the tomato splash, and idle with the rank labels shown.
//
// Template keys: pRacers (the racer templates, in the order they stand from left to right),
// pSpacing (world units across between neighbours), pRowGap (depth between the two staggered rows), pPoseTime
// (seconds per pose), pCaption (a TextMesh that names the pose, optional).
#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/SceneObject.h"

class clRacerShowcase : public engine::Component {
 public:
  std::vector<engine::TemplateRef> pRacers;
  float pSpacing = 2.6f;  // across, between neighbours
  float pRowGap = 3.6f;   // the second row stands this much farther from the camera
  float pPoseTime = 2.0f;
  engine::Ref<engine::TextMesh> pCaption;

  static constexpr int cPOSE_COUNT = 5;
  // The pose shown at aTime seconds.
  int mPoseAt(float aTime) const;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void mShowPose(int aPose);
  std::vector<engine::Ref<engine::SceneObject>> pShown;
  float pTime = 0;
  int pPose = -1;
};
