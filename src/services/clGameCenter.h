#pragma once
// The fuller game-service client: authentication, score reports, an achievement cache and
// progress reports. Nothing in the game's flow calls it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/services/clGameService.h"

class clGameCenter {
 public:
  using stAchievement = clGameService::stAchievement;

  // Made on first use; starts authentication when the user is not signed in.
  static clGameCenter& pInstance();
  static void mDropInstance();  // a new run of the game

  std::vector<stAchievement> pAchievements;

  void mInitialize();
  bool mIsUserAuthenticated() const;
  void mShowAchievementUI();
  void mShowLeaderboardUI();
  void mReportScore(int64_t aScore, const std::string& aLeaderBoardID);
  bool mAddAchievementProgress(const std::string& aAchievementID, float aPercentageToAdd);
  bool mReportAchievementProgress(const std::string& aAchievementID, float aProgressCompleted);
  void mResetAchievements() {}

  // Service callbacks.
  void mProcessAuthentication(bool aSuccess);
  void mProcessLoadedAchievements(const std::vector<stAchievement>& aAchievements);
  void mResetAchievementsHandler(bool aStatus);

 private:
  friend struct clGameCenterAccess;
  void mLoadAchievements();
  bool mIsAchievementComplete(const std::string& aID) const;
  const stAchievement* mGetAchievement(const std::string& aID) const;
  static std::unique_ptr<clGameCenter> instance;
};
