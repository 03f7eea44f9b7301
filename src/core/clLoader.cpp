#include "src/core/clLoader.h"

#include "engine/math/Color.h"
#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "src/core/clAssetManager.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameManager.h"
#include "src/core/clGameRefs.h"
#include "src/core/clLevelManager.h"
#include "src/core/clPlayfield.h"
#include "src/objects/clMonoBase.h"
#include "src/profile/clProfileManager.h"
#include "src/race/clRaceScene.h"
#include "src/services/clAdManager.h"
#include "src/services/clNewsManager.h"
#include "src/services/clSoundManager.h"
#include "src/ui/clScreenFader.h"

namespace {
// Loads a template, names the instance and hands back its component of type T (null, after an
// "ERROR: " line, when the template or the component is missing: the game then runs without it).
template <class T>
T* create(const std::string& aPath, const std::string& aName) {
  engine::Ref<engine::SceneObject> o = engine::instantiate(aPath);
  if (!o) return nullptr;  // instantiate logged the missing template
  o->setName(aName);
  T* c = o->getComponent<T>();
  if (!c) engine::log("ERROR: clLoader -> the template " + aPath + " has no " + aName + " component");
  return c;
}
const std::string& folder() { return clGameDefs::cFOLDER_MANAGERS; }
}  // namespace

// Registered at creation; mTitle clears the entry again just before the object is destroyed.
void clLoader::onCreate() { clGameRefs::pLoader = this; }

void clLoader::onStart() {
  // Straight to loading, on the splash: no fade-in is played over it.
  pPrgCtrl = enPrgCtrl::Title;
  pTitleCtrl = enTitleCtrl::Load;
  pLoadStep = {};
  if (engine::findObject(cSPLASH_PATH))
    if (engine::Camera* cam = engine::Camera::main()) {
      pCoveredCamera = cam;
      pCoveredMask = cam->cullingMask.value;
      cam->cullingMask.value = 0;
    }
}

void clLoader::onDestroy() {
  if (pCoveredCamera) pCoveredCamera->cullingMask.value = pCoveredMask;  // ended before the splash went
}

void clLoader::onUpdate() {
  if (pPrgCtrl == enPrgCtrl::Title) mTitle();
}

void clLoader::mTitle() {
  switch (pTitleCtrl) {
    case enTitleCtrl::Load:
      mLoad();
      break;
    case enTitleCtrl::FadeOut: {
      if (clScreenFader::mFade(cFADE_DEPTH, engine::Color::black(), 0, 1, cFADE_TIME, false)) return;
      if (engine::SceneObject* splash = engine::findObject(cSPLASH_PATH)) engine::destroy(splash);
      if (pCoveredCamera) pCoveredCamera->cullingMask.value = pCoveredMask;
      pCoveredCamera.reset();
      clMonoBase::pWarmUpDone = true;
      if (clGameRefs::pGameManager) clGameRefs::pGameManager->mStart();
      clGameRefs::pLoader.reset();
      pPrgCtrl = enPrgCtrl::Null;
      pTitleCtrl = enTitleCtrl::Null;
      engine::destroy(&object());
      break;
    }
    case enTitleCtrl::FadeIn:
      if (!clScreenFader::mFade(cFADE_DEPTH, engine::Color::black(), 1, 0, cFADE_TIME, true))
        pTitleCtrl = enTitleCtrl::Load;
      break;
    case enTitleCtrl::Null:
      break;
  }
}

void clLoader::mLoad() {
  int& step = pLoadStep.pOuter;
  switch (step) {
    case 0:
      mCreateSoundManager();
      ++step;
      break;
    case 1:
      // The river comes on the frame after the first picture: the splash hides it until the
      // menu, and building it (meshes, colliders, scenery) was a third of the wait for that picture.
      if (pLoadStep.pInner == 0) mCreateCourse();
      ++pLoadStep.pInner;
      if (!clGameRefs::pSoundManager || clGameRefs::pSoundManager->mLoadAudio()) {
        pLoadStep.pInner = 0;
        ++step;
      }
      break;
    case 2:
      mCreateProfileManager();
      mCreatePlayfield();
      mFireParticles();
      // Beyond the three warmed effects: everything a race plays and every rival kind, so that
      // no race instantiates a template after the first.
      clRaceScene::mWarmEffects();
      clRaceScene::mWarmRacers();
      ++step;
      break;
    case 3:
      clGameData::mInitiate();
      mCreateAdManager();
      ++step;
      break;
    case 4:
      // The news feed runs only when the command line gave its catalogue's address.
      if (!clNewsManager::mConfiguredURL().empty()) mCreateNewsManager();
      ++step;
      break;
    case 5:
      mCreateAssetManager();
      ++step;
      break;
    case 6:
      if (clGameRefs::pAssetManager && clGameRefs::pAssetManager->mPerformCache()) {
        ++pLoadStep.pInner;
      } else {
        pLoadStep.pInner = 0;
        ++step;
      }
      break;
    case 7:
      mCreateLevelManager();
      ++step;
      break;
    case 8:
      mCreateGameManager();
      ++step;
      break;
    case 9:
      pTitleCtrl = enTitleCtrl::FadeOut;
      step = cLOAD_STEP_COUNT;
      break;
    default:
      break;
  }
}

// --- the managers -------------------------------------------------------------------------------

void clLoader::mCreateSoundManager() {
  clGameRefs::pSoundManager =
      create<clSoundManager>(folder() + "SoundManager", clGameDefs::cNAME_SOUND_MANAGER);
}
void clLoader::mCreateCourse() {
  engine::Ref<engine::SceneObject> course = engine::instantiate(cCOURSE_TEMPLATE);
  if (!course) return;  // instantiate logged the missing template
  // Beside the loader, under the first scene's root, as the scene's other parts are.
  if (engine::Transform* root = transform().parent()) course->transform().setParent(root, false);
}
void clLoader::mCreateProfileManager() {
  clGameRefs::pProfileManager =
      create<clProfileManager>(folder() + "ProfileManager", clGameDefs::cNAME_PROFILE_MANAGER);
}
void clLoader::mCreatePlayfield() {
  clGameRefs::pPlayfield = create<clPlayfield>(clGameDefs::cPLAYFIELD, clGameDefs::cPLAYFIELD);
}
void clLoader::mCreateAdManager() {
  clGameRefs::pAdManager = create<clAdManager>(folder() + "AdManager", clGameDefs::cNAME_AD_MANAGER);
}
void clLoader::mCreateNewsManager() {
  clGameRefs::pNewsManager = create<clNewsManager>(folder() + "NewsManager", clGameDefs::cNAME_NEWS_MANAGER);
}
void clLoader::mCreateAssetManager() {
  clGameRefs::pAssetManager =
      create<clAssetManager>(folder() + "AssetManager", clGameDefs::cNAME_ASSET_MANAGER);
}
void clLoader::mCreateLevelManager() {
  clGameRefs::pLevelManager =
      create<clLevelManager>(folder() + "LevelManager", clGameDefs::cNAME_LEVEL_MANAGER);
}
void clLoader::mCreateGameManager() {
  clGameRefs::pGameManager = create<clGameManager>(folder() + "GameManager", clGameDefs::cNAME_GAME_MANAGER);
}

void clLoader::mFireParticles() {
  mFireParticle(clGameDefs::cPARTICLE_GRAB_ITEM);
  mFireParticle(clGameDefs::cPARTICLE_MULTIPLIER);
  mFireParticle(clGameDefs::cPARTICLE_CONFETTI);
}

// The instance is left in the scene, named after the effect. An empty name or a missing template
// is skipped, and without a playfield or a particle folder the effect stays unparented.
void clLoader::mFireParticle(const std::string& aParticle) {
  if (aParticle.empty()) return;
  engine::Ref<engine::SceneObject> o = engine::instantiate(clGameDefs::cPARTICLE_PREFIX + aParticle);
  if (!o) return;
  o->setName(aParticle);
  if (clGameRefs::pPlayfield)
    if (engine::Transform* parent =
            clGameRefs::pPlayfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE))
      o->transform().setParent(parent);
  // Set after the parenting, so the position is applied with the final parent in place.
  o->transform().setPosition({0, 0, -50});
}
