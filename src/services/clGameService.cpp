/*
 * Keeps best scores and achievement progress in memory, backed by a file that only grows by one
 * line per report. The first mInstance call replays that file into the two maps; later reports
 * append a line first and change the maps only when the write succeeded. Reports are refused until
 * mAuthenticate has run.
 */
#include "src/services/clGameService.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"
#include "src/services/clAnalytics.h"
#include "src/util/clAuxFunctions.h"

const std::string clGameService::cFILE_NAME = "gameservice.jsonl";

namespace {
// 16 shifted left by 20 is 16,777,216 bytes, the limit handed to the reader in mLoad.
constexpr size_t cMAX_RECORD_BYTES = size_t(16) << 20;
}  // namespace

namespace {
std::unique_ptr<clGameService> gService;

// The text of "key":"value" or the number of "key":value in one of our own lines.
bool field(const std::string& line, const std::string& key, std::string& out) {
  // The quotes and colon belong to the search text, so looking for "id" does not stop at a longer
  // key that ends in those letters.
  const std::string tag = "\"" + key + "\":";
  size_t at = line.find(tag);
  if (at == std::string::npos) return false;
  at += tag.size();
  if (at < line.size() && line[at] == '"') {
    std::string v;
    for (size_t i = at + 1; i < line.size(); ++i) {
      // An escaped character is taken as it is, so an escaped quote does not end the text.
      if (line[i] == '\\' && i + 1 < line.size()) {
        v += line[++i];
      } else if (line[i] == '"') {
        out = v;
        return true;
      } else {
        v += line[i];
      }
    }
    // Text without its closing quote is refused and out stays untouched.
    return false;
  }
  // A number runs to the next comma or brace: in "score":1200,"time" the value is 1200.
  size_t end = line.find_first_of(",}", at);
  out = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
  return !out.empty();
}
}  // namespace

clGameService& clGameService::mInstance() {
  if (!gService) {
    gService = std::make_unique<clGameService>();
    gService->mLoad();
  }
  return *gService;
}

// Sign-in state and the leaderboard screen go with the object, so the screen has to be set again;
// the next mInstance call rereads the file.
void clGameService::mRestart() { gService.reset(); }
QUORVANE_PROCESS_STATE(gService) { clGameService::mRestart(); }

// Beside the profile in the data folder: a new data folder (a new profile) starts with an
// empty leaderboard, and the best shown is the profile's own.
std::string clGameService::mFilePath() { return clAuxFunctions::mGetApplicationSavePath() + cFILE_NAME; }

void clGameService::mLoad() {
  // An append-only record: kept well below what a few years of play would write.
  const std::string path = mFilePath();
  if (!engine::files::exists(path)) return;
  std::string error;
  auto text = engine::files::readText(path, cMAX_RECORD_BYTES, &error);
  if (!text) {
    engine::log("WARNING: clGameService " + error);
    // The maps stay empty after a failed read, but new reports can still be appended.
    return;
  }
  size_t start = 0;
  while (start < text->size()) {
    size_t nl = text->find('\n', start);
    std::string line = text->substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // A last line without a newline is still read, and then the loop ends.
    start = nl == std::string::npos ? text->size() : nl + 1;
    std::string kind, id, value;
    if (!field(line, "kind", kind)) continue;
    if (kind == "score" && field(line, "leaderboard", id) && field(line, "score", value)) {
      int64_t s = std::strtoll(value.c_str(), nullptr, 10);
      auto it = pBest.find(id);
      // The highest score wins whatever the order: 1200 followed by 900 stays 1200.
      if (it == pBest.end() || it->second < s) pBest[id] = s;
    } else if (kind == "achievement" && field(line, "id", id) && field(line, "percent", value)) {
      // For progress the latest line wins, even when it is lower.
      pProgress[id] = std::strtod(value.c_str(), nullptr);
    }
  }
}

bool clGameService::mAppend(const std::string& aLine) {
  return engine::files::appendText(mFilePath(), aLine + '\n');
}

void clGameService::mAuthenticate(const std::function<void(bool)>& aDone) {
  pAuthenticated = true;
  if (aDone) aDone(true);
}

void clGameService::mReportScore(int64_t aScore, const std::string& aLeaderboardID,
                                 const std::function<void(bool)>& aDone) {
  // Without sign-in the append is skipped, so nothing is written and the callback gets false.
  bool ok = pAuthenticated &&
            mAppend("{\"kind\":\"score\",\"leaderboard\":" + clAnalytics::mJsonString(aLeaderboardID) +
                    ",\"score\":" + std::to_string(aScore) +
                    ",\"time\":" + clAnalytics::mJsonString(clAnalytics::mTimestamp()) + "}");
  if (ok) {
    auto it = pBest.find(aLeaderboardID);
    if (it == pBest.end() || it->second < aScore) pBest[aLeaderboardID] = aScore;
  }
  if (aDone) aDone(ok);
}

void clGameService::mReportProgress(const std::string& aAchievementID, double aPercent,
                                    const std::function<void(bool)>& aDone) {
  char pct[64];
  // Seventeen significant digits let a double read back as exactly the same value.
  std::snprintf(pct, sizeof pct, "%.17g", aPercent);
  bool ok = pAuthenticated &&
            mAppend("{\"kind\":\"achievement\",\"id\":" + clAnalytics::mJsonString(aAchievementID) +
                    ",\"percent\":" + pct +
                    ",\"time\":" + clAnalytics::mJsonString(clAnalytics::mTimestamp()) + "}");
  if (ok) pProgress[aAchievementID] = aPercent;
  if (aDone) aDone(ok);
}

void clGameService::mLoadAchievements(const std::function<void(const std::vector<stAchievement>&)>& aDone) {
  std::vector<stAchievement> list;
  // Completion is derived here and not stored: 100 is complete, 99.9 is not.
  for (const auto& [id, pct] : pProgress) list.push_back({id, pct, pct >= 100.0});
  if (aDone) aDone(list);
}

void clGameService::mShowLeaderboard() {
  std::string line = "Game service leaderboards:";
  for (const auto& [id, best] : pBest) line += " " + id + "=" + std::to_string(best);
  engine::log(line);
  if (pLeaderboardScreen) pLeaderboardScreen(pBest);
}

void clGameService::mShowAchievements() {
  std::string line = "Game service achievements:";
  // The cast cuts the fraction off, so 99.9 is logged as 99%.
  for (const auto& [id, pct] : pProgress)
    line += " " + id + "=" + std::to_string(static_cast<int>(pct)) + "%";
  engine::log(line);
}

int64_t clGameService::mBestScore(const std::string& aLeaderboardID) const {
  auto it = pBest.find(aLeaderboardID);
  return it == pBest.end() ? -1 : it->second;
}
