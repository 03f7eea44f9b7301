#pragma once
// The end of a race, taken once for every flow (the game manager behind the menus, the race
// scene without them): the race's line, the stage advanced after a victory (wrapping past the
// last pattern), a victory's score offered to the best, the race's coins added to the shop's
// token jar, the profile saved. What the results screen shows is kept as the last result.
#include <cstdint>
#include <string>

class clRaceOutcome {
 public:
  // One finished race, as printed and as the results screen shows it.
  struct stRaceRecord {
    int pStage = 0;  // stage number raced (1 is the first)
    int pStageDisplay = 0;
    bool pWon = false;
    int pPlace = 0;      // 1 first, 2 second
    float pTime = 0;     // seconds from go to the player's goal (paused time does not count)
    int pEnemyKind = 0;  // rival catalogue kind 0..3
    float pEnemyMaxSpeed = 0;
    int pScore = 0;
    int pCoins = 0;           // coins picked up, each a token for the jar
    int32_t pBestBefore = 0;  // the profile's best when the race began
    int32_t pBest = 0;        // after the race
    bool pNewBest = false;
    int32_t pJarTokens = 0;  // the jar after the race's tokens went in
    int32_t pJarPrice = 0;   // tokens for one unlock
    bool pCanUnlock = false;
  };

  // Takes the race's end from clGameData, the race engine's figures and the profile; returns the
  // record (also kept in pLast).
  static stRaceRecord mApply(float aRaceTime, float aEnemyMaxSpeed);
  // "Race: stage 3, victory, time 41.20 s, rival X, rival top speed 9.5, score 120"
  static std::string mFormatRecord(const stRaceRecord& aRecord);

  static stRaceRecord pLast;  // the last race taken
  static bool pHasLast;
  static void mForget();  // a new process state
};
