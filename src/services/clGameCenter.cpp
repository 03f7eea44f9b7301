/*
 * Passes sign-in, score and achievement requests on to clGameService and keeps the achievements
 * last loaded from it. The service answers through callbacks that run before its methods return,
 * so results are usable straight after the call. A successful progress report or reset reloads the
 * list, and the next added percentage builds on that list.
 */
#include "src/services/clGameCenter.h"

#include <memory>

#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"

std::unique_ptr<clGameCenter> clGameCenter::instance;

clGameCenter& clGameCenter::pInstance() {
  // The pointer is set before mInitialize runs, so a nested pInstance call during sign-in finds
  // this object instead of making a second one.
  if (!instance) {
    instance = std::make_unique<clGameCenter>();
    instance->mInitialize();
  }
  return *instance;
}

void clGameCenter::mDropInstance() { instance.reset(); }
QUORVANE_PROCESS_STATE(instance) { clGameCenter::mDropInstance(); }

void clGameCenter::mInitialize() {
  clGameService& s = clGameService::mInstance();
  if (!s.mIsAuthenticated()) s.mAuthenticate([this](bool ok) { mProcessAuthentication(ok); });
}

bool clGameCenter::mIsUserAuthenticated() const {
  bool ok = clGameService::mInstance().mIsAuthenticated();
  if (!ok) engine::log("User not Authenticated");
  return ok;
}

void clGameCenter::mShowAchievementUI() {
  clGameService& s = clGameService::mInstance();
  if (s.mIsAuthenticated())
    s.mShowAchievements();
  else
    s.mAuthenticate([this](bool ok) { mProcessAuthentication(ok); });
}

void clGameCenter::mShowLeaderboardUI() {
  clGameService& s = clGameService::mInstance();
  if (s.mIsAuthenticated())
    s.mShowLeaderboard();
  else
    s.mAuthenticate([this](bool ok) { mProcessAuthentication(ok); });
}

void clGameCenter::mReportScore(int64_t aScore, const std::string& aLeaderBoardID) {
  clGameService& s = clGameService::mInstance();
  if (!s.mIsAuthenticated()) return;
  engine::log("Reporting score " + std::to_string(aScore) + " on leaderboard " + aLeaderBoardID);
  s.mReportScore(aScore, aLeaderBoardID,
                 [](bool ok) { engine::log(ok ? "Reported score successfully" : "Failed to report score"); });
}

// Adds to the cached percentage: with 55 cached, adding 10 reports 65. An ID missing from the
// cache counts from zero, so the added amount itself is reported.
bool clGameCenter::mAddAchievementProgress(const std::string& aAchievementID, float aPercentageToAdd) {
  float progress = aPercentageToAdd;
  if (const stAchievement* a = mGetAchievement(aAchievementID))
    progress = static_cast<float>(a->percentCompleted) + aPercentageToAdd;
  return mReportAchievementProgress(aAchievementID, progress);
}

bool clGameCenter::mReportAchievementProgress(const std::string& aAchievementID, float aProgressCompleted) {
  clGameService& s = clGameService::mInstance();
  if (!s.mIsAuthenticated()) {
    engine::log("ERROR: GameCenter user not authenticated");
    return false;
  }
  // A finished achievement counts as a success without another record being written.
  if (mIsAchievementComplete(aAchievementID)) return true;
  // The answer may come later than this call: the flag outlives it.
  auto reported = std::make_shared<bool>(false);
  // The service calls back before mReportProgress returns, so the flag already holds the answer
  // when it is read below.
  s.mReportProgress(aAchievementID, aProgressCompleted, [this, reported](bool ok) {
    if (ok) {
      *reported = true;
      // Refreshes the cache from the service; without it a second step of 10 would start from 55
      // again instead of 65.
      mLoadAchievements();
      engine::log("Successfully reported progress");
    } else {
      engine::log("Failed to report progress");
    }
  });
  return *reported;
}

void clGameCenter::mProcessAuthentication(bool aSuccess) {
  engine::log(aSuccess ? "Authenticated, checking achievements" : "Failed to authenticate");
}

void clGameCenter::mProcessLoadedAchievements(const std::vector<stAchievement>& aAchievements) {
  // Cleared first, so an empty answer leaves an empty cache and not the previous list.
  pAchievements.clear();
  if (aAchievements.empty()) {
    engine::log("Error: no achievements found");
    return;
  }
  engine::log("Got " + std::to_string(aAchievements.size()) + " achievements");
  pAchievements = aAchievements;
}

// A failed reset leaves the cached achievements as they were.
void clGameCenter::mResetAchievementsHandler(bool aStatus) {
  if (!aStatus) {
    engine::log("Achievements reset failure!");
    return;
  }
  pAchievements.clear();
  mLoadAchievements();
  engine::log("Achievements successfully resetted!");
}

void clGameCenter::mLoadAchievements() {
  clGameService::mInstance().mLoadAchievements(
      [this](const std::vector<stAchievement>& list) { mProcessLoadedAchievements(list); });
}

bool clGameCenter::mIsAchievementComplete(const std::string& aID) const {
  const stAchievement* a = mGetAchievement(aID);
  return a && a->completed;
}

// The pointer leads into pAchievements and is good only until the list is next cleared or
// reloaded; null means the ID is not cached.
const clGameCenter::stAchievement* clGameCenter::mGetAchievement(const std::string& aID) const {
  for (const stAchievement& a : pAchievements)
    if (a.id == aID) return &a;
  return nullptr;
}
