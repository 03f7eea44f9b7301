#include "src/ui/clTutorial.h"

#include "engine/scene/Scene.h"

engine::Ref<clTutorial> clTutorial::instance;  // kept across resets: a weak handle

void clTutorial::onStart() {
  activeStage = -1;
  for (auto& stage : stages)
    if (stage) stage->setActive(false);
  HideAndDestroy();
}

void clTutorial::HideAndDestroy() {
  if (!instance) return;
  engine::destroy(&instance->object(), 0.1f);
  instance.reset();
}
