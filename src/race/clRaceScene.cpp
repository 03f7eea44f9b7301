#include "src/race/clRaceScene.h"

#include <cstdio>

#include "engine/math/Color.h"
#include "engine/platform/Files.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "src/core/clAssetManager.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clLevelManager.h"
#include "src/core/clPathManager.h"
#include "src/core/clPlayfield.h"
#include "src/objects/clParticlePool.h"
#include "src/profile/clProfileManager.h"
#include "src/race/clEngine.h"
#include "src/race/clMainCamera.h"
#include "src/race/clRaceBot.h"
#include "src/race/clRaceRecycler.h"
#include "src/race/clRaceTally.h"
#include "src/services/clSoundManager.h"
#include "src/ui/clScreenFader.h"
#include "src/util/clAuxFunctions.h"

namespace {
constexpr int cFADE_DEPTH = -10;
const engine::Color cFADE_COLOR(0, 0, 0, 1);

template <class T>
T* create(const std::string& aPath, const std::string& aName) {
  engine::Ref<engine::SceneObject> o = engine::instantiate(aPath);
  if (!o) {
    engine::log("ERROR: clRaceScene -> no template " + aPath);
    return nullptr;
  }
  o->setName(aName);
  return o->getComponent<T>();
}

int patternCount() {
  clLevelManager* levels = clGameRefs::pLevelManager.get();
  return levels && levels->pLevelDefs ? int(levels->pLevelDefs->pPattern.size()) : 0;
}
}  // namespace

clEngine* clRaceScene::mGetEngine() const {
  return pEngineObject ? pEngineObject->getComponent<clEngine>() : nullptr;
}

// --- set-up ---------------------------------------------------------------------------------------

void clRaceScene::onStart() {
  if (!getComponent<clRaceRecycler>()) object().addComponent<clRaceRecycler>();
  mCreateManagers();
  clRaceBot::mAttachFromLaunchOptions(object());
  pPrgCtrl = enPrgCtrl::Load;
}

// What the loader makes, minus the menus: each manager only when the scene has none yet (the
// path manager rides on the playfield).
void clRaceScene::mCreateManagers() {
  const std::string& m = clGameDefs::cFOLDER_MANAGERS;
  pFirstStart = !engine::files::exists(clAuxFunctions::mGetApplicationSavePath() +
                                       clSoundManagerDefs::cSOUND_DATA_FILENAME);
  if (!clGameRefs::pSoundManager)
    clGameRefs::pSoundManager = create<clSoundManager>(m + "SoundManager", clGameDefs::cNAME_SOUND_MANAGER);
  if (!clGameRefs::pProfileManager)
    clGameRefs::pProfileManager =
        create<clProfileManager>(m + "ProfileManager", clGameDefs::cNAME_PROFILE_MANAGER);
  if (!clGameRefs::pPlayfield)
    clGameRefs::pPlayfield = create<clPlayfield>(clGameDefs::cPLAYFIELD, clGameDefs::cPLAYFIELD);
  clGameData::mInitiate();
  if (!clGameRefs::pAssetManager)
    clGameRefs::pAssetManager = create<clAssetManager>(m + "AssetManager", clGameDefs::cNAME_ASSET_MANAGER);
  if (!clGameRefs::pLevelManager)
    clGameRefs::pLevelManager = create<clLevelManager>(m + "LevelManager", clGameDefs::cNAME_LEVEL_MANAGER);

  // --stage N starts from that stage; the profile keeps it from then on, as after a victory.
  const int asked = engine::launch::getInt("stage", 0);
  const int count = patternCount();
  if (asked > 0 && count > 0 && clGameRefs::pProfileManager) {
    clGameRefs::pProfileManager->mSetStageNumberIndex((asked - 1) % count);
    clGameRefs::pProfileManager->mSetStageNumberDisplay(asked);
  }
}

// The effects a race plays, as many of each as can be seen at once (a row of coins taken at
// speed, the finish).
void clRaceScene::mWarmEffects() {
  clParticlePool* effects = clParticlePool::mGet();
  if (!effects) return;
  effects->mWarm(clGameDefs::cPARTICLE_GRAB_ITEM, cWARM_GRAB_ITEM);
  effects->mWarm(clGameDefs::cPARTICLE_MULTIPLIER, cWARM_MULTIPLIER);
  effects->mWarm(clGameDefs::cPARTICLE_CONFETTI, 1);
}

// Every rival kind made once, so that no race after the first builds one.
void clRaceScene::mWarmRacers() {
  for (const clGameDefs::stAssetDef& kind : clEnemyDefs::cTYPES_DEF)
    if (engine::Ref<engine::SceneObject> o = clRaceRecycler::mTake("Game/Enemies/" + kind.pName))
      clRaceRecycler::mRetire(*o);
}

void clRaceScene::mCreateEngine() {
  engine::Ref<engine::SceneObject> o =
      clRaceRecycler::mTake(clGameDefs::cFOLDER_GAME + clGameDefs::cNAME_ENGINE);
  if (!o) {
    engine::log("ERROR: clRaceScene -> no template Game/Engine");
    return;
  }
  o->setName(clGameDefs::cNAME_ENGINE);
  pEngineObject = o;
  ++pRacesBuilt;
  clGameRefs::pEngine = std::make_unique<clGenericHolder<clEngine>>();
  clGameRefs::pEngine->mAssign(*o);
  if (clEngine* race = o->getComponent<clEngine>()) race->pOnGameOver = [this] { mEventPlayerGameOver(); };
}

// --- the flow -------------------------------------------------------------------------------------

void clRaceScene::onUpdate() {
  switch (pPrgCtrl) {
    case enPrgCtrl::Load:
      // The sound manager loads its clips over a few frames, as under the loader.
      if (clGameRefs::pSoundManager && !clGameRefs::pSoundManager->mLoadAudio()) break;
      // Then the asset manager fills its pools, one step a frame, as at the loader's step 6.
      if (clGameRefs::pAssetManager && clGameRefs::pAssetManager->mPerformCache()) break;
      mWarmEffects();
      mWarmRacers();
      // Without the menus there is no sound switch to press: a first start plays with sound on.
      if (pFirstStart && clGameRefs::pSoundManager)
        clGameRefs::pSoundManager->mSetCapabilities(true, true, true);
      clGameData::mReset();  // as the game manager's first frame; later races reset in mResetCourse
      pPrgCtrl = enPrgCtrl::Create;
      break;
    case enPrgCtrl::Create:
      mCreateEngine();
      pWait = 0;
      pPrgCtrl = enPrgCtrl::Reveal;
      break;
    case enPrgCtrl::Reveal:
      // The course is built behind the reveal (asked every frame until it reports done).
      if (!clScreenFader::mFade(cFADE_DEPTH, cFADE_COLOR, 1, 0, cFADE_IN_TIME, true))
        pPrgCtrl = enPrgCtrl::Wait;
      break;
    case enPrgCtrl::Wait:
      // Then the frames the game manager takes from the play button to the start.
      if (++pWait < cSTART_WAIT_FRAMES) break;
      if (clEngine* race = mGetEngine()) race->mEnabled();
      pPrgCtrl = enPrgCtrl::Play;
      break;
    case enPrgCtrl::GameOver:
      if (!clScreenFader::mFade(cFADE_DEPTH, cFADE_COLOR, 0, 1, cFADE_OUT_TIME, false))
        pPrgCtrl = enPrgCtrl::Reset;
      break;
    case enPrgCtrl::Reset:
      mResetCourse();
      pPrgCtrl = enPrgCtrl::Create;
      break;
    case enPrgCtrl::Null:
    case enPrgCtrl::Play:
      break;
  }
}

// The end of a race, by the game's one rule (the game manager takes it the same way).
void clRaceScene::mEventPlayerGameOver() {
  clEngine* race = mGetEngine();
  const stRaceRecord r =
      clRaceOutcome::mApply(race ? race->pRaceTime : 0.0f, race ? race->pEnemyMaxSpeed : 0.0f);
  pRecords.push_back(r);
  pPrgCtrl = enPrgCtrl::GameOver;
  if (pOnRaceOver) pOnRaceOver(r);
  if (clRaceTally* tally = getComponent<clRaceTally>()) tally->mRecord(r.pStage, r.pWon, r.pTime);
}

void clRaceScene::mResetCourse() {
  clGameData::mReset();
  if (clGameRefs::pSoundManager) clGameRefs::pSoundManager->mReset(false, true);
  if (clGameRefs::pMainCamera && clGameRefs::pMainCamera->pScript)
    clGameRefs::pMainCamera->pScript->mResetToMenu();
  if (clGameRefs::pAssetManager) clGameRefs::pAssetManager->mReset();
  // The playfield's reset destroys what is under its particle folder: the pool keeps its own.
  if (clParticlePool* effects = clParticlePool::mGet()) effects->mParkAll();
  if (clGameRefs::pPlayfield) clGameRefs::pPlayfield->mReset();
  if (clGameRefs::pPathManager) clGameRefs::pPathManager->mReset();
  // The engine goes with its racers and interface: kept by the recycler for the next race.
  if (clEngine* race = mGetEngine()) race->mRetireParts();
  if (pEngineObject) clRaceRecycler::mRetire(*pEngineObject);
  pEngineObject.reset();
  clGameRefs::pEngine.reset();
}
