#include "src/ui/clPopupComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clPopupEarnedStars.h"
#include "src/ui/clPopupFunnyUnlock.h"
#include "src/ui/clPopupManager.h"
#include "src/ui/clPopupOk.h"
#include "src/ui/clSubDebugConsole.h"

namespace game {

// Template keys (references are relative template paths, "@Pivot/Caption:TextMesh"):
//   clPopupManager   pPopupDefinitions: names under "Menus/Popups/", indexed by POPUP_ID_*;
//                    pShadowTemplate: the clFadeShadow template put behind popups
//   clPopup (base)   pivot: the clMenuPositionComponent that springs in; inputBlocker: a full-screen
//                    BoxCollider2D object kept just behind the popup
//   clPopupNoButtons caption, message (TextMesh)
//   clPopupOk        as clPopupNoButtons plus buttonA (clMenuTouchComponent), buttonAText (TextMesh)
//   clPopupYesNo     plus buttonB, buttonBText;  clPopupYesNoCancel: plus buttonC, buttonCText
//   clPopupEarnedStars  caption, message, buttonA, buttonAText, amountText
//   clPopupEndRun    txtYouEarned, txtAmount, txtThisRun, buttonA, buttonAText, buttonB, buttonBText
//   clPopupOfflineEarnings  txtYouEarned, txtAmount, txtWhileOffline, buttonA, buttonAText, buttonB,
//                    buttonBText, btnCrossPromo (object)
//   clPopupFunnyUnlock  pivotLeft, pivotRight (clMenuPositionComponent), confetiPivot, ball, buttonSprite,
//                    stonePivot (objects), txtCaption, txtShare (TextMesh), buttonA, buttonsToActivate;
//                    buttonB (keep the look for later), pLookPivot (where the unlocked look stands),
//                    pNewBadge (shown with it), pNeighbourLooks, pNeighbourCaptions (the looks
//                    beside it in the shop's row, on the side panels)
//   clUnlockBallPivot   popupScript (clPopupFunnyUnlock), impactParticles (object)
//   clPopupDebugFeatures  caption, message, buttonAText, txtLanguage (TextMesh), buttonA
//   clSubDebugConsole  pMenuName, pMainPivot
//   clDebugConsoleKey  pConsoleMenu: the console's name under "Menus/SubMenus/"
void registerPopupComponents(engine::ComponentRegistry& r) {
  r.define<clPopupManager>("clPopupManager")
      .field("pPopupDefinitions", &clPopupManager::pPopupDefinitions)
      .field("pShadowTemplate", &clPopupManager::pShadowTemplate)
      .message("NTF_POPUP_BTN_PRESSED_A", &clPopupManager::NTF_POPUP_BTN_PRESSED_A)
      .message("NTF_POPUP_BTN_PRESSED_B", &clPopupManager::NTF_POPUP_BTN_PRESSED_B)
      .message("NTF_POPUP_BTN_PRESSED_C", &clPopupManager::NTF_POPUP_BTN_PRESSED_C)
      .message("NTF_POPUP_BTN_PRESSED_D", &clPopupManager::NTF_POPUP_BTN_PRESSED_D)
      .message("NTF_POPUP_BTN_PRESSED_SELF_CANCEL", &clPopupManager::NTF_POPUP_BTN_PRESSED_SELF_CANCEL);
  r.define<clPopup>("clPopup").field("pivot", &clPopup::pivot).field("inputBlocker", &clPopup::inputBlocker);
  r.define<clPopupNoButtons>("clPopupNoButtons")
      .base<clPopup>()
      .field("caption", &clPopupNoButtons::caption)
      .field("message", &clPopupNoButtons::message);
  r.define<clPopupOk>("clPopupOk")
      .base<clPopupNoButtons>()
      .field("buttonA", &clPopupOk::buttonA)
      .field("buttonAText", &clPopupOk::buttonAText);
  r.define<clPopupYesNo>("clPopupYesNo")
      .base<clPopupOk>()
      .field("buttonB", &clPopupYesNo::buttonB)
      .field("buttonBText", &clPopupYesNo::buttonBText);
  r.define<clPopupYesNoCancel>("clPopupYesNoCancel")
      .base<clPopupYesNo>()
      .field("buttonC", &clPopupYesNoCancel::buttonC)
      .field("buttonCText", &clPopupYesNoCancel::buttonCText);
  r.define<clPopupEarnedStars>("clPopupEarnedStars")
      .base<clPopup>()
      .field("caption", &clPopupEarnedStars::caption)
      .field("message", &clPopupEarnedStars::message)
      .field("buttonA", &clPopupEarnedStars::buttonA)
      .field("buttonAText", &clPopupEarnedStars::buttonAText)
      .field("amountText", &clPopupEarnedStars::amountText);
  r.define<clPopupEndRun>("clPopupEndRun")
      .base<clPopup>()
      .field("txtYouEarned", &clPopupEndRun::txtYouEarned)
      .field("txtAmount", &clPopupEndRun::txtAmount)
      .field("txtThisRun", &clPopupEndRun::txtThisRun)
      .field("buttonA", &clPopupEndRun::buttonA)
      .field("buttonAText", &clPopupEndRun::buttonAText)
      .field("buttonB", &clPopupEndRun::buttonB)
      .field("buttonBText", &clPopupEndRun::buttonBText);
  r.define<clPopupOfflineEarnings>("clPopupOfflineEarnings")
      .base<clPopup>()
      .field("txtYouEarned", &clPopupOfflineEarnings::txtYouEarned)
      .field("txtAmount", &clPopupOfflineEarnings::txtAmount)
      .field("txtWhileOffline", &clPopupOfflineEarnings::txtWhileOffline)
      .field("buttonA", &clPopupOfflineEarnings::buttonA)
      .field("buttonAText", &clPopupOfflineEarnings::buttonAText)
      .field("buttonB", &clPopupOfflineEarnings::buttonB)
      .field("buttonBText", &clPopupOfflineEarnings::buttonBText)
      .field("btnCrossPromo", &clPopupOfflineEarnings::btnCrossPromo)
      .message("NTF_CROSS_PROMO", &clPopupOfflineEarnings::NTF_CROSS_PROMO);
  r.define<clPopupFunnyUnlock>("clPopupFunnyUnlock")
      .base<clPopup>()
      .field("pivotLeft", &clPopupFunnyUnlock::pivotLeft)
      .field("pivotRight", &clPopupFunnyUnlock::pivotRight)
      .field("confetiPivot", &clPopupFunnyUnlock::confetiPivot)
      .field("txtCaption", &clPopupFunnyUnlock::txtCaption)
      .field("txtShare", &clPopupFunnyUnlock::txtShare)
      .field("buttonA", &clPopupFunnyUnlock::buttonA)
      .field("ball", &clPopupFunnyUnlock::ball)
      .field("buttonSprite", &clPopupFunnyUnlock::buttonSprite)
      .field("buttonsToActivate", &clPopupFunnyUnlock::buttonsToActivate)
      .field("stonePivot", &clPopupFunnyUnlock::stonePivot)
      .field("buttonB", &clPopupFunnyUnlock::buttonB)
      .field("pLookPivot", &clPopupFunnyUnlock::pLookPivot)
      .field("pNewBadge", &clPopupFunnyUnlock::pNewBadge)
      .field("pNeighbourLooks", &clPopupFunnyUnlock::pNeighbourLooks)
      .field("pNeighbourCaptions", &clPopupFunnyUnlock::pNeighbourCaptions)
      .message("NTF_UNLOCK_CHAR_SHARE", &clPopupFunnyUnlock::NTF_UNLOCK_CHAR_SHARE)
      .message("NTF_UNLOCK_POPUP_SHARE_GRAB_DONE", &clPopupFunnyUnlock::NTF_UNLOCK_POPUP_SHARE_GRAB_DONE)
      .message("Enable_Ok_Btn", &clPopupFunnyUnlock::Enable_Ok_Btn);
  r.define<clUnlockBallPivot>("clUnlockBallPivot")
      .field("popupScript", &clUnlockBallPivot::popupScript)
      .field("impactParticles", &clUnlockBallPivot::impactParticles)
      .message("ANIM_EVENT_IMPACT", &clUnlockBallPivot::ANIM_EVENT_IMPACT)
      .message("ANIM_EVENT_ACTIVATE_OK_BTN", &clUnlockBallPivot::ANIM_EVENT_ACTIVATE_OK_BTN);
  r.define<clPopupDebugFeatures>("clPopupDebugFeatures")
      .base<clPopup>()
      .field("caption", &clPopupDebugFeatures::caption)
      .field("message", &clPopupDebugFeatures::message)
      .field("buttonAText", &clPopupDebugFeatures::buttonAText)
      .field("txtLanguage", &clPopupDebugFeatures::txtLanguage)
      .field("buttonA", &clPopupDebugFeatures::buttonA);
  r.define<clSubDebugConsole>("clSubDebugConsole")
      .base<clSubMenu>()
      .field("pMainPivot", &clSubDebugConsole::pMainPivot)
      .message("NTF_BTN_BACK", &clSubDebugConsole::NTF_BTN_BACK);
  r.define<clDebugConsoleKey>("clDebugConsoleKey").field("pConsoleMenu", &clDebugConsoleKey::pConsoleMenu);
}

}  // namespace game
