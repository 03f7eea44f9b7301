#include "src/objects/clCourseViewer.h"

#include <cstdlib>

#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Time.h"
#include "src/core/clAssetManager.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clLevelManager.h"
#include "src/core/clPlayfield.h"

namespace {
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

int clCourseViewer::mBuildStage(int aStage) {
  clLevelManager* levels = clGameRefs::pLevelManager.get();
  clAssetManager* assets = clGameRefs::pAssetManager.get();
  if (!levels || !levels->pLevelDefs || !assets) return 0;
  const auto& patterns = levels->pLevelDefs->pPattern;
  if (aStage < 0 || aStage >= int(patterns.size())) return 0;
  int placed = 0;
  for (const clBaseDefs::stElementEntry& e : patterns[size_t(aStage)].pElement) {
    engine::Vector3 pos(e.pPosition.pX, e.pPosition.pY, e.pPosition.pZ);
    engine::Vector3 rot(e.pRotation.pX, e.pRotation.pY, e.pRotation.pZ);
    switch (e.pType) {
      case clGameDefs::cGAME_ELEMENT_ITEM:
      case clGameDefs::cGAME_ELEMENT_HAZARD:
      case clGameDefs::cGAME_ELEMENT_PROP:
        assets->mCreateAsset(e.pType, e.pID);
        assets->mSetAssetDefaults(e.pType, e.pID, pos, rot, e.pBehavior);
        ++placed;
        break;
      case clGameDefs::cGAME_ELEMENT_CHECKPOINT: {
        auto& nodes = clGameData::pCheckpoints;
        while (int(nodes.size()) <= e.pCheckpoint.pNodeID) nodes.emplace_back();
        clGameData::stCheckpoint point;
        point.pPosition = {pos.x, 0, pos.z};
        point.pDirection = e.pCheckpoint.pNodeAxis;
        nodes[size_t(e.pCheckpoint.pNodeID)].push_back(point);
        break;
      }
      default:
        break;
    }
  }
  return placed;
}

void clCourseViewer::mPlaceCamera(engine::Transform& aCamera, float aTravel) {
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
  pStage = std::max(0, engine::launch::getInt("stage", pStage + 1) - 1);
  int count = clGameRefs::pLevelManager && clGameRefs::pLevelManager->pLevelDefs
                  ? int(clGameRefs::pLevelManager->pLevelDefs->pPattern.size())
                  : 0;
  if (count > 0 && pStage >= count) pStage %= count;
  int placed = mBuildStage(pStage);
  engine::log("clCourseViewer: stage " + std::to_string(pStage + 1) + " of " + std::to_string(count) + ", " +
              std::to_string(placed) + " objects");
  pTravel = 0;
  if (pCamera) mPlaceCamera(*pCamera, pTravel);
}

void clCourseViewer::onLateUpdate() {
  pTravel += pSpeed * engine::time().deltaTime;
  if (pTravel > 200.0f) pTravel = 0;
  if (pCamera) mPlaceCamera(*pCamera, pTravel);
}
