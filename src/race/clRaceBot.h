#pragma once
// The steering bot of `--autoplay`: plays the race through the same input a player gives. Each
// frame it looks at what a player sees (its own racer, the rival and the course objects ahead),
// picks a line over the water, and presses, drags and releases the mouse in the control region to
// turn the racer onto it. Its mouse events enter the engine's input layer (InputInjector) and
// reach the race engine at the start of the next frame, exactly like a player's; it never calls
// the racer or the race engine.
//
// The race scene adds it when the launch option "autoplay" is set (mAttachFromLaunchOptions).
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

class clPlayer;

class clRaceBot : public engine::Component {
 public:
  // --- tuning -------------------------------------------------------------------------------------
  static constexpr float cLOOK_AHEAD = 30.0f;      // world units of course considered ahead
  static constexpr float cRACER_RADIUS = 1.2f;     // clearance kept from solid things
  static constexpr float cWATER_HALF_WIDTH = 10.5f;  // lines stay within |x| of this
  static constexpr float cMAX_HEADING = 60.0f;     // degrees the bot asks for at most
  static constexpr float cREACTION_TIME = 0.05f;   // seconds between two looks at the course

  // What the bot sees of one course object.
  struct stSeen {
    enum class enKind { Solid, Coin, Multiplier, Board, Boost, Cake, Tomato, Thrown };
    enKind pKind = enKind::Solid;
    engine::Vector3 pMin, pMax;  // footprint on the water (world bounds)
  };

  // The heading (degrees; positive drifts towards -x) the bot wants, from the racer at aFrom
  // looking at the objects aSeen and the rival at aRival. Pure: the tests call it directly.
  static float mChooseHeading(engine::Vector3 aFrom, float aHeading, const std::vector<stSeen>& aSeen,
                              engine::Vector3 aRival);

  // Adds a clRaceBot to aScene when "autoplay" is set and a clRaceTally when "races" is set.
  static void mAttachFromLaunchOptions(engine::SceneObject& aScene);

  // --- state ----------------------------------------------------------------------------------------
  bool pHolding = false;        // the mouse button is down
  float pDragStartX = 0;        // pixel x where the current drag began
  float pDragStartHeading = 0;  // the racer's heading when it began
  float pTarget = 0;            // the heading being steered to
  float pLookTimer = 0;

 protected:
  void onUpdate() override;
  void onDisable() override;

 private:
  void mRelease();
  std::vector<stSeen> mLook() const;
};
