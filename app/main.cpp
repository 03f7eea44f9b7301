// quorvane on the desktop: the command line, what only the desktop has (the data folder, its
// lock, the log file, the window and its fallback), the start both programs share
// (app/Startup.h), and the frame loop.
#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/Startup.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/DriverPreload.h"
#include "engine/render/RenderSetup.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "src/race/clChallengeLink.h"
#include "src/race/clGhostBook.h"

#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "0.0.0"
#endif

namespace {
volatile std::sig_atomic_t gStopSignal = 0;  // kept across resets: a signal asked the program to end
void onSignal(int) { gStopSignal = 1; }

std::string executablePath(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0) : self.string();
}

// A display to open a window on; a driver the user names in SDL_VIDEODRIVER (kmsdrm, ...) is
// tried as well.
bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

// F12's folder: the user's pictures folder, else the data folder's screenshots/.
std::string userScreenshotFolder() {
  std::string pictures = engine::files::userPicturesDir();
  if (!pictures.empty()) return (std::filesystem::path(pictures) / "Quorvane").string();
  return engine::files::savePath() + "screenshots";
}

// The desktop's name for the game: the installed .desktop file's, the icon's, the window class.
constexpr const char* kAppId = "org.quorvane.Quorvane";

constexpr int kMaxScreenshotSide = 8192;
constexpr int64_t kMaxScreenshotPixels = 32'000'000;

// A run that fell back to headless on its own stops after this many frames (ten seconds).
constexpr int kUnattendedHeadlessFrames = 600;

// What the command line asks that cannot be done, said on one line; 0 when all of it can, else
// the exit status (2).
int refusedRequest(const app::Options& opt) {
  // Progress that cannot be saved is refused at once, not found out later.
  std::string folderError;
  if (!opt.dataDir.empty() && !engine::files::usableFolder(opt.dataDir, &folderError)) {
    std::fprintf(stderr, "quorvane: --data-dir %s: %s\n", opt.dataDir.c_str(), folderError.c_str());
    return 2;
  }
  // A screenshot is one picture of the window's size: beyond these it takes minutes and gigabytes.
  if (!opt.screenshot.empty() &&
      (opt.windowWidth > kMaxScreenshotSide || opt.windowHeight > kMaxScreenshotSide ||
       int64_t(opt.windowWidth) * opt.windowHeight > kMaxScreenshotPixels)) {
    std::fprintf(stderr,
                 "quorvane: --screenshot at %dx%d: a screenshot is at most %d pixels a side and %lld million "
                 "pixels\n",
                 opt.windowWidth, opt.windowHeight, kMaxScreenshotSide,
                 static_cast<long long>(kMaxScreenshotPixels / 1000000));
    return 2;
  }
  return 0;
}

// The resource folders, each of which must exist; false (logged) when one does not or none is
// found.
bool findResources(const char* argv0, const std::string& resources) {
  engine::resources::useDefaultRoots(executablePath(argv0), resources);
  std::string rootList;
  for (const std::string& root : engine::resources::roots()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
      engine::log("ERROR: the resource folder '" + root + "' does not exist");
      return false;
    }
    rootList += (rootList.empty() ? "" : ":") + root;
  }
  if (rootList.empty()) {
    engine::log("ERROR: no resource folder found: pass --resources DIR or set QUORVANE_RESOURCES");
    return false;
  }
  engine::log("Resources: " + rootList);
  return true;
}

// A friend's run: its stage starts (unless --stage names another) and its ghost races there. A
// link that cannot be raced says why in one line, and the game starts as it would without it.
void takeChallenge(app::Options& opt) {
  if (opt.challenge.empty()) return;
  std::string why;
  if (auto run = clChallengeLink::mDecodeArgument(opt.challenge, app::stageCount(), &why)) {
    char line[96];
    std::snprintf(line, sizeof line, "Challenge: a friend's run on stage %d (%.2f s)", run->pStage + 1,
                  double(run->mRaceTime()));
    engine::log(line);
    if (opt.stage == 0) opt.stage = run->pStage + 1;
    if (opt.stage != run->pStage + 1)
      engine::log("WARNING: --challenge is for stage " + std::to_string(run->pStage + 1) + ": --stage " +
                  std::to_string(opt.stage) + " races without the friend's run until that stage comes");
    clGhostBook::mSetChallenge(std::move(*run));
  } else {
    std::fprintf(stderr, "quorvane: --challenge: %s; starting the normal game\n", why.c_str());
    engine::log("WARNING: --challenge: " + why + "; starting the normal game");
    clGhostBook::mSetChallengeProblem(why);
  }
}

// Without a display the run goes headless, and one nobody watches ends on its own.
void headlessWithoutDisplay(app::Options& opt) {
  if (!opt.headless && !hasDisplay()) {
    opt.headless = true;
    if (opt.frames < 0 && opt.screenshot.empty()) {
      opt.frames = kUnattendedHeadlessFrames;
      engine::log("No display found: running headless for " + std::to_string(opt.frames) +
                  " frames (--frames N for another count, Ctrl+C stops it).");
    } else {
      engine::log("No display found: running headless.");
    }
  } else if (opt.headless && opt.frames < 0 && opt.screenshot.empty()) {
    engine::log("Running headless until stopped: Ctrl+C ends the run (--frames N stops after N frames).");
  }
}

// --stage N against the stages the level file holds. Counting them reads the whole file (some
// 10 ms): it runs beside the video system's start and is checked before a window opens (or,
// headless, once drawing is set up).
class StageCheck {
 public:
  explicit StageCheck(int stage) : stage_(stage) {
    if (stage > 0) count_ = std::async(std::launch::async, app::stageCount);
  }
  // Why --stage cannot be honoured; "" when it can (or was checked already).
  std::string problem() {
    if (!count_.valid()) return {};
    const int count = count_.get();
    if (stage_ <= count) return {};
    return "--stage " + std::to_string(stage_) + ": the game has " + std::to_string(count) + " stage" +
           (count == 1 ? "" : "s");
  }
  // Says why --stage cannot be honoured; true when it cannot (the run then ends with 2).
  bool refused() {
    const std::string why = problem();
    if (!why.empty()) std::fprintf(stderr, "quorvane: %s\n", why.c_str());
    return !why.empty();
  }

 private:
  int stage_;
  std::future<int> count_;
};

// The desktop's drawing: a window, or a picture without one (headless, --screenshot); a window
// that cannot open falls back to headless. The --stage check runs while the window opens. Null when nothing
// can draw; *exitCode is then the status to end with.
struct DesktopDrawing {
  app::Options& opt;
  bool& fixedStep;
  std::optional<engine::DriverPreload>& driverPreload;
  StageCheck& stageCheck;
  int exitCode = 0;

  engine::RenderSystem* open(engine::Scene& scene) {
    engine::RenderOptions ro;
    ro.width = opt.windowWidth;
    ro.height = opt.windowHeight;
    ro.fullscreen = opt.fullscreen;
    ro.vsync = opt.maxFps < 0;
    ro.screenshotPath = opt.screenshot;
    ro.screenshotFrame = opt.screenshotFrame;
    ro.iconResource = "Icons/Quorvane";
    if (!opt.headless) ro.programCacheFile = engine::files::cachePath() + "shader-programs.bin";
    ro.appId = kAppId;
    ro.userScreenshotFolder = userScreenshotFolder();
    ro.firstPicture = engine::Color(0xBF / 255.0f, 0xE6 / 255.0f, 1.0f);  // the river's sky, until a splash
    ro.mode = opt.headless
                  ? (opt.screenshot.empty() ? engine::RenderMode::Headless : engine::RenderMode::Offscreen)
                  : engine::RenderMode::Windowed;
    if (ro.mode != engine::RenderMode::Windowed) ro.input = std::make_unique<engine::ScriptedInput>();
    ro.beforeWindow = [this] { return stageCheck.problem(); };
    std::string renderError;
    engine::RenderSystem* renderer = engine::installRendering(scene, std::move(ro), &renderError);
    driverPreload.reset();  // the window holds the driver now, if it opened
    if (!renderer && (renderError.rfind("--window ", 0) == 0 || renderError.rfind("--stage ", 0) == 0)) {
      std::fprintf(stderr, "quorvane: %s\n", renderError.c_str());
      exitCode = 2;
      return nullptr;
    }
    if (!renderer && !opt.headless) renderer = fallBack(scene, renderError);
    if (stageCheck.refused()) {
      exitCode = 2;
      return nullptr;
    }
    if (!renderer) {
      engine::log("ERROR: cannot draw (" + renderError + ")");
      exitCode = 1;
      return nullptr;
    }
    if (!opt.screenshot.empty() && opt.frames < 0) opt.frames = opt.screenshotFrame;
    return renderer;
  }

  engine::RenderSystem* fallBack(engine::Scene& scene, std::string& renderError) {
    engine::log("Cannot open a window (" + renderError + "): running headless.");
    opt.headless = true;
    fixedStep = true;
    engine::RenderOptions fallback;
    fallback.width = opt.windowWidth;
    fallback.height = opt.windowHeight;
    fallback.mode = opt.screenshot.empty() ? engine::RenderMode::Headless : engine::RenderMode::Offscreen;
    fallback.screenshotPath = opt.screenshot;
    fallback.screenshotFrame = opt.screenshotFrame;
    fallback.input = std::make_unique<engine::ScriptedInput>();
    fallback.userScreenshotFolder = userScreenshotFolder();
    if (opt.frames < 0 && opt.screenshot.empty()) {
      opt.frames = kUnattendedHeadlessFrames;
      engine::log("Running headless for " + std::to_string(opt.frames) + " frames (Ctrl+C stops it).");
    }
    return engine::installRendering(scene, std::move(fallback), &renderError);
  }
};
}  // namespace

int main(int argc, char** argv) {
  // The driver's worker threads would each get a malloc arena of their own (20 arenas, a few
  // MB of partly used heap); the game allocates on the main thread only.
  mallopt(M_ARENA_MAX, 2);
  // Freed heap at the top goes back to the system past 128 KB. Left to itself the limit grows
  // with every large block the GL driver frees (textures, frames) and ends near 10 MB of heap
  // the game holds but does not use.
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::parseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "quorvane: %s\nTry 'quorvane --help' for more information.\n", parsed.error.c_str());
    return 2;
  }
  app::Options& opt = parsed.options;
  if (opt.help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }
  if (opt.version) {
    std::printf("quorvane %s\n%s", QUORVANE_VERSION, app::licenceLine().c_str());
    return 0;
  }
  app::DevStep devStep;
  if (std::string why; !app::DevStep::parse(std::getenv("QUORVANE_DEV_STEP"), devStep, &why)) {
    std::fprintf(stderr, "quorvane: %s\n", why.c_str());
    return 2;
  }

  // A window's GL driver loads beside everything up to the window (engine/render/DriverPreload.h).
  std::optional<engine::DriverPreload> driverPreload;
  if (!opt.headless && hasDisplay()) driverPreload.emplace();
  engine::files::setApplicationName("quorvane");  // the save, state and log folders' name
  app::StartupTimes startup;
  if (int refused = refusedRequest(opt)) return refused;
  if (!opt.dataDir.empty()) engine::files::setSavePath(opt.dataDir);
  // One game per data folder: a second copy would overwrite the first one's progress when it
  // closes. It leaves before it opens (and so rotates) the log.
  engine::files::FolderLock folderLock(engine::files::savePath());
  if (folderLock.heldByAnother()) {
    std::fprintf(stderr, "quorvane: the game is already running on the data folder %s\n",
                 engine::files::savePath().c_str());
    return 0;
  }
  engine::logging::openFile(engine::logging::defaultLogPath());
  engine::log(std::string("quorvane ") + QUORVANE_VERSION + " starting");
  if (!folderLock.taken())
    engine::log("WARNING: " + folderLock.error() + ": a second copy would not be stopped");
  if (!findResources(argv[0], opt.resources)) return 1;
  takeChallenge(opt);
  StageCheck stageCheck(opt.stage);
  if ((opt.headless || !hasDisplay()) && stageCheck.refused())
    return 2;  // no window to open beside the count
  headlessWithoutDisplay(opt);

  app::RunClocks clocks(opt.seed);
  bool fixedStep = opt.headless;
  DesktopDrawing drawing{opt, fixedStep, driverPreload, stageCheck};
  app::Platform platform;
  platform.fixedStep = fixedStep;
  platform.openDrawing = [&](engine::Scene& s) { return drawing.open(s); };
  // The sound server lists the game under its own name and icon, as a game's stream.
  platform.sound = {false, {"Quorvane", "Music and effects", kAppId, "game"}};
  platform.reached = [&](const char* step) { startup.mark(step); };
  engine::Scene scene;
  const app::Started started = app::startGame(scene, opt, clocks, platform);
  if (started.failure == app::StartFailure::Components) return 1;  // each logged as an ERROR
  if (started.failure == app::StartFailure::Drawing) return drawing.exitCode;
  if (started.failure == app::StartFailure::Scene) {
    if (!engine::resources::exists(opt.scene, ".json"))
      engine::log("ERROR: no scene template '" + opt.scene + "' in the resource folders");
    return 1;
  }
  engine::RenderSystem* renderer = started.renderer;

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  app::LoopSettings loop;
  loop.frames = opt.frames;
  loop.fixedStep = fixedStep;
  loop.devStep = devStep;
  if (loop.devStep.on)
    engine::log(fixedStep ? "QUORVANE_DEV_STEP: each frame steps " + std::to_string(loop.devStep.shortest) +
                                " to " + std::to_string(loop.devStep.longest) + " s of game time"
                          : std::string("WARNING: QUORVANE_DEV_STEP is for headless runs; a window steps "
                                        "by the measured frame time"));
  loop.maxFps = opt.maxFps;
  loop.unpaced = opt.races > 0;  // a headless run bounded by --races goes as fast as it can
  loop.clock = fixedStep && opt.seed ? &clocks.manual : nullptr;
  loop.afterFrame = [&](int frame) {
    // What the first picture does not need comes after it.
    if (frame == 0) {
      startup.mark("first frame");
      startup.log();
      renderer->warmUp();
      // Loading and the driver's shader builds leave freed heap behind: give it back.
      malloc_trim(0);
    }
  };
  app::runFrames(scene, renderer, loop, &gStopSignal);
  if (!scene.quitRequested()) scene.quit();
  if (!opt.screenshot.empty() && !renderer->screenshotWritten()) {
    engine::log("ERROR: the screenshot " + opt.screenshot + " was not written");
    return 1;
  }
  return 0;
}
