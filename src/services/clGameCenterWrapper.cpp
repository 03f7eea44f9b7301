/*
 * Guards the game service with a sign-in flag of its own, kept apart from the service's
 * authentication. Both sign-in paths set the flag from the service's answer, and score reports
 * need it together with the phone device.
 */
#include "src/services/clGameCenterWrapper.h"

#include "engine/scene/ProcessState.h"
#include "src/services/clAndroidTools.h"
#include "src/services/clGameService.h"

std::unique_ptr<clGameCenterWrapper> clGameCenterWrapper::instance;
bool clGameCenterWrapper::isGooglePlaySignedIn = false;

clGameCenterWrapper& clGameCenterWrapper::pInstance() {
  if (!instance) instance = std::make_unique<clGameCenterWrapper>();
  return *instance;
}

void clGameCenterWrapper::mDropInstance() {
  instance.reset();
  isGooglePlaySignedIn = false;
}
QUORVANE_PROCESS_STATE(instance, isGooglePlaySignedIn) { clGameCenterWrapper::mDropInstance(); }

bool clGameCenterWrapper::mIsUserAuthenticated() const {
  return clAndroidTools::mIsAndroid() && isGooglePlaySignedIn;
}

// Signing in answers at once, so the player is already signed in when the leaderboard opens.
void clGameCenterWrapper::mShowLeaderboard() {
  mSignInLocal();
  clGameService::mInstance().mShowLeaderboard();
}

void clGameCenterWrapper::mSignInLocal() {
  clGameService& service = clGameService::mInstance();
  // Both states must agree: if either one was dropped by a restart, signing in runs again.
  if (service.mIsAuthenticated() && isGooglePlaySignedIn) return;
  service.mAuthenticate([this](bool aSuccess) {
    isGooglePlaySignedIn = aSuccess;
    googlePlayActionRequestType = GOOGLE_ACTION_NONE;
  });
}

void clGameCenterWrapper::mReportScore(int64_t aScore, const std::string& /*aLeaderBoardName*/) {
  if (!clAndroidTools::mIsAndroid() || !isGooglePlaySignedIn) return;
  // The service accepts a null callback, so the outcome goes unreported here.
  clGameService::mInstance().mReportScore(aScore, cANDROID_LEADERBOARD_ID, nullptr);
}

void clGameCenterWrapper::GooglePlaySignIn() {
  if (!clAndroidTools::mIsAndroid()) return;
  clGameService::mInstance().mAuthenticate([this](bool aSuccess) {
    isGooglePlaySignedIn = aSuccess;
    googlePlayActionRequestType = GOOGLE_ACTION_NONE;
  });
}
