// A template file: parsed, checked and instantiated with every component type registered.
#include "engine/EngineComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzTarget.h"
#include "src/GameComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A static initialiser runs once per process, so the roots and component types are set up before
  // the first parse and reused by later inputs.
  static bool ready = [] {
    engine::resources::setRoots({QUORVANE_GENERATED_RESOURCES, QUORVANE_SOURCE_RESOURCES});
    engine::registerEngineComponents();
    game::registerGameComponents();
    return true;
  }();
  (void)ready;
  std::string error;
  auto tmpl =
      engine::parseTemplate(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz.json", &error);
  if (!tmpl) return 0;
  // The scene is local, so what one input builds is gone before the next.
  engine::Scene scene;
  scene.makeCurrent();
  // A refused instantiation is not a failure here.
  engine::instantiate(*tmpl, nullptr, &error);
  return 0;
}
