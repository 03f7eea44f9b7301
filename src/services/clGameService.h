#pragma once
// A local stand-in for the device's game service (leaderboards and achievements). It keeps the
// local user, accepts score and achievement reports and records them, one JSON object a line,
// in "gameservice.jsonl" in the state folder:
//   {"kind":"score","leaderboard":"quorvane_best_score","score":1200,"time":"..."}
//   {"kind":"achievement","id":"first_win","percent":55,"time":"..."}
// Achievement progress is read back from that file when the service starts. Callbacks run at
// once, on the caller's (main) thread. The service's own leaderboard screen is whatever the game
// puts in mSetLeaderboardScreen (the menus show a popup); without one it is a log line.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class clGameService {
 public:
  struct stAchievement {
    std::string id;
    double percentCompleted = 0;
    bool completed = false;
  };

  static clGameService& mInstance();
  // Forgets the local user and reloads the records (a new run of the game).
  static void mRestart();

  bool mIsAuthenticated() const { return pAuthenticated; }
  void mAuthenticate(const std::function<void(bool)>& aDone);
  void mReportScore(int64_t aScore, const std::string& aLeaderboardID,
                    const std::function<void(bool)>& aDone);
  void mReportProgress(const std::string& aAchievementID, double aPercent,
                       const std::function<void(bool)>& aDone);
  void mLoadAchievements(const std::function<void(const std::vector<stAchievement>&)>& aDone);
  // The best score of every leaderboard, to the log and to the leaderboard screen.
  void mShowLeaderboard();
  void mShowAchievements();
  using LeaderboardScreen = std::function<void(const std::map<std::string, int64_t>& aBest)>;
  void mSetLeaderboardScreen(LeaderboardScreen aScreen) { pLeaderboardScreen = std::move(aScreen); }

  // The best score recorded for a leaderboard, or -1.
  int64_t mBestScore(const std::string& aLeaderboardID) const;
  static const std::string cFILE_NAME;  // "gameservice.jsonl", in the data folder
  static std::string mFilePath();

 private:
  void mLoad();
  bool mAppend(const std::string& aLine);
  bool pAuthenticated = false;
  std::map<std::string, int64_t> pBest;
  std::map<std::string, double> pProgress;
  LeaderboardScreen pLeaderboardScreen;
};
