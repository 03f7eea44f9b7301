#pragma once
// Installing input and drawing into a scene: the one call the application (and tests, and
// benchmarks) make.
//
//   windowed    an SDL window with a GL context; SDL's events feed the input
//   offscreen   no display needed: a GL context on SDL's offscreen driver (EGL), for
//               screenshots, picture tests and benchmarks; input from the given source
//   headless    no GPU at all: nothing is drawn, but cameras, the overlay pass (onGui hooks and
//               the debug GUI) and the input source work the same
//
//   engine::RenderOptions o;
//   o.mode = engine::RenderMode::Offscreen;
//   o.input = std::make_unique<engine::ScriptedInput>();
//   engine::RenderSystem* rs = engine::installRendering(scene, std::move(o), &error);
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Image.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"

namespace engine {

class GlBackend;  // the drawing backend (internal/GlBackend.h)

enum class RenderMode { Windowed, Offscreen, Headless };

struct RenderOptions {
  RenderMode mode = RenderMode::Headless;
  int width = 576;
  int height = 768;
  bool fullscreen = false;
  bool vsync = true;
  bool fillDrawable = false;  // WindowOptions::fillDrawable (the web page's canvas)
  std::string title = "Quorvane";
  std::string appId;                          // the window's class / app id (WindowOptions::appId)
  std::unique_ptr<InputSource> input;         // ignored in windowed mode (SDL's events are the input)
  std::string screenshotPath;                 // written after the overlay pass of screenshotFrame
  int screenshotFrame = 1;                    // engine::time().frameCount of that frame
  std::string iconResource;                   // the window's icon: a picture resource path ("" for none)
  std::string programCacheFile;               // GlBackend::setProgramCache ("" compiles every start)
  std::string userScreenshotFolder;           // where F12 saves timestamped screenshots ("" for none)
  Color firstPicture{0, 0, 0, 0};             // a window's first picture (WindowOptions::firstPicture)
  std::function<std::string()> beforeWindow;  // WindowOptions::beforeOpening
};

// The desktop keys every run has, read from the input of the frame being drawn:
//   F12  saves the frame as "<name>-YYYY-MM-DD_HH-MM-SS.png" in the user screenshot folder (made
//        when missing; "-2", "-3" ... keep two in one second apart) and logs where;
//   F3   shows or hides the frame-rate read-outs (debuggui::frameRateShown).
// F11 and Alt+Enter (fullscreen) belong to the window's own input.

class RenderSystem : public SceneSystem {
 public:
  RenderSystem(std::unique_ptr<Window> window, std::unique_ptr<GlBackend> backend, int width, int height);
  ~RenderSystem() override;

  void render(Scene& scene) override;

  bool hasGpu() const { return backend_ != nullptr; }
  Window* window() const { return window_.get(); }
  GlBackend* backend() const { return backend_.get(); }
  // Once the first picture is up: builds the programs the first frames did not need (nothing
  // without a GPU).
  void warmUp();
  // While frames run late: hands each frame's drawing to the driver in pieces (nothing without
  // a GPU).
  void setEarlyFlush(bool on);
  // The page's WebGL context is back: the GPU's copies are made again (false and *error when
  // they cannot be, or without a GPU).
  bool contextRestored(std::string* error);
  // The last frame drawn (top row first); nothing without a GPU.
  std::optional<Image> capture();
  void requestScreenshot(std::string path, int frame);
  // Whether the requested screenshot was written (false until then, or when writing failed).
  bool screenshotWritten() const { return screenshotWritten_; }
  bool screenshotFailed() const { return screenshotFailed_; }
  int framesDrawn() const { return frames_; }
  void setUserScreenshotFolder(std::string folder) { userScreenshotFolder_ = std::move(folder); }
  // The file the last F12 wrote; empty before the first.
  const std::string& lastUserScreenshot() const { return lastUserScreenshot_; }
  // Called right before a window's swap (not when nothing is drawn): the frame loop waits there
  // for the frame's deadline, so that pictures reach the screen evenly spaced however long each
  // took to draw.
  void setBeforeSwap(std::function<void()> hook) { beforeSwap_ = std::move(hook); }
  // The time one frame may take (the display's period, 1/60 s unless told): what the automatic
  // render scale (renderScale()) holds a window's frames to. Offscreen pictures are drawn at a
  // fixed scale only (full unless one is set), never by the frames' cost.
  void setFrameBudget(double seconds) { frameBudget_ = seconds; }
  double frameBudget() const { return frameBudget_; }
  // What the last drawn frame cost by the automatic render scale's measure (seconds).
  double lastFrameCost() const { return lastCost_; }

 private:
  std::unique_ptr<Window> window_;
  std::unique_ptr<GlBackend> backend_;
  int width_, height_;
  std::string screenshotPath_;
  int screenshotFrame_ = -1;
  bool screenshotWritten_ = false, screenshotFailed_ = false;
  int frames_ = 0;
  std::string userScreenshotFolder_, lastUserScreenshot_;
  bool userScreenshotPending_ = false;
  std::function<void()> beforeSwap_;
  double frameBudget_ = 1.0 / 60.0;
  double lastCost_ = 0;
  std::chrono::steady_clock::time_point lastStart_{};

  void saveUserScreenshot();
};

// Adds the input and drawing systems to the scene. Null (and *error) when the window or the GL
// context cannot be made; the scene is left without them then.
RenderSystem* installRendering(Scene& scene, RenderOptions options, std::string* error = nullptr);

}  // namespace engine
