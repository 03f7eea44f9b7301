#pragma once
// Shows at most one sub-menu at a time. Callers put a request in a one-slot buffer (an index of
// pSubMenus, or a clear); the per-frame update carries it out: the old sub-menu springs out and
// is destroyed 0.5 s later, the new one is made from "Menus/SubMenus/" + its name and springs in.
// Lives on the scene object "MenuManager"; the game manager calls Initialize once.
//
// Desktop keys, read here once per frame: Escape presses the nearest enabled button marked
// "backKey" (a popup's before the sub-menu's) or else asks the shown sub-menu (OnBackKey);
// Enter, Space and a controller's A press the focused button (clMenuFocus: arrows, d-pad and stick
// move it), or without a shown focus the nearest enabled button marked "enterKey"; B is Escape.
//
//   { "type": "clMenuManager", "initializationMenuIndex": 0,
//     "pSubMenus": ["SubMain", "SubOptions", "SubGameOver", "SubTutorial", "", "SubShop"],
//     "pShadowTemplate": "Menus/Shadow", "pPopupManager": "@PopupManager:clPopupManager",
//     "pMenuCameraObject": "@/MenuCamera:Camera" }   (without a camera: the object "MenuCamera")
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/resources/FieldCodec.h"
#include "src/ui/clMenuFocus.h"
#include "src/ui/clNotification.h"
#include "src/ui/clSubMenu.h"

class clPopupManager;

class clMenuManager : public engine::Component {
 public:
  enum STATE {
    NOT_INITIALIZED = 0,
    INITIALIZE = 1,
    IDLE = 2,
    TRANSITION_OUT = 3,
    TRANSITION_IN = 4,
    OFFLINE = 5,
    WAITING = 6,  // declared; never entered
  };
  static constexpr int SUB_IDX_NONE = -1;
  static constexpr int SUB_IDX_MAIN_MENU = 0;
  static constexpr int SUB_IDX_OPTIONS = 1;
  static constexpr int SUB_IDX_GAME_OVER = 2;
  static constexpr int SUB_IDX_TUTORIAL = 3;
  static constexpr int SUB_IDX_PAUSE = 4;
  static constexpr int SUB_IDX_SHOP = 5;
  static constexpr int SUB_IDX_MISSIONS = 6;
  static constexpr int SUB_IDX_MAP = 7;
  // The score tally (clSubVictory): no flow of the game asks for it; it is there by index.
  static constexpr int SUB_IDX_VICTORY = 9;
  static constexpr float TIME_TO_DELETE_OLD_SUB_MENU_DELAY = 0.5f;
  inline static const std::string cSUB_MENU_FOLDER = "Menus/SubMenus/";

  static engine::Ref<clMenuManager> instance;
  static clMenuManager* GetInstance() { return instance.get(); }

  STATE pCurrentState = NOT_INITIALIZED;
  int initializationMenuIndex = SUB_IDX_MAIN_MENU;
  std::vector<std::string> pSubMenus;  // an empty entry is an absent one (logged as a mistake)
  // An entry for an index no sub-menu of this game has (pause, missions, map): not a mistake.
  inline static const std::string cNO_SUB_MENU = "-";
  int activeSubMenuIndex = SUB_IDX_NONE;
  int previousSubMenuIndex = SUB_IDX_NONE;
  engine::Ref<clSubMenu> pSubMenu;
  engine::TemplateRef pShadowTemplate;  // the backdrop instantiated by clSubMenu::AttachShadow
  engine::Ref<clPopupManager> pPopupManager;
  engine::Ref<engine::Camera> pMenuCameraObject;
  int requestedMenuIndexBuffer = SUB_IDX_NONE;
  bool requestedClearMenus = false;

  void Initialize();
  void RequestMenuIndex(int menuIdx);
  void RequestClearMenu() { requestedClearMenus = true; }
  bool IsMenuIdle() const { return pCurrentState == IDLE || pCurrentState == OFFLINE; }

  // --- notifications and platform messages --------------------------------------------------
  void NTF_GO_MAIN_MENU() { RequestMenuIndex(SUB_IDX_MAIN_MENU); }
  void NTF_GO_PREVIOUS() { RequestMenuIndex(previousSubMenuIndex); }
  void NTF_NEWSFEED_RESULT(const clNotification& n);
  void IOS_MSG_SHARE_COMPLETED(const std::string& msg);
  void IOS_MSG_SHARE_FAILED(const std::string& msg);

  // The name a sub-menu index goes by in the log's "screen: NAME" lines.
  static std::string mScreenName(int aIndex);

  // The desktop keys (Escape, Enter, Space, a button's letter, the arrows) and the controller's
  // buttons; true when one acted. Called by the update.
  bool mHandleKeys();
  clMenuFocus pFocus;

 protected:
  void onCreate() override;
  void onStart() override { pCurrentState = NOT_INITIALIZED; }
  void onUpdate() override;
  void onDestroy() override;

 private:
  void mFindMenuCamera();
  void mUpdateIdle();
  void mUpdateTransitionOut();
  engine::Ref<engine::SceneObject> mInstantiateSubMenu(int aIndex);
  int pLoggedMissingIndex = SUB_IDX_NONE;  // a missing sub-menu already reported
};
