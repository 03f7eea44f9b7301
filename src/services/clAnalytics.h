#pragma once
// The publisher's analytics events behind one small interface, so that a real SDK can replace
// the local recorder. The default recorder appends one JSON object per line to
// "analytics.jsonl" in the state folder (at most cMAX_FILE_BYTES, then it moves to ".1"):
//   {"event":"game_started","time":"2026-12-23T03:40:12Z","level":"0"}
//   {"event":"game_finished","time":"...","level":"0","levelComplete":true,"score":0}
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class clAnalyticsSink {
 public:
  virtual ~clAnalyticsSink() = default;
  virtual void mGameStarted(const std::string& aLevel) = 0;
  virtual void mGameFinished(bool aLevelComplete, double aScore, const std::string& aLevel,
                             const std::map<std::string, std::string>& aProperties) = 0;
};

class clAnalytics {
 public:
  // The installed sink (the JSON-lines recorder unless replaced).
  static clAnalyticsSink& mSink();
  // Installs a sink; nullptr restores the recorder.
  static void mSetSink(std::unique_ptr<clAnalyticsSink> aSink);

  static void mGameStarted(const std::string& aLevel) { mSink().mGameStarted(aLevel); }
  static void mGameFinished(bool aLevelComplete, double aScore, const std::string& aLevel,
                            const std::map<std::string, std::string>& aProperties = {}) {
    mSink().mGameFinished(aLevelComplete, aScore, aLevel, aProperties);
  }

  // The state folder for local service records: $XDG_STATE_HOME/quorvane/ (default
  // ~/.local/state/quorvane/), or the folder set here (tests use a temporary one). Ends in '/'.
  static std::string mStateFolder();
  static void mSetStateFolder(const std::string& aDir);
  static const std::string cFILE_NAME;  // "analytics.jsonl"
  // The file's bound: past it the file moves to "analytics.jsonl.1" and a new one starts.
  static constexpr uint64_t cMAX_FILE_BYTES = 64 * 1024;

  // Text as a JSON string literal (quotes and escapes).
  static std::string mJsonString(const std::string& aText);
  // The current UTC time as "YYYY-MM-DDTHH:MM:SSZ".
  static std::string mTimestamp();
};
