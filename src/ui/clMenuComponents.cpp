#include "src/ui/clMenuComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "src/ui/clAdsCover.h"
#include "src/ui/clButton.h"
#include "src/ui/clFadeShadow.h"
#include "src/ui/clFitText.h"
#include "src/ui/clGhostResults.h"
#include "src/ui/clKeyHint.h"
#include "src/ui/clLocText.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clOptGhosts.h"
#include "src/ui/clOptRenderScale.h"
#include "src/ui/clPopupManager.h"
#include "src/ui/clRaceResults.h"
#include "src/ui/clSubGameOver.h"
#include "src/ui/clSubMain.h"
#include "src/ui/clSubOptions.h"
#include "src/ui/clSubPause.h"
#include "src/ui/clSubTutorial.h"
#include "src/ui/clSubVictory.h"
#include "src/ui/clTutorial.h"
#include "src/ui/clWgtLevelBlock.h"

namespace game {

// One table for the menu types. Each entry lists the template keys the type reads; keys name the
// component's public fields (object and component references are relative template paths).
void registerMenuComponents(engine::ComponentRegistry& r) {
  // --- menu manager and sub-menus -----------------------------------------------------------------
  // clMenuManager ("MenuManager" in the first scene): initializationMenuIndex, pSubMenus (names under
  // "Menus/SubMenus/", indexed by SUB_IDX_*), pShadowTemplate, pPopupManager, pMenuCameraObject.
  r.define<clMenuManager>("clMenuManager")
      .field("initializationMenuIndex", &clMenuManager::initializationMenuIndex)
      .field("pSubMenus", &clMenuManager::pSubMenus)
      .field("pShadowTemplate", &clMenuManager::pShadowTemplate)
      .field("pPopupManager", &clMenuManager::pPopupManager)
      .field("pMenuCameraObject", &clMenuManager::pMenuCameraObject)
      .message("NTF_GO_MAIN_MENU", &clMenuManager::NTF_GO_MAIN_MENU)
      .message("NTF_GO_PREVIOUS", &clMenuManager::NTF_GO_PREVIOUS)
      .message("NTF_NEWSFEED_RESULT", &clMenuManager::NTF_NEWSFEED_RESULT)
      .message("IOS_MSG_SHARE_COMPLETED", &clMenuManager::IOS_MSG_SHARE_COMPLETED)
      .message("IOS_MSG_SHARE_FAILED", &clMenuManager::IOS_MSG_SHARE_FAILED);
  // clSubMenu (abstract base): pMenuName.
  r.define<clSubMenu>("clSubMenu").field("pMenuName", &clSubMenu::pMenuName);
  // clSubMain: pMainPivot, pTopPivot, pTopRightPivot, srSoundIcon, sprSoundOn, sprSoundOff, txtLevel,
  // txtTapToPlay, txtTokens (the shop tokens).
  r.define<clSubMain>("clSubMain")
      .base<clSubMenu>()
      .field("pMainPivot", &clSubMain::pMainPivot)
      .field("pTopPivot", &clSubMain::pTopPivot)
      .field("pTopRightPivot", &clSubMain::pTopRightPivot)
      .field("srSoundIcon", &clSubMain::srSoundIcon)
      .field("sprSoundOn", &clSubMain::sprSoundOn)
      .field("sprSoundOff", &clSubMain::sprSoundOff)
      .field("txtLevel", &clSubMain::txtLevel)
      .field("txtTapToPlay", &clSubMain::txtTapToPlay)
      .field("txtTokens", &clSubMain::txtTokens)
      .message("NTF_BTN_SHOP", &clSubMain::NTF_BTN_SHOP)
      .message("NTF_BTN_PLAY", &clSubMain::NTF_BTN_PLAY)
      .message("NTF_BTN_LIKE", &clSubMain::NTF_BTN_LIKE)
      .message("NTF_BTN_RATE_APP", &clSubMain::NTF_BTN_RATE_APP)
      .message("NTF_BTN_GAME_CENTER", &clSubMain::NTF_BTN_GAME_CENTER)
      .message("NTF_BTN_SOUND", &clSubMain::NTF_BTN_SOUND)
      .message("NTF_BTN_SETTINGS", &clSubMain::NTF_BTN_SETTINGS)
      .message("NTF_BTN_TUTORIAL", &clSubMain::NTF_BTN_TUTORIAL)
      .message("NTF_DBG_HEYZAP_SUITE", &clSubMain::NTF_DBG_HEYZAP_SUITE)
      .message(clSubMain::cNTF_QUIT_RESULT, &clSubMain::NTF_QUIT_GAME_RESULT);
  // clSubOptions: pMainPivot, srSoundIcon, sprSoundOn, sprSoundOff, txtCopyright.
  r.define<clSubOptions>("clSubOptions")
      .base<clSubMenu>()
      .field("pMainPivot", &clSubOptions::pMainPivot)
      .field("srSoundIcon", &clSubOptions::srSoundIcon)
      .field("sprSoundOn", &clSubOptions::sprSoundOn)
      .field("sprSoundOff", &clSubOptions::sprSoundOff)
      .field("txtCopyright", &clSubOptions::txtCopyright)
      .message("NTF_BACK_BTN_PRESSED", &clSubOptions::NTF_BACK_BTN_PRESSED)
      .message("NTF_BTN_SOUND", &clSubOptions::NTF_BTN_SOUND)
      .message("NTF_RESET_TUTORIAL_BTN", &clSubOptions::NTF_RESET_TUTORIAL_BTN)
      .message("NTF_BTN_PRIVACY", &clSubOptions::NTF_BTN_PRIVACY);
  // clGhostResults: txtGhost, pChallenge, txtChallenge (the results screens' ghost line and their
  // "challenge a friend" button).
  r.define<clGhostResults>("clGhostResults")
      .field("txtGhost", &clGhostResults::txtGhost)
      .field("pChallenge", &clGhostResults::pChallenge)
      .field("txtChallenge", &clGhostResults::txtChallenge)
      .message(clGhostResults::cNTF_BTN_CHALLENGE, &clGhostResults::NTF_BTN_CHALLENGE);
  // clOptGhosts: txtValue, srFace (the options menu's ghost switch).
  r.define<clOptGhosts>("clOptGhosts")
      .field("txtValue", &clOptGhosts::txtValue)
      .field("srFace", &clOptGhosts::srFace)
      .message(clOptGhosts::cNTF_BTN_GHOSTS, &clOptGhosts::NTF_BTN_GHOSTS);
  // clOptRenderScale: txtValue (the options menu's picture row).
  r.define<clOptRenderScale>("clOptRenderScale")
      .field("txtValue", &clOptRenderScale::txtValue)
      .message("NTF_BTN_RENDER_SCALE", &clOptRenderScale::NTF_BTN_RENDER_SCALE);
  // clFitText: maxWidth (the widest the text may be drawn).
  r.define<clFitText>("clFitText").field("maxWidth", &clFitText::maxWidth);
  // clKeyHint: plain (the caption without its key).
  r.define<clKeyHint>("clKeyHint").field("plain", &clKeyHint::plain);
  // clSubTutorial: pMainPivot, tutorialAnimator, desktopHint.
  r.define<clSubTutorial>("clSubTutorial")
      .base<clSubMenu>()
      .field("pMainPivot", &clSubTutorial::pMainPivot)
      .field("tutorialAnimator", &clSubTutorial::tutorialAnimator)
      .field("desktopHint", &clSubTutorial::desktopHint)
      .message("NTF_GO_GAME_BTN", &clSubTutorial::NTF_GO_GAME_BTN);
  // clTutorial: stages (objects, one per tutorial stage).
  r.define<clTutorial>("clTutorial").field("stages", &clTutorial::stages);
  // clSubGameOver: pMainPivot, buttonsToActivateArray, txtOutcome, txtBest, txtScore.
  r.define<clSubGameOver>("clSubGameOver")
      .base<clSubMenu>()
      .field("pMainPivot", &clSubGameOver::pMainPivot)
      .field("buttonsToActivateArray", &clSubGameOver::buttonsToActivateArray)
      .field("txtOutcome", &clSubGameOver::txtOutcome)
      .field("txtBest", &clSubGameOver::txtBest)
      .field("txtScore", &clSubGameOver::txtScore)
      .message("NTF_GO_MENU_BTN", &clSubGameOver::NTF_GO_MENU_BTN)
      .message("NTF_TRY_AGAIN_BTN", &clSubGameOver::NTF_TRY_AGAIN_BTN)
      .message("NTF_GAME_CENTER", &clSubGameOver::NTF_GAME_CENTER);
  // clSubVictory: pMainPivot, pHeader, pDataDesc, pDataValues (texts, one per field).
  r.define<clSubVictory>("clSubVictory")
      .base<clSubMenu>()
      .field("pMainPivot", &clSubVictory::pMainPivot)
      .field("pHeader", &clSubVictory::pHeader)
      .field("pDataDesc", &clSubVictory::pDataDesc)
      .field("pDataValues", &clSubVictory::pDataValues)
      .message("NTF_GO_MENU_BTN", &clSubVictory::NTF_GO_MENU_BTN)
      .message("NTF_NEXT_BTN", &clSubVictory::NTF_NEXT_BTN)
      .message("NTF_TRY_AGAIN_BTN", &clSubVictory::NTF_TRY_AGAIN_BTN);

  // clSubPause: pMainPivot, srSoundIcon, sprSoundOn, sprSoundOff.
  r.define<clSubPause>("clSubPause")
      .base<clSubMenu>()
      .field("pMainPivot", &clSubPause::pMainPivot)
      .field("srSoundIcon", &clSubPause::srSoundIcon)
      .field("sprSoundOn", &clSubPause::sprSoundOn)
      .field("sprSoundOff", &clSubPause::sprSoundOff)
      .message("NTF_BTN_RESUME", &clSubPause::NTF_BTN_RESUME)
      .message("NTF_BTN_RESTART", &clSubPause::NTF_BTN_RESTART)
      .message("NTF_GO_MENU_BTN", &clSubPause::NTF_GO_MENU_BTN)
      .message("NTF_BTN_SOUND", &clSubPause::NTF_BTN_SOUND);
  // clRaceResults: txtPlace, txtTime, txtCoins, txtJar, gaugeJar, newBest.
  r.define<clRaceResults>("clRaceResults")
      .field("txtPlace", &clRaceResults::txtPlace)
      .field("txtTime", &clRaceResults::txtTime)
      .field("txtCoins", &clRaceResults::txtCoins)
      .field("txtJar", &clRaceResults::txtJar)
      .field("gaugeJar", &clRaceResults::gaugeJar)
      .field("newBest", &clRaceResults::newBest);

  // --- buttons ------------------------------------------------------------------------------------
  // clMenuTouchComponent: useGameCamera, isInputEnabled, rolloverEnabled, rollOverType,
  // touchEventsEnabled, touchDownNotification, touchUpNotification, touchNotificationHash,
  // touchNotificationHash2, soundOnTouchDown, touchDownSoundID, backKey, enterKey; a 2D collider beside it.
  r.define<clMenuTouchComponent>("clMenuTouchComponent")
      .field("useGameCamera", &clMenuTouchComponent::useGameCamera)
      .field("isInputEnabled", &clMenuTouchComponent::isInputEnabled)
      .field("rolloverEnabled", &clMenuTouchComponent::rolloverEnabled)
      .field("rollOverType", &clMenuTouchComponent::rollOverType)
      .field("touchEventsEnabled", &clMenuTouchComponent::touchEventsEnabled)
      .field("touchDownNotification", &clMenuTouchComponent::touchDownNotification)
      .field("touchUpNotification", &clMenuTouchComponent::touchUpNotification)
      .field("touchNotificationHash", &clMenuTouchComponent::touchNotificationHash)
      .field("touchNotificationHash2", &clMenuTouchComponent::touchNotificationHash2)
      .field("soundOnTouchDown", &clMenuTouchComponent::soundOnTouchDown)
      .field("touchDownSoundID", &clMenuTouchComponent::touchDownSoundID)
      .field("backKey", &clMenuTouchComponent::backKey)
      .field("enterKey", &clMenuTouchComponent::enterKey)
      .field("letterKey", &clMenuTouchComponent::letterKey);
  // clButton: no keys; a 2D collider beside it; its owner calls mInput.
  r.define<clButton>("clButton");

  // --- backdrop and small widgets -----------------------------------------------------------------
  // clFadeShadow ("Menus/Shadow"): fader (the clMenuColorFader of its sprite).
  r.define<clFadeShadow>("clFadeShadow").field("fader", &clFadeShadow::fader);
  // clWgtLevelBlock: id, txtID, txtScore, baseSprite, lockSprite.
  r.define<clWgtLevelBlock>("clWgtLevelBlock")
      .field("id", &clWgtLevelBlock::id)
      .field("txtID", &clWgtLevelBlock::txtID)
      .field("txtScore", &clWgtLevelBlock::txtScore)
      .field("baseSprite", &clWgtLevelBlock::baseSprite)
      .field("lockSprite", &clWgtLevelBlock::lockSprite);
  // clAdsCover: adsCover (the object moved down on tall screens).
  r.define<clAdsCover>("clAdsCover").field("adsCover", &clAdsCover::adsCover);
  // clLocText: table (the name of a clLocStrings table, "cLST_..."); a TextMesh beside it.
  r.define<clLocText>("clLocText").field("table", &clLocText::table);
}

}  // namespace game
