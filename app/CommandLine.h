#pragma once
// The quorvane command line: one table of options, each with its help lines, read by the parser,
// by --help and by the manual page (quorvane.6), so that the three never disagree.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  int frames = -1;  // stop after this many frames; -1 runs until quit
  std::string dataDir;
  std::string scene = "Scenes/Main";
  std::optional<uint64_t> seed;
  int windowWidth = 576;  // --window WxH: the window (or offscreen picture) size in pixels
  int windowHeight = 768;
  bool fullscreen = false;
  std::string screenshot;   // --screenshot FILE: a PNG of frame screenshotFrame
  int screenshotFrame = 1;  // --screenshot-frame N (1 is the first frame)
  int stage = 0;            // --stage N: the stage a course scene shows (1 is the first; 0 unset)
  std::string resources;    // --resources DIRS: resource folders separated by ':' (development)
  int maxFps = -1;          // --max-fps N: vsync off, at most N frames a second (0 uncapped); -1 vsync
  bool autoplay = false;    // --autoplay: the steering bot plays the race
  bool dev = false;         // --dev: the developer console (F1) is there
  std::string newsUrl;      // --news-url URL: the news catalogue's address (empty: no news feed)
  int races = 0;            // --races N: end after N races with a summary (0 plays on)
  std::string bot;          // --bot expert|novice|none|drift: the bot that plays (implies --autoplay)
  bool sameStage = false;   // --same-stage: every race of --races on the stage of --stage
};

// One row of the option table. `value` names the option's argument in the help ("N", "FILE");
// a switch has none. `help` may hold several lines separated by '\n'. `apply` reads the value
// into the options and returns an error line, or "" when the value is good.
struct OptionRow {
  const char* name;   // "--frames"
  const char* value;  // "N", or nullptr for a switch
  const char* help;
  std::string (*apply)(Options& options, const std::string& value);
};
const std::vector<OptionRow>& optionTable();

// The other sections of --help and the manual page: what each key and controller button does,
// the environment the game reads and the files it keeps. Each row is (what, meaning).
struct HelpRow {
  const char* what;
  const char* meaning;
};
const std::vector<HelpRow>& keyTable();
const std::vector<HelpRow>& controllerTable();
const std::vector<HelpRow>& environmentTable();
const std::vector<HelpRow>& fileTable();

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good; one line otherwise
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();                              // the text of --help
std::string manPage(const std::string& version);  // the manual page, section 6, in roff
std::string licenceLine();                        // the line --version prints after "quorvane X.Y.Z"

}  // namespace app
