#include "app/Startup.h"

#include <string>

#include "engine/EngineComponents.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebDownload.h"
#include "engine/render/Window.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Time.h"
#include "src/GameComponents.h"
#include "src/core/clLevelDefs.h"

namespace app {

int stageCount() {
  auto bytes = engine::resources::loadBytes(clBaseDefs::cPATH_FILE_LOAD);
  if (!bytes) return 0;
  auto defs = clLevelDefs::mDeserialize(*bytes);
  return defs ? int(defs->pPattern.size()) : 0;
}

namespace {
// A headless run keeps a fixed step on a manual clock, so a seeded run repeats exactly; a seeded
// run with a window (or the page) keeps real time but draws every reseed from the seed.
void seedRun(const Options& opt, RunClocks& clocks, bool fixedStep) {
  if (opt.seed) {
    engine::setClock(fixedStep ? static_cast<engine::Clock*>(&clocks.manual) : &clocks.seeded);
    engine::random::seed(*opt.seed);
  } else {
    engine::random::reseedFromClock();
  }
}

// The values game code reads instead of the command line.
void handToGame(const Options& opt) {
  if (opt.stage > 0) engine::launch::set("stage", std::to_string(opt.stage));
  if (opt.autoplay) {
    engine::launch::set("autoplay", "1");
    // The bot presses what a player would, news popups too: nothing it presses starts a browser.
    engine::url::setOpeningOff("the steering bot is playing (--autoplay) and opens no address");
  }
  if (opt.dev) engine::launch::set("dev", "1");
  if (!opt.bot.empty()) engine::launch::set("bot", opt.bot);
  if (opt.sameStage) engine::launch::set("same-stage", "1");
  if (std::string why; !opt.newsUrl.empty() && !engine::downloadsAvailable(&why))
    engine::log("The news feed is off: " + why + " (Debian's libcurl4 package)");
  else if (!opt.newsUrl.empty())
    engine::launch::set("news-url", opt.newsUrl);
  if (opt.races > 0) engine::launch::set("races", std::to_string(opt.races));
}
}  // namespace

Started startGame(engine::Scene& scene, const Options& opt, RunClocks& clocks, const Platform& platform) {
  auto reached = [&](const char* step) {
    if (platform.reached) platform.reached(step);
  };
  Started started;
  seedRun(opt, clocks, platform.fixedStep);
  engine::registerEngineComponents();
  game::registerGameComponents();
  if (!engine::ComponentRegistry::global().problems().empty()) {  // each logged as an ERROR
    started.failure = StartFailure::Components;
    return started;
  }
  engine::time().targetFrameRate = 60;
  started.renderer = platform.openDrawing(scene);
  if (!started.renderer) {
    started.failure = StartFailure::Drawing;
    return started;
  }
  reached("drawing");
  // Physics and sound join the frame before the first scene's creation hooks run.
  engine::installPhysics(scene);
  reached("physics");
  engine::Window* window = started.renderer->window();
  engine::AudioOptions sound = platform.sound;
  sound.headless = !window || window->offscreen();
  engine::installAudio(scene, sound);
  reached("audio");
  handToGame(opt);
  if (!engine::instantiate(opt.scene)) {
    started.failure = StartFailure::Scene;
    return started;
  }
  reached("scene");
  return started;
}

}  // namespace app
