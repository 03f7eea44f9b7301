#include "engine/render/RenderSetup.h"

#include <ctime>
#include <filesystem>

#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/DebugGui.h"
#include "engine/render/Font.h"
#include "engine/render/Gui.h"
#include "engine/render/RenderScale.h"
#include "engine/render/Renderer.h"
#include "engine/render/internal/GlApi.h"
#include "engine/render/internal/GlBackend.h"
#include "engine/render/internal/ProgramCache.h"
#include "engine/scene/Time.h"

// Mesa, SDL and the X libraries keep a few allocations until the process ends; the leak checker
// of sanitized builds is told about them here so that it reports only our own leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa\nleak:libEGL_mesa\nleak:libgallium\nleak:libLLVM\nleak:swrast_dri\nleak:libdrm\n"
         "leak:libSDL2\nleak:libX11\nleak:libxcb\nleak:libdbus\nleak:libglapi\nleak:libEGL\nleak:"
         "libGLdispatch\n";
}

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<Window> window, std::unique_ptr<GlBackend> backend, int w, int h)
    : window_(std::move(window)), backend_(std::move(backend)), width_(w), height_(h) {}

RenderSystem::~RenderSystem() {
  backend_.reset();  // GL objects go before their context
  window_.reset();
}

void RenderSystem::warmUp() {
  if (backend_) backend_->warmUp();
}

void RenderSystem::setEarlyFlush(bool on) {
  if (backend_) backend_->setEarlyFlush(on);
}

bool RenderSystem::contextRestored(std::string* error) {
  return backend_ && backend_->contextRestored(error);
}

void RenderSystem::requestScreenshot(std::string path, int frame) {
  screenshotPath_ = std::move(path);
  screenshotFrame_ = frame;
  screenshotWritten_ = screenshotFailed_ = false;
}

std::optional<Image> RenderSystem::capture() {
  if (!backend_) return std::nullopt;
  return backend_->readPixels();
}

void RenderSystem::saveUserScreenshot() {
  userScreenshotPending_ = false;
  if (userScreenshotFolder_.empty()) return;
  if (!backend_) {
    log("WARNING: no screenshot: nothing is drawn in a headless run");
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(userScreenshotFolder_, ec);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  std::filesystem::path base =
      std::filesystem::path(userScreenshotFolder_) / (files::applicationName() + "-" + stamp);
  std::string path = base.string() + ".png";
  for (int n = 2; std::filesystem::exists(path, ec); ++n)
    path = base.string() + "-" + std::to_string(n) + ".png";
  std::string err;
  if (image::savePng(backend_->readPixels(), path, &err)) {
    lastUserScreenshot_ = path;
    log("Screenshot saved to " + path);
  } else {
    log("ERROR: cannot save the screenshot " + path + ": " + err);
  }
}

void RenderSystem::render(Scene& scene) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const InputState& in = Input::state();
  if (in.keyPressed(KeyCode::F3)) debuggui::setFrameRateShown(!debuggui::frameRateShown());
  if (in.keyPressed(KeyCode::F12)) userScreenshotPending_ = true;
  int w = width_, h = height_;
  PixelRect picture{0, 0, w, h};
  if (window_) {
    picture = window_->pictureRect();
    w = picture.width, h = picture.height;
  }
  Input::state().setScreenSize(w, h);
  // A minimised window draws nothing (the overlay's hooks still run: the game may read them).
  const bool draw = backend_ && !(window_ && window_->minimized());
  const bool onScreen = window_ && !window_->offscreen();
  RenderScale& scale = renderScale();
  if (draw) {
    // A page's canvas: the browser draws after the frame returns, so only the time between
    // frames tells whether they keep up.
    if (onScreen && window_->fillsDrawable()) scale.setSignal(RenderScale::Signal::Interval);
    if (onScreen && scale.automatic()) {
      // The first frame starts where it draws as many pixels as the game's own window size. A
      // page's canvas starts at full scale: the page already draws it at no more than two pixels
      // per CSS pixel, and it steps down when frames run long.
      if (frames_ == 0 && !window_->fillsDrawable()) scale.resized(576, 768, w, h);  // kOwnPixels
      scale.resized(backend_->width(), backend_->height(), w, h);
    }
    backend_->setSceneScale(onScreen || !scale.automatic() ? scale.scale() : 1.0f);
    backend_->resize(w, h);
    if (window_ && !window_->offscreen()) {
      int ww = 0, wh = 0;
      window_->drawableSize(ww, wh);
      backend_->placeInWindow(ww, wh, picture.x, picture.y);
    }
    backend_->drawCameras(scene, scene.time().time);
  }
  // The overlay pass: onGui hooks with the debug GUI, drawn over every camera.
  debuggui::newFrame(Input::state(), scene.time().unscaledDeltaTime, w, h);
  gui::beginPass();
  scene.runGuiHooks();
  std::vector<gui::Item> items = gui::endPass();
  ImDrawData* dd = debuggui::render();
  ++frames_;
  if (!draw) {
    if (userScreenshotPending_ && !backend_) saveUserScreenshot();
    return;
  }
  backend_->drawOverlay(items, dd);
  if (!screenshotPath_.empty() && scene.time().frameCount >= screenshotFrame_ && !screenshotWritten_ &&
      !screenshotFailed_) {
    std::string err;
    if (image::savePng(backend_->readPixels(), screenshotPath_, &err)) {
      screenshotWritten_ = true;
      log("Screenshot written to " + screenshotPath_);
    } else {
      screenshotFailed_ = true;
      log("ERROR: cannot write the screenshot " + screenshotPath_ + ": " + err);
    }
  }
  if (userScreenshotPending_) saveUserScreenshot();
  if (onScreen) {
    int ww = 0, wh = 0;
    window_->drawableSize(ww, wh);
    backend_->present(ww, wh, picture.x, picture.y);
    const Clock::time_point waitFrom = Clock::now();
    if (beforeSwap_) beforeSwap_();
    const Clock::duration waited = Clock::now() - waitFrom;
    window_->swap();
    const Clock::time_point end = Clock::now();
    using Seconds = std::chrono::duration<double>;
    if (scale.signal() == RenderScale::Signal::Interval) {
      // A gap of a quarter of a second is a pause (the page hidden, the window behind), not a
      // slow frame; so are the background's slow frames.
      lastCost_ = lastStart_ == Clock::time_point{} ? 0 : Seconds(start - lastStart_).count();
      if (lastCost_ > 0 && lastCost_ < 0.25 && !window_->unfocused()) scale.frame(lastCost_, frameBudget_);
    } else {
      lastCost_ = Seconds(end - start - waited).count();
      scale.frame(lastCost_, frameBudget_);
    }
    lastStart_ = start;
  } else {
    // Nothing else holds an offscreen run back: without a wait per frame the driver queues
    // frames faster than it draws them and memory grows without bound.
    backend_->throttle();
  }
  ProgramCache::firstFrameDrawn();  // the kept shader programs drew a frame
}

RenderSystem* installRendering(Scene& scene, RenderOptions o, std::string* error) {
  std::unique_ptr<Window> window;
  std::unique_ptr<GlBackend> backend;
  // The font atlas bakes on a second thread from the moment the window is open until the first
  // text is drawn, beside the programs, the debug GUI and the first scene. Started before the
  // window, it made start-up slower: the two contend for the process's memory map while the GL
  // driver's libraries fault in. (Its scratch memory goes back with the trim after the first
  // frame.)
  if (o.mode != RenderMode::Headless) {
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.offscreen = o.mode == RenderMode::Offscreen;
    wo.vsync = o.vsync;
    wo.fillDrawable = o.fillDrawable;
    wo.title = o.title;
    wo.appId = o.appId;
    wo.firstPicture = o.firstPicture;
    wo.beforeOpening = o.beforeWindow;
    window = Window::open(wo, error);
    if (!window) return nullptr;
    Font::bakeStandardAhead();
    if (!o.iconResource.empty() && !window->offscreen()) {
      std::string iconError;
      if (auto icon = image::loadResource(o.iconResource, &iconError))
        window->setIcon(*icon);
      else
        log("WARNING: no window icon: " + iconError);
    }
    backend = std::make_unique<GlBackend>(o.mode == RenderMode::Windowed);
    backend->setProgramCache(o.programCacheFile);
    PixelRect picture = window->pictureRect();
    backend->resize(picture.width, picture.height);
    if (!backend->init(error)) return nullptr;
    backend->setDebugGuiFont(debuggui::init());
  } else {
    debuggui::init();
  }
  Input::state().setScreenSize(o.width, o.height);
  Input::state().setDeviceType(DeviceType::Desktop);
  if (o.mode == RenderMode::Windowed) loadRenderScaleSetting();
  if (o.mode == RenderMode::Windowed)
    installInput(scene, std::make_unique<SdlInput>(*window));
  else
    installInput(scene, std::move(o.input));
  auto* rs = scene.addSystem(
      std::make_unique<RenderSystem>(std::move(window), std::move(backend), o.width, o.height));
  if (!o.screenshotPath.empty()) rs->requestScreenshot(o.screenshotPath, o.screenshotFrame);
  rs->setUserScreenshotFolder(o.userScreenshotFolder);
  return rs;
}

}  // namespace engine
