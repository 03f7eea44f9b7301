#pragma once
// The tally of `--races N`: watches the races the race scene plays one after another, counts
// wins per stage and the race times, ends the program once N races are over and prints a summary
// (wins per stage, mean race time). It reads only the shared game state (clGameData) and the live
// race engine's handle, so it works the same for the bot and for a human player.
#include <map>
#include <string>

#include "engine/scene/SceneObject.h"

class clEngine;

class clRaceTally : public engine::Component {
 public:
  struct stStageCount {
    int pRaces = 0;
    int pWins = 0;
  };

  int pRaceLimit = 0;  // races to play before the program ends; 0 plays on
  int pRaces = 0;      // races finished so far
  float pTotalTime = 0;  // sum of the race times (start to the player's goal), seconds
  std::map<int, stStageCount> pStages;  // by stage number, 1 for the first stage

  // The summary lines: "races: N, wins: W, mean race time: T s" and one line per stage played.
  std::string mSummary() const;
  // Counts one finished race (the tests feed it directly).
  void mRecord(int aStage, bool aWon, float aRaceTime);

 protected:
  void onUpdate() override;
  void onDestroy() override;

 private:
  const clEngine* pWatched = nullptr;  // the engine of the race being watched
  bool pCounted = false;               // its outcome is in the tally
  bool pArrived = false;
  float pStartTime = -1;
  float pRaceTime = 0;
  int pStage = 0;
  bool pPrinted = false;
};
