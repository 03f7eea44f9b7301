/*
 * Draws a tinted full-screen texture with an optional timed fade, and a small window of frame
 * figures. Both read the scene's unscaled time. The fade is measured from the moment onStart ran,
 * and the codec at the end fills its settings from scene data.
 */
#include "engine/render/internal/OverlayComponents.h"

#include <imgui.h>

#include <cstdio>

#include "engine/input/Input.h"
#include "engine/render/DebugGui.h"
#include "engine/render/Gui.h"
#include "engine/render/RenderSetup.h"
#include "engine/render/internal/GlBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace engine {

void ScreenOverlay::onStart() { startedAt_ = object().scene().time().unscaledTime; }

float ScreenOverlay::currentAlpha() const {
  float a = alpha;
  if (fade.active()) {
    // With from 1, to 0, delay 0.5 and duration 2, t is (1.5 - 0.5) / 2 = 0.5 at 1.5 s after the
    // start, which halves alpha; active() keeps a zero duration out of this division.
    float t = (object().scene().time().unscaledTime - startedAt_ - fade.delay) / fade.duration;
    a *= mathf::lerp(fade.from, fade.to, t);
  }
  return a;
}

void ScreenOverlay::onGui() {
  float a = currentAlpha() * color.a;
  if (a <= 0) return;
  // The depth is put back afterwards, while the colour is left at white whatever it was before.
  int oldDepth = gui::depth();
  gui::setDepth(depth);
  gui::setColor(Color(color.r, color.g, color.b, a));
  gui::drawTexture(Rect(0, 0, float(Input::screenWidth()), float(Input::screenHeight())),
                   texture ? texture : Texture::white());
  gui::setColor(Color::white());
  gui::setDepth(oldDepth);
}

// Closes a tenth of the gap per update: from the initial 16.7 ms, one 50 ms frame moves the
// reading to only 20 ms.
void DebugStats::onUpdate() { smoothed_ += (object().scene().time().unscaledDeltaTime - smoothed_) * 0.1f; }

void DebugStats::onGui() {
  if (!debuggui::frameRateShown()) return;  // F3
  ImGui::SetNextWindowPos(ImVec2(position.x, position.y), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.6f);
  ImGui::Begin("Stats", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                   ImGuiWindowFlags_NoNav);
  float ms = smoothed_ * 1000.0f;
  ImGui::Text("%.1f ms (%.0f fps)", ms, smoothed_ > 0 ? 1.0f / smoothed_ : 0.0f);
  if (auto* rs = object().scene().system<RenderSystem>(); rs && rs->backend())
    ImGui::Text("%d draw calls", rs->backend()->stats().drawCalls);
  ImGui::Text("%d objects", static_cast<int>(object().scene().objectCount()));
  ImGui::End();
}

void FieldCodec<OverlayFade>::read(FieldReader& r, OverlayFade& out) {
  if (!r.isObject()) {
    r.fail("expected { from, to, duration, delay }");
    return;
  }
  // Only the keys present are written, so a setting left out keeps the value it had in out.
  for (const std::string& k : r.keys()) {
    FieldReader m = r.member(k);
    if (k == "from")
      FieldCodec<float>::read(m, out.from);
    else if (k == "to")
      FieldCodec<float>::read(m, out.to);
    else if (k == "duration")
      FieldCodec<float>::read(m, out.duration);
    else if (k == "delay")
      FieldCodec<float>::read(m, out.delay);
    else
      m.fail("unknown fade setting '" + k + "'");
  }
}

}  // namespace engine
