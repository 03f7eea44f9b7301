/*
 * Turns a stream of input events into a view that holds still for one frame.
 * InputSystem::beginFrame ages the shared InputState, lets the source write the new events and
 * then delivers the injected ones; the game reads the result through the static Input calls. A
 * release that would hide a press of the same frame is put off to the next beginFrame. Nothing
 * here locks, so events and reads belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/scene/ProcessState.h"
#include "engine/scene/Time.h"

namespace engine {

// ---- InputState -------------------------------------------------------------------------------

void InputState::beginFrame() {
  // Must come before the phases are reset below, or an ended touch would turn Stationary and stay
  // in the list.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  pressed_ = {};
  released_ = {};
  for (auto& [k, f] : keys_) f.pressed = f.released = false;
  wheel_ = {};
  text_.clear();
  // What a quick tap left for this frame.
  for (int b = 0; b < 3; ++b)
    if (releaseNext_[b]) {
      // Cleared before the call, because mouseButton() ignores the button while this is set.
      // pressed_ is already empty, so the release takes effect now instead of being put off again.
      releaseNext_[b] = false;
      mouseButton(b, false);
    }
  auto lifts = std::move(liftNext_);
  liftNext_.clear();
  // The touches are Stationary by now, so touchUp() ends them at once rather than queueing the
  // lift again.
  for (const auto& [id, p] : lifts) touchUp(id, p);
}

void InputState::mouseMove(Vector2 p) { mouse_ = p; }

void InputState::mouseButton(int b, bool down) {
  if (b < 0 || b >= 3) return;
  if (releaseNext_[b]) return;  // a second click inside the frame of a quick one: one click
  if (!down && held_[b] && pressed_[b]) {
    releaseNext_[b] = true;  // pressed this frame: held in it, released in the next
    return;
  }
  // A touch that has ended but is still listed does not count as a finger down.
  if (down && touchedLast_) {
    bool fingerDown = false;
    for (const Touch& t : touches_)
      fingerDown |= t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    if (!fingerDown) touchedLast_ = false;
  }
  // Only a change of state sets a flag; a repeated down or up does nothing.
  if (down && !held_[b]) pressed_[b] = true;
  if (!down && held_[b]) released_[b] = true;
  held_[b] = down;
}

// A repeated down from a key held in is not a new press. Unlike a mouse button, a key that goes
// down and up within one frame is pressed and released in that same frame, and not held.
void InputState::key(KeyCode k, bool down) {
  KeyFlags& f = keys_[static_cast<int>(k)];
  if (down) touchedLast_ = false;
  if (down && !f.held) f.pressed = true;
  if (!down && f.held) f.released = true;
  f.held = down;
}

// Uses find() so that asking about a key does not add it to the map; a key not seen yet reads as
// up.
bool InputState::keyHeld(KeyCode k) const {
  auto it = keys_.find(static_cast<int>(k));
  return it != keys_.end() && it->second.held;
}
bool InputState::keyPressed(KeyCode k) const {
  auto it = keys_.find(static_cast<int>(k));
  return it != keys_.end() && it->second.pressed;
}
bool InputState::keyReleased(KeyCode k) const {
  auto it = keys_.find(static_cast<int>(k));
  return it != keys_.end() && it->second.released;
}

// Skips finished touches, so a finger id used again in the same frame gets a new touch while the
// old one is still listed.
Touch* InputState::findTouch(int id) {
  for (Touch& t : touches_)
    if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

void InputState::touchDown(int id, Vector2 p) {
  // A second down for a finger already on the screen counts as a move, which keeps one live touch
  // per finger.
  if (findTouch(id)) {
    touchMove(id, p);
    return;
  }
  touches_.push_back(Touch{id, p, {}, TouchPhase::Began});
  touchedLast_ = true;
}

void InputState::touchMove(int id, Vector2 p) {
  Touch* t = findTouch(id);
  if (!t || (t->position == p)) return;
  // Adds up over the frame: moves from x = 10 to 13 and then to 17 give a delta of 7.
  t->deltaPosition += p - t->position;
  t->position = p;
  // A touch that moves in its first frame stays Began, so its reader does not miss the start.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void InputState::touchUp(int id, Vector2 p) {
  Touch* t = findTouch(id);
  if (!t) return;
  if (t->phase == TouchPhase::Began) {
    // Began this frame: it ends in the next, so that its reader sees both phases.
    for (const auto& lift : liftNext_)
      if (lift.first == id) return;
    liftNext_.push_back({id, p});
    return;
  }
  t->deltaPosition += p - t->position;
  t->position = p;
  t->phase = TouchPhase::Ended;
}

void InputState::cancelTouches() {
  // The waiting lifts belong to touches that are cancelled here, so there is nothing left for them
  // to end.
  liftNext_.clear();
  for (Touch& t : touches_)
    if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
}

void InputState::releaseAll() {
  // The releases put off are recorded right here, so beginFrame() must not repeat them.
  releaseNext_ = {};
  for (int b = 0; b < 3; ++b) {
    // Keeps a release already seen this frame for a button that is no longer held.
    released_[b] = released_[b] || held_[b];
    held_[b] = false;
  }
  stick_ = {};
  for (auto& [k, f] : keys_)
    if (f.held) {
      f.held = false;
      f.released = true;
    }
}

void InputState::setScreenSize(int w, int h) {
  // At least 1 each way, so a window reported as 0 by 0 still has a size that can be divided by.
  width_ = std::max(w, 1);
  height_ = std::max(h, 1);
}

// ---- facade -----------------------------------------------------------------------------------

InputState& Input::state() {
  static InputState s;
  return s;
}
// Assigns into the existing object, so references handed out by state() stay valid.
QUORVANE_PROCESS_STATE(s) { Input::state() = InputState{}; }

int Input::touchCount() { return static_cast<int>(state().touches().size()); }
Touch Input::getTouch(int i) {
  const auto& t = state().touches();
  return i >= 0 && i < static_cast<int>(t.size()) ? t[i] : Touch{};
}
const std::vector<Touch>& Input::touches() { return state().touches(); }
Vector3 Input::mousePosition() { return Vector3(state().mousePosition()); }
Vector2 Input::mouseScrollDelta() { return state().mouseWheel(); }
bool Input::getMouseButton(int b) { return state().mouseHeld(b); }
bool Input::getMouseButtonDown(int b) { return state().mousePressed(b); }
bool Input::getMouseButtonUp(int b) { return state().mouseReleased(b); }

namespace {
// An unknown name gives -1, which the range checks in InputState answer with false.
int buttonOf(std::string_view name) {
  if (name == "Fire1") return 0;
  if (name == "Fire2") return 1;
  if (name == "Fire3") return 2;
  return -1;
}
}  // namespace

bool Input::getButton(std::string_view n) { return getMouseButton(buttonOf(n)); }
bool Input::getButtonDown(std::string_view n) { return getMouseButtonDown(buttonOf(n)); }
bool Input::getButtonUp(std::string_view n) { return getMouseButtonUp(buttonOf(n)); }
bool Input::getKey(KeyCode k) { return state().keyHeld(k); }
bool Input::getKeyDown(KeyCode k) { return state().keyPressed(k); }
bool Input::getKeyUp(KeyCode k) { return state().keyReleased(k); }
bool Input::anyKey() {
  for (int b = 0; b < 3; ++b)
    if (getMouseButton(b)) return true;
  // Relies on End being the highest keyboard code. Controller buttons start at 0x1000, far above
  // it, so they do not count as a key here.
  for (int k = 1; k <= static_cast<int>(KeyCode::End); ++k)
    if (state().keyHeld(static_cast<KeyCode>(k))) return true;
  return false;
}
DeviceType Input::deviceType() { return state().deviceType(); }
int Input::screenWidth() { return state().screenWidth(); }
Vector2 Input::gamepadLeftStick() { return state().gamepadStick(); }
int Input::screenHeight() { return state().screenHeight(); }
bool Input::inBackground() { return state().inBackground(); }

// ---- system -----------------------------------------------------------------------------------

InputSystem::InputSystem(std::unique_ptr<InputSource> source) : source_(std::move(source)) {
  InputInjector::clear();
  InputState& s = Input::state();
  // Releasing and cancelling also empty the two lists of put-off events, so the beginFrame() below
  // has none to replay. The mouse position, screen size and device type carry over.
  s.releaseAll();
  s.cancelTouches();
  s.setInBackground(false);  // a new scene starts in front
  s.beginFrame();            // the releases and cancellations are not news to the new scene
}

void InputSystem::beginFrame(Scene& scene) {
  // Must run first: it clears the pressed and released flags, and would wipe out the new events if
  // it came after them.
  Input::state().beginFrame();
  if (source_) source_->pump(Input::state(), scene);
  InputInjector::deliver(Input::state());
}

// ---- injected input ---------------------------------------------------------------------------

namespace {
std::vector<std::function<void(InputState&)>>& injected() {
  static std::vector<std::function<void(InputState&)>> q;
  return q;
}
}  // namespace

void InputInjector::mouseMove(Vector2 p) {
  injected().push_back([p](InputState& s) { s.mouseMove(p); });
}
void InputInjector::mouseButton(int b, bool down) {
  injected().push_back([b, down](InputState& s) { s.mouseButton(b, down); });
}
void InputInjector::touchDown(int id, Vector2 p) {
  injected().push_back([id, p](InputState& s) { s.touchDown(id, p); });
}
void InputInjector::touchMove(int id, Vector2 p) {
  injected().push_back([id, p](InputState& s) { s.touchMove(id, p); });
}
void InputInjector::touchUp(int id, Vector2 p) {
  injected().push_back([id, p](InputState& s) { s.touchUp(id, p); });
}
void InputInjector::key(KeyCode k, bool down) {
  injected().push_back([k, down](InputState& s) { s.key(k, down); });
}
bool InputInjector::pending() { return !injected().empty(); }
void InputInjector::deliver(InputState& state) {
  // The queue is emptied before anything runs, so an event queued by one of these calls waits for
  // the next frame and does not change the list being walked.
  auto due = std::move(injected());
  injected().clear();
  for (auto& fn : due) fn(state);
}
void InputInjector::clear() { injected().clear(); }

InputSystem& installInput(Scene& scene, std::unique_ptr<InputSource> source) {
  if (InputSystem* s = scene.system<InputSystem>()) {
    // Only the source changes: keys, buttons and touches keep their state, unlike with a new
    // InputSystem.
    s->setSource(std::move(source));
    return *s;
  }
  return *scene.addSystem(std::make_unique<InputSystem>(std::move(source)));
}

// ---- scripted input ---------------------------------------------------------------------------

ScriptedInput& ScriptedInput::at(int frame, std::function<void(InputState&)> fn) {
  actions_.push_back({frame, std::move(fn)});
  return *this;
}
ScriptedInput& ScriptedInput::mouseMove(int f, Vector2 p) {
  return at(f, [p](InputState& s) { s.mouseMove(p); });
}
ScriptedInput& ScriptedInput::mouseDown(int f, Vector2 p, int b) {
  return at(f, [p, b](InputState& s) {
    // Moved first, so the press happens at the new position.
    s.mouseMove(p);
    s.mouseButton(b, true);
  });
}
ScriptedInput& ScriptedInput::mouseUp(int f, int b) {
  return at(f, [b](InputState& s) { s.mouseButton(b, false); });
}
ScriptedInput& ScriptedInput::dragMouse(int first, int last, Vector2 from, Vector2 to) {
  // Frames 11 to 20 make n = 10: frame 11 goes a tenth of the way and frame 20 reaches `to`. If
  // last is before first, one step goes straight to `to`.
  int n = std::max(last - first + 1, 1);
  for (int i = 0; i < n; ++i) mouseMove(first + i, Vector2::lerp(from, to, float(i + 1) / float(n)));
  return *this;
}
ScriptedInput& ScriptedInput::touchDown(int f, int id, Vector2 p) {
  return at(f, [this, id, p](InputState& s) {
    // Noted when the action runs, not when it is written, so that touchUp() lifts the finger where
    // it last was. The action holds `this`, so the script must stay at the same address until it
    // has run.
    fingers_[id] = p;
    s.touchDown(id, p);
  });
}
ScriptedInput& ScriptedInput::touchMove(int f, int id, Vector2 p) {
  return at(f, [this, id, p](InputState& s) {
    fingers_[id] = p;
    s.touchMove(id, p);
  });
}
ScriptedInput& ScriptedInput::touchUp(int f, int id) {
  return at(f, [this, id](InputState& s) { s.touchUp(id, fingers_[id]); });
}
ScriptedInput& ScriptedInput::dragTouch(int first, int last, int id, Vector2 from, Vector2 to) {
  int n = std::max(last - first + 1, 1);
  for (int i = 0; i < n; ++i) touchMove(first + i, id, Vector2::lerp(from, to, float(i + 1) / float(n)));
  return *this;
}
ScriptedInput& ScriptedInput::cancelTouches(int f) {
  return at(f, [](InputState& s) { s.cancelTouches(); });
}
ScriptedInput& ScriptedInput::keyDown(int f, KeyCode k) {
  return at(f, [k](InputState& s) { s.key(k, true); });
}
ScriptedInput& ScriptedInput::keyUp(int f, KeyCode k) {
  return at(f, [k](InputState& s) { s.key(k, false); });
}

void ScriptedInput::pump(InputState& state, Scene& scene) {
  const int frame = scene.time().frameCount;
  // Actions due now (or missed because the source came late) run in the order they were written.
  std::vector<Action> due;
  std::vector<Action> later;
  // Split before anything runs, so an action may call at() on this script; what it adds waits for
  // a later pump.
  for (auto& a : actions_) (a.frame <= frame ? due : later).push_back(std::move(a));
  actions_ = std::move(later);
  // Overdue actions run by frame, and the stable sort keeps the written order within a frame: a
  // press written before a release stays before it.
  std::stable_sort(due.begin(), due.end(),
                   [](const Action& a, const Action& b) { return a.frame < b.frame; });
  for (auto& a : due) a.fn(state);
}

bool ScriptedInput::finished() const { return actions_.empty(); }

}  // namespace engine
