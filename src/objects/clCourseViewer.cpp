/*
 * Shows one stage without a race. The start step fills whichever shared references are still
 * empty, picks a stage index and builds that stage, in this order; each late update then slides
 * the camera along the course. pTravel alone decides where the camera stands.
 */
#include "src/objects/clCourseViewer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Time.h"
#include "src/core/clAssetManager.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clLevelGenerator.h"
#include "src/core/clLevelManager.h"
#include "src/core/clPlayfield.h"

namespace {
// Gives null when the template is missing or the new object has no T component.
template <class T>
T* create(const std::string& path, const std::string& name) {
  engine::Ref<engine::SceneObject> o = engine::instantiate(path);
  if (!o) {
    engine::log("ERROR: clCourseViewer -> no template " + path);
    return nullptr;
  }
  o->setName(name);
  return o->getComponent<T>();
}
}  // namespace

int clCourseViewer::mBuildStage(int aStage) { return clLevelGenerator::mGenerateLevel(aStage).pPlaced; }

void clCourseViewer::mPlaceCamera(engine::Transform& aCamera, float aTravel) {
  // The course runs towards negative z, so travel is subtracted: 50 units puts the camera at z
  // -77.4.
  aCamera.setPosition({0, 22.76f, -27.4f - aTravel});
  aCamera.setEulerAngles({45, 0, 0});
}

void clCourseViewer::onStart() {
  if (!clGameRefs::pPlayfield)
    clGameRefs::pPlayfield = create<clPlayfield>(clGameDefs::cPLAYFIELD, clGameDefs::cPLAYFIELD);
  if (!clGameRefs::pAssetManager)
    clGameRefs::pAssetManager =
        create<clAssetManager>("Managers/AssetManager", clGameDefs::cNAME_ASSET_MANAGER);
  if (!clGameRefs::pLevelManager)
    clGameRefs::pLevelManager =
        create<clLevelManager>("Managers/LevelManager", clGameDefs::cNAME_LEVEL_MANAGER);
  // The option counts from 1 and pStage from 0. Without the option pStage keeps its value, and 0
  // or less gives the first stage.
  pStage = std::max(0, engine::launch::getInt("stage", pStage + 1) - 1);
  int count = clGameRefs::pLevelManager && clGameRefs::pLevelManager->pLevelDefs
                  ? int(clGameRefs::pLevelManager->pLevelDefs->pPattern.size())
                  : 0;
  // With 10 patterns, --stage 12 is index 11 and wraps to index 1.
  if (count > 0 && pStage >= count) pStage %= count;
  int placed = mBuildStage(pStage);
  engine::log("clCourseViewer: stage " + std::to_string(pStage + 1) + " of " + std::to_string(count) + ", " +
              std::to_string(placed) + " objects");
  pTravel = 0;
  if (pCamera) mPlaceCamera(*pCamera, pTravel);
}

void clCourseViewer::onLateUpdate() {
  pTravel += pSpeed * engine::time().deltaTime;
  // Down to the stage's goal (stages run 200 units or more), then from the start again.
  const float length = std::max(200.0f, -clGameData::pStage.pTargetGoal.z);
  // A goal at z -260 gives a length of 260, one at -150 still gives 200. The overshoot is dropped,
  // so each lap begins at the same pose.
  if (pTravel > length) pTravel = 0;
  if (pCamera) mPlaceCamera(*pCamera, pTravel);
}
