/*
 * Resets process-wide state by direct calls and static writes, the engine layer first and then the
 * game's classes one by one; nothing registers itself, so a new static that outlives a scene needs
 * its own line here.
 */
#include "src/GameProcessState.h"

#include "engine/EngineComponents.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"
#include "src/core/clRaceOutcome.h"
#include "src/objects/clMonoBase.h"
#include "src/profile/clSubShop.h"
#include "src/profile/clSwipeControl.h"
#include "src/services/clAnalytics.h"
#include "src/services/clAndroidTools.h"
#include "src/services/clGameCenter.h"
#include "src/services/clGameCenterWrapper.h"
#include "src/services/clGameService.h"
#include "src/services/clTakeStoreScreenshots.h"
#include "src/ui/clPopupComponents.h"
#include "src/ui/clPopupFunnyUnlock.h"
#include "src/util/clAuxFunctions.h"

namespace game {

void resetProcessState() {
  // The engine:: qualifier matters: inside namespace game the bare name would find this function
  // and recurse without end.
  engine::resetProcessState();
  clGameData::mClear();
  clGameRefs::mClear();
  clRaceOutcome::mForget();
  clGameService::mRestart();
  clGameCenter::mDropInstance();
  clGameCenterWrapper::mDropInstance();
  clAnalytics::mSetSink(nullptr);
  clAndroidTools::mClearPhoneDevice();
  clTakeStoreScreenshots::DEBUG_storeScreenshotID = 0;
  clMonoBase::pWarmUpDone = false;
  clSwipeControl::swipeControlHasGrip = false;
  clSubShop::pNewProducts.clear();
  // Minus one, since 0 could be a real index.
  clPopupFunnyUnlock::BallToBeUnlockedIndex = -1;
  clAuxFunctions::pNetworkCheckUrl = clAuxFunctions::cNETWORK_CHECK_URL;
  resetPopupState();
}

}  // namespace game
