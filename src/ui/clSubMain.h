#pragma once
// The main menu (sub-menu 0): play, sound, settings, like, rate and leaderboard buttons and the
// stage label. Escape asks before quitting the game.
//
//   { "type": "clSubMain", "pMainPivot": "@Main:clMenuPositionComponent", "pTopPivot": "@Top:...",
//     "pTopRightPivot": "@TopRight:...", "srSoundIcon": "@TopRight/Sound/Icon:SpriteRenderer",
//     "sprSoundOn": "Menus/Art/Icon_SoundOn", "sprSoundOff": "Menus/Art/Icon_SoundOff",
//     "txtLevel": "@Top/Level:TextMesh", "txtTapToPlay": "@Main/Play/Caption:TextMesh",
//     "txtTokens": "@TopRight/Tokens:TextMesh" }
// The shop button goes to the shop through the game manager.
#include <cstdint>
#include <map>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clNotification.h"
#include "src/ui/clSubMenu.h"

class clSubMain : public clSubMenu {
 public:
  // The answer of the quit question (a yes/no popup): result 0 quits.
  inline static const std::string cNTF_QUIT_RESULT = "NTF_QUIT_GAME_RESULT";

  engine::Ref<clMenuPositionComponent> pMainPivot;
  engine::Ref<clMenuPositionComponent> pTopPivot;
  engine::Ref<clMenuPositionComponent> pTopRightPivot;
  engine::Ref<engine::SpriteRenderer> srSoundIcon;
  engine::SpritePtr sprSoundOn;
  engine::SpritePtr sprSoundOff;
  engine::Ref<engine::TextMesh> txtLevel;
  engine::Ref<engine::TextMesh> txtTapToPlay;  // localised "TAP TO PLAY"
  engine::Ref<engine::TextMesh> txtTokens;     // the shop tokens towards the next unlock

  void SpringInComponents() override;
  void SpringOutComponents() override;
  void RegisterObservers() override;
  void UnRegisterObservers() override;
  bool OnBackKey() override;

  void NTF_BTN_PLAY();
  void NTF_BTN_LIKE();
  void NTF_BTN_RATE_APP() { ExecuteRateApp(); }
  void NTF_BTN_GAME_CENTER();
  void NTF_BTN_SOUND();
  void NTF_BTN_SETTINGS();
  void NTF_BTN_SHOP();
  void NTF_BTN_TUTORIAL() {}
  void NTF_DBG_HEYZAP_SUITE() {}
  void NTF_QUIT_GAME_RESULT(const clNotification& n);

  // True with a connection; otherwise shows the no-internet popup and gives false.
  static bool VerifyInternetWithFeedbackPopup();
  // Opens the game's store page and records in the profile that the player rated.
  static void ExecuteRateApp();
  // The leaderboard buttons: the player's best goes on the local board when it beats what the
  // board holds (the race posts nothing on its own), then the board's screen is shown.
  static void mShowLeaderboard();
  // The local board's screen: an OK popup with the player's best.
  static void mShowLeaderboardPopup(const std::map<std::string, int64_t>& aBest);
  // Inverts sound and music (each saved), then plays sound 0 or stops every sound.
  static void mChangeAudioSetting();
  // The sound icon after the sound manager's sound capability.
  static void mShowSoundState(engine::SpriteRenderer* aIcon, const engine::SpritePtr& aOn,
                              const engine::SpritePtr& aOff);
  void UpdateSoundVisualState() { mShowSoundState(srSoundIcon.get(), sprSoundOn, sprSoundOff); }

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void mShowTokens();
};
