// Whole-game benchmark: the game's own set-up and frame loop on a scene (the course viewer on
// stage 5 by default; the race scene once it lands), in a window when there is a display (run
// it under Xvfb for Mesa's llvmpipe) or offscreen otherwise. Reports what a player feels: the
// first frame after exec, frame-time percentiles, cores busy, and memory as the machine feels it
// (anonymous, PSS and USS beside RSS) at each step of the start and mid-run, with what the driver
// holds for our meshes, textures and frames. --autoplay lets the steering bot play the races of
// Scenes/Main (the whole game); --window WxH and QUORVANE_RENDER_SCALE as the game's.
//   ./build/release/bench/bench_game [--scene PATH] [--stage N] [--seconds S] [--max-fps N] [--offscreen]
//                                    [--autoplay] [--window WxH]
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ProcessMemory.h"
#include "app/FrameLoop.h"
#include "engine/EngineComponents.h"
#include "engine/audio/AudioSetup.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/platform/Files.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSetup.h"
#include "engine/render/internal/GlBackend.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "src/GameComponents.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
double cpuSeconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}
double processCpuSeconds() { return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }
// The game's own thread (the frame loop: the game's step, gathering and handing draws to the
// driver); a software renderer's drawing threads are the rest of the process.
double mainThreadCpuSeconds() { return cpuSeconds(CLOCK_THREAD_CPUTIME_ID); }
}  // namespace

int main(int argc, char** argv) {
  // The driver's worker threads would each get a malloc arena of their own (20 arenas, a few
  // MB of partly used heap); the game allocates on the main thread only.
  mallopt(M_ARENA_MAX, 2);
  // Freed heap at the top goes back to the system past 128 KB. Left to itself the limit grows
  // with every large block the GL driver frees (textures, frames) and ends near 10 MB of heap
  // the game holds but does not use.
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  app::StartupTimes startup;
  std::string scenePath = "Scenes/CourseViewer";
  int stage = 5, maxFps = -1;
  double seconds = 10;
  bool offscreen = !std::getenv("DISPLAY"), autoplay = false;
  int width = 576, height = 768;
  std::vector<std::pair<std::string, bench::ProcessMemory>> memory;
  auto markMemory = [&](const char* phase) { memory.emplace_back(phase, bench::ProcessMemory::now()); };
  markMemory("before the window");
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (a == "--scene")
      scenePath = next();
    else if (a == "--stage")
      stage = std::atoi(next().c_str());
    else if (a == "--seconds")
      seconds = std::atof(next().c_str());
    else if (a == "--max-fps")
      maxFps = std::atoi(next().c_str());
    else if (a == "--offscreen")
      offscreen = true;
    else if (a == "--autoplay")
      autoplay = true;
    else if (a == "--window")
      std::sscanf(next().c_str(), "%dx%d", &width, &height);
  }
  engine::files::setApplicationName("quorvane");  // the game's folder and variable names
  auto dataDir = std::filesystem::temp_directory_path() / ("bench_game." + std::to_string(::getpid()));
  engine::files::setSavePath(dataDir.string());
  // The game's resource folders: those of the quorvane beside bench/.
  auto gameExe = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "quorvane";
  engine::resources::useDefaultRoots(gameExe.string());
  engine::registerEngineComponents();
  game::registerGameComponents();
  engine::Scene scene;
  engine::RenderOptions ro;
  ro.mode = offscreen ? engine::RenderMode::Offscreen : engine::RenderMode::Windowed;
  ro.vsync = maxFps < 0;
  ro.width = width;
  ro.height = height;
  ro.firstPicture = engine::Color(0xBF / 255.0f, 0xE6 / 255.0f, 1.0f);  // as the game's
  if (offscreen) ro.input = std::make_unique<engine::ScriptedInput>();
  ro.programCacheFile = engine::files::cachePath() + "shader-programs.bin";  // the game's
  std::string error;
  engine::RenderSystem* rs = engine::installRendering(scene, std::move(ro), &error);
  if (!rs || !rs->hasGpu()) {
    std::fprintf(stderr, "bench_game: cannot draw: %s\n", error.c_str());
    return 1;
  }
  markMemory("window, context, programs");
  engine::installPhysics(scene);
  engine::installAudio(scene, {offscreen});
  if (stage > 0) engine::launch::set("stage", std::to_string(stage));
  if (autoplay) engine::launch::set("autoplay", "1");
  if (!engine::instantiate(scenePath)) {
    std::fprintf(stderr, "bench_game: no scene %s\n", scenePath.c_str());
    return 1;
  }
  markMemory("scene made");
  using Clock = std::chrono::steady_clock;
  engine::GpuMemory gpu;
  std::vector<double> frameEnds;
  double firstFrame = 0, cpuAtWarm = 0, mainCpuAtWarm = 0;
  Clock::time_point warmAt;
  app::LoopSettings loop;
  loop.maxFps = maxFps;
  // Offscreen there is no swap to pace by: keep the window's 60 a second unless told.
  if (offscreen && maxFps < 0) loop.maxFps = 60;
  loop.afterFrame = [&](int frame) {
    auto now = Clock::now();
    if (frame == 0) {
      firstFrame = startup.sinceExec();
      markMemory("first frame");
      rs->backend()->warmUp();
      markMemory("driver's code for every drawing state");
      malloc_trim(0);  // as the game does after its first frame
    }
    // The first second is start-up; the figures are of the frames after it.
    if (frame > 0 && warmAt == Clock::time_point{} && startup.sinceExec() > 1.0) {
      warmAt = now;
      cpuAtWarm = processCpuSeconds();
      mainCpuAtWarm = mainThreadCpuSeconds();
    }
    if (warmAt != Clock::time_point{})
      frameEnds.push_back(std::chrono::duration<double>(now - warmAt).count());
    if (!frameEnds.empty() && frameEnds.back() >= seconds / 2 && memory.size() < 6) {
      markMemory("mid-run");
      gpu = rs->backend()->gpuMemory();
    }
    if (!frameEnds.empty() && frameEnds.back() >= seconds) gStop = 1;
  };
  app::runFrames(scene, rs, loop, &gStop);
  const double wall = frameEnds.empty() ? 0 : frameEnds.back();
  const double cores = wall > 0 ? (processCpuSeconds() - cpuAtWarm) / wall : 0;
  const double mainCpu = mainThreadCpuSeconds() - mainCpuAtWarm;
  std::vector<double> gaps;
  for (size_t i = 1; i < frameEnds.size(); ++i) gaps.push_back((frameEnds[i] - frameEnds[i - 1]) * 1e3);
  std::sort(gaps.begin(), gaps.end());
  auto pct = [&](double q) {
    return gaps.empty() ? 0 : gaps[std::min(gaps.size() - 1, size_t(q * (gaps.size() - 1)))];
  };
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf("bench_game: %s stage %d, %s, %s, %.0f s\n", scenePath.c_str(), stage,
              offscreen ? "offscreen" : "window",
              maxFps < 0 ? "vsync" : ("--max-fps " + std::to_string(maxFps)).c_str(), seconds);
  std::printf("  first frame              %.3f s after exec\n", firstFrame);
  std::printf("  frames per second        %.1f\n", gaps.empty() ? 0 : gaps.size() / wall);
  std::printf("  frame time ms            p50 %.1f, p95 %.1f, p99 %.1f, longest %.1f\n", pct(0.5), pct(0.95),
              pct(0.99), gaps.empty() ? 0 : gaps.back());
  std::printf("  cores busy               %.2f\n", cores);
  std::printf("  CPU a frame              %.2f ms, of which the main thread %.2f ms\n",
              frameEnds.size() > 1 ? (cores * wall) * 1e3 / double(frameEnds.size() - 1) : 0,
              frameEnds.size() > 1 ? mainCpu * 1e3 / double(frameEnds.size() - 1) : 0);
  const engine::FrameStats& st = rs->backend()->stats();
  std::printf("  last frame               %d draw calls, %d mesh instances, %lld triangles, %d quads\n",
              st.drawCalls, st.meshInstances, static_cast<long long>(st.meshTriangles), st.quads);
  std::printf("  peak memory (RSS)        %.1f MB\n", ru.ru_maxrss / 1024.0);
  std::printf("  memory after each step\n");
  for (const auto& [phase, m] : memory) std::printf("    %-38s %s\n", phase.c_str(), m.line().c_str());
  auto mb = [](size_t b) { return double(b) / (1024.0 * 1024.0); };
  std::printf(
      "  the driver's copies mid-run: meshes %.2f MB (%d), textures %.2f MB (%d), frames %.2f MB, "
      "per-frame buffers %.2f MB\n",
      mb(gpu.meshBytes), gpu.meshes, mb(gpu.textureBytes), gpu.textures, mb(gpu.targetBytes),
      mb(gpu.streamBytes));
  std::printf("  render scale at the end  %.2f (scene drawn at %dx%d)\n", rs->backend()->sceneScale(),
              st.sceneWidth, st.sceneHeight);
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  return 0;
}
