#pragma once
// The tally of `--races N`: told of each finished race by the flow on its object (the race
// scene at the race's end, the game manager once the race's results are on screen), counts wins per stage and
// the race times, and once N races are over prints a summary (wins per stage, mean race time) and ends the
// program. It works the same for the bot and for a human player.
#include <chrono>
#include <map>
#include <string>

#include "engine/scene/SceneObject.h"

class clRaceTally : public engine::Component {
 public:
  struct stStageCount {
    int pRaces = 0;
    int pWins = 0;
    float pTime = 0;     // sum of the race times on this stage, seconds
    float pLongest = 0;  // the longest race time on this stage, seconds
  };

  int pRaceLimit = 0;                   // races to play before the program ends; 0 plays on
  int pRaces = 0;                       // races finished so far
  float pTotalTime = 0;                 // sum of the race times (start to the player's goal), seconds
  std::map<int, stStageCount> pStages;  // by stage number, 1 for the first stage

  // "races: N, wins: W (P%), mean race time: T s, longest L s", then per stage played
  // "stage S: W of N won (P%), mean race time T s, longest L s".
  std::string mSummary() const;
  // Counts one finished race; once the limit is reached the summary and the run's figures are
  // printed and the scene asked to quit.
  void mRecord(int aStage, bool aWon, float aRaceTime);

  // The run's figures: frames and their pacing after the first second, the process's CPU time
  // and peak memory, and the templates instantiated after the first race (by template).
  std::string mPerformance() const;

 protected:
  void onUpdate() override;  // frame pacing

 private:
  bool pPrinted = false;
  int pFrames = 0;
  int pSlowFrames = 0;      // longer than 25 ms, after the first second
  float pLongestFrame = 0;  // seconds, after the first second
  float pPacedTime = 0;     // seconds of the frames counted after the first second
  int pPacedFrames = 0;
  float pWallTime = 0;  // seconds since the first frame
  std::chrono::steady_clock::time_point pFirstFrame, pLastFrame;
  std::map<std::string, int64_t> pAfterFirstRace;  // instantiation counts when the first race ended
  bool pFirstRaceDone = false;
};
