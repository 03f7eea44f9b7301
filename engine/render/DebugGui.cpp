#include "engine/render/DebugGui.h"

#include <imgui.h>

#include <algorithm>
#include <future>

#include "engine/input/Input.h"
#include "engine/scene/ProcessState.h"

namespace engine::debuggui {
namespace {
bool gFrameRateShown = false;
}  // namespace

bool frameRateShown() { return gFrameRateShown; }
void setFrameRateShown(bool shown) { gFrameRateShown = shown; }
QUORVANE_PROCESS_STATE(gFrameRateShown) { setFrameRateShown(false); }

namespace {
// The font atlas's pixels, built on a second thread from init() until the first newFrame() (it
// needs no GPU and nothing of the context's state but the atlas itself).
std::future<Image>& atlasBuilding() {
  static std::future<Image> building;  // kept across resets: taken by the first newFrame of the process
  return building;
}
Image buildAtlas(ImFontAtlas* fonts) {
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  Image img(w, h);
  std::copy(pixels, pixels + size_t(w) * h * 4, img.pixels.begin());
  fonts->ClearTexData();  // our texture keeps the pixels
  return img;
}
}  // namespace

TexturePtr init() {
  static TexturePtr font;  // kept across resets: with the debug GUI's context, made once per process
  if (font) return font;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini files next to the game
  io.LogFilename = nullptr;
  io.BackendPlatformName = "engine-sdl2";
  io.BackendRendererName = "engine-gl3";
  const ImGuiKey keys[] = {ImGuiKey_Tab,       ImGuiKey_LeftArrow, ImGuiKey_RightArrow, ImGuiKey_UpArrow,
                           ImGuiKey_DownArrow, ImGuiKey_Home,      ImGuiKey_End,        ImGuiKey_Delete,
                           ImGuiKey_Backspace, ImGuiKey_Space,     ImGuiKey_Enter,      ImGuiKey_Escape};
  const KeyCode ours[] = {KeyCode::Tab,       KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
                          KeyCode::DownArrow, KeyCode::Home,      KeyCode::End,        KeyCode::Delete,
                          KeyCode::Backspace, KeyCode::Space,     KeyCode::Return,     KeyCode::Escape};
  for (size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i)
    io.KeyMap[keys[i]] = static_cast<int>(ours[i]) & 511;
  ImGui::StyleColorsDark();
  // The texture now, its pixels when the first frame begins.
  font = std::make_shared<Texture>(Image(1, 1));
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(font.get()));
#ifdef __EMSCRIPTEN__  // the page has no second thread
  font->editImage() = buildAtlas(io.Fonts);
#else
  atlasBuilding() = std::async(std::launch::async, buildAtlas, io.Fonts);
#endif
  return font;
}

void newFrame(const InputState& in, float dt, int width, int height) {
  TexturePtr font = init();
  if (atlasBuilding().valid()) font->editImage() = atlasBuilding().get();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(float(width), float(height));
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
  Vector2 m = in.mousePosition();
  io.MousePos = ImVec2(m.x, float(height) - m.y);  // ImGui counts from the top
  for (int b = 0; b < 3; ++b) io.MouseDown[b] = in.mouseHeld(b) || in.mousePressed(b);
  io.MouseWheel = in.mouseWheel().y;
  io.MouseWheelH = in.mouseWheel().x;
  for (int k = 0; k < 512; ++k) io.KeysDown[k] = false;
  const KeyCode watched[] = {KeyCode::Tab,       KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
                             KeyCode::DownArrow, KeyCode::Home,      KeyCode::End,        KeyCode::Delete,
                             KeyCode::Backspace, KeyCode::Space,     KeyCode::Return,     KeyCode::Escape};
  for (KeyCode k : watched) io.KeysDown[static_cast<int>(k) & 511] = in.keyHeld(k);
  io.KeyShift = in.keyHeld(KeyCode::LeftShift) || in.keyHeld(KeyCode::RightShift);
  io.KeyCtrl = in.keyHeld(KeyCode::LeftControl) || in.keyHeld(KeyCode::RightControl);
  io.KeyAlt = in.keyHeld(KeyCode::LeftAlt) || in.keyHeld(KeyCode::RightAlt);
  if (!in.text().empty()) io.AddInputCharactersUTF8(in.text().c_str());
  ImGui::NewFrame();
}

ImDrawData* render() {
  ImGui::Render();
  return ImGui::GetDrawData();
}

}  // namespace engine::debuggui
