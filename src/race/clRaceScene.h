#pragma once
// The race scene ("Scenes/Race"): what the race needs from the first scene and the loader
// (cameras, playfield, the asset, level and path managers, the sound and profile managers), and
// a game flow of one race after another without the menus: it creates the race engine,
// starts it after the frames the game manager waits, and when the engine reports the race's end
// takes it by the game's one end-of-race rule (clRaceOutcome: the line, the stage advance, a
// victory's best, the tokens, the profile saved), resets the course and builds the next race. Its race
// recycler keeps the engine, the racers and the interface from race to race, and the loading warms every pool
// (course objects, effects, rival kinds), so that no race after the first instantiates a template. The stage
// to begin with is the launch option "stage" (1 is first).
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "src/core/clRaceOutcome.h"

class clEngine;

class clRaceScene : public engine::Component {
 public:
  // Loading's warm-up of what every race uses, shared with the game's loader: the effects a race
  // plays, as many as are seen at once, and every rival kind made once (kept by the scene's
  // clRaceRecycler), so that no race after the first instantiates a template.
  static void mWarmEffects();
  static void mWarmRacers();

  // As the game manager's flow (menu fade-out, start fade-in, player control).
  static constexpr int cSTART_WAIT_FRAMES = 3;
  static constexpr float cFADE_IN_TIME = 1.0f;
  static constexpr float cFADE_OUT_TIME = 0.5f;
  // Effects made while loading, so that races take them from the pool.
  static constexpr int cWARM_GRAB_ITEM = 12;
  static constexpr int cWARM_MULTIPLIER = 3;

  enum class enPrgCtrl {
    Null = 0,
    Load = 1,
    Create = 2,
    Reveal = 3,
    Wait = 4,
    Play = 5,
    GameOver = 6,
    Reset = 7
  };

  // One finished race, as printed.
  using stRaceRecord = clRaceOutcome::stRaceRecord;

  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  int pWait = 0;
  bool pFirstStart = false;  // no sound settings were saved before this run
  float pTime = 0;
  engine::Ref<engine::SceneObject> pEngineObject;
  int pRacesBuilt = 0;  // race engines created so far
  std::vector<stRaceRecord> pRecords;
  // Called after each race's line is printed (the bot's race counter listens here).
  std::function<void(const stRaceRecord&)> pOnRaceOver;

  // The line printed at the end of a race.
  static std::string mFormatRecord(const stRaceRecord& aRecord) {
    return clRaceOutcome::mFormatRecord(aRecord);
  }
  clEngine* mGetEngine() const;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void mCreateManagers();
  void mCreateEngine();
  void mEventPlayerGameOver();
  void mResetCourse();
};
