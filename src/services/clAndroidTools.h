#pragma once
// The device bridge. On the desktop the game window plays the part of the phone: there the
// operations answer from the machine the game runs on (connectivity from the system's network
// routes, language and country from the environment's locale, the social page opened in the
// browser). A headless run has no device and gives the answers of the other platforms.
#include <cstdint>
#include <string>

#include "engine/platform/Image.h"

class clAndroidTools {
 public:
  inline static const std::string cNOT_ON_ANDROID = "Not on Android Platform when requesting locale";

  // Whether the game runs where the phone is played: the current scene draws into a window.
  static bool mIsAndroid();
  // Forces the answer of mIsAndroid (tests); mClearPhoneDevice goes back to asking the scene.
  static void mSetPhoneDevice(bool aPhone);
  static void mClearPhoneDevice();
  // Forces the answer of mIsConnected (tests: a machine with or without a network);
  // mClearPhoneDevice also clears it.
  static void mSetConnected(bool aConnected);

  // The device's API level; the desktop has none and answers 0.
  static int32_t mGetSDKLevel();
  static bool mIsConnected();
  static std::string mGetAndroidLocaleLanguageCode();
  static std::string mGetAndroidLocaleCountryCode();
  static std::string mGetProductSKU(const std::string& theSku);
  static std::string mGetGoogleLeaderboardID();
  // Opens the maker's social page (the like button).
  static void mCallFacebook();
  // Writes the picture as "<save folder>/yyyy-MM-dd-HHmmss.png" (local time, replacing a file of
  // that name) and returns the path, empty when it could not be written. The desktop has no
  // share sheet to hand it to, so sharing ends with the file, as in the editor.
  static std::string ShareScreenshot(const engine::Image& screenTexture, const std::string& messageTxt,
                                     const std::string& subjectTxt);
};
