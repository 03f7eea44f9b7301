#pragma once
// `--autoplay` through the menus: when the main menu has come to rest, it moves the mouse onto
// the play button and clicks it (on the tutorial menu its go button, on the results continue), through the
// engine's input layer as a player would (the press reaches the button's 2D collider and the bus); the
// steering bot then plays the race. Added to the game manager's object with the bot when the launch option
// "autoplay" is set.
#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

class clMenuTouchComponent;

class clMenuAutoplay : public engine::Component {
 public:
  static constexpr float cSETTLE_TIME = 0.4f;   // seconds the menu rests before the click
  static constexpr float cRESULTS_TIME = 1.5f;  // seconds the results are read before continue
  static constexpr int cHOLD_FRAMES = 3;        // frames the button is held down

  float pRestTime = 0;  // seconds the main menu has been at rest
  int pHeld = -1;       // frames the button has been held; -1 while not pressing
  int pPresses = 0;     // clicks made so far

  // The main menu's play button while it is shown and at rest (with a popup over it, the popup's
  // main button; on the tutorial menu and the results the button Enter presses), else null.
  static clMenuTouchComponent* mRestingPlayButton();
  // Adds the menu clicker, the steering bot and the race tally as the launch options ask.
  static void mAttachFromLaunchOptions(engine::SceneObject& aObject);

 protected:
  void onUpdate() override;
};
