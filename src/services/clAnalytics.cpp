/*
 * Writes each analytics event as one line of JSON at the end of a file in the state folder. Events
 * go through mSink, which hands out the process-wide sink in gSink and creates the recorder when
 * none is installed. Event texts pass through mJsonString, whose escaping keeps a line break
 * inside a value from splitting an event across lines.
 */
#include "src/services/clAnalytics.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"

namespace {
std::unique_ptr<clAnalyticsSink> gSink;

class clJsonLinesAnalytics final : public clAnalyticsSink {
 public:
  void mGameStarted(const std::string& aLevel) override {
    append("{\"event\":\"game_started\",\"time\":" + clAnalytics::mJsonString(clAnalytics::mTimestamp()) +
           ",\"level\":" + clAnalytics::mJsonString(aLevel) + "}");
  }
  void mGameFinished(bool aLevelComplete, double aScore, const std::string& aLevel,
                     const std::map<std::string, std::string>& aProperties) override {
    char score[64];
    // 17 significant digits let a finite double read back exactly, and the longest such text fits
    // easily in 64 bytes.
    std::snprintf(score, sizeof score, "%.17g", aScore);
    std::string line =
        "{\"event\":\"game_finished\",\"time\":" + clAnalytics::mJsonString(clAnalytics::mTimestamp()) +
        ",\"level\":" + clAnalytics::mJsonString(aLevel) +
        ",\"levelComplete\":" + (aLevelComplete ? "true" : "false") + ",\"score\":" + score;
    if (!aProperties.empty()) {
      line += ",\"properties\":{";
      bool first = true;
      for (const auto& [k, v] : aProperties) {
        if (!first) line += ',';
        first = false;
        line += clAnalytics::mJsonString(k) + ":" + clAnalytics::mJsonString(v);
      }
      line += "}";
    }
    append(line + "}");
  }

 private:
  static void append(const std::string& line) {
    // An append of one short line: a crash can at worst cut the last line, never earlier ones.
    const std::string path = clAnalytics::mStateFolder() + clAnalytics::cFILE_NAME;
    // Bounded: past its size the file becomes the ".1" one (replacing the older) and starts over.
    struct stat st {};
    // The check counts the new line and its newline before writing: 65500 bytes plus 40 plus 1
    // exceeds 65536, so the file moves first. lstat does not follow links, so only a regular file
    // is rotated; a missing one goes straight to the append.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        uint64_t(st.st_size) + line.size() + 1 > clAnalytics::cMAX_FILE_BYTES)
      std::rename(path.c_str(), (path + ".1").c_str());
    if (!engine::files::appendText(path, line + '\n', nullptr, engine::files::Links::Replace))
      engine::log("WARNING: clAnalytics could not write " + path);
  }
};
}  // namespace

const std::string clAnalytics::cFILE_NAME = "analytics.jsonl";

clAnalyticsSink& clAnalytics::mSink() {
  // Created on demand, which is how mSetSink(nullptr) brings the recorder back at the next event.
  if (!gSink) gSink = std::make_unique<clJsonLinesAnalytics>();
  return *gSink;
}

// The previous sink is destroyed here, so a reference obtained earlier from mSink must not be used
// afterwards.
void clAnalytics::mSetSink(std::unique_ptr<clAnalyticsSink> aSink) { gSink = std::move(aSink); }
QUORVANE_PROCESS_STATE(gSink) { clAnalytics::mSetSink(nullptr); }

std::string clAnalytics::mStateFolder() { return engine::files::statePath(); }

void clAnalytics::mSetStateFolder(const std::string& aDir) { engine::files::setStatePath(aDir); }

std::string clAnalytics::mJsonString(const std::string& aText) {
  std::string out = "\"";
  // Unsigned, because bytes of UTF-8 text above 0x7f could be negative as plain char and would
  // then be taken for control characters below.
  for (unsigned char c : aText) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string clAnalytics::mTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buf;
}
