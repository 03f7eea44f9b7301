#pragma once
// The dimming backdrop behind a sub-menu or a popup. On its first frame it moves under the menu
// manager's object and fades in; on request it fades out and removes itself.
//
//   { "name": "Shadow", "components": [ { "type": "SpriteRenderer", "sprite": "shape:square", ... },
//     { "type": "clMenuColorFader", ... }, { "type": "clFadeShadow", "fader": "@:clMenuColorFader" } ] }
#include "src/ui/clMenuColorFader.h"

class clFadeShadow : public engine::Component {
 public:
  static constexpr int STATE_FADE_IN = 0;
  static constexpr int STATE_IDLE = 1;
  static constexpr int STATE_FADE_OUT = 2;
  static constexpr int STATE_WAIT_DIE = 3;

  engine::Ref<clMenuColorFader> fader;
  int currentState = STATE_FADE_IN;
  bool fadeOutWasRequested = false;

  void RequestfadeOut() { fadeOutWasRequested = true; }

 protected:
  void onStart() override;
  void onUpdate() override;
};
