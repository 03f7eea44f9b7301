#pragma once
// The start-up both programs run, the desktop's (app/main.cpp) and the web page's
// (app/web/main_web.cpp). Each main first does what only it has (the desktop: the data folder,
// its lock, the log file and the resource folders; the page: the browser's storage and its
// address) and then hands the rest to startGame, which runs it in one order:
//   1. the run's clock and chance (a seeded run repeats)
//   2. the component types, the engine's and the game's
//   3. input and drawing, which the first scene's creation hooks already read: the platform's
//      own step (a window, or a picture without one; the page's canvas)
//   4. physics and sound (a sound device where a window shows, else the null device that keeps
//      time)
//   5. the values the game reads from the command line (engine::launch), and the first scene
#include <cstdint>
#include <functional>
#include <optional>

#include "app/CommandLine.h"
#include "engine/audio/AudioSetup.h"
#include "engine/platform/Clock.h"
#include "engine/render/RenderSetup.h"
#include "engine/scene/Scene.h"

namespace app {

// The stages the level file holds (0 when it cannot be read).
int stageCount();

// What a platform brings to the start.
struct Platform {
  // Step 3: input and drawing added to the scene; null ends the start (the step has said why).
  std::function<engine::RenderSystem*(engine::Scene&)> openDrawing;
  // Called after each step that follows the drawing, with its name ("drawing", "physics",
  // "audio", "scene"); may be empty.
  std::function<void(const char*)> reached;
  bool fixedStep = false;
  engine::AudioOptions sound;  // headless is set by the start: where no window shows  // frames step a manual
                               // clock, so that --seed repeats a run exactly
};

// The clocks a seeded run installs; they must outlive the frames, which read them.
struct RunClocks {
  explicit RunClocks(std::optional<uint64_t> seed) : manual(seed.value_or(1)), seeded(seed) {}
  engine::ManualClock manual;  // a fixed step's
  engine::SystemClock seeded;  // real time, with every reseed drawn from the seed
};

enum class StartFailure { None, Components, Drawing, Scene };

struct Started {
  engine::RenderSystem* renderer = nullptr;
  StartFailure failure = StartFailure::None;  // None: the first scene is up
};

// Runs steps 1 to 5 (see the top). Options::stage must already be one the level file holds
// (or 0).
Started startGame(engine::Scene& scene, const Options& options, RunClocks& clocks, const Platform& platform);

}  // namespace app
