#include "engine/render/RenderSetup.h"

#include <epoxy/gl.h>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/DebugGui.h"
#include "engine/render/Gui.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"

// Mesa, SDL and the X libraries keep a few allocations until the process ends; the leak checker
// of sanitized builds is told about them here so that it reports only our own leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa\nleak:libEGL_mesa\nleak:libgallium\nleak:libLLVM\nleak:swrast_dri\nleak:libdrm\n"
         "leak:libSDL2\nleak:libX11\nleak:libxcb\nleak:libdbus\nleak:libglapi\nleak:libEGL\nleak:libGLdispatch\n";
}

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<Window> window, std::unique_ptr<GlBackend> backend, int w, int h)
    : window_(std::move(window)), backend_(std::move(backend)), width_(w), height_(h) {}

RenderSystem::~RenderSystem() {
  backend_.reset();  // GL objects go before their context
  window_.reset();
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

void RenderSystem::render(Scene& scene) {
  int w = width_, h = height_;
  if (window_) window_->drawableSize(w, h);
  Input::state().setScreenSize(w, h);
  if (backend_) {
    backend_->resize(w, h);
    backend_->drawCameras(scene, scene.time().time);
  }
  // The overlay pass: onGui hooks with the debug GUI, drawn over every camera.
  debuggui::newFrame(Input::state(), scene.time().unscaledDeltaTime, w, h);
  gui::beginPass();
  scene.runGuiHooks();
  std::vector<gui::Item> items = gui::endPass();
  ImDrawData* dd = debuggui::render();
  ++frames_;
  if (!backend_) return;
  backend_->drawOverlay(items, dd);
  if (!screenshotPath_.empty() && scene.time().frameCount >= screenshotFrame_ && !screenshotWritten_ && !screenshotFailed_) {
    std::string err;
    if (image::savePng(backend_->readPixels(), screenshotPath_, &err)) {
      screenshotWritten_ = true;
      log("Screenshot written to " + screenshotPath_);
    } else {
      screenshotFailed_ = true;
      log("ERROR: cannot write the screenshot " + screenshotPath_ + ": " + err);
    }
  }
  if (window_ && !window_->offscreen()) {
    int ww = 0, wh = 0;
    window_->drawableSize(ww, wh);
    backend_->present(ww, wh);
    window_->swap();
  }
}

RenderSystem* installRendering(Scene& scene, RenderOptions o, std::string* error) {
  std::unique_ptr<Window> window;
  std::unique_ptr<GlBackend> backend;
  // The font atlas is baked when the first text is drawn, on this thread: baking it on a second
  // thread while the GL driver loads made start-up slower (the two contend for the process's
  // memory map while the driver's libraries fault in), and left its scratch memory stranded in
  // that thread's malloc arena.
  if (o.mode != RenderMode::Headless) {
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.offscreen = o.mode == RenderMode::Offscreen;
    wo.vsync = o.vsync;
    wo.title = o.title;
    window = Window::open(wo, error);
    if (!window) return nullptr;
    backend = std::make_unique<GlBackend>();
    int w = o.width, h = o.height;
    window->drawableSize(w, h);
    backend->resize(w, h);
    if (!backend->init(error)) return nullptr;
    backend->setDebugGuiFont(debuggui::init());
  } else {
    debuggui::init();
  }
  Input::state().setScreenSize(o.width, o.height);
  Input::state().setDeviceType(DeviceType::Desktop);
  if (o.mode == RenderMode::Windowed) installInput(scene, std::make_unique<SdlInput>(*window));
  else installInput(scene, std::move(o.input));
  auto* rs = scene.addSystem(std::make_unique<RenderSystem>(std::move(window), std::move(backend), o.width, o.height));
  if (!o.screenshotPath.empty()) rs->requestScreenshot(o.screenshotPath, o.screenshotFrame);
  return rs;
}

void resetRenderState() {
  Input::state() = InputState{};
  resetSortingLayers();
}

}  // namespace engine
