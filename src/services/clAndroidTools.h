#pragma once
// The device bridge. On the desktop the game window plays the part of the phone: there the
// operations answer from the machine the game runs on (connectivity from the system, language
// and country from the environment's locale, the social page opened in the browser). A headless
// run has no device and gives the answers of the other platforms.
#include <cstdint>
#include <string>

class clAndroidTools {
 public:
  inline static const std::string cNOT_ON_ANDROID = "Not on Android Platform when requesting locale";

  // Whether the game runs where the phone is played (a window), rather than headless.
  static bool mIsAndroid();

  static int32_t mGetSDKLevel();
  static bool mIsConnected();
  static std::string mGetAndroidLocaleLanguageCode();
  static std::string mGetAndroidLocaleCountryCode();
  static std::string mGetProductSKU(const std::string& theSku);
  static std::string mGetGoogleLeaderboardID();
  static void mCallFacebook();

  // The locale name the desktop reports ("pt_BR.UTF-8"): LC_ALL, else LC_MESSAGES, else LANG.
  static std::string mDesktopLocaleName();
  // "pt_BR.UTF-8" -> "pt" and "BR"; "C", "POSIX" and empty give empty codes.
  static std::string mLanguageOf(const std::string& aLocale);
  static std::string mCountryOf(const std::string& aLocale);
};
