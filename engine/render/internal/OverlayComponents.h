#pragma once
// Two small components of the overlay pass.
//
// ScreenOverlay: a texture stretched over the whole screen at an overlay depth with a tint,
// optionally fading its alpha from one value to another (a ready-made screen fade):
//   { "type": "ScreenOverlay", "color": "#000000", "depth": -10, "alpha": 1,
//     "fade": { "from": 1, "to": 0, "duration": 1.5, "delay": 0 } }
//
// DebugStats: a small debug GUI window with the frame time, frames per second and draw calls,
// shown while debuggui::frameRateShown() (F3).
//   { "type": "DebugStats", "position": [8, 8] }
#include "engine/render/Renderer.h"

namespace engine {

struct OverlayFade {
  float from = 1, to = 0, duration = 0, delay = 0;
  bool active() const { return duration > 0; }
};

class ScreenOverlay : public Component {
 public:
  TexturePtr texture;  // white when empty
  Color color = Color::black();
  int depth = 0;
  float alpha = 1.0f;  // multiplies the colour's alpha
  OverlayFade fade;

  float currentAlpha() const;  // what is drawn now

 protected:
  void onStart() override;
  void onGui() override;

 private:
  float startedAt_ = 0;
};

class DebugStats : public Component {
 public:
  Vector2 position = {8, 8};

 protected:
  void onUpdate() override;
  void onGui() override;

 private:
  float smoothed_ = 1.0f / 60.0f;
};

template <>
struct FieldCodec<OverlayFade> {
  static void read(FieldReader& r, OverlayFade& out);
};

}  // namespace engine
