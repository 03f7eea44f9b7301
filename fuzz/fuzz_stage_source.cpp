// A readable stage source as the level packer reads it, then its course rules and path file.
#include "fuzz/FuzzTarget.h"
#include "tools/levelpack/Stages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  levelpack::Stage stage;
  std::string error;
  if (!levelpack::parseStage(std::string(reinterpret_cast<const char*>(data), size), "Stage_00.json", stage,
                             &error))
    return 0;
  if (stage.elements.size() > size_t(levelpack::kMaxStageElements)) __builtin_trap();
  levelpack::checkStage(stage);
  levelpack::pathFileText(stage);
  return 0;
}
