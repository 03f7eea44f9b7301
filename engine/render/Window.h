#pragma once
// The SDL window with its OpenGL 3.3 core context, and the SDL input source. An offscreen
// window (SDL's offscreen video driver, EGL on Mesa) gives a GL context without a display, for
// screenshots, tests and benchmarks.
#include <memory>
#include <vector>
#include <string>

#include "engine/input/Input.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
  int width = 576;
  int height = 768;
  bool fullscreen = false;
  bool offscreen = false;
  bool vsync = true;
  std::string title = "Quorvane";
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
  bool fullscreen() const { return fullscreen_; }
  bool offscreen() const { return offscreen_; }
  // Size of the picture in pixels (larger than the window size on high-DPI screens).
  void drawableSize(int& w, int& h) const;
  void windowSize(int& w, int& h) const;
  SDL_Window* sdl() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool offscreen_ = false;
  int width_ = 0, height_ = 0;  // for the offscreen window
};

// SDL events into the InputState: mouse (in drawable pixels, origin bottom left), keys, touches
// (SDL's finger events; the mouse events SDL makes up from touches move the mouse, as on phones,
// but never add touches), window resizing, F11 for fullscreen, and closing the window (quit).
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
