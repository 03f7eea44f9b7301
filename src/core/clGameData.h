#pragma once
// The state shared by the flow, the race, the menus and the profile: game mode and end state,
// stage, player and rival, locale, the last race, the two racer records and the checkpoint
// nodes. Everything is class-wide and touched on the main thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class clGameData {
 public:
  static constexpr int cNUMBER_OF_RACERS = 2;
  static constexpr int cENEMY_COUNT = 1;
  static constexpr int cPLAYER_RACER_ID = 0;
  static constexpr int cENEMY_RACER_ID = 1;
  static constexpr int cRACER_NAME_COUNT = 104;
  static constexpr int cRACER_COUNTRY_COUNT = 32;
  inline static const std::string cPLAYER_NAME = "you";
  inline static const std::string cLANGUAGE_CODE_ENGLISH = "en";
  inline static const std::string cLANGUAGE_CODE_PORTUGUES = "pt";
  inline static const std::string cLANGUAGE_CODE_SPANISH = "es";
  inline static const std::string cLANGUAGE_CODE_FRENCH = "fr";
  inline static const std::string cLANGUAGE_CODE_CHINESE = "zh";
  static constexpr int cLANGUAGE_IDX_EN = 0;
  static constexpr int cLANGUAGE_IDX_PT = 1;
  static constexpr int cLANGUAGE_IDX_BR = 2;
  static constexpr int cLANGUAGE_IDX_ES = 3;
  static constexpr int cLANGUAGE_IDX_FR = 4;
  static constexpr int cLANGUAGE_IDX_CN = 5;

  enum class enGameMode : int32_t { Null = 0, Tutorial = 1, Normal = 2 };
  enum class enGameEnd : int32_t { Null = 0, Victory = 1, Defeat = 2 };
  enum class enRaceResult : int32_t { Null = 0, Lost = 1, Won = 2 };

  struct stProperties {
    int pScore = 0;
    int pTokens = 0;
  };
  struct stLastGame {
    bool pWon = false;
    int pEnemyID = 0;
  };
  struct stGame {
    enGameMode pMode = enGameMode::Null;
    bool pRunning = false;
    // The frame in which the race started: both racers move from the next frame on, whichever
    // of them the frame updates first, so that neither gets a frame's head start.
    int pGoFrame = -1;
    float pSpeedRun = 0;
    enGameEnd pEndState = enGameEnd::Null;
  };
  struct stPlayer {
    int pID = 0;
    engine::Quaternion pRotation{0, 0, 0, 0};
    engine::Vector3 pPosition;
    engine::Ref<engine::Transform> pTransform;
    float pSpeed = 0;
  };
  struct stEnemy {
    engine::Vector3 pPosition;
  };
  struct stLocalization {
    std::optional<std::string> pCountry;  // absent off Android
    std::optional<std::string> pLanguage;
    int pLanguageIdx = 0;
  };
  struct stRacerDist {
    int pID = 0;
    float pDistGoal = 0;
  };
  struct stCheckpoint {
    engine::Vector3 pPosition;
    int pDirection = 0;
  };
  struct stStage {
    int pNumber = 0;
    int pDisplay = 0;
    float pProgress = 0;
    bool pCompleted = false;
    engine::Vector3 pTargetGoal;
  };
  struct stRacer {
    int pID = 0;
    std::string pName;
    int pCountry = 0;
    engine::Vector3 pPosition;
    float pDistGoal = 0;
    int pCheckpointNodeID = 0;
    bool pReachGoal = false;
    float pGoalTime = -1;  // game time of the move step that reached the goal (-1: not given)
    int pRank = 0;
    int pTokens = 0;
    enRaceResult pResult = enRaceResult::Null;
  };

  static const std::array<std::string, cRACER_NAME_COUNT> cRACER_NAMES;
  static stProperties pProperties;
  static stGame pGame;
  static stPlayer pPlayer;
  static stEnemy pEnemy;
  static stStage pStage;
  static stLocalization pLocalization;
  static stLastGame pLastGame;
  static std::array<stRacer, cNUMBER_OF_RACERS> pRacers;
  static std::array<stRacerDist, cNUMBER_OF_RACERS> pRacerDist;
  static std::array<stRacerDist, cNUMBER_OF_RACERS> pRankTemp;
  static std::vector<std::vector<stCheckpoint>> pCheckpoints;
  static int cLANGUAGE_LAST_IDX;

  // Per-game state: new racers (the rival's name and country drawn afresh), no checkpoints,
  // zero score, the stage numbers from the profile. Logs "clGameData.Reset".
  static void mReset();
  // Everything back to how the process starts (no log line, no random draw).
  static void mClear();
  // The last-game record and the locale, once at start-up. Logs "Country: .. Language: ..".
  static void mInitiate();
  static void mCalculateRacersRank();
  static void mSetRacerPosition(int aID, engine::Vector3 aPosition);
  static void mSetRacerDistanceToGoal(int aID, int aCheckpointNodeID, float aDistance);
  // Racer aID reached the goal, at game time aTime of its move step when given. The first to
  // arrive wins; two racers arriving in one frame are told apart by their steps' times, so the
  // order in which the frame moves them does not decide.
  static void mSetRacerReachGoal(int aID, float aTime = -1);
  static bool mHasRacerReachGoal(int aID);
  static void mAddRacerTokens(int aID);
};
