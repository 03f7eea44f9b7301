/*
 * Runs a developer console as a sub-menu drawn with ImGui, plus the F1 key that opens it. The key
 * handler puts the console into the menu manager's list, notes the active sub-menu in pReturnIndex
 * and requests the console's index. The ways out (the back notification, the back key, the
 * checkbox and F1 again) meet in mClose, which reads that index to decide where to go. The index
 * and the selected entry are static, so they do not depend on one console object. Shift+F1 asks
 * for a separate popup, which shows the current language code.
 */
#include "src/ui/clSubDebugConsole.h"

#include <imgui.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"
#include "src/core/clGameData.h"
#include "src/profile/clLocStrings.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clPopupManager.h"

int clSubDebugConsole::metaDataIndexSelector = 0;
bool clSubDebugConsole::cameraFxState = true;
bool clSubDebugConsole::backgroundParticlesState = true;
bool clSubDebugConsole::fogState = true;
int clSubDebugConsole::pReturnIndex = clMenuManager::SUB_IDX_NONE;
// The body repeats the start values of the definitions above, so a changed start value has to be
// changed in both places.
QUORVANE_PROCESS_STATE(metaDataIndexSelector, cameraFxState, backgroundParticlesState, fogState,
                       pReturnIndex) {
  clSubDebugConsole::metaDataIndexSelector = 0;
  clSubDebugConsole::cameraFxState = true;
  clSubDebugConsole::backgroundParticlesState = true;
  clSubDebugConsole::fogState = true;
  clSubDebugConsole::pReturnIndex = clMenuManager::SUB_IDX_NONE;
}

namespace {
const char* trueFalse(bool b) { return b ? "True" : "False"; }
// The console is read on a phone-sized window as on a tall screen: it grows with the height.
float guiScale() { return std::max(1.0f, float(engine::Input::screenHeight()) / 768.0f); }
}  // namespace

// --- the sub-menu -------------------------------------------------------------------------------

void clSubDebugConsole::SpringInComponents() {
  if (pMainPivot) pMainPivot->SpringToShowingPosition(0);
  AttachShadow();
}

void clSubDebugConsole::SpringOutComponents() {
  if (pMainPivot) pMainPivot->SpringToHiddenPosition(0);
  RemoveShadow();
}

void clSubDebugConsole::RegisterObservers() { clNotificationCenter::AddObserver(this, NTF::BTN_BACK); }
void clSubDebugConsole::UnRegisterObservers() { clNotificationCenter::RemoveObserver(this, NTF::BTN_BACK); }

void clSubDebugConsole::NTF_BTN_BACK() { mClose(); }

// Reports the key as handled even when there is no menu manager to close through.
bool clSubDebugConsole::OnBackKey() {
  mClose();
  return true;
}

// Closing goes back to what was shown when the console opened; over a race (nothing shown) the
// menus are cleared, as the console's back button does.
void clSubDebugConsole::mClose() {
  clMenuManager* manager = clMenuManager::GetInstance();
  if (!manager) return;
  if (pReturnIndex == clMenuManager::SUB_IDX_NONE)
    manager->RequestClearMenu();
  else
    manager->RequestMenuIndex(pReturnIndex);
}

void clSubDebugConsole::onGui() {
  const float scale = guiScale();
  // Position and size are set again every frame, so the window follows a change of screen height.
  // Up to 768 high the scale is 1; at 1536 it is 2, which puts an 880 wide window at 20, 20. The
  // height of 0 lets ImGui fit it to the content.
  ImGui::SetNextWindowPos(ImVec2(10 * scale, 10 * scale), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(440 * scale, 0), ImGuiCond_Always);
  ImGui::Begin("Debug Console", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize);
  ImGui::SetWindowFontScale(scale);
  ImGui::Checkbox("Close on Command", &toggleCloseOnCommand);
  for (int i = 0; i < int(toolbarStrings.size()); ++i) {
    if (i > 0) ImGui::SameLine();
    if (ImGui::RadioButton(toolbarStrings[size_t(i)].c_str(), toolbarInt == i)) toolbarInt = i;
  }
  ImGui::Separator();
  if (toolbarInt == 0)
    ToolBarDefault();
  else
    ToolBarMetaData();
  ImGui::End();
  if (toggleCloseOnCommand) mClose();
}

void clSubDebugConsole::ToolBarDefault() {
  ImGui::TextUnformatted("FX");
  const std::string camera = std::string("Camera FX: ") + trueFalse(cameraFxState);
  const std::string particles = std::string("Background Particles: ") + trueFalse(backgroundParticlesState);
  const std::string fog = std::string("Fog: ") + trueFalse(fogState);
  if (ImGui::Button(camera.c_str())) engine::log("Camera FX");
  ImGui::SameLine();
  if (ImGui::Button(particles.c_str())) engine::log("Background Particles");
  ImGui::SameLine();
  if (ImGui::Button(fog.c_str())) engine::log("Fog");
  ImGui::TextUnformatted("SECTION B");
  for (const char* f : {"Function 1", "Function 2", "Function 3"}) {
    // Character 9 is the digit after "Function ", so the first button starts the row and the
    // others join it. A name added to this list needs at least ten characters.
    if (f[9] != '1') ImGui::SameLine();
    if (ImGui::Button(f)) engine::log(f);
  }
  if (ImGui::Button("DELETE PROFILES")) engine::log("DELETE PROFILES");
}

void clSubDebugConsole::ToolBarMetaData() {
  ImGui::TextUnformatted("Select Meta data:");
  const float scale = guiScale();
  ImGui::BeginChild("MetaData", ImVec2(400 * scale, 300 * scale), true);
  for (int i = 0; i < int(metaDataStrings.size()); ++i) {
    // Three entries to a row: 0, 3 and 6 start a new one.
    if (i % 3 != 0) ImGui::SameLine();
    if (ImGui::Selectable(metaDataStrings[size_t(i)].c_str(), metaDataIndexSelector == i, 0,
                          ImVec2(120 * scale, 0)))
      metaDataIndexSelector = i;
  }
  // The scroll values belong to the current ImGui window, so they are read before EndChild goes
  // back to the outer one.
  metadataSelectScrollPosition = {ImGui::GetScrollX(), ImGui::GetScrollY()};
  ImGui::EndChild();
  // The clamp turns an index of 9 into 7 and a negative one into 0; metaDataStrings must hold at
  // least eight entries for this to stay in range.
  const std::string& selected = metaDataStrings[size_t(std::clamp(metaDataIndexSelector, 0, 7))];
  ImGui::TextUnformatted("Meta data Operations");
  if (ImGui::Button("Execute Option")) engine::log("Meta data option : " + selected);
  ImGui::TextUnformatted(("Current Meta data: " + selected).c_str());
}

// --- the developer popup ------------------------------------------------------------------------

void clPopupDebugFeatures::onStart() {
  clPopup::onStart();
  mCheckElements({bool(pivot), bool(caption), bool(message), bool(buttonA), bool(buttonAText)});
}

void clPopupDebugFeatures::onUpdate() {
  clPopup::onUpdate();
  const auto& codes = clLocStrings::cLST_COUNTRY;
  const int i = clGameData::pLocalization.pLanguageIdx;
  // Read every frame, so a language change shows while the popup is open. An index outside the
  // code list leaves the text as it was.
  if (txtLanguage && i >= 0 && size_t(i) < codes.size()) txtLanguage->text = codes[size_t(i)];
}

// --- the key ------------------------------------------------------------------------------------

void clDebugConsoleKey::onUpdate() {
  // A player's build has no console: only a developer's run (--dev) opens it.
  if (!engine::launch::get("dev")) return;
  if (!engine::Input::getKeyDown(engine::KeyCode::F1)) return;
  clMenuManager* manager = clMenuManager::GetInstance();
  if (!manager) return;
  const bool shift =
      engine::Input::getKey(engine::KeyCode::LeftShift) || engine::Input::getKey(engine::KeyCode::RightShift);
  // Handled before the checks below, so the popup can be asked for whatever menu is showing, and
  // the console is left as it is. The empty string is the result notification: no name is given
  // for the answer.
  if (shift) {
    if (manager->pPopupManager)
      manager->pPopupManager->RequestPopupOK(clPopupManager::POPUP_ID_DEBUG_FEATURES, "debug",
                                             "features of\nthis build", "OK", "", true);
    return;
  }
  // Comes before the idle check, so closing does not wait for a quiet screen. It also keeps the
  // console from being noted as its own return target further down.
  if (manager->activeSubMenuIndex == cSUB_IDX_DEBUG_CONSOLE) {
    clSubDebugConsole::mClose();
    return;
  }
  // Nothing here stores the press, so one made during a transition has to be repeated.
  if (!manager->IsMenuIdle()) return;  // mid-transition: the key waits for a quiet screen
  // The console's entry in the menu manager's list.
  if (manager->pSubMenus.size() <= size_t(cSUB_IDX_DEBUG_CONSOLE))
    manager->pSubMenus.resize(size_t(cSUB_IDX_DEBUG_CONSOLE) + 1);
  // Written on each opening, after the list has been made long enough; growing it keeps the
  // entries already there.
  manager->pSubMenus[size_t(cSUB_IDX_DEBUG_CONSOLE)] = pConsoleMenu;
  // Noted before the request, while the active index is still that of the menu to come back to.
  // Over a race it is SUB_IDX_NONE, and mClose then clears the menus.
  clSubDebugConsole::pReturnIndex = manager->activeSubMenuIndex;
  manager->RequestMenuIndex(cSUB_IDX_DEBUG_CONSOLE);
}
