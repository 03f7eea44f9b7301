#pragma once
// The game's door to the device's game service, on this build the local one (clGameService).
// The leaderboard buttons show its leaderboard screen, signing the local player in first (the
// local service asks for no account). Once signed in (on the phone device, which the window
// plays), mReportScore posts to the Android leaderboard whatever name it is given.
#include <cstdint>
#include <memory>
#include <string>

class clGameCenterWrapper {
 public:
  static constexpr bool cENABLED = true;
  static constexpr int32_t GOOGLE_ACTION_NONE = -1;
  static constexpr int32_t GOOGLE_ACTION_LEADERBOARD_SHOW = 0;
  static constexpr int32_t GOOGLE_ACTION_LEADERBOARD_POST_SCORE = 1;
  inline static const std::string cANDROID_LEADERBOARD_ID = "quorvane_best_score";
  inline static const std::string cIOS_LEADERBOARD_ID = "com.brassloom.quorvane.bestscore";

  static clGameCenterWrapper& pInstance();
  static void mDropInstance();  // a new run of the game: signed out, no pending action
  static bool isGooglePlaySignedIn;
  int32_t googlePlayActionRequestType = GOOGLE_ACTION_NONE;

  void mInitialize() {}
  bool mIsUserAuthenticated() const;
  // Signs the player in to the local service when needed, then shows its leaderboard screen.
  void mShowLeaderboard();
  // Signs the player in to the local service (at once; it asks for no account).
  void mSignInLocal();
  void mReportScore(int64_t aScore, const std::string& aLeaderBoardName);

 private:
  friend struct clGameCenterWrapperAccess;  // lets the tests sign in
  void GooglePlaySignIn();
  void GoogleShowLeaderboard() {}
  static std::unique_ptr<clGameCenterWrapper> instance;
};
