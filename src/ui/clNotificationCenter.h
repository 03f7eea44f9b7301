#pragma once
// The notification bus. Observers register for names; posting a name delivers the notification
// at once, as the named message of that name, to the scene object of every live observer: every
// component there with a handler of that name runs (a miss is silent). Handlers are registered
// with ComponentRegistry::define<T>(...).message("NTF_...", &T::NTF_...) and take no argument,
// a `clNotification*` or a `const clNotification&`.
//
// Every notification name of the game is listed below (the one table of names).
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/ui/clNotification.h"

namespace NTF {
inline const std::string GO_PREVIOUS = "NTF_GO_PREVIOUS";
inline const std::string GO_MAIN_MENU = "NTF_GO_MAIN_MENU";
inline const std::string CLEAR_ALL_MENUS = "NTF_CLEAR_ALL_MENUS";
inline const std::string NEWSFEED_RESULT = "NTF_NEWSFEED_RESULT";
inline const std::string HIGH_SCORE_SHARE_COMPLETE = "NTF_HIGH_SCORE_SHARE_COMPLETE";
inline const std::string HIGH_SCORE_SHARE_FAILED = "NTF_HIGH_SCORE_SHARE_FAILED";
inline const std::string POPUP_BTN_PRESSED_A = "NTF_POPUP_BTN_PRESSED_A";
inline const std::string POPUP_BTN_PRESSED_B = "NTF_POPUP_BTN_PRESSED_B";
inline const std::string POPUP_BTN_PRESSED_C = "NTF_POPUP_BTN_PRESSED_C";
inline const std::string POPUP_BTN_PRESSED_D = "NTF_POPUP_BTN_PRESSED_D";
inline const std::string POPUP_BTN_PRESSED_SELF_CANCEL = "NTF_POPUP_BTN_PRESSED_SELF_CANCEL";
inline const std::string UNLOCK_CHAR_SHARE = "NTF_UNLOCK_CHAR_SHARE";
inline const std::string UNLOCK_POPUP_SHARE_GRAB_DONE = "NTF_UNLOCK_POPUP_SHARE_GRAB_DONE";
inline const std::string BTN_PLAY = "NTF_BTN_PLAY";
inline const std::string BTN_LIKE = "NTF_BTN_LIKE";
inline const std::string BTN_TUTORIAL = "NTF_BTN_TUTORIAL";
inline const std::string BTN_RATE_APP = "NTF_BTN_RATE_APP";
inline const std::string BTN_SHOP = "NTF_BTN_SHOP";
inline const std::string BTN_GAME_CENTER = "NTF_BTN_GAME_CENTER";
inline const std::string BTN_SOUND = "NTF_BTN_SOUND";
inline const std::string SUB_MAIN_STATS = "NTF_SUB_MAIN_STATS";
inline const std::string PUSH_NOTIFICATION_POPUP = "NTF_PUSH_NOTIFICATION_POPUP";
inline const std::string BTN_SETTINGS = "NTF_BTN_SETTINGS";
inline const std::string DBG_HEYZAP_SUITE = "NTF_DBG_HEYZAP_SUITE";
inline const std::string DBG_PUSH_NOTIFICATION = "NTF_DBG_PUSH_NOTIFICATION";
inline const std::string BACK_BTN_PRESSED = "NTF_BACK_BTN_PRESSED";
inline const std::string RESET_TUTORIAL_BTN = "NTF_RESET_TUTORIAL_BTN";
inline const std::string BTN_PRIVACY = "NTF_BTN_PRIVACY";
inline const std::string BTN_RENDER_SCALE = "NTF_BTN_RENDER_SCALE";  // the options' picture row
inline const std::string BTN_LANGUAGE = "NTF_BTN_LANGUAGE";          // the options' language row
inline const std::string GO_GAME_BTN = "NTF_GO_GAME_BTN";
inline const std::string GO_MENU_BTN = "NTF_GO_MENU_BTN";
inline const std::string TRY_AGAIN_BTN = "NTF_TRY_AGAIN_BTN";
inline const std::string GAME_CENTER = "NTF_GAME_CENTER";
inline const std::string GO_SHOP_BTN = "NTF_GO_SHOP_BTN";
inline const std::string FACE_LIKE = "NTF_FACE_LIKE";
inline const std::string NEXT_BTN = "NTF_NEXT_BTN";
inline const std::string BTN_BACK = "NTF_BTN_BACK";
inline const std::string BTN_GET_NOW = "NTF_BTN_GET_NOW";
inline const std::string CROSS_PROMO = "NTF_CROSS_PROMO";
inline const std::string BTN_PAUSE = "NTF_BTN_PAUSE";    // the race interface's pause button
inline const std::string BTN_RESUME = "NTF_BTN_RESUME";  // the pause card's buttons
inline const std::string BTN_RESTART = "NTF_BTN_RESTART";

// Platform messages that arrive by name on a scene object, not through the bus.
inline const std::string IOS_MSG_SHARE_COMPLETED = "IOS_MSG_SHARE_COMPLETED";
inline const std::string IOS_MSG_SHARE_FAILED = "IOS_MSG_SHARE_FAILED";
inline const std::string UMSG_PAUSE_SOUND = "UMSG_PAUSE_SOUND";
inline const std::string UMSG_RESUME_SOUND = "UMSG_RESUME_SOUND";

// Payload keys.
inline const std::string KEY_DATA_STR = "dataStr";
inline const std::string KEY_DATA_STR2 = "dataStr2";
inline const std::string KEY_RESULT = "result";
}  // namespace NTF

class clNotificationCenter : public engine::Component {
 public:
  // The live bus; made on first use as the scene object "Notification Center" of the current
  // scene (and again if that object was destroyed).
  static clNotificationCenter& Instance();

  static void AddObserver(engine::Component* aObserver, const std::string& aName);
  static void RemoveObserver(engine::Component* aObserver, const std::string& aName);
  static void PostNotification(engine::Component* aSender, const std::string& aName);
  static void PostNotification(engine::Component* aSender, const std::string& aName,
                               std::optional<clNotification::Data> aData);
  static void PostNotification(clNotification& aNotification);

  // Registrations: name -> observers in registration order.
  std::unordered_map<std::string, std::vector<engine::Ref<engine::Component>>> pNotifications;

 protected:
  void onQuit() override;

 private:
  static engine::Ref<clNotificationCenter> pInstance;
};
