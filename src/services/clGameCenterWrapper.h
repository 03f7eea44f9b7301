#pragma once
// The game's door to the device's game service. Nothing in the game signs the player in, so the
// leaderboard buttons and the score posting stay silent no-ops; once signed in (on the phone
// device), mReportScore posts to the Android leaderboard whatever name it is given.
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
  void mShowLeaderboard();
  void mReportScore(int64_t aScore, const std::string& aLeaderBoardName);

 private:
  friend struct clGameCenterWrapperAccess;  // lets the tests sign in
  void GooglePlaySignIn();
  void GoogleShowLeaderboard() {}
  static std::unique_ptr<clGameCenterWrapper> instance;
};
