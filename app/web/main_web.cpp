// quorvane in a web page: the start-up the desktop shares (app/Startup.h), then the page's animation frames
// run the frame loop (emscripten_set_main_loop). The page (index.html, WebPage.js) mounts the
// save folder from the browser's storage before main runs and shows the loading bar.
//
// A player's link carries only what a player sends: a friend's run, as the fragment
// (#challenge=...) or as ?challenge=.... Everything else in the query is the command line's
// developer options (index.html?scene=Scenes/Race&stage=2&seed=7, a flag without a value:
// ?autoplay), and the page honours them only on a developer's browser: one whose storage holds
// localStorage["quorvane.developer"] = "on" (typed into the browser's console, or set by the web
// test before the page loads). A link cannot set that, so a shared link cannot end the page after
// a race (races), open the console (dev), point the news at another address (news-url) or move
// the player's stage (stage). One more is the page's own: hand=page (with autoplay) hands the
// steering bot's drags to the page instead of the game, as Module.hand, for a test to play them
// back as the browser's own touches.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "app/web/WebPage.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderSetup.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "src/race/clChallengeLink.h"
#include "src/race/clGhostBook.h"
#include "src/race/clGhostRace.h"

#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "0.0.0"
#endif

namespace {

// Everything the frames need; lives until the page goes away.
struct WebGame {
  explicit WebGame(std::optional<uint64_t> seed) : clocks(seed) {}
  engine::Scene scene;
  app::RunClocks clocks;  // a seeded page keeps real time but draws every reseed from the seed
  engine::RenderSystem* renderer = nullptr;
  double lastMs = 0;
  int frame = 0;
  // The page is away (hidden, sideways, without its WebGL context, failed): no frame steps, and
  // the time away does not count when it comes back.
  bool away = false;
  bool back = false;  // back from away: the next frame steps one frame's time
  bool handToPage = false;
  engine::InputState hand;  // the bot's drags when they go to the page
  int backKey = 0;          // the browser's back: 2 presses the game's back (Escape) next frame, 1 lets go
};

// The query "?scene=Scenes/Race&stage=2&autoplay" as the arguments "--scene Scenes/Race
// --stage 2 --autoplay".
std::vector<std::string> queryArguments(const std::string& query) {
  std::vector<std::string> args;
  size_t start = query.empty() || query[0] != '?' ? 0 : 1;
  while (start < query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string pair = web::decodeUriComponent(query.substr(start, end - start));
    if (!pair.empty()) args.push_back("--" + pair);
    start = end + 1;
  }
  return args;
}

// What a player's link may carry: the challenge. The rest is left out, named in one WARNING.
std::vector<std::string> playerArguments(const std::vector<std::string>& args) {
  std::vector<std::string> kept;
  std::string ignored;
  for (const std::string& a : args) {
    if (a == "--challenge" || a.rfind("--challenge=", 0) == 0) {
      kept.push_back(a);
    } else {
      const std::string name = a.substr(2, a.find('=') - 2);
      ignored += (ignored.empty() ? "" : ", ") + name;
    }
  }
  if (!ignored.empty())
    engine::log("WARNING: the page address: " + ignored +
                " left out (developer options; a player's link carries only a challenge)");
  return kept;
}

// The page's own address (no query, no fragment) and its fragment: a challenge link opens the
// page with a friend's run after the '#', which never reaches the server. The fragment is taken
// off the address once read, so that reloading the page later plays on from the player's own
// stage instead of starting the challenge's again.
// clang-format off
EM_JS(char*, jsTakePageFragment, (), {
  var hash = location.hash || "";
  if (hash && history.replaceState) history.replaceState(null, "", location.pathname + location.search);
  return allocateUTF8(hash);
});
EM_JS(char*, jsPageAddress, (), { return allocateUTF8(location.origin + location.pathname); });
EM_JS(int, jsDeveloperBrowser, (), {
  try {
    return localStorage.getItem("quorvane.developer") === "on" ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// clang-format on
std::string taken(char* aText) {
  std::string s = aText ? aText : "";
  std::free(aText);
  return s;
}

WebGame* gGame = nullptr;  // kept across resets: the page runs one game for its lifetime

// The page's handlers call these outside the frame loop (WebPage.h). Away, the game is told it
// is in the background (the race pauses into its pause card); it hears so on the first frame
// back too, since no frame steps while away.
void awayChanged(bool away) {
  if (!gGame) return;
  gGame->away = away;
  if (away)
    engine::Input::state().setInBackground(true);
  else
    gGame->back = true;
}

// The browser's back (a phone's back button or edge swipe) is the game's own back, the Escape
// key on a desktop: a race pauses, a card closes, the main menu asks before leaving.
void backPressed() {
  if (gGame && gGame->backKey == 0) gGame->backKey = 2;
}

bool contextRestored() {
  if (!gGame || !gGame->renderer || !gGame->renderer->hasGpu()) return false;
  std::string error;
  if (!gGame->renderer->contextRestored(&error)) {
    engine::log("ERROR: the restored WebGL context cannot draw: " + error);
    return false;
  }
  engine::log("The WebGL context is back: the game's pictures are made again");
  return true;
}

// The browser would give the page no more memory (a phone short of it): nothing the game holds
// can be let go safely, and a std::bad_alloc caught on its way up (a reader that takes it for a
// damaged file) could cost the player their save. So the page stops at once and says what
// happened: the memory card, not "The game stopped". Allocates nothing itself.
[[noreturn]] void outOfMemory() {
  web::outOfMemory();
  std::abort();
}

void stepFrame(WebGame* game) {
  const double now = emscripten_get_now();
  if (game->away) return;
  float dt = 1.0f / 60.0f;
  if (!game->back && game->frame > 0) dt = float((now - game->lastMs) / 1000.0);
  game->lastMs = now;
  if (game->backKey > 0) engine::InputInjector::key(engine::KeyCode::Escape, game->backKey-- == 2);
  game->scene.step(dt);
  if (game->back) {
    game->back = false;
    engine::Input::state().setInBackground(false);
  }
  const double stepMs = emscripten_get_now() - now;
  if (game->handToPage) {
    // What the bot asked for this frame never reaches the game: the page plays it back.
    game->hand.beginFrame();
    engine::InputInjector::deliver(game->hand);
    const engine::Vector2 at = game->hand.mousePosition();
    web::handShown(game->hand.mouseHeld(0), at.x, at.y);
  }
  if (game->frame == 0) {
    web::firstFrameShown();
    game->renderer->warmUp();
  }
  ++game->frame;
  web::frameDone(game->frame, game->scene.time().time, stepMs, engine::renderScale());
  if (game->scene.quitRequested()) {
    emscripten_cancel_main_loop();
    engine::log("The game has ended");
    web::gameEnded();
  }
}

// One animation frame. An error nothing in the game caught ends the game with the page's card:
// left to the browser it would stop the frames without a word, the last picture frozen.
void runFrame(void* arg) {
  try {
    stepFrame(static_cast<WebGame*>(arg));
  } catch (const std::exception& e) {
    emscripten_cancel_main_loop();
    web::stopped(e.what());
  } catch (...) {
    emscripten_cancel_main_loop();
    web::stopped("an error of no known kind");
  }
}

// The page's drawing: WebGL 2 on the canvas, which fills the page (the game fits any portrait
// shape). Null and *error when WebGL 2 cannot draw.
engine::RenderSystem* openCanvas(engine::Scene& scene, std::string* error) {
  engine::RenderOptions ro;
  ro.mode = engine::RenderMode::Windowed;
  ro.fillDrawable = true;
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  ro.width = cssW > 16 ? int(cssW) : ro.width;
  ro.height = cssH > 16 ? int(cssH) : ro.height;
  engine::RenderSystem* renderer = engine::installRendering(scene, std::move(ro), error);
  // A phone plays with its fingers; a desktop browser with the mouse.
  if (renderer && web::pageHasTouch()) engine::Input::state().setDeviceType(engine::DeviceType::Handheld);
  return renderer;
}

}  // namespace

int main() {
  std::set_new_handler(outOfMemory);
  engine::files::setApplicationName("quorvane");
  // The save and state folders sit in the page's storage (mounted and loaded by the page before
  // main); every change is copied back to it.
  engine::files::setSavePath(web::kSaveFolder);
  engine::files::setStatePath(web::kStateFolder);
  engine::files::setChangeListener(web::persistSoon);
  engine::log(std::string("quorvane ") + QUORVANE_VERSION + " starting in the browser");

  std::vector<std::string> args = queryArguments(web::pageQuery());
  if (jsDeveloperBrowser())
    engine::log("A developer's browser: the page address takes the developer options");
  else
    args = playerArguments(args);
  bool handToPage = false;
  for (auto it = args.begin(); it != args.end();) {
    if (*it == "--hand=page") {
      handToPage = true;
      it = args.erase(it);
    } else {
      ++it;
    }
  }
  app::ParseResult parsed = app::parseCommandLine(args);
  if (!parsed.error.empty()) {
    engine::log("WARNING: the page address: " + parsed.error + "; playing without its options");
    parsed.options = app::Options{};
  }
  app::Options& opt = parsed.options;
  engine::resources::setRoots({web::kGeneratedResources, web::kSourceResources});
  // A friend's run in the fragment (or ?challenge=): its stage starts against its ghost; a link
  // that cannot be raced says why and the normal game starts. Links made here point back here.
  clGhostRace::mSetPageAddress(taken(jsPageAddress()));
  // A link some app encoded on its way ("challenge%3D...", or twice over) is read as its sender
  // made it.
  std::string fragment = taken(jsTakePageFragment());
  for (int i = 0; i < 2 && fragment.find(clChallengeLink::cFRAGMENT_KEY) == std::string::npos &&
                  fragment.find('%') != std::string::npos;
       ++i)
    fragment = web::decodeUriComponent(fragment);
  std::string challenge = opt.challenge;
  if (challenge.empty() && fragment.find(clChallengeLink::cFRAGMENT_KEY) != std::string::npos)
    challenge = fragment;
  if (!challenge.empty()) {
    std::string why;
    if (auto run = clChallengeLink::mDecode(challenge, app::stageCount(), &why)) {
      engine::log("Challenge: a friend's run on stage " + std::to_string(run->pStage + 1));
      if (opt.stage == 0) opt.stage = run->pStage + 1;
      clGhostBook::mSetChallenge(std::move(*run));
    } else {
      engine::log("WARNING: the challenge link: " + why + "; starting the normal game");
      clGhostBook::mSetChallengeProblem(why);
    }
  }
  // A stage the game does not have is left out, with a word: the game starts as without it.
  if (opt.stage > 0 && opt.stage > app::stageCount()) {
    engine::log("WARNING: the page address: there is no stage " + std::to_string(opt.stage));
    opt.stage = 0;
  }
  // A scene the page does not have (or a template that is no scene) would stop the page on a
  // failure card that every retry brings back: the normal game starts instead, with a word.
  if (const std::string normal = app::Options{}.scene;
      opt.scene != normal &&
      (opt.scene.rfind("Scenes/", 0) != 0 || !engine::resources::exists(opt.scene, ".json"))) {
    engine::log("WARNING: the page address: there is no scene '" + opt.scene + "'; playing the normal game");
    opt.scene = normal;
  }
  auto* game = new WebGame(opt.seed);  // kept for the page's lifetime
  gGame = game;
  game->handToPage = handToPage && opt.autoplay;
  app::Platform platform;
  std::string drawingError;
  platform.openDrawing = [&](engine::Scene& scene) { return openCanvas(scene, &drawingError); };
  const app::Started started = app::startGame(game->scene, opt, game->clocks, platform);
  game->renderer = started.renderer;
  switch (started.failure) {
    case app::StartFailure::Components:
      return web::fail("the game's components");
    case app::StartFailure::Drawing:
      return web::fail("WebGL 2 (" + drawingError + ")", "webgl");
    case app::StartFailure::Scene:
      return web::fail("the scene '" + opt.scene + "'");
    case app::StartFailure::None:
      break;
  }
  web::installPageHandlers(awayChanged, contextRestored, backPressed);
  emscripten_set_main_loop_arg(runFrame, game, 0, 0);
  return 0;
}
