#include "src/util/clFPS.h"

#include <cstdio>

#include "engine/input/Input.h"
#include "engine/render/DebugGui.h"
#include "engine/render/Gui.h"
#include "engine/scene/Time.h"

void clFPS::onUpdate() { deltaTime += (engine::time().deltaTime - deltaTime) * 0.1f; }

std::string clFPS::mText() const {
  char buf[64];
  float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
  std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", double(deltaTime * 1000.0f), double(fps));
  return buf;
}

void clFPS::onGui() {
  if (!engine::debuggui::frameRateShown()) return;  // off until the player presses F3
  int w = engine::Input::screenWidth(), h = engine::Input::screenHeight();
  int size = h * 2 / 100;
  engine::gui::setColor(engine::Color::white());
  engine::gui::label(engine::Rect(0, 0, float(w), float(size)), mText(), float(size),
                     engine::TextAnchor::UpperLeft);
}
