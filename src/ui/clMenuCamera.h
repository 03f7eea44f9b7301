#pragma once
// The orthographic camera that draws the menus and the race interface. It registers itself in
// clGameRefs.pMenuCamera, measures its view and detects tall phone screens (isIphoneX), on which
// some menu elements move and the menu view grows.
//
//   { "name": "MenuCamera", "components": [ { "type": "Camera", "orthographic": true, ... },
//                                           { "type": "clMenuCamera" } ] }
#include "engine/render/Camera.h"

class clMenuCamera : public engine::Component {
 public:
  enum class enAR : int { Square = 0, Wide = 1 };
  struct stViewSizeInfo {
    float pWidth = 0;  // world units
    float pHeight = 0;
  };
  static constexpr float cTALL_ASPECT_MIN = 0.46f;
  static constexpr float cTALL_ASPECT_MAX = 0.5f;
  static constexpr float cTALL_ORTHOGRAPHIC_SIZE = 5.6f;

  static bool isIphoneX;  // a tall screen was detected
  bool pEnabled = false;
  engine::Transform* pTransform = nullptr;
  engine::Ref<engine::Camera> pCamera;
  stViewSizeInfo pViewSize;
  enAR pAR = enAR::Square;

  void mSetViewSize();

 protected:
  void onCreate() override;
  void onStart() override { mSetViewSize(); }
};
