// A rival path file: records, numbers and the path index built from them.
#include "engine/scene/Scene.h"
#include "fuzz/FuzzTarget.h"
#include "src/core/clPathManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Scene scene;
  static clPathManager* pm = scene.createObject("PathManager")->addComponent<clPathManager>();
  pm->pPath.clear();
  clPathManager::mParse(std::string_view(reinterpret_cast<const char*>(data), size), pm->pPath);
  pm->mBuildPathListIndex();
  std::vector<engine::Vector3> path;
  pm->mGetLevelPath(path);
  return 0;
}
