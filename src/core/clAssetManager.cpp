/*
 * Hands out course objects from four pools, one for each of platforms, items, hazards and props.
 * Control runs through one shared selection, pCurrent: creating an object picks the pool and the
 * index in it, and the next mSetAssetDefaults call places and shows whatever is selected. An
 * object counts as idle while it is inactive, so hiding it is all it takes to give it back. During
 * loading, mPerformCache fills the pools in steps from the level definitions; later requests
 * instantiate only when no idle object of that name is left.
 */
#include "src/core/clAssetManager.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "src/core/clGameRefs.h"
#include "src/core/clLevelDefs.h"
#include "src/core/clLevelManager.h"
#include "src/core/clPlayfield.h"
#include "src/objects/clMonoBase.h"

namespace {
// Entry i gets id i and a name with at least two digits, so numbered("Item_", 7) gives Item_00 to
// Item_06. mCatalogueName indexes by id, which works only while ids and positions agree.
std::vector<clGameDefs::stAssetDef> numbered(const std::string& prefix, int count) {
  std::vector<clGameDefs::stAssetDef> defs;
  for (int i = 0; i < count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d", i);
    defs.emplace_back(i, prefix + name);
  }
  return defs;
}
}  // namespace

const std::vector<clGameDefs::stAssetDef> clPlatformDefs::cTYPES_DEF = numbered("Platform_", 19);
const std::vector<clGameDefs::stAssetDef> clItemDefs::cTYPES_DEF = numbered("Item_", 7);
const std::vector<clGameDefs::stAssetDef> clHazardDefs::cTYPES_DEF = numbered("Hazard_", 10);
const std::vector<clGameDefs::stAssetDef> clPropDefs::cTYPES_DEF = numbered("Prop_", 1);
const std::vector<clGameDefs::stAssetDef> clEnemyDefs::cTYPES_DEF = numbered("Enemy_", 4);
const std::vector<clGameDefs::stAssetDef> clCheckpointDefs::cTYPES_DEF = numbered("Checkpoint_", 1);
const std::vector<clGameDefs::stAssetDef> clWaypointDefs::cTYPES_DEF = numbered("Waypoint_", 1);
const std::vector<clGameDefs::stAssetDef> clEnvioDefs::cTYPES_DEF = {{0, "Envio_A"}, {1, "Envio_B"}};

void clAssetManager::onCreate() { mResetCurrent(); }

// Restarts the cache steps at the first kind; the pools themselves are kept.
void clAssetManager::onStart() {
  pCacheIndex = 0;
  mResetCurrent();
}

void clAssetManager::mResetCurrent() { pCurrent = stCurrent{}; }

// Points the selection at the pool, catalogue and path of a kind. pIndex is left as it was, so it
// may still belong to the previous pool until mGetAssetIndex or mAddAsset sets it.
void clAssetManager::mGetListByType(int aType) {
  if (aType == pCurrent.pType) return;
  auto select = [&](std::vector<stAsset>& list, const std::vector<clGameDefs::stAssetDef>& defs,
                    const std::string& path) {
    pCurrent.pType = aType;
    pCurrent.pList = &list;
    pCurrent.pTypesDef = &defs;
    pCurrent.pAssetPath = path;
  };
  switch (aType) {
    case clGameDefs::cGAME_ELEMENT_PLATFORM:
      select(pPlatforms, clPlatformDefs::cTYPES_DEF, clPlatformDefs::cASSET_PATH);
      break;
    case clGameDefs::cGAME_ELEMENT_ITEM:
      select(pItems, clItemDefs::cTYPES_DEF, clItemDefs::cASSET_PATH);
      break;
    case clGameDefs::cGAME_ELEMENT_HAZARD:
      select(pHazards, clHazardDefs::cTYPES_DEF, clHazardDefs::cASSET_PATH);
      break;
    case clGameDefs::cGAME_ELEMENT_PROP:
      select(pProps, clPropDefs::cTYPES_DEF, clPropDefs::cASSET_PATH);
      break;
    default:
      // A kind without a pool clears the selection, which callers notice by the null pList.
      mResetCurrent();
  }
}

// Gives an empty name for an id outside the catalogue or when nothing is selected; mMakeAsset
// takes that as a refusal.
std::string clAssetManager::mCatalogueName(int aID) const {
  if (!pCurrent.pTypesDef || aID < 0 || aID >= int(pCurrent.pTypesDef->size())) return {};
  return (*pCurrent.pTypesDef)[size_t(aID)].pName;
}

// Searches the selected pool from the front for the first inactive object with the catalogue name,
// and leaves -1 when there is none. Entries whose object has been destroyed are logged and
// skipped, not erased, so indices stay stable.
void clAssetManager::mGetAssetIndex(int aType, int aID) {
  if (!pCurrent.pList) {
    pCurrent.pIndex = -1;
    return;
  }
  const std::string name = mCatalogueName(aID);
  std::vector<stAsset>& list = *pCurrent.pList;
  for (size_t i = 0; i < list.size(); ++i) {
    engine::SceneObject* o = list[i].pSceneObject.get();
    if (!o) {
      engine::log("Null: type: " + std::to_string(aType) + " id: " + std::to_string(aID) + " name: " + name);
      continue;
    }
    if (!o->activeSelf() && o->name() == name) {
      pCurrent.pIndex = int(i);
      return;
    }
  }
  pCurrent.pIndex = -1;
}

// The returned object is still inactive, so it remains idle until mSetAssetDefaults shows it.
// Calling this twice for the same pair without placing the object in between returns the same
// object both times.
engine::SceneObject* clAssetManager::mCreateAsset(int aType, int aID) {
  mGetListByType(aType);
  mGetAssetIndex(aType, aID);
  if (!pCurrent.pList) {
    engine::log("Null List");
    return nullptr;
  }
  if (stAsset* found = mSelected()) {
    engine::SceneObject* o = found->pSceneObject.get();
    o->transform().setPosition({0, 0, 0});
    o->setActive(false);
    return o;
  }
  return mMakeAsset(aType, aID);
}

// Instantiates a new pooled object of the selected kind, hidden at the world origin.
engine::SceneObject* clAssetManager::mMakeAsset(int aType, int aID) {
  const std::string name = mCatalogueName(aID);
  if (name.empty()) {
    // Level data must stay inside the catalogue; a number outside it is refused, not indexed.
    engine::log("ERROR: clAssetManager.mCreateAsset -> no catalogue entry " + std::to_string(aID) +
                " for kind " + std::to_string(aType));
    return nullptr;
  }
  // Without a playfield the object is instantiated with no parent folder.
  engine::Transform* folder =
      clGameRefs::pPlayfield ? clGameRefs::pPlayfield->mGetParentFolder(aType) : nullptr;
  engine::Ref<engine::SceneObject> made = engine::instantiate(pCurrent.pAssetPath + name, folder);
  if (!made) return nullptr;
  ++pInstantiations;
  // The pool search and the cache count both compare names, so the object must carry exactly the
  // catalogue name to be found again.
  made->setName(name);
  made->transform().setPosition({0, 0, 0});
  made->setActive(false);
  mAddAsset(aType, aID, *made);
  return made.get();
}

// Appends the object to its pool and selects it. The script, when there is one, learns its id and
// kind here; an object without one is pooled too, but placeSelected will not show it.
void clAssetManager::mAddAsset(int aType, int aID, engine::SceneObject& aObject) {
  mGetListByType(aType);
  if (!pCurrent.pList) return;
  stAsset a;
  a.pSceneObject = &aObject;
  a.pTransform = &aObject.transform();
  clMonoBase* script = aObject.getComponent<clMonoBase>();
  if (script) {
    script->pID = aID;
    script->pType = aType;
  }
  a.pScript = script;
  pCurrent.pList->push_back(a);
  pCurrent.pIndex = int(pCurrent.pList->size()) - 1;
}

// The pointer goes into the pool's vector, so it is valid only until the next mAddAsset to that
// pool. A destroyed object gives null, as does an index out of range.
clAssetManager::stAsset* clAssetManager::mSelected() {
  if (!pCurrent.pList || pCurrent.pIndex < 0 || pCurrent.pIndex >= int(pCurrent.pList->size()))
    return nullptr;
  stAsset& a = (*pCurrent.pList)[size_t(pCurrent.pIndex)];
  return a.pSceneObject ? &a : nullptr;
}

engine::SceneObject* clAssetManager::mGetAssetSceneObject() const {
  if (!pCurrent.pList || pCurrent.pIndex < 0 || pCurrent.pIndex >= int(pCurrent.pList->size()))
    return nullptr;
  return (*pCurrent.pList)[size_t(pCurrent.pIndex)].pSceneObject.get();
}

namespace {
// Shared by the three mSetAssetDefaults overloads, which differ only in the mDefaults call they
// pass in. With nothing selected it does nothing.
template <class Place>
void placeSelected(clAssetManager::stAsset* a, const clAssetManager::stCurrent& current, Place&& place) {
  if (!a) return;
  if (clMonoBase* script = a->pScript.get()) {
    place(*script);
    // Shown only after placing, so the object does not become active at the world origin.
    a->pSceneObject->setActive(true);
  } else {
    engine::log("Null with Type: " + std::to_string(current.pType) +
                " Idx: " + std::to_string(current.pIndex));
  }
}
}  // namespace

void clAssetManager::mSetAssetDefaults(int aType, int aID, engine::Vector3 aPosition) {
  placeSelected(mSelected(), pCurrent, [&](clMonoBase& s) { s.mDefaults(aType, aID, aPosition); });
}

void clAssetManager::mSetAssetDefaults(int aType, int aID, engine::Vector3 aPosition,
                                       engine::Vector3 aRotation, int aBehavior) {
  placeSelected(mSelected(), pCurrent,
                [&](clMonoBase& s) { s.mDefaults(aType, aID, aPosition, aRotation, aBehavior); });
}

void clAssetManager::mSetAssetDefaults(int aType, int aID, engine::Vector3 aPosition,
                                       engine::Vector3 aRotation, int aMoveCtrl, int aRotateCtrl,
                                       int aScaleCtrl, int aJumpCtrl) {
  placeSelected(mSelected(), pCurrent, [&](clMonoBase& s) {
    s.mDefaults(aType, aID, aPosition, aRotation, aMoveCtrl, aRotateCtrl, aScaleCtrl, aJumpCtrl);
  });
}

// Handles one kind per call so that loading can be spread out. With four kinds the calls return
// true, true, true and false; further calls return false without doing anything.
bool clAssetManager::mPerformCache() {
  static constexpr int cKINDS[cASSETLIST_TYPE_COUNT] = {
      clGameDefs::cGAME_ELEMENT_PLATFORM, clGameDefs::cGAME_ELEMENT_HAZARD, clGameDefs::cGAME_ELEMENT_ITEM,
      clGameDefs::cGAME_ELEMENT_PROP};
  if (!cCACHE_ASSETS || pCacheIndex >= cASSETLIST_TYPE_COUNT) return false;
  mCacheKind(cKINDS[pCacheIndex]);
  // Drops the selection left by caching, so that no later placing call can hit a cached object.
  mResetCurrent();
  if (++pCacheIndex < cASSETLIST_TYPE_COUNT) return true;
  pCacheDefs.reset();  // the level manager keeps its own copy
  return false;
}

// Grows each template's pool of that kind to the largest count any stage's course holds.
const clLevelDefs* clAssetManager::mCacheDefinitions() {
  // Prefers the level manager's definitions; otherwise the file is read once and kept in
  // pCacheDefs for the remaining steps. A failed read is not remembered, so each later step tries
  // and warns again.
  if (clLevelManager* levels = clGameRefs::pLevelManager.get(); levels && levels->pLevelDefs)
    return levels->pLevelDefs.get();
  if (!pCacheDefs) {
    auto bytes = engine::resources::loadBytes(clBaseDefs::cPATH_FILE_LOAD);
    std::string error;
    auto defs = bytes ? clLevelDefs::mDeserialize(*bytes, &error) : std::nullopt;
    if (!defs) {
      engine::log(
          "WARNING: clAssetManager.mPerformCache -> no level definitions to count from; the pools grow as "
          "races need");
      return nullptr;
    }
    pCacheDefs = std::make_shared<const clLevelDefs>(std::move(*defs));
  }
  return pCacheDefs.get();
}

// Elements are counted per pattern and the largest count wins, not the sum, because one course is
// in use at a time. If one pattern holds 3 of id 2 and another holds 5, the pool needs 5; with 2
// already there, the loop makes 3 more.
void clAssetManager::mCacheKind(int aType) {
  const clLevelDefs* defs = mCacheDefinitions();
  if (!defs) return;
  std::map<int, int> most;  // catalogue number -> objects one course needs
  for (const clBaseDefs::stPatternEntry& pattern : defs->pPattern) {
    std::map<int, int> count;
    for (const clBaseDefs::stElementEntry& e : pattern.pElement)
      if (e.pType == aType) ++count[e.pID];
    for (const auto& [id, n] : count) most[id] = std::max(most[id], n);
  }
  mGetListByType(aType);
  if (!pCurrent.pList) return;
  for (const auto& [id, need] : most) {
    const std::string name = mCatalogueName(id);
    int have = 0;
    // Active objects count as well: this measures the pool's size, not what is idle.
    for (const stAsset& a : *pCurrent.pList)
      if (a.pSceneObject && a.pSceneObject->name() == name) ++have;
    for (; have < need; ++have)
      if (!mMakeAsset(aType, id)) break;
  }
}

// Makes every pooled object idle again and clears the selection, so mCreateAsset must run before
// the next placing call.
void clAssetManager::mReset() {
  mResetCurrent();
  mDisableAssetList(pPlatforms);
  mDisableAssetList(pHazards);
  mDisableAssetList(pItems);
  mDisableAssetList(pProps);
}

void clAssetManager::mDisableAssetList(std::vector<stAsset>& aList) {
  for (stAsset& a : aList)
    if (a.pSceneObject) a.pSceneObject->setActive(false);
}

void clAssetManager::mCleanAssetList(std::vector<stAsset>& aList) { aList.clear(); }
