#pragma once
// The asset catalogues and the pools of course objects. mCreateAsset turns a (kind, catalogue
// number) pair into an object, reusing an idle pooled one of the same template when there is
// one; mSetAssetDefaults then places it through its clMonoBase and shows it. A reset hides every
// pooled object; nothing is destroyed between races.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"
#include "src/core/clGameDefs.h"

class clLevelDefs;
class clMonoBase;

// --- catalogues (entry k: pID k, template cASSET_PATH + pName) -------------------------------

struct clPlatformDefs {
  static constexpr int cTYPE_COUNT = 19;
  inline static const std::string cASSET_PATH = "Game/Platforms/";
  static constexpr int cPLATFORM_00 = 0, cPLATFORM_01 = 1, cPLATFORM_02 = 2, cPLATFORM_03 = 3,
                       cPLATFORM_04 = 4, cPLATFORM_05 = 5, cPLATFORM_06 = 6, cPLATFORM_07 = 7,
                       cPLATFORM_08 = 8, cPLATFORM_09 = 9, cPLATFORM_10 = 10, cPLATFORM_11 = 11,
                       cPLATFORM_12 = 12, cPLATFORM_13 = 13, cPLATFORM_14 = 14, cPLATFORM_15 = 15,
                       cPLATFORM_16 = 16, cPLATFORM_17 = 17, cPLATFORM_18 = 18;
  static const std::vector<clGameDefs::stAssetDef> cTYPES_DEF;
};

struct clItemDefs {
  static constexpr int cTYPE_COUNT = 7;
  inline static const std::string cASSET_PATH = "Game/Items/";
  static constexpr int cITEM_GOAL = 0, cITEM_COIN = 1, cITEM_MULTIPLIER = 2, cITEM_POINTS = 3, cITEM_CAKE = 4,
                       cITEM_TOMATO = 5, cITEM_BURGUER = 6;
  static const std::vector<clGameDefs::stAssetDef> cTYPES_DEF;
};

struct clHazardDefs {
  static constexpr int cTYPE_COUNT = 7;  // the table itself holds ten entries
  inline static const std::string cASSET_PATH = "Game/Hazards/";
  static constexpr int cHAZARD_00 = 0, cHAZARD_01 = 1, cHAZARD_02 = 2, cHAZARD_03 = 3, cHAZARD_PLANT = 4,
                       cHAZARD_FLAMINGO = 5, cHAZARD_ELEPHANT = 6, cHAZARD_TREE_DEAD = 7, cHAZARD_LOG = 8,
                       cHAZARD_STUMP = 9;
  static const std::vector<clGameDefs::stAssetDef> cTYPES_DEF;
};

struct clPropDefs {
  static constexpr int cTYPE_COUNT = 1;
  inline static const std::string cASSET_PATH = "Game/Props/";
  static constexpr int cPROP_00 = 0;
  static const std::vector<clGameDefs::stAssetDef> cTYPES_DEF;
};

struct clEnemyDefs {
  static constexpr int cTYPE_COUNT = 4;
  inline static const std::string cASSET_PATH = "Game/Enemies/Enemy_";
  static constexpr int cENEMY_CLOWN = 0, cENEMY_NINJA = 1, cENEMY_HAZARD = 2, cENEMY_PIRATE = 3;
  static const std::vector<clGameDefs::stAssetDef> cTYPES_DEF;
};

struct clCheckpointDefs {
  static constexpr int cTYPE_COUNT = 1;
  inline static const std::string cASSET_PATH = "Game/Checkpoints/";
  static constexpr int cCHECKPOINT_00 = 0;
  static const std::vector<clGameDefs::stAssetDef> cTYPES_DEF;
};

struct clWaypointDefs {
  static constexpr int cTYPE_COUNT = 1;
  inline static const std::string cASSET_PATH = "Game/Waypoints/Waypoint_";
  static constexpr int cWAYPOINT_00 = 0;
  static const std::vector<clGameDefs::stAssetDef> cTYPES_DEF;
};

struct clEnvioDefs {
  static constexpr int cTYPE_COUNT = 2;
  inline static const std::string cASSET_PATH = "Game/Envios/Envio_";
  static constexpr int cENVIO_A = 0, cENVIO_B = 1;
  static const std::vector<clGameDefs::stAssetDef> cTYPES_DEF;
};

class clAssetManager : public engine::Component {
 public:
  // The pools are filled while the game loads, one kind per cache step, to the most objects of
  // each template that any one stage needs: no race builds a course object after that.
  static constexpr bool cCACHE_ASSETS = true;
  static constexpr int cLOAD_ASSET_STEP_COUNT = 4;
  static constexpr int cASSETLIST_TYPE_COUNT = 4;
  static constexpr int cASSETLIST_PLATFORM = 0;
  static constexpr int cASSETLIST_HAZARD = 1;
  static constexpr int cASSETLIST_ITEMS = 2;
  static constexpr int cASSETLIST_PROPS = 3;

  struct stAsset {
    engine::Ref<engine::SceneObject> pSceneObject;
    engine::Transform* pTransform = nullptr;
    engine::Ref<clMonoBase> pScript;
  };
  struct stCurrent {
    int pIndex = -1;
    int pType = -1;
    std::string pAssetPath;
    std::vector<stAsset>* pList = nullptr;
    const std::vector<clGameDefs::stAssetDef>* pTypesDef = nullptr;
  };

  std::vector<stAsset> pPlatforms, pHazards, pItems, pProps;
  stCurrent pCurrent;
  int pListIndex = 0;
  int pCacheIndex = 0;
  // The level definitions the cache counts from: the level manager's, or (the loader creates the
  // level manager after the cache step) read here once for the cache.
  std::shared_ptr<const clLevelDefs> pCacheDefs;

  // The selected or new object of that kind and number, hidden at the world origin; null for a
  // kind without a pool (logged "Null List") or a template that yields nothing.
  engine::SceneObject* mCreateAsset(int aType, int aID);
  void mSetAssetDefaults(int aType, int aID, engine::Vector3 aPosition);
  void mSetAssetDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
                         int aBehavior);
  void mSetAssetDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
                         int aMoveCtrl, int aRotateCtrl, int aScaleCtrl, int aJumpCtrl);
  engine::SceneObject* mGetAssetSceneObject() const;
  // One cache step (one kind, in the order of the cASSETLIST_ numbers); true while steps remain.
  bool mPerformCache();
  void mReset();

  // Instantiations made since the manager was created (the pools' growth).
  int mGetInstantiationCount() const { return pInstantiations; }

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void mResetCurrent();
  void mGetListByType(int aType);
  void mAddAsset(int aType, int aID, engine::SceneObject& aObject);
  void mGetAssetIndex(int aType, int aID);
  void mDisableAssetList(std::vector<stAsset>& aList);
  void mCleanAssetList(std::vector<stAsset>& aList);
  stAsset* mSelected();
  engine::SceneObject* mMakeAsset(int aType, int aID);
  void mCacheKind(int aType);
  const clLevelDefs* mCacheDefinitions();
  std::string mCatalogueName(int aID) const;

  int pInstantiations = 0;
};
