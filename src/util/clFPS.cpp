#include "src/util/clFPS.h"

#include <cmath>
#include <cstdio>

#include "engine/input/Input.h"
#include "engine/render/DebugGui.h"
#include "engine/render/Gui.h"
#include "engine/scene/Time.h"

void clFPS::onUpdate() { deltaTime += (engine::time().deltaTime - deltaTime) * 0.1f; }

namespace {
// The number with that many decimals, an exact half rounded away from zero (printf alone rounds
// it to even: 31.25 would read "31.2").
std::string fixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::round(value * scale) / scale);
  return buf;
}
}  // namespace

std::string clFPS::mText() const {
  float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
  return fixed(double(deltaTime) * 1000.0, 1) + " ms (" + fixed(double(fps), 0) + " fps)";
}

void clFPS::onGui() {
  if (!engine::debuggui::frameRateShown()) return;  // off until the player presses F3
  int w = engine::Input::screenWidth(), h = engine::Input::screenHeight();
  int size = h * 2 / 100;
  engine::gui::setColor(engine::Color::white());
  engine::gui::label(engine::Rect(0, 0, float(w), float(size)), mText(), float(size),
                     engine::TextAnchor::UpperLeft);
}
