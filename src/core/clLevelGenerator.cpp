#include "src/core/clLevelGenerator.h"

#include "src/core/clAssetManager.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clLevelManager.h"

namespace {
constexpr int cITEM_GOAL = 0;  // item id of the goal marker
}  // namespace

clLevelGenerator::stResult clLevelGenerator::mGenerateLevel(int aStage) {
  stResult result;
  clLevelManager* levels = clGameRefs::pLevelManager.get();
  clAssetManager* assets = clGameRefs::pAssetManager.get();
  if (!levels || !levels->pLevelDefs || !assets) return result;
  const auto& patterns = levels->pLevelDefs->pPattern;
  if (aStage < 0 || aStage >= int(patterns.size())) return result;
  for (const clBaseDefs::stElementEntry& e : patterns[size_t(aStage)].pElement) {
    engine::Vector3 pos(e.pPosition.pX, e.pPosition.pY, e.pPosition.pZ);
    engine::Vector3 rot(e.pRotation.pX, e.pRotation.pY, e.pRotation.pZ);
    switch (e.pType) {
      case clGameDefs::cGAME_ELEMENT_ITEM:
      case clGameDefs::cGAME_ELEMENT_HAZARD:
      case clGameDefs::cGAME_ELEMENT_PROP:
        assets->mCreateAsset(e.pType, e.pID);
        assets->mSetAssetDefaults(e.pType, e.pID, pos, rot, e.pBehavior);
        ++result.pPlaced;
        if (e.pType == clGameDefs::cGAME_ELEMENT_ITEM && e.pID == cITEM_GOAL) {
          result.pGoalFound = true;
          result.pGoal = pos;
          clGameData::pStage.pTargetGoal = pos;
        }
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
  return result;
}
