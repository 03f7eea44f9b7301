#pragma once
// Stacks modal popups above the menus. A request creates the popup of a type from
// "Menus/Popups/" + pPopupDefinitions[type], gives it the next id and a depth in front of every
// earlier popup, calls its setters and wires its buttons to post the popup-button notifications
// with its id. A press posts the popup's result notification ("result" 0..3 for buttons A..D,
// 333 for self-cancel) and then removes the popup. Lives on a child of the menu manager's object,
// which calls Initialize.
//
//   { "type": "clPopupManager", "pPopupDefinitions": ["PopupOk", "PopupYesNo", ...],
//     "pShadowTemplate": "Menus/Popups/PopupShadow" }
#include <list>
#include <string>
#include <vector>

#include "engine/resources/FieldCodec.h"
#include "engine/scene/SceneObject.h"
#include "src/ui/clNotification.h"
#include "src/ui/clPopup.h"

class clPopupManager : public engine::Component {
 public:
  inline static const std::string cPOPUP_FOLDER = "Menus/Popups/";
  static constexpr float POPUP_DEFAULT_START_Z_ORDER = -5.0f;
  inline static const std::string HASH_RESULT = "result";
  inline static const std::string NTF_BTN_CANCEL = "NTF_POPUP_BTN_PRESSED_SELF_CANCEL";
  inline static const std::string NTF_BTN_A = "NTF_POPUP_BTN_PRESSED_A";
  inline static const std::string NTF_BTN_B = "NTF_POPUP_BTN_PRESSED_B";
  inline static const std::string NTF_BTN_C = "NTF_POPUP_BTN_PRESSED_C";
  inline static const std::string NTF_BTN_D = "NTF_POPUP_BTN_PRESSED_D";
  static constexpr int RESULT_BTN_A = 0;
  static constexpr int RESULT_BTN_B = 1;
  static constexpr int RESULT_BTN_C = 2;
  static constexpr int RESULT_BTN_D = 3;
  static constexpr int RESULT_BTN_SELF_CANCEL = 333;

  static constexpr int POPUP_ID_OK_A = 0;
  static constexpr int POPUP_ID_YES_NO_A = 1;
  static constexpr int POPUP_ID_YES_NO_CANCEL_A = 2;
  static constexpr int POPUP_ID_NO_BUTTONS = 3;
  static constexpr int POPUP_ID_OK_PITCH = 4;
  static constexpr int POPUP_ID_NO_BUTTONS_SPINNER = 5;
  static constexpr int POPUP_ID_UNLOCK_CHAR = 6;
  static constexpr int POPUP_ID_EARNED_STARS = 7;
  static constexpr int POPUP_ID_JUST_SPINNER = 8;
  static constexpr int POPUP_ID_SOCIAL_SHARE = 9;
  static constexpr int POPUP_ID_NEWSFEED = 10;
  static constexpr int POPUP_ID_HINT = 11;
  static constexpr int POPUP_ID_MISSION_REWARD = 12;
  static constexpr int POPUP_ID_STATS = 13;
  static constexpr int POPUP_ID_PUSH_NOTIFICATION = 14;
  static constexpr int POPUP_ID_DEBUG_FEATURES = 15;
  static constexpr int POPUP_ID_END_RUN = 16;
  static constexpr int POPUP_ID_OFFLINE_EARNINGS = 17;

  std::vector<std::string> pPopupDefinitions;  // resource name per type; an empty entry is absent
  engine::TemplateRef pShadowTemplate;         // the clFadeShadow backdrop behind popups
  std::list<engine::Ref<clPopup>> popupList;   // live popups, oldest first
  int popupGUID_Generator = 0;                 // the last id handed out

  void Initialize();
  int RequestPopupOK(int typeID, const std::string& caption, const std::string& message,
                     const std::string& btnText, const std::string& resultNotification, bool withShadow);
  int RequestPopupYesNo(int typeID, const std::string& caption, const std::string& message,
                        const std::string& btnAText, const std::string& btnBText,
                        const std::string& resultNotification, bool withShadow);
  int RequestPopupYesNoCancel(int typeID, const std::string& caption, const std::string& message,
                              const std::string& btnAText, const std::string& btnBText,
                              const std::string& btnCText, const std::string& resultNotification);
  int RequestPopupCoinPacks(int typeID, const std::string& resultNotification);
  int RequestPopupNoButtons(int typeID, const std::string& caption, const std::string& message,
                            const std::string& resultNotification, bool autoDismiss,
                            float autoDismissAfterElapsedTime);
  bool RequestDismissPopUp(int theID);
  bool RemovePopupByID(int targetID);
  clPopup* GetPopupInstanceByID(int id) const;

  // --- popup-button notifications -----------------------------------------------------------
  void NTF_POPUP_BTN_PRESSED_A(const clNotification& n) { mOnButton(n, RESULT_BTN_A, "btn A"); }
  void NTF_POPUP_BTN_PRESSED_B(const clNotification& n) { mOnButton(n, RESULT_BTN_B, "btn B"); }
  void NTF_POPUP_BTN_PRESSED_C(const clNotification& n) { mOnButton(n, RESULT_BTN_C, "btn C"); }
  void NTF_POPUP_BTN_PRESSED_D(const clNotification& n) { mOnButton(n, RESULT_BTN_D, "btn D"); }
  void NTF_POPUP_BTN_PRESSED_SELF_CANCEL(const clNotification& n) {
    mOnButton(n, RESULT_BTN_SELF_CANCEL, "btn SELF CANCEL");
  }

 protected:
  void onDestroy() override;

 private:
  // Steps 1 to 3 of every request; null (after the log line) when the popup cannot be made.
  clPopup* mBegin(int aTypeID, const std::string& aResultNotification);
  int mFinish(clPopup& aPopup, bool aWithShadow);
  clPopup* mInstantiatePopup(int aTypeID);
  bool RemovePopupInstance(clPopup* instance);
  void mOnButton(const clNotification& n, int aResult, const char* aButtonName);
};
