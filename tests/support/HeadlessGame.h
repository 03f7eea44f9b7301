#pragma once
// A headless game for tests: the process-wide state reset (engine::resetProcessState), resource
// roots set to the generated and source folders, a fresh temporary save folder (also the state folder for
// local service records), every component type registered, a new current scene with the null audio backend,
// and stepping at 1/60 s.
//
//   testing_support::HeadlessGame game;
//   auto profile = game.instantiate("Managers/ProfileManager");
//   game.input().tapKey(game.frame() + 1, engine::KeyCode::A);
//   game.step(3);
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/audio/AudioSetup.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/render/RenderSetup.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Scene.h"
#include "src/GameComponents.h"
#include "src/core/clGameRefs.h"
#include "src/services/clAnalytics.h"
#include "src/services/clGameService.h"

namespace testing_support {

class HeadlessGame {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  HeadlessGame() {
    engine::resetProcessState();
    engine::resources::setRoots({QUORVANE_GENERATED_RESOURCES, QUORVANE_SOURCE_RESOURCES});
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (char* made = ::mkdtemp(buf.data())) dir_ = made;
    engine::files::setSavePath(dir_);
    clAnalytics::mSetStateFolder(dir_);
    engine::registerEngineComponents();
    game::registerGameComponents();
    scene_ = std::make_unique<engine::Scene>();
    scene_->makeCurrent();
    engine::AudioOptions audio;
    audio.headless = true;  // the null backend: sources keep time without a device
    engine::installAudio(*scene_, audio);
  }
  ~HeadlessGame() {
    scene_.reset();
    engine::resetProcessState();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  engine::Scene& scene() { return *scene_; }
  // The temporary save folder, ending in '/'.
  std::string saveDir() const { return dir_ + "/"; }
  std::string savedFile(const std::string& name) const { return saveDir() + name; }

  // Scripted input for this scene (installed on first use). Frames count engine::time().frameCount,
  // so script relative to frame(): game.input().tapKey(game.frame() + 1, engine::KeyCode::A).
  engine::ScriptedInput& input() {
    if (!input_) {
      auto script = std::make_unique<engine::ScriptedInput>();
      input_ = script.get();
      engine::installInput(*scene_, std::move(script));
    }
    return *input_;
  }
  int frame() const { return engine::time().frameCount; }
  // Cameras and the overlay pass without a GPU (onGui hooks run, nothing is drawn).
  void headlessRendering() {
    engine::RenderOptions o;
    o.mode = engine::RenderMode::Headless;
    engine::installRendering(*scene_, std::move(o));
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene_->step(kStep);
  }
  engine::Ref<engine::SceneObject> instantiate(const std::string& resourcePath,
                                               engine::Transform* parent = nullptr) {
    return engine::instantiate(resourcePath, parent);
  }

 private:
  std::string dir_;
  std::unique_ptr<engine::Scene> scene_;
  engine::ScriptedInput* input_ = nullptr;
};

}  // namespace testing_support
