#pragma once
// The SDL window with its OpenGL 3.3 core context, and the SDL input source. An offscreen
// window (SDL's offscreen video driver, EGL on Mesa) gives a GL context without a display, for
// screenshots, tests and benchmarks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/platform/Image.h"

struct SDL_Window;

namespace engine {

// A rectangle of pixels, origin at the bottom left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};
// The largest rectangle of the shape shapeW : shapeH centred in an areaW x areaH area: where the
// picture goes when the window's shape differs from the game's (the rest are bars).
PixelRect fitPicture(int areaW, int areaH, int shapeW, int shapeH);

struct WindowOptions {
  int width = 576;  // the window's first size, and the shape its picture keeps when resized
  int height = 768;
  bool fullscreen = false;
  bool offscreen = false;
  bool vsync = true;
  // The picture takes the whole drawable, whatever its shape, and the host sizes it (a page's
  // canvas): no display size check, no swap interval (the page's animation frames pace it).
  bool fillDrawable = false;
  std::string title = "Quorvane";
  // The desktop's name for the application (its .desktop file's name), given to the window system
  // as the window's class / app id so that docks match the window to its launcher; SDL's
  // SDL_VIDEO_X11_WMCLASS and SDL_VIDEO_WAYLAND_WMCLASS, when the user sets them, win.
  std::string appId;
  // What a window shows the moment its context exists, before any shader is built or any scene
  // is loaded: a clear to this colour and a swap (alpha 0: nothing; the first frame is the first
  // picture).
  Color firstPicture{0, 0, 0, 0};
  // Runs once the video system has started and before the window is made, so that a check that
  // takes a while can run beside SDL's start; an answer that is not empty stops the opening, with
  // that answer as the error.
  std::function<std::string()> beforeOpening;
};

class Window {
 public:
  // Opens the window and makes its context current; null with *error when it cannot.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void swap();
  void toggleFullscreen();
  void setIcon(const Image& icon);
  bool fullscreen() const { return fullscreen_; }
  bool offscreen() const { return offscreen_; }
  bool fillsDrawable() const { return fillDrawable_; }
  // Size of the picture in pixels (larger than the window size on high-DPI screens).
  void drawableSize(int& w, int& h) const;
  void windowSize(int& w, int& h) const;
  // Where the game's picture goes in the drawable: the opening size's shape, as large as fits.
  PixelRect pictureRect() const;
  SDL_Window* sdl() const { return window_; }

  // Minimised or hidden: nothing needs drawing.
  bool minimized() const;
  // Lost the keyboard focus after having had it. A window that never had it (a bare X server
  // without a window manager gives none) counts as in front.
  bool unfocused() const;
  // Takes in the window system's news (focus, minimise) while the loop waits; the events stay
  // queued for the input.
  void pumpEvents();
  // The display's refresh rate in Hz, 0 when it is not known.
  int refreshRate() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool offscreen_ = false;
  bool fillDrawable_ = false;
  int width_ = 0, height_ = 0;  // the offscreen window's size; the picture's shape in a window
  mutable bool hadFocus_ = false;
};

// SDL events into the InputState: mouse (in picture pixels, origin at the picture's bottom left),
// keys, touches (SDL's finger events; the mouse events SDL makes up from touches move the mouse,
// as on phones, but never add touches), window resizing, F11 or Alt+Enter for fullscreen (the
// Return of Alt+Enter is not passed on), and closing the window (quit).
class SdlInput : public InputSource {
 public:
  explicit SdlInput(Window& w) : window_(&w) {}
  ~SdlInput() override;
  void pump(InputState& state, Scene& scene) override;

 private:
  Window* window_;
  // Game controllers, opened as they are plugged in (SDL_GameController*).
  bool padsTried_ = false, padsStarted_ = false;
  std::vector<void*> pads_;
};

}  // namespace engine
