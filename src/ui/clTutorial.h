#pragma once
// An in-race tutorial overlay with one object per stage; it hides its stages and removes itself
// on its first frame.
//
//   { "type": "clTutorial", "stages": ["@Stage0", "@Stage1"] }
#include <vector>

#include "engine/scene/SceneObject.h"

class clTutorial : public engine::Component {
 public:
  static engine::Ref<clTutorial> instance;
  std::vector<engine::Ref<engine::SceneObject>> stages;
  int activeStage = -1;

  // Destroys the live overlay 0.1 s later and forgets it; nothing when there is none.
  static void HideAndDestroy();

 protected:
  void onCreate() override { instance = this; }
  void onStart() override;
};
