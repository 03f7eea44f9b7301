#pragma once
// The developer console (a sub-menu drawn with the debug GUI; its buttons only write log lines),
// the developer popup, and the key that opens them: F1 toggles the console, Shift+F1 opens the
// popup. The game's own flow never opens either.
#include <array>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/TextMesh.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clPopup.h"
#include "src/ui/clSubMenu.h"

class clMenuPositionComponent;

class clSubDebugConsole : public clSubMenu {
 public:
  engine::Ref<clMenuPositionComponent> pMainPivot;
  int toolbarInt = 0;
  inline static const std::array<std::string, 2> toolbarStrings = {"Default", "MetaData"};
  bool toggleCloseOnCommand = false;
  engine::Vector2 metadataSelectScrollPosition;
  engine::Vector2 currentMetadataSelectScrollPosition;  // not used
  inline static const std::array<std::string, 8> metaDataStrings = {
      "Option 1", "Option 2", "Option 3", "Option 4", "Option 5", "Option 6", "Option 7", "Option 8"};
  static int metaDataIndexSelector;
  static bool cameraFxState;
  static bool backgroundParticlesState;
  static bool fogState;

  void SpringInComponents() override;
  void SpringOutComponents() override;
  void RegisterObservers() override;
  void UnRegisterObservers() override;
  bool OnBackKey() override;
  void NTF_BTN_BACK();
  void ToolBarDefault();
  void ToolBarMetaData();

  // What was shown when the console opened; closing goes back to it (nothing shown: clear).
  static int pReturnIndex;
  static void mClose();

 protected:
  void onGui() override;
};

class clPopupDebugFeatures : public clPopup {
 public:
  engine::Ref<engine::TextMesh> caption;
  engine::Ref<engine::TextMesh> message;
  engine::Ref<engine::TextMesh> buttonAText;
  engine::Ref<engine::TextMesh> txtLanguage;
  engine::Ref<clMenuTouchComponent> buttonA;

  void SetCaption(const std::string& s) override { mSetText(caption.get(), s); }
  void SetMessage(const std::string& s) override { mSetText(message.get(), s); }
  void SetButtonAText(const std::string& s) override { mSetText(buttonAText.get(), s); }
  void SetButtonANotification(const std::string& n) override { mWireButton(buttonA.get(), n); }

 protected:
  void onStart() override;
  void onUpdate() override;
};

// On the menu manager's object: F1 opens the console (sub-menu index cSUB_IDX_DEBUG_CONSOLE of
// the menu manager) or closes it; Shift+F1 opens the developer popup.
class clDebugConsoleKey : public engine::Component {
 public:
  static constexpr int cSUB_IDX_DEBUG_CONSOLE = 8;
  std::string pConsoleMenu = "SubDebugConsole";  // its template under "Menus/SubMenus/"

 protected:
  void onUpdate() override;
};
