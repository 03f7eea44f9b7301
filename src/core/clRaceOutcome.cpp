/*
 * Turns the end state held in clGameData into one race record, prints it and carries its effects
 * into the profile. mApply copies the race's figures first, then advances the stage, then settles
 * score and tokens, and saves once after all of these. The result stays in pLast until the next
 * call or mForget replaces it.
 */
#include "src/core/clRaceOutcome.h"

#include <cstdio>

#include "engine/platform/LaunchOptions.h"
#include "engine/scene/ProcessState.h"
#include "src/core/clAssetManager.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"
#include "src/core/clLevelManager.h"
#include "src/profile/clProfileManager.h"
#include "src/profile/clUnlockRules.h"

clRaceOutcome::stRaceRecord clRaceOutcome::pLast;
bool clRaceOutcome::pHasLast = false;
QUORVANE_PROCESS_STATE(pLast, pHasLast) { clRaceOutcome::mForget(); }

void clRaceOutcome::mForget() {
  pLast = {};
  pHasLast = false;
}

std::string clRaceOutcome::mFormatRecord(const stRaceRecord& aRecord) {
  // A kind outside the catalogue, negative ones included, prints as "none" instead of indexing
  // past the array.
  const std::string rival =
      aRecord.pEnemyKind >= 0 && aRecord.pEnemyKind < int(clEnemyDefs::cTYPES_DEF.size())
          ? clEnemyDefs::cTYPES_DEF[size_t(aRecord.pEnemyKind)].pName
          : "none";
  char line[200];
  std::snprintf(line, sizeof line,
                "Race: stage %d, %s, time %.2f s, rival %s, rival top speed %.1f, score %d", aRecord.pStage,
                aRecord.pWon ? "victory" : "defeat", double(aRecord.pTime), rival.c_str(),
                double(aRecord.pEnemyMaxSpeed), aRecord.pScore);
  return line;
}

clRaceOutcome::stRaceRecord clRaceOutcome::mApply(float aRaceTime, float aEnemyMaxSpeed) {
  clGameData::pGame.pRunning = false;
  stRaceRecord r;
  // pNumber counts from 0, so index 2 is recorded as stage 3. It must be read before the advance
  // below changes it.
  r.pStage = clGameData::pStage.pNumber + 1;
  r.pStageDisplay = clGameData::pStage.pDisplay;
  r.pWon = clGameData::pGame.pEndState == clGameData::enGameEnd::Victory;
  r.pPlace = r.pWon ? 1 : 2;
  r.pTime = aRaceTime;
  r.pEnemyKind = clGameData::pLastGame.pEnemyID;
  r.pEnemyMaxSpeed = aEnemyMaxSpeed;
  r.pScore = clGameData::pProperties.pScore;
  r.pCoins = clGameData::pProperties.pTokens;
  r.pJarPrice = clUnlockRules::cUNLOCK_PRICE;
  std::printf("%s\n", mFormatRecord(r).c_str());
  std::fflush(stdout);

  clProfileManager* profile = clGameRefs::pProfileManager.get();
  if (r.pWon && !engine::launch::get("same-stage")) {  // --same-stage measures one stage
    const clLevelManager* levels = clGameRefs::pLevelManager.get();
    const int patterns = levels && levels->pLevelDefs ? int(levels->pLevelDefs->pPattern.size()) : 0;
    clGameData::pStage.pNumber += 1;
    // With 10 patterns, index 9 becomes 10 and wraps to 0. The display number does not wrap with
    // it but climbs to its cap.
    if (clGameData::pStage.pNumber >= patterns) clGameData::pStage.pNumber = 0;
    if (profile) {
      profile->mSetStageNumberIndex(clGameData::pStage.pNumber);
      profile->mSetStageNumberDisplay(clGameData::pStage.pDisplay < clProfileManager::cMAX_STAGE_DISPLAY
                                          ? clGameData::pStage.pDisplay + 1
                                          : clProfileManager::cMAX_STAGE_DISPLAY);
    }
  }
  if (profile) {
    // Read before mSetScore, or pNewBest would compare the new best with itself.
    r.pBestBefore = profile->mGetScoreBest();
    // Only a race that was won can set a best: a lost race's score is shown, never kept as one.
    if (r.pWon) profile->mSetScore(r.pScore);
    r.pBest = profile->mGetScoreBest();
    r.pNewBest = r.pWon && r.pBest > r.pBestBefore;
    // The coins go in first, so the jar count and the unlock check below are read after them.
    clUnlockRules::mAddRaceTokens(r.pCoins);
    r.pJarTokens = profile->mGetShopTokens();
    r.pCanUnlock = clUnlockRules::mCanUnlock();
    profile->mSaveData();
  }
  // Without a profile the record is still kept, with its best scores and jar count left at 0.
  pLast = r;
  pHasLast = true;
  return r;
}
