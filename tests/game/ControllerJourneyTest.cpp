// A player with only a game controller: SDL's virtual controller, plugged in after the start,
// goes from the main menu through a race and its end back to the main menu. Its buttons reach the
// game through SDL's own events and the window's input, as a real pad's do.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "GameFlowFixture.h"
#include "engine/render/Window.h"
#include "src/core/clGameData.h"
#include "src/core/clMenuAutoplay.h"

namespace {
using flow_test::FirstScene;

struct VirtualPad {
  SDL_Joystick* joystick = nullptr;
  int index = -1;
  VirtualPad() {
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;      // every axis, in SDL's order
    d.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;  // every button, in SDL's order
    d.name = "Virtual pad";
    index = SDL_JoystickAttachVirtualEx(&d);
    if (index >= 0) joystick = SDL_JoystickOpen(index);
  }
  ~VirtualPad() {
    if (joystick) SDL_JoystickClose(joystick);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
  }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
  }
  void stickX(float x) { SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x * 32767)); }
};

TEST(ControllerJourney, FromTheMainMenuThroughARaceAndBackWithTheControllerAlone) {
  FirstScene s;
  std::string error;
  engine::WindowOptions wo;
  wo.offscreen = true;
  wo.width = 288;
  wo.height = 384;
  // An offscreen window never has the keyboard focus, and SDL passes a pad's buttons only to a
  // window that has it, unless told otherwise.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  std::unique_ptr<engine::Window> window = engine::Window::open(wo, &error);
  ASSERT_TRUE(window) << error;
  engine::installInput(s.game.scene(), std::make_unique<engine::SdlInput>(*window));
  ASSERT_TRUE(s.bootToMenu());
  ASSERT_TRUE(s.stepUntil([] { return clMenuAutoplay::mRestingPlayButton() != nullptr; }, 120));

  VirtualPad pad;  // plugged in with the menu up
  ASSERT_TRUE(pad.joystick) << SDL_GetError();
  s.step(3);
  auto press = [&](SDL_GameControllerButton b) {
    pad.button(b, true);
    s.step(2);
    pad.button(b, false);
    s.step(2);
  };
  // The d-pad shows the focus on play; A presses it (a new profile's tutorial takes A too).
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  ASSERT_NE(FirstScene::menus()->pFocus.mFocused(), nullptr) << "the d-pad arrived as a button";
  press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(s.stepUntil(
      [&] {
        if (clGameData::pGame.pRunning) return true;
        press(SDL_CONTROLLER_BUTTON_A);
        return false;
      },
      60 * 4))
      << "A started the race";

  // The stick steers: it sweeps slowly from side to side, so that nothing holds the racer.
  int frame = 0;
  bool focusInRace = false;
  ASSERT_TRUE(s.stepUntil(
      [&] {
        pad.stickX(0.8f * std::sin(++frame * 0.02f));
        if (frame > 60 && clGameData::pGame.pRunning && FirstScene::menus()->pFocus.mFocused())
          focusInRace = true;
        return !clGameData::pGame.pRunning;
      },
      60 * 120))
      << "the race never ended";
  EXPECT_FALSE(focusInRace) << "in the race the stick steers; it shows no focus on the race's buttons";
  pad.stickX(0);

  // The results (when the flow shows them) go on with A, back to the main menu; A is pressed
  // only on a screen other than the main menu, where it would start the next race.
  int wait = 0;
  bool results = false;
  ASSERT_TRUE(s.stepUntil(
      [&] {
        if (FirstScene::menuUp()) return true;
        clMenuManager* m = FirstScene::menus();
        if (m->activeSubMenuIndex != clMenuManager::SUB_IDX_NONE &&
            m->activeSubMenuIndex != clMenuManager::SUB_IDX_MAIN_MENU)
          results = true;
        if (++wait % 30 == 0 && m->IsMenuIdle() && m->activeSubMenuIndex != clMenuManager::SUB_IDX_NONE &&
            m->activeSubMenuIndex != clMenuManager::SUB_IDX_MAIN_MENU)
          press(SDL_CONTROLLER_BUTTON_A);
        return false;
      },
      60 * 15))
      << "the main menu came back";
  EXPECT_FALSE(clGameData::pGame.pRunning);
  EXPECT_TRUE(results) << "the race's results were shown and A went on from them";
}

}  // namespace
