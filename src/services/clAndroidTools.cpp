#include "src/services/clAndroidTools.h"

#include <cstdlib>

#include "src/core/clGameDefs.h"

namespace {
std::string envOr(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}
}  // namespace

std::string clAndroidTools::mDesktopLocaleName() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string v = envOr(name);
    if (!v.empty()) return v;
  }
  return {};
}

std::string clAndroidTools::mLanguageOf(const std::string& aLocale) {
  if (aLocale.empty() || aLocale == "C" || aLocale == "POSIX" || aLocale.rfind("C.", 0) == 0) return {};
  size_t end = aLocale.find_first_of("_.@");
  return aLocale.substr(0, end);
}

std::string clAndroidTools::mCountryOf(const std::string& aLocale) {
  if (mLanguageOf(aLocale).empty()) return {};
  size_t us = aLocale.find('_');
  if (us == std::string::npos) return {};
  size_t end = aLocale.find_first_of(".@", us + 1);
  return aLocale.substr(us + 1, end == std::string::npos ? std::string::npos : end - us - 1);
}

std::string clAndroidTools::mGetAndroidLocaleLanguageCode() {
  if (!mIsAndroid()) return cNOT_ON_ANDROID;
  return mLanguageOf(mDesktopLocaleName());
}

std::string clAndroidTools::mGetAndroidLocaleCountryCode() {
  if (!mIsAndroid()) return cNOT_ON_ANDROID;
  return mCountryOf(mDesktopLocaleName());
}

std::string clAndroidTools::mGetProductSKU(const std::string& theSku) {
  if (!mIsAndroid()) return {};
  return "com.brassloom.quorvane." + theSku;
}

std::string clAndroidTools::mGetGoogleLeaderboardID() {
  if (!mIsAndroid()) return {};
  return "quorvane_best_score";
}

// --- device answers (provisional until the engine's device services land) ----------------------
namespace {
bool gWindowed = false;
}
bool clAndroidTools::mIsAndroid() { return gWindowed; }
int32_t clAndroidTools::mGetSDKLevel() { return 0; }
bool clAndroidTools::mIsConnected() { return false; }
void clAndroidTools::mCallFacebook() {}
