#pragma once
// Shifts its element once, on its first frame, on tall phone screens (clMenuCamera::isIphoneX).
//
//   { "type": "clMenuOffsetComponent", "iPhoneX": [0, -0.4, 0] }
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class clMenuOffsetComponent : public engine::Component {
 public:
  engine::Vector3 iPhoneX;  // offset along the element's own axes

 protected:
  void onStart() override;
};
