/*
 * Answers questions about the device and gives out store IDs, mostly behind mIsAndroid. That check
 * obeys a forced value first and otherwise wants a current scene whose render system has a window.
 * Without it the locale calls return cNOT_ON_ANDROID, the ID calls return an empty string and no
 * page is opened. ShareScreenshot does not ask it and saves the image either way.
 */
#include "src/services/clAndroidTools.h"

#include <ctime>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/RenderSetup.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Scene.h"
#include "src/core/clGameDefs.h"
#include "src/util/clAuxFunctions.h"

namespace {
int gPhoneOverride = -1;      // -1: ask the scene; 0 / 1: forced (tests)
int gConnectedOverride = -1;  // -1: ask the machine; 0 / 1: forced (tests)
}  // namespace

void clAndroidTools::mSetPhoneDevice(bool aPhone) { gPhoneOverride = aPhone ? 1 : 0; }
// Drops both overrides, the connection one included, so a forced connection has to be set again
// after this call.
void clAndroidTools::mClearPhoneDevice() {
  gPhoneOverride = -1;
  gConnectedOverride = -1;
}
QUORVANE_PROCESS_STATE(gPhoneOverride, gConnectedOverride) { clAndroidTools::mClearPhoneDevice(); }
void clAndroidTools::mSetConnected(bool aConnected) { gConnectedOverride = aConnected ? 1 : 0; }

bool clAndroidTools::mIsAndroid() {
  if (gPhoneOverride >= 0) return gPhoneOverride == 1;
  engine::Scene* scene = engine::Scene::current();
  if (!scene) return false;
  const engine::RenderSystem* rs = scene->system<engine::RenderSystem>();
  // A scene running without a window counts as not being on the phone.
  return rs && rs->window() != nullptr;
}

int32_t clAndroidTools::mGetSDKLevel() { return 0; }

bool clAndroidTools::mIsConnected() {
  // Read before the device check, so a forced connection holds even where mIsAndroid is false.
  if (gConnectedOverride >= 0) return gConnectedOverride == 1;
  if (!mIsAndroid()) return false;
  return engine::device::hasNetworkRoute();
}

std::string clAndroidTools::mGetAndroidLocaleLanguageCode() {
  if (!mIsAndroid()) return cNOT_ON_ANDROID;
  return engine::device::locale().language;
}

std::string clAndroidTools::mGetAndroidLocaleCountryCode() {
  if (!mIsAndroid()) return cNOT_ON_ANDROID;
  return engine::device::locale().country;
}

std::string clAndroidTools::mGetProductSKU(const std::string& theSku) {
  if (!mIsAndroid()) return {};
  return "com.brassloom.quorvane." + theSku;
}

std::string clAndroidTools::mGetGoogleLeaderboardID() {
  if (!mIsAndroid()) return {};
  return "quorvane_best_score";
}

void clAndroidTools::mCallFacebook() {
  if (!mIsAndroid()) return;
  engine::url::open(clGameDefs::cBRASSLOOM_TWITTER_PAGE);
}

std::string clAndroidTools::ShareScreenshot(const engine::Image& screenTexture,
                                            const std::string& /*messageTxt*/,
                                            const std::string& /*subjectTxt*/) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  const std::string path = clAuxFunctions::mGetApplicationSavePath() + stamp + ".png";
  std::string error;
  // An empty return value tells the caller that nothing was saved; the reason goes only to the
  // log.
  if (!engine::image::savePng(screenTexture, path, &error)) {
    engine::log("WARNING: clAndroidTools::ShareScreenshot -> " + error);
    return {};
  }
  return path;
}
