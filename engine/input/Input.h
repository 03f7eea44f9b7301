#pragma once
// Input as the game reads it: touches, the mouse, keys, the device type and the screen size.
// Screen points are pixels with the origin at the bottom left.
//
// The frame loop reads input once per frame (InputSystem::beginFrame): the installed source
// (SDL's events in a window, a ScriptedInput in tests and headless runs) feeds events into the
// InputState, which turns them into this frame's view:
//   - touches in order of first contact, with phases Began, Moved, Stationary, Ended, Canceled;
//     an ended or cancelled touch is listed for one frame and then dropped; a touch that begins
//     and ends within one frame (a quick tap) is listed as Began in that frame and as Ended in
//     the next, so that every reader sees both;
//   - mouse buttons held / pressed this frame / released this frame; "Fire1" is button 0; a
//     button pressed and released within one frame (a touchpad tap) is held and pressed in that
//     frame and released in the next;
//   - keys held / pressed / released this frame.
// The mouse never poses as a touch.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Scene.h"

namespace engine {

// ==== types ===================================================================================
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin bottom left
  Vector2 deltaPosition;  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

enum class DeviceType { Desktop = 0, Handheld = 1 };

// Keys the game and the engine use; the values do not depend on the window library.
enum class KeyCode : int {
  None = 0,
  A = 'a',
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0 = '0',
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space = ' ',
  Return = '\r',
  Escape = 27,
  Backspace = 8,
  Tab = '\t',
  LeftArrow = 256,
  RightArrow,
  UpArrow,
  DownArrow,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  Delete,
  Home,
  End,
};

// A game controller's buttons, by their place on the pad (SDL's game controller names: A is the
// bottom face button, B the right one, whatever the labels on a given pad say).
enum class PadButton : int {
  A = 0x1000,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};

// ==== the state a source writes =================================================================
class InputState {
 public:
  // Starts a new frame: clears the pressed/released flags, drops touches that ended last frame.
  void beginFrame();

  // --- events (from a source, between beginFrame calls) --------------------------------------
  void mouseMove(Vector2 position);
  void mouseButton(int button, bool down);
  void mouseWheel(Vector2 delta) { wheel_ += delta; }
  void key(KeyCode key, bool down);
  void touchDown(int fingerId, Vector2 position);
  void touchMove(int fingerId, Vector2 position);
  void touchUp(int fingerId, Vector2 position);
  void cancelTouches();  // the window lost focus: every touch is cancelled
  void releaseAll();     // buttons and keys up (focus lost)
  void setScreenSize(int width, int height);
  void setDeviceType(DeviceType d) { device_ = d; }
  // A game controller's left stick, each axis -1..1 (x right, y up); zero with none connected.
  void gamepadStick(Vector2 v) { stick_ = v; }
  void padButton(PadButton b, bool down) { key(static_cast<KeyCode>(b), down); }
  void addText(std::string_view utf8) { text_.append(utf8); }
  // The game is in the background: its window minimised or without focus, or its web page
  // hidden. Fed by the frame loop (desktop) or the page (web) before each frame.
  void setInBackground(bool b) { background_ = b; }

  // --- this frame ---------------------------------------------------------------------------
  const std::vector<Touch>& touches() const { return touches_; }
  Vector2 mousePosition() const { return mouse_; }
  Vector2 mouseWheel() const { return wheel_; }
  bool mouseHeld(int b) const { return b >= 0 && b < 3 && held_[b]; }
  bool mousePressed(int b) const { return b >= 0 && b < 3 && pressed_[b]; }
  bool mouseReleased(int b) const { return b >= 0 && b < 3 && released_[b]; }
  bool keyHeld(KeyCode k) const;
  bool keyPressed(KeyCode k) const;
  bool keyReleased(KeyCode k) const;
  DeviceType deviceType() const { return device_; }
  Vector2 gamepadStick() const { return stick_; }
  bool padHeld(PadButton b) const { return keyHeld(static_cast<KeyCode>(b)); }
  bool padPressed(PadButton b) const { return keyPressed(static_cast<KeyCode>(b)); }
  bool padReleased(PadButton b) const { return keyReleased(static_cast<KeyCode>(b)); }
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  const std::string& text() const { return text_; }
  bool inBackground() const { return background_; }
  // The last press was a finger's (a touch began after every key, pad button and mouse click):
  // a player on a touch screen, whom keyboard hints would not help. A mouse click while a finger
  // is down is the system's copy of that touch and changes nothing.
  bool touchedLast() const { return touchedLast_; }

 private:
  struct KeyFlags {
    bool held = false, pressed = false, released = false;
  };
  Touch* findTouch(int fingerId);
  std::vector<Touch> touches_;
  Vector2 mouse_;
  Vector2 wheel_;
  std::array<bool, 3> held_{}, pressed_{}, released_{};
  // Releases that came in the frame of their press, and lifts of touches that began in it: they
  // take effect at the next beginFrame.
  std::array<bool, 3> releaseNext_{};
  std::vector<std::pair<int, Vector2>> liftNext_;
  std::unordered_map<int, KeyFlags> keys_;
  DeviceType device_ = DeviceType::Desktop;
  Vector2 stick_;
  int width_ = 576, height_ = 768;
  std::string text_;
  bool background_ = false;
  bool touchedLast_ = false;
};

// A source of input events, asked once per frame.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void pump(InputState& state, Scene& scene) = 0;
};

// ==== the facade the game reads ================================================================
class Input {
 public:
  static int touchCount();
  static Touch getTouch(int index);  // a default touch for an index out of range
  static const std::vector<Touch>& touches();
  static bool touchSupported() { return true; }
  static Vector3 mousePosition();  // z is 0
  static Vector2 mouseScrollDelta();
  static bool getMouseButton(int button);
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  // Virtual buttons: "Fire1" (mouse button 0), "Fire2" (button 1), "Fire3" (button 2).
  static bool getButton(std::string_view name);
  static bool getButtonDown(std::string_view name);
  static bool getButtonUp(std::string_view name);
  static bool getKey(KeyCode key);
  static bool getKeyDown(KeyCode key);
  static bool getKeyUp(KeyCode key);
  static bool anyKey();
  static DeviceType deviceType();
  static Vector2 gamepadLeftStick();  // -1..1 per axis, x right, y up
  static bool getPadButton(PadButton b) { return state().padHeld(b); }
  static bool getPadButtonDown(PadButton b) { return state().padPressed(b); }
  static bool getPadButtonUp(PadButton b) { return state().padReleased(b); }
  static int screenWidth();
  static int screenHeight();
  // True while the window is minimised or unfocused, or the web page hidden.
  static bool inBackground();

  // The process-wide state (sources and tests write to it).
  static InputState& state();
};

// Input events queued by code that plays as a user would (the steering bot, a demo). They are
// delivered at the start of the next frame, right after the device's own events, so the game
// reads them through the same InputState as the device's.
class InputInjector {
 public:
  static void mouseMove(Vector2 position);
  static void mouseButton(int button, bool down);
  static void touchDown(int fingerId, Vector2 position);
  static void touchMove(int fingerId, Vector2 position);
  static void touchUp(int fingerId, Vector2 position);
  static void key(KeyCode key, bool down);
  static bool pending();                   // events wait for the next frame
  static void deliver(InputState& state);  // the InputSystem calls this every frame
  static void clear();                     // drops what is queued (a new scene)
};

// Reads input at the start of every frame from the installed source.
class InputSystem : public SceneSystem {
 public:
  // A new input system starts with nothing held, touched or queued: what an earlier scene left
  // pressed (a test's last frame) does not leak into this one.
  explicit InputSystem(std::unique_ptr<InputSource> source = nullptr);
  void beginFrame(Scene& scene) override;
  void setSource(std::unique_ptr<InputSource> s) { source_ = std::move(s); }
  InputSource* source() const { return source_.get(); }

 private:
  std::unique_ptr<InputSource> source_;
};

// Input written down beforehand: each action happens at the start of a given frame
// (engine::time().frameCount, 1 for the first frame of the process). For tests and headless runs.
//
//   auto script = std::make_unique<ScriptedInput>();
//   script->mouseDown(10, {100, 200}).dragMouse(11, 20, {100, 200}, {300, 200}).mouseUp(21);
class ScriptedInput : public InputSource {
 public:
  ScriptedInput& mouseMove(int frame, Vector2 position);
  ScriptedInput& mouseDown(int frame, Vector2 position, int button = 0);
  ScriptedInput& mouseUp(int frame, int button = 0);
  // Moves the mouse in even steps over frames [first, last], ending at `to`.
  ScriptedInput& dragMouse(int first, int last, Vector2 from, Vector2 to);
  ScriptedInput& touchDown(int frame, int fingerId, Vector2 position);
  ScriptedInput& touchMove(int frame, int fingerId, Vector2 position);
  ScriptedInput& touchUp(int frame, int fingerId);
  ScriptedInput& dragTouch(int first, int last, int fingerId, Vector2 from, Vector2 to);
  ScriptedInput& cancelTouches(int frame);
  ScriptedInput& keyDown(int frame, KeyCode key);
  ScriptedInput& keyUp(int frame, KeyCode key);
  // Presses and releases a key a frame later.
  ScriptedInput& tapKey(int frame, KeyCode key) { return keyDown(frame, key).keyUp(frame + 1, key); }
  // Presses and releases a controller button a frame later.
  ScriptedInput& tapPad(int frame, PadButton b) {
    return at(frame, [b](InputState& s) { s.padButton(b, true); }).at(frame + 1, [b](InputState& s) {
      s.padButton(b, false);
    });
  }
  // Any custom action.
  ScriptedInput& at(int frame, std::function<void(InputState&)> action);

  void pump(InputState& state, Scene& scene) override;
  bool finished() const;  // no action is left for a later frame

 private:
  struct Action {
    int frame;
    std::function<void(InputState&)> fn;
  };
  std::vector<Action> actions_;  // kept in insertion order; run when their frame comes
  std::unordered_map<int, Vector2> fingers_;
};

// Installs an InputSystem with this source in the scene (or replaces the source of the one
// already there) and returns it.
InputSystem& installInput(Scene& scene, std::unique_ptr<InputSource> source);

}  // namespace engine
