#pragma once
// The steering bot of `--autoplay`: plays the race through the same input a player gives. A few
// times a second it looks at what a player sees (its own racer, the rival and the course objects
// ahead), picks a line over the water, and presses, drags and releases the mouse in the control
// region to turn the racer onto it. Its mouse events enter the engine's input layer
// (engine::InputInjector) and reach the race engine at the start of the next frame, exactly like
// a player's; it never calls the racer or the race engine.
//
// The race scene adds it when the launch option "autoplay" is set (mAttachFromLaunchOptions).
#include <deque>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Collider;
}

class clRaceBot : public engine::Component {
 public:
  // --- tuning -------------------------------------------------------------------------------------
  static constexpr float cLOOK_AHEAD = 32.0f;        // world units of course considered ahead
  static constexpr float cWATER_HALF_WIDTH = 12.0f;  // the banks stand beyond |x| of this
  static constexpr float cMAX_HEADING = 60.0f;       // degrees the bot asks for at most
  static constexpr float cLOOK_INTERVAL = 0.1f;      // seconds between two looks at the course
  static constexpr float cDEGREES_PER_UNIT = 50.0f;  // how far the heading turns per world unit of drag

  // What the bot sees of one course object: a disc on the water, moving as it was seen to move.
  struct stSeen {
    enum class enKind { Solid, Coin, Multiplier, Board, Boost, Cake, Tomato };
    enKind pKind = enKind::Solid;
    engine::Vector3 pCenter;  // y is ignored
    float pRadius = 0;
    engine::Vector3 pVelocity;  // world units per second
  };
  // The bot's own racer as it sees it.
  struct stSelf {
    engine::Vector3 pPosition;
    float pHeading = 0;    // degrees; positive drifts towards -x
    float pPlan = 0;       // the heading chosen at the last look: it does not change its mind lightly
    float pSpeed = 10;     // world units per second
    float pRadius = 1.0f;  // the racer's size on the water
  };

  // The heading (degrees, within +-cMAX_HEADING) that makes the best line for aSelf through the
  // objects aSeen with the rival at aRival moving at aRivalVelocity: clear of solid things and
  // the banks, far down the course, through boosts, projectiles, multipliers and coins.
  // aGreed weighs what the line picks up: 0 for a bot that ignores the items.
  static float mChooseHeading(const stSelf& aSelf, const std::vector<stSeen>& aSeen, engine::Vector3 aRival,
                              engine::Vector3 aRivalVelocity, float aGreed = 1.0f);

  // Adds a clRaceBot to aScene when "autoplay" is set (with the skill the launch option "bot"
  // names, expert without it) and a clRaceTally when "races" is set.
  static void mAttachFromLaunchOptions(engine::SceneObject& aScene);

  // --- skills ---------------------------------------------------------------------------------------
  // Expert: the bot above. Novice: a beginner, late (~0.3 s) and imprecise, who looks only a
  // short way ahead, steers only around what is in the way and ignores the items. None: never
  // touches the screen. Drift: one short drag to the right a second into the race, then
  // hands off (a player who lets go in the wrong place).
  enum class enSkill { Expert, Novice, None, Drift };
  // The skill a name gives ("expert", "novice", "none", "drift"); false for another name.
  static bool mSkillFromName(const std::string& aName, enSkill& aSkill);
  void mSetSkill(enSkill aSkill);
  enSkill pSkill = enSkill::Expert;
  float pLookAhead = cLOOK_AHEAD;  // world units of course it sees
  float pLookInterval = cLOOK_INTERVAL;
  float pGreed = 1.0f;                           // weight of the pickups on a line
  static constexpr float cDRIFT_START = 1.0f;    // seconds into the race
  static constexpr float cDRIFT_PIXELS = 50.0f;  // how far the drift drag goes, to the right
  static constexpr int cDRIFT_FRAMES = 6;        // frames the drag takes

  // --- how well it plays (template keys) -------------------------------------------------------------
  // A player's hand follows the eye late and not quite where it meant to go: the heading chosen
  // at a look is steered to pReactionDelay seconds later, off by a random error of about
  // pAimError degrees. Both 0 make a bot with perfect reactions.
  float pReactionDelay = 0.25f;
  float pAimError = 4.0f;

  // --- state ----------------------------------------------------------------------------------------
  bool pHolding = false;        // the mouse button is down
  bool pReleased = false;       // released last frame to grab again from the centre
  float pDragStartX = 0;        // pixel x where the current drag began
  float pDragStartHeading = 0;  // the racer's heading when it began
  float pTarget = 0;            // the heading being steered to
  float pChoice = 0;            // the heading chosen at the last look
  float pLookTimer = 0;
  int pLooks = 0;          // looks at the course so far (the tests read it)
  bool pGoalSeen = false;  // the line was crossed and its margin logged

 protected:
  void onUpdate() override;
  void onDisable() override;

 private:
  struct stLast {
    engine::Vector3 pCenter;
    float pTime = 0;
  };
  void mRelease();
  void mSteer(float aHeading, float aUnitsPerPixel);
  std::vector<stSeen> mLook(const stSelf& aSelf);
  engine::Vector3 mVelocity(const void* aKey, engine::Vector3 aCenter);

  struct stIntent {
    float pDue = 0;  // game time at which the hand gets there
    float pHeading = 0;
  };
  std::deque<stIntent> pIntents;       // chosen, not yet steered to
  std::minstd_rand pRandom{20240611};  // its own draws: the game's random sequence stays the game's
  std::unordered_map<const void*, stLast> pLast;  // where each thing was at the last look
  const void* pRace = nullptr;                    // the race engine being played
  float pRaceClock = 0;                           // seconds of this race so far
  int pDriftFrame = 0;                            // frames into the drift drag
  void mDrift();
};
