#pragma once
// A scene with input and drawing installed, for render tests. Offscreen scenes draw through a
// real GL context (Mesa's software renderer on machines without a display); when no context
// can be made the test fails with the reason, it never passes without drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSetup.h"
#include "engine/render/internal/RenderComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace render_test {

struct TestScene {
  std::unique_ptr<engine::Scene> scene;
  engine::ScriptedInput* input = nullptr;
  engine::RenderSystem* render = nullptr;
  std::string error;

  explicit TestScene(engine::RenderMode mode = engine::RenderMode::Headless, int w = 160, int h = 120,
                     std::string programCacheFile = "") {
    engine::registerRenderComponents(engine::ComponentRegistry::global());
    engine::resources::setRoots({QUORVANE_GENERATED_RESOURCES, QUORVANE_SOURCE_RESOURCES});  // the font
    engine::Input::state() = engine::InputState{};
    scene = std::make_unique<engine::Scene>();
    scene->makeCurrent();
    auto script = std::make_unique<engine::ScriptedInput>();
    input = script.get();
    engine::RenderOptions o;
    o.mode = mode;
    o.width = w;
    o.height = h;
    o.input = std::move(script);
    o.programCacheFile = std::move(programCacheFile);
    render = engine::installRendering(*scene, std::move(o), &error);
  }
  // The frame number the next step() will have, for scripting input.
  int nextFrame() const { return engine::time().frameCount + 1; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->step(1.0f / 60.0f);
  }
  engine::SceneObject* make(const std::string& name, engine::Vector3 pos = {}) {
    auto* o = scene->createObject(name);
    o->transform().setPosition(pos);
    return o;
  }
};

// Asserts that drawing is possible here; the reason is printed when it is not.
#define REQUIRE_GPU(ts)                                                  \
  ASSERT_TRUE((ts).render && (ts).render->hasGpu())                      \
      << "no offscreen OpenGL 3.3 context could be made (" << (ts).error \
      << "); these tests need Mesa (libgl1-mesa-dri, libegl-mesa0) or a display"

inline float channelDiff(engine::Color a, engine::Color b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

}  // namespace render_test
