#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include "engine/render/internal/GlApi.h"
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

PixelRect fitPicture(int areaW, int areaH, int shapeW, int shapeH) {
  if (areaW <= 0 || areaH <= 0 || shapeW <= 0 || shapeH <= 0)
    return {0, 0, std::max(areaW, 0), std::max(areaH, 0)};
  PixelRect r;
  // Compare areaW / areaH with shapeW / shapeH without rounding.
  if (int64_t(areaW) * shapeH > int64_t(areaH) * shapeW) {
    r.height = areaH;
    r.width = std::max(1, int(int64_t(areaH) * shapeW / shapeH));
  } else {
    r.width = areaW;
    r.height = std::max(1, int(int64_t(areaW) * shapeH / shapeW));
  }
  r.x = (areaW - r.width) / 2;
  r.y = (areaH - r.height) / 2;
  return r;
}

namespace {
constexpr int kMinimumWindowWidth = 240, kMinimumWindowHeight = 320;
// Desktop windows up to this many pixels have a depth buffer (twice the game's own 576 x 768).
constexpr int64_t kDepthWindowPixels = 2 * 576 * 768;

#ifdef __EMSCRIPTEN__
void pinDriverModules() {}  // the browser's WebGL has no driver modules in the process
#else
// Keeps the GL driver's modules loaded until the process ends, so that whatever they still hold
// at exit stays attributable to them (the sanitizers' leak check names them and skips them).
void pinDriverModules() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        std::string n = info->dlpi_name ? info->dlpi_name : "";
        if (n.find("dri") != std::string::npos || n.find("gallium") != std::string::npos ||
            n.find("LLVM") != std::string::npos || n.find("mesa") != std::string::npos)
          static_cast<std::vector<std::string>*>(out)->push_back(n);
        return 0;
      },
      &names);
  for (const std::string& n : names) dlopen(n.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

// Without a session bus address SDL's input-method and screensaver set-up ask D-Bus to start a
// bus, which forks the whole process to run dbus-launch (and, where that exists, leaves a bus
// daemon behind). With no bus to find, point SDL's start at none for the time of its start.
class NoBusAutolaunch {
 public:
  // Only for a window: an offscreen picture needs no desktop services, and under the sanitizers
  // the failed bus connection there left a dangling thread-local block behind that the leak
  // check trips over at exit.
  explicit NoBusAutolaunch(bool forWindow) {
    if (!forWindow || std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
      std::string bus = std::string(run) + "/bus";
      if (::access(bus.c_str(), F_OK) == 0) return;  // libdbus finds this one on its own
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/no-session-bus", 1);
    set_ = true;
  }
  ~NoBusAutolaunch() {
    if (set_) ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }

 private:
  bool set_ = false;
};

// A clear and a swap through the context's own entry points (the GL loader's first call costs
// more than this whole picture): the window shows the game's colour while the rest starts.
void showFirstPicture(SDL_Window* window, Color c) {
  using ClearColor = void (*)(float, float, float, float);
  using Clear = void (*)(unsigned);
  auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
  auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
  if (!clearColor || !clear) return;
  clearColor(c.r, c.g, c.b, 1.0f);
  clear(0x00004000 /* GL_COLOR_BUFFER_BIT */);
  SDL_GL_SwapWindow(window);
}
}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    const char* drv = SDL_GetCurrentVideoDriver();
    bool isOff = drv && std::string(drv) == "offscreen";
    if (isOff != o.offscreen) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // Offscreen wins over whatever the environment asks for: it is what tests and screenshots need.
    // A window uses whatever driver the user's SDL_VIDEODRIVER asks for (SDL's own choice without).
    if (o.offscreen)
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
      SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!o.appId.empty() && !o.offscreen) {
      ::setenv("SDL_VIDEO_X11_WMCLASS", o.appId.c_str(), 0);
      ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", o.appId.c_str(), 0);
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    NoBusAutolaunch noBus(!o.offscreen);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
  }
  if (o.beforeOpening) {
    std::string problem = o.beforeOpening();
    if (!problem.empty()) {
      if (error) *error = problem;
      return nullptr;
    }
  }
#ifdef __EMSCRIPTEN__
  // WebGL 2: OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // An offscreen window only hosts the context. A web page's canvas has a depth buffer. So has a
  // desktop window up to twice the game's own pixels: there the scene draws straight into it at
  // full scale. A bigger one, which draws the scene smaller and stretches it, is made without:
  // the stretch and the interface then go straight into it through a software renderer's quick
  // path, and the scene keeps its depth in a picture of its own (see GlBackend).
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, o.offscreen ? 0 : 24);
#else
  int64_t pixels = int64_t(o.width) * o.height;
  SDL_DisplayMode desktop;
  if (o.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) pixels = int64_t(desktop.w) * desktop.h;
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, !o.offscreen && pixels <= kDepthWindowPixels ? 24 : 0);
#endif
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.offscreen) flags |= SDL_WINDOW_HIDDEN;
  if (o.fullscreen && !o.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  auto w = std::unique_ptr<Window>(new Window());
  w->offscreen_ = o.offscreen;
  w->fillDrawable_ = o.fillDrawable;
  w->width_ = o.width;
  w->height_ = o.height;
  // An offscreen window's own surface is never shown (we draw into our frame buffer): keep it tiny.
  int cw = o.offscreen ? 16 : o.width, ch = o.offscreen ? 16 : o.height;
  w->window_ =
      SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, cw, ch, flags);
  if (!w->window_) return fail("window");
  // Small enough for a corner of the screen, large enough to read and steer.
  if (!o.offscreen) SDL_SetWindowMinimumSize(w->window_, kMinimumWindowWidth, kMinimumWindowHeight);
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return fail("OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(w->window_, w->context_);
  pinDriverModules();
  // A size beyond what the display shows or the driver draws into is refused, not clipped.
  auto refuse = [&](const std::string& limit, int lw, int lh) {
    if (error)
      *error = "--window " + std::to_string(o.width) + "x" + std::to_string(o.height) + " is beyond " +
               limit + " (" + std::to_string(lw) + "x" + std::to_string(lh) + ")";
    return nullptr;
  };
  GLint renderbuffer = 0, viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  int maxW = std::min<int>(renderbuffer, viewport[0]), maxH = std::min<int>(renderbuffer, viewport[1]);
  if (maxW > 0 && maxH > 0 && (o.width > maxW || o.height > maxH))
    return refuse("the driver's limit", maxW, maxH);
  SDL_DisplayMode mode;
  if (!o.offscreen && !o.fillDrawable &&
      SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(w->window_), &mode) == 0 &&
      (o.width > mode.w || o.height > mode.h))
    return refuse("the display", mode.w, mode.h);
  if (!o.offscreen && !o.fillDrawable) {
    // vsync caps the frame rate at the display's; the loop also caps at the target rate.
    if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    if (o.firstPicture.a > 0) showFirstPicture(w->window_, o.firstPicture);
  }
  w->fullscreen_ = o.fullscreen && !o.offscreen;
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::swap() {
  if (!offscreen_) SDL_GL_SwapWindow(window_);
}

void Window::toggleFullscreen() {
  if (offscreen_) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::setIcon(const Image& icon) {
  if (offscreen_ || !icon.valid()) return;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.pixels.data()), icon.width, icon.height,
                                         32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
}

PixelRect Window::pictureRect() const {
  int w = 0, h = 0;
  drawableSize(w, h);
  if (offscreen_ || fillDrawable_) return {0, 0, w, h};
  return fitPicture(w, h, width_, height_);
}

void Window::drawableSize(int& w, int& h) const {
  if (offscreen_) {
    w = width_, h = height_;
    return;
  }
  SDL_GL_GetDrawableSize(window_, &w, &h);
}

void Window::windowSize(int& w, int& h) const {
  if (offscreen_) {
    w = width_, h = height_;
    return;
  }
  SDL_GetWindowSize(window_, &w, &h);
}

bool Window::minimized() const {
  if (offscreen_) return false;
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool Window::unfocused() const {
  if (offscreen_) return false;
  bool focused = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
  if (focused) hadFocus_ = true;
  return hadFocus_ && !focused;
}

void Window::pumpEvents() {
  if (!offscreen_) SDL_PumpEvents();
}

int Window::refreshRate() const {
  if (offscreen_) return 0;
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

namespace {
KeyCode mapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>('a' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:  // either Enter presses a button, and Alt with either one toggles fullscreen
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    default:
      return KeyCode::None;
  }
}
std::optional<PadButton> padButtonOf(uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    default:
      return std::nullopt;
  }
}
}  // namespace

SdlInput::~SdlInput() {
  for (void* p : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(p));
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::pump(InputState& s, Scene& scene) {
  // Controllers already plugged in arrive as "added" events once the subsystem starts.
  if (!padsTried_) {
    padsTried_ = true;
    padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }
  int dw = 0, dh = 0, ww = 0, wh = 0;
  window_->drawableSize(dw, dh);
  window_->windowSize(ww, wh);
  float sx = ww > 0 ? float(dw) / ww : 1.0f, sy = wh > 0 ? float(dh) / wh : 1.0f;
  PixelRect pic = window_->pictureRect();
  s.setScreenSize(pic.width, pic.height);
  // Window points (top-left origin) to picture pixels (bottom-left origin, bars excluded).
  auto mouseAt = [&](int x, int y) { return Vector2(x * sx - pic.x, dh - y * sy - pic.y); };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        if (!scene.quitRequested()) scene.quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          s.cancelTouches();
          s.releaseAll();
        }
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          window_->drawableSize(dw, dh);
          pic = window_->pictureRect();
          s.setScreenSize(pic.width, pic.height);
        }
        break;
      case SDL_MOUSEMOTION:
        s.mouseMove(mouseAt(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                : e.button.button == SDL_BUTTON_RIGHT  ? 1
                : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                       : -1;
        s.mouseMove(mouseAt(e.button.x, e.button.y));
        s.mouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEWHEEL:
        s.mouseWheel({float(e.wheel.x), float(e.wheel.y)});
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        KeyCode k = mapKey(e.key.keysym.sym);
        bool altEnter = k == KeyCode::Return && (e.key.keysym.mod & KMOD_ALT);
        if ((k == KeyCode::F11 || altEnter) && e.type == SDL_KEYDOWN) window_->toggleFullscreen();
        if (altEnter) break;
        if (k != KeyCode::None) s.key(k, e.type == SDL_KEYDOWN);
        break;
      }
      case SDL_TEXTINPUT:
        s.addText(e.text.text);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        for (size_t i = 0; i < pads_.size(); ++i) {
          auto* pad = static_cast<SDL_GameController*>(pads_[i]);
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which) {
            SDL_GameControllerClose(pad);
            pads_.erase(pads_.begin() + long(i));
            s.gamepadStick({});
            break;
          }
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (std::optional<PadButton> b = padButtonOf(e.cbutton.button))
          s.padButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION: {
        float v = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
        Vector2 stick = s.gamepadStick();
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) s.gamepadStick({v, stick.y});
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) s.gamepadStick({stick.x, -v});  // SDL's y points down
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        Vector2 p{e.tfinger.x * dw - pic.x, (1.0f - e.tfinger.y) * dh - pic.y};
        int id = static_cast<int>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN)
          s.touchDown(id, p);
        else if (e.type == SDL_FINGERMOTION)
          s.touchMove(id, p);
        else
          s.touchUp(id, p);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace engine
