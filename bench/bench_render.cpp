// Drawing benchmark: 300 mesh objects, 100 sprites and 20 texts at 576 x 768 through an
// offscreen GL context (Mesa's llvmpipe without a display), on 2 cores.
//
// Reports frames per second, CPU milliseconds per frame (the main thread, and the whole process
// with the software rasteriser's threads), the slowest frame after the first, the time from the
// process start to the first finished frame, and the peak memory.
//   ./build/release/bench/bench_render [frames]
#include <sched.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSetup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/internal/GlBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {
// The clock id decides what is measured: this program passes it the monotonic clock for wall time,
// the thread and process CPU clocks, and the boot clock.
double nowSeconds(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}
// The second number in statm is the resident size in pages, so it is scaled by the page size:
// 25600 pages of 4096 bytes give 100 MB. An unreadable file gives 0.
double currentRssMb() {
  std::ifstream f("/proc/self/statm");
  long pages = 0, resident = 0;
  f >> pages >> resident;
  return resident * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
// Seconds since this process started (from /proc, 10 ms resolution).
double sinceProcessStart() {
  std::ifstream f("/proc/self/stat");
  std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The second field is the command name in parentheses, which may itself hold spaces or a ')'.
  // Splitting after the last ')' keeps the field count right whatever the name is.
  size_t p = s.rfind(')');
  if (p == std::string::npos) return -1;
  std::istringstream in(s.substr(p + 2));
  std::string field;
  unsigned long long start = 0;
  // Counting starts at 3 because the pid and the name are already skipped. Field 22 is the start
  // time in clock ticks since boot.
  for (int i = 3; i <= 22 && in >> field; ++i)
    if (i == 22) start = std::stoull(field);
  // The start time counts from boot with suspended time included, so it is compared with the boot
  // clock rather than the monotonic one. At 100 ticks a second, a start of 12345 means 123.45 s
  // after boot.
  return nowSeconds(CLOCK_BOOTTIME) - double(start) / double(sysconf(_SC_CLK_TCK));
}
// Narrows the process to the first two CPUs it is already allowed: {4, 5, 6} becomes {4, 5}, and a
// single CPU stays as it is. Threads inherit the mask of the thread that creates them, so this has
// to run before the renderer starts its own.
void useTwoCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return;
  cpu_set_t two;
  CPU_ZERO(&two);
  int n = 0;
  for (int c = 0; c < CPU_SETSIZE && n < 2; ++c)
    if (CPU_ISSET(c, &set)) CPU_SET(c, &two), ++n;
  sched_setaffinity(0, sizeof two, &two);
}
}  // namespace

int main(int argc, char** argv) {
  // Taken before anything else, so it shows the loading and static initialisation that ran ahead
  // of main.
  const double mainEntered = sinceProcessStart();
  // Text that is no number reads as 0 and is raised to 10, so the statistics below have frames to
  // work on.
  int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
  useTwoCores();
  // The last argument 0 keeps a value already set in the environment. It must be set before the GL
  // context exists, since llvmpipe picks its thread count while starting.
  setenv("LP_NUM_THREADS", "2", 0);
  registerEngineComponents();
  // The texts' font is a game resource: read the resource folders of the quorvane beside bench/.
  const std::string gameExe =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "quorvane").string();
  resources::useDefaultRoots(gameExe);
  if (!Font::standard()) {
    std::fprintf(stderr, "bench_render: the texts' font is not among the resources of %s\n", gameExe.c_str());
    return 1;
  }
  Scene scene;
  RenderOptions o;
  o.mode = RenderMode::Offscreen;
  o.width = 576;
  o.height = 768;
  o.input = std::make_unique<ScriptedInput>();
  std::string error;
  RenderSystem* rs = installRendering(scene, std::move(o), &error);
  const double contextReadyAt = sinceProcessStart();
  // Read before the scene is filled, so this figure covers the context and start-up but none of
  // the objects below.
  const double contextRss = currentRssMb();
  if (!rs || !rs->hasGpu()) {
    std::fprintf(stderr, "bench_render: no offscreen GL context: %s\n", error.c_str());
    return 1;
  }
  // --- the scene ---------------------------------------------------------------------------
  auto* camObj = scene.createObject("MainCamera");
  camObj->setTag("MainCamera");
  camObj->transform().setPosition({0, 14, -18});
  camObj->transform().setEulerAngles({35, 0, 0});
  auto* cam = camObj->addComponent<Camera>();
  // This camera leaves out the UI layer and the menu camera takes only that layer, so the sprites
  // and texts are not drawn twice.
  cam->cullingMask.value = ~layers::bit(layers::kUI);
  auto* sun = scene.createObject("Sun");
  sun->transform().setEulerAngles({50, -30, 0});
  auto* light = sun->addComponent<Light>();
  light->fog = true;
  light->fogStart = 20;
  light->fogEnd = 80;
  // Low-poly pieces as the game's art uses them.
  const MeshPtr meshes[] = {Mesh::box({1, 1, 1}),           Mesh::sphere(0.6f, 10),
                            Mesh::cylinder(0.5f, 0.2f, 12), Mesh::cone(0.5f, 1.2f, 8),
                            Mesh::torus(0.6f, 0.2f, 14, 7), Mesh::capsule(0.3f, 1.2f, 8)};
  const Color colors[] = {Color::fromBytes(255, 90, 95), Color::fromBytes(61, 165, 217),
                          Color::fromBytes(255, 210, 63), Color::fromBytes(123, 201, 80)};
  std::vector<Transform*> spinning;
  // Twenty rows of fifteen, 1.6 apart and centred on x: from -11.2 to 11.2, with z from 0 to 30.4.
  // The 300 objects share six meshes.
  for (int i = 0; i < 300; ++i) {
    auto* obj = scene.createObject("Mesh" + std::to_string(i));
    obj->transform().setPosition({float(i % 15) * 1.6f - 11.2f, 0, float(i / 15) * 1.6f});
    auto* mr = obj->addComponent<MeshRenderer>();
    mr->mesh = meshes[i % 6];
    // The colour moves on only after a full round of six meshes, so each mesh appears in all four
    // colours and the pairs repeat after 24 objects.
    mr->color = colors[(i / 6) % 4];
    spinning.push_back(&obj->transform());
  }
  auto* water = scene.createObject("Water");
  water->transform().setPosition({0, -0.5f, 15});
  auto* wm = water->addComponent<MeshRenderer>();
  wm->mesh = Mesh::grid(30, 40, 30, 40);
  wm->color = Color::fromBytes(46, 156, 202);
  wm->wave = {0.15f, 5, 0.5f};
  auto* menu = scene.createObject("MenuCamera");
  menu->transform().setPosition({0, 0, -10});
  auto* mc = menu->addComponent<Camera>();
  mc->orthographic = true;
  mc->depth = 1;
  // Clearing depth alone keeps the colours of the 3D picture, so the interface is laid over it.
  mc->clearFlags = CameraClearFlags::Depth;
  mc->cullingMask.value = layers::bit(layers::kUI);
  const SpriteShape shapes[] = {SpriteShape::Circle, SpriteShape::Star, SpriteShape::RoundedRect,
                                SpriteShape::Diamond};
  for (int i = 0; i < 100; ++i) {
    auto* s = scene.createObject("Sprite" + std::to_string(i));
    s->setLayer(layers::kUI);
    s->transform().setPosition({float(i % 10) * 0.7f - 3.2f, float(i / 10) * 0.6f - 1.0f, 0});
    s->transform().setLocalScale({0.5f, 0.5f, 1});
    auto* sr = s->addComponent<SpriteRenderer>();
    sr->sprite = Sprite::shape(shapes[i % 4], 64);
    sr->color = colors[i % 4].withAlpha(0.85f);
    sr->sortingOrder = i % 3;
  }
  std::vector<TextMesh*> texts;
  // Two columns at x -1.5 and 1.5, ten rows going down from y 4.5 to 0.
  for (int i = 0; i < 20; ++i) {
    auto* t = scene.createObject("Text" + std::to_string(i));
    t->setLayer(layers::kUI);
    t->transform().setPosition({i % 2 ? 1.5f : -1.5f, 4.5f - float(i / 2) * 0.5f, -0.1f});
    auto* tm = t->addComponent<TextMesh>();
    tm->text = "Score " + std::to_string(i * 120);
    tm->characterSize = 0.35f;
    tm->anchor = TextAnchor::MiddleCenter;
    texts.push_back(tm);
  }
  // --- frames --------------------------------------------------------------------------------
  std::vector<double> wall, cpuMain, cpuAll;
  double firstFrameAt = 0, firstFrameRss = 0;
  // One frame more than asked for: frame 0 is reported on its own and left out of the averages.
  for (int f = 0; f < frames + 1; ++f) {
    double w0 = nowSeconds(CLOCK_MONOTONIC), c0 = nowSeconds(CLOCK_THREAD_CPUTIME_ID),
           p0 = nowSeconds(CLOCK_PROCESS_CPUTIME_ID);
    // Turns every third mesh, 100 of the 300, by 1.5 degrees a frame, which is 90 degrees per
    // simulated second.
    for (size_t i = 0; i < spinning.size(); i += 3) spinning[i]->rotate({0, 90.0f / 60.0f, 0});
    texts[f % 20]->text = "Score " + std::to_string(f);  // one text changes every frame
    scene.step(1.0f / 60.0f);
    rs->backend()->finish();  // the software renderer finishes the picture here
    // These readings must follow finish(), or rendering still under way would be missing from this
    // frame and charged to the next.
    double w1 = nowSeconds(CLOCK_MONOTONIC), c1 = nowSeconds(CLOCK_THREAD_CPUTIME_ID),
           p1 = nowSeconds(CLOCK_PROCESS_CPUTIME_ID);
    if (f == 0) {
      firstFrameAt = sinceProcessStart();
      firstFrameRss = currentRssMb();
      continue;
    }
    wall.push_back(w1 - w0);
    cpuMain.push_back(c1 - c0);
    cpuAll.push_back(p1 - p0);
  }
  auto mean = [](const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / double(v.size());
  };
  std::vector<double> sorted = wall;
  std::sort(sorted.begin(), sorted.end());
  // With 600 frames this picks index 594 of the sorted times; with 10 it picks index 9, the
  // slowest.
  double p99 = sorted[std::min(sorted.size() - 1, size_t(sorted.size() * 0.99))];
  rusage ru{};
  // On Linux ru_maxrss is in kilobytes and holds the peak over the whole life of the process,
  // hence the division by 1024 below.
  getrusage(RUSAGE_SELF, &ru);
  const FrameStats& st = rs->backend()->stats();
  std::printf("bench_render: 300 meshes, 100 sprites, 20 texts at 576x768, llvmpipe on 2 cores, %d frames\n",
              frames);
  // The rate comes from the mean time, not from a mean of rates: frames of 10 and 30 ms give 50
  // per second, not 66.7.
  std::printf("  frames per second        %.1f\n", 1.0 / mean(wall));
  std::printf("  wall ms per frame        %.2f (p99 %.2f, slowest %.2f)\n", mean(wall) * 1e3, p99 * 1e3,
              sorted.back() * 1e3);
  // The process figure adds up the time of its threads, so it can exceed the wall time: two
  // threads busy for 10 ms count as 20.
  std::printf("  CPU ms per frame         %.2f main thread, %.2f whole process\n", mean(cpuMain) * 1e3,
              mean(cpuAll) * 1e3);
  std::printf("  first frame done at      %.3f s after the process start (main entered at %.3f s), %.1f MB\n",
              firstFrameAt, mainEntered, firstFrameRss);
  std::printf(
      "  peak memory              %.1f MB (%.1f MB once the GL context and shaders were ready at %.3f s)\n",
      ru.ru_maxrss / 1024.0, contextRss, contextReadyAt);
  {
    // How much of the resident memory is the program's own and how much is mapped library code
    // (the software renderer's LLVM alone is a large part of it).
    std::ifstream roll("/proc/self/smaps_rollup");
    std::string line;
    double anon = 0, file = 0;
    while (std::getline(roll, line)) {
      // Each line is tried against both patterns, and sscanf returns 1 only where the label
      // matches and a number follows. The values are in kB.
      double kb = 0;
      if (std::sscanf(line.c_str(), "Pss_Anon: %lf", &kb) == 1) anon = kb / 1024;
      if (std::sscanf(line.c_str(), "Pss_File: %lf", &kb) == 1) file = kb / 1024;
    }
    // If the file or these two fields are not there, both values stay 0 and the line is left out.
    if (anon > 0 || file > 0)
      std::printf("  resident now             %.1f MB own data, %.1f MB library code and files\n", anon,
                  file);
  }
  std::printf("  draw calls per frame     %d (%d mesh instances, %d quads)\n", st.drawCalls, st.meshInstances,
              st.quads);
  return 0;
}
