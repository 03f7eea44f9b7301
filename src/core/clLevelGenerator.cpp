/*
 * Turns one stage's element list into course objects and checkpoint nodes in a single pass, in
 * list order. Both the level and asset managers must already be registered in clGameRefs. Results
 * go two ways: counts, goal and rival bonus are returned, while checkpoint nodes and the target
 * goal are also left in clGameData.
 */
#include "src/core/clLevelGenerator.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "src/core/clAssetManager.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clLevelManager.h"
#include "src/objects/clMonoBase.h"

namespace {
constexpr int cITEM_GOAL = 0;  // item id of the goal marker
}  // namespace

clLevelGenerator::stResult clLevelGenerator::mGenerateLevel(int aStage) {
  stResult result;
  clLevelManager* levels = clGameRefs::pLevelManager.get();
  clAssetManager* assets = clGameRefs::pAssetManager.get();
  if (!levels || !levels->pLevelDefs || !assets) return result;
  const auto& patterns = levels->pLevelDefs->pPattern;
  // These early returns come before the clear, so a refused stage leaves the earlier checkpoint
  // nodes as they were.
  if (aStage < 0 || aStage >= int(patterns.size())) return result;
  const auto& elements = patterns[size_t(aStage)].pElement;
  clGameData::pCheckpoints.clear();  // the nodes of this stage only, never those of one built before
  // A stage cannot have more checkpoint nodes than elements: ids at or past that count, or below
  // 0, are damaged data and would grow (or write outside) the node list.
  const int nodeLimit = int(std::min<size_t>(elements.size(), size_t(cMAX_ELEMENTS)));
  for (const clBaseDefs::stElementEntry& e : elements) {
    engine::Vector3 pos(e.pPosition.pX, e.pPosition.pY, e.pPosition.pZ);
    if (e.pType == clGameDefs::cGAME_ELEMENT_ENEMY) {
      // A behaviour of 150 gives 1.5, and 500 gives 5.0, cut to 3.0. With several rival elements
      // the last one counts.
      result.pEnemySpeedBonus =
          std::clamp(float(e.pBehavior) * 0.01f, -cMAX_ENEMY_SPEED_BONUS, cMAX_ENEMY_SPEED_BONUS);
      // Skips the range check below, which would report a speed value as a bad behaviour.
      continue;
    }
    if (e.pBehavior < clMonoBase::Null || e.pBehavior > clMonoBase::Z)
      engine::log("ERROR: clLevelGenerator.mGenerateLevel -> behaviour " + std::to_string(e.pBehavior) +
                  " of element " + std::to_string(e.pType) + "/" + std::to_string(e.pID) +
                  " is outside 0 to " + std::to_string(int(clMonoBase::Z)) + "; the nearest is used");
    engine::Vector3 rot(e.pRotation.pX, e.pRotation.pY, e.pRotation.pZ);
    switch (e.pType) {
      case clGameDefs::cGAME_ELEMENT_ITEM:
      case clGameDefs::cGAME_ELEMENT_HAZARD:
      case clGameDefs::cGAME_ELEMENT_PROP:
        assets->mCreateAsset(e.pType, e.pID);
        assets->mSetAssetDefaults(e.pType, e.pID, pos, rot, e.pBehavior);
        ++result.pPlaced;
        if (e.pType == clGameDefs::cGAME_ELEMENT_ITEM && e.pID == cITEM_GOAL) {
          // If a stage has two goals, the later one replaces the first. Without one, pTargetGoal
          // keeps its previous value.
          result.pGoalFound = true;
          result.pGoal = pos;
          clGameData::pStage.pTargetGoal = pos;
        }
        break;
      case clGameDefs::cGAME_ELEMENT_CHECKPOINT: {
        auto& nodes = clGameData::pCheckpoints;
        // With 40 elements, id 39 is accepted and 40 is skipped.
        if (e.pCheckpoint.pNodeID < 0 || e.pCheckpoint.pNodeID >= nodeLimit) {
          engine::log("ERROR: clLevelGenerator.mGenerateLevel -> checkpoint node id " +
                      std::to_string(e.pCheckpoint.pNodeID) + " is outside 0 to " +
                      std::to_string(nodeLimit - 1) + "; the checkpoint is skipped");
          break;
        }
        while (int(nodes.size()) <= e.pCheckpoint.pNodeID) nodes.emplace_back();
        // Ids may arrive in any order: id 2 on an empty list makes three nodes, and 0 and 1 stay
        // empty until their own elements come. Points with the same id share a node.
        clGameData::stCheckpoint point;
        // Height is dropped, so checkpoints lie on the y = 0 plane.
        point.pPosition = {pos.x, 0, pos.z};
        point.pDirection = e.pCheckpoint.pNodeAxis;
        nodes[size_t(e.pCheckpoint.pNodeID)].push_back(point);
        break;
      }
      // Other kinds are passed over and not counted.
      default:
        break;
    }
  }
  return result;
}
