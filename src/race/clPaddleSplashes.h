#pragma once
// Shows a racer's paddle splashes only while a stroke throws them up. The paddling animation
// grows and shrinks the splashes ("SplashL", "SplashR" under the character); between strokes
// they are shrunk to nothing, and then they are switched off rather than drawn at that size.
#include <array>

#include "engine/scene/SceneObject.h"

class clPaddleSplashes : public engine::Component {
 public:
  static constexpr float cVISIBLE_SCALE = 0.05f;  // smaller than this cannot be seen

  std::array<engine::Ref<engine::Transform>, 2> pSplashes;

 protected:
  void onCreate() override;
  void onLateUpdate() override;
};
