#pragma once
// The scene's directional light (it shines along its object's +z), with the ambient colour and
// the distance fog that lit materials use. The first enabled light is the one drawn with;
// without a light, lit materials get a soft default from above.
//
//   { "type": "Light", "color": "#FFF4E0", "intensity": 1, "ambient": "#8090A0",
//     "fog": true, "fogColor": "#BFE6FF", "fogStart": 40, "fogEnd": 140 }
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Light : public Component {
 public:
  Light() { skipFrameHooks(); }  // the render system reads it; no per-frame hooks
  Color color = Color::white();
  float intensity = 1.0f;
  Color ambient = Color(0.45f, 0.5f, 0.58f);
  bool fog = false;
  Color fogColor = Color(0.75f, 0.88f, 1.0f);
  float fogStart = 50.0f;
  float fogEnd = 200.0f;

  // The light the current (or given) scene draws with, else null.
  static Light* active();
  static Light* active(const Scene& scene);

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
