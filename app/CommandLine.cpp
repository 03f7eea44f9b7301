/*
 * Turns the program's arguments into an Options value and renders the same option rows as terminal
 * help and as a roff manual page. parseCommandLine looks an argument up in optionTable and calls
 * that row's apply, which checks the value, stores it and answers with an error line or an empty
 * string. usage and manPage walk the same rows and then the key, controller, environment and file
 * tables, so a changed row shows up in both texts. The tables are function-local statics handed
 * out by const reference, and nothing here prints: the texts and the errors go back to the caller
 * as strings.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <optional>

namespace app {
namespace {
// Succeeds only when the whole text is one number that fits T, in base 10. from_chars skips no
// spaces and takes no leading '+', so " 5" and "+5" fail. A number followed by other text, such as
// "12x", also returns false, but out has already been set to 12 by then; an overflowing number
// leaves out as it was.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Both tests are needed: ec catches text with no number and overflow, while the pointer test
  // catches leftovers, since from_chars reports success for "12x" and merely stops at the 'x'.
  return ec == std::errc() && p == text.data() + text.size();
}

std::string got(const std::string& v) { return " (got '" + v + "')"; }
}  // namespace

// The options, in the order --help and the manual page list them. A new option is one row here
// and a field in Options; nothing else needs to change.
const std::vector<OptionRow>& optionTable() {
  // Built on the first call and kept for the rest of the run, so pointers to rows, like the one
  // parseCommandLine holds, stay valid. The lambdas must not capture anything, because apply is a
  // plain function pointer.
  static const std::vector<OptionRow> rows = {
      {"--help", nullptr, "show this help and exit",
       [](Options& o, const std::string&) -> std::string {
         o.help = true;
         return "";
       }},
      {"--version", nullptr, "show the version and the licence, and exit",
       [](Options& o, const std::string&) -> std::string {
         o.version = true;
         return "";
       }},
      {"--headless", nullptr, "run without a window, GPU or sound device",
       [](Options& o, const std::string&) -> std::string {
         o.headless = true;
         return "";
       }},
      {"--frames", "N", "stop after N frames",
       [](Options& o, const std::string& v) -> std::string {
         // The negative check is separate from the parse because -1 is a valid int and is the
         // field's own mark for running until quit; only leaving the option out gives that.
         if (!parseNumber(v, o.frames) || o.frames < 0)
           return "--frames takes a whole number of frames, 0 or more" + got(v);
         return "";
       }},
      {"--seed", "N", "seed the random generator and the clock (repeatable runs)",
       [](Options& o, const std::string& v) -> std::string {
         // Parsed into a local because the field is an optional: it stays unset when the text is
         // bad. The type is unsigned, so from_chars itself refuses a minus sign and no range check
         // is needed.
         uint64_t s = 0;
         if (!parseNumber(v, s)) return "--seed takes a whole number, 0 or more" + got(v);
         o.seed = s;
         return "";
       }},
      {"--data-dir", "DIR", "keep the saved profile and settings in DIR",
       [](Options& o, const std::string& v) -> std::string {
         if (v.empty()) return "--data-dir needs a folder";
         o.dataDir = v;
         return "";
       }},
      {"--resources", "DIRS", "read the game's resources from DIRS (folders separated by ':')",
       [](Options& o, const std::string& v) -> std::string {
         if (v.empty()) return "--resources needs a folder";
         // The list is stored whole; the ':' separators are not looked at here.
         o.resources = v;
         return "";
       }},
      {"--scene", "PATH", "the first scene's template (default Scenes/Main)",
       [](Options& o, const std::string& v) -> std::string {
         if (v.empty()) return "--scene needs a template path";
         o.scene = v;
         return "";
       }},
      {"--window", "WxH", "window size in pixels (default 576x768); the picture keeps this shape",
       [](Options& o, const std::string& v) -> std::string {
         // Splits at the first 'x': "800x600" gives x = 3, then "800" and "600". With "800x600x2"
         // the second part is "600x2", which parseNumber refuses because of the tail.
         size_t x = v.find('x');
         int w = 0, h = 0;
         // The npos test has to come first: npos + 1 wraps to 0, so the second substr would
         // otherwise read the whole text as the height. The size goes into locals, so a good width
         // with a bad height changes neither field.
         if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) ||
             w < 16 || h < 16 || w > 16384 || h > 16384)
           return "--window takes WIDTHxHEIGHT in pixels, each 16 to 16384" + got(v);
         o.windowWidth = w;
         o.windowHeight = h;
         return "";
       }},
      {"--fullscreen", nullptr, "start in fullscreen",
       [](Options& o, const std::string&) -> std::string {
         o.fullscreen = true;
         return "";
       }},
      {"--screenshot", "FILE", "write a PNG of one frame (works headless, through an offscreen GL context)",
       [](Options& o, const std::string& v) -> std::string {
         if (v.empty()) return "--screenshot needs a file name";
         o.screenshot = v;
         return "";
       }},
      {"--screenshot-frame", "N",
       "the frame --screenshot writes (default 1); the run ends after it\n"
       "unless --frames asks for more",
       [](Options& o, const std::string& v) -> std::string {
         if (!parseNumber(v, o.screenshotFrame) || o.screenshotFrame < 1)
           return "--screenshot-frame takes a frame number, 1 or more" + got(v);
         return "";
       }},
      {"--stage", "N",
       "the stage a course scene shows (1 is the first), e.g. with\n--scene Scenes/CourseViewer",
       [](Options& o, const std::string& v) -> std::string {
         // 0 is refused because the field uses it for "unset"; handToGame passes the stage on only
         // when it is above 0.
         if (!parseNumber(v, o.stage) || o.stage < 1)
           return "--stage takes a stage number, 1 or more" + got(v);
         return "";
       }},
      {"--autoplay", nullptr, "a steering bot plays the race with the mouse, as a player would",
       [](Options& o, const std::string&) -> std::string {
         o.autoplay = true;
         return "";
       }},
      {"--dev", nullptr, "developer build: F1 opens the developer console",
       [](Options& o, const std::string&) -> std::string {
         o.dev = true;
         return "";
       }},
      {"--races", "N",
       "end after N races and print per stage the win rate, the mean and the\nlongest race time",
       [](Options& o, const std::string& v) -> std::string {
         if (!parseNumber(v, o.races) || o.races < 1)
           return "--races takes a number of races, 1 or more" + got(v);
         return "";
       }},
      {"--bot", "SKILL",
       "a bot plays: expert (as --autoplay), novice, none (never steers) or\n"
       "drift (one short drag to the right, then hands off)",
       [](Options& o, const std::string& v) -> std::string {
         if (v != "expert" && v != "novice" && v != "none" && v != "drift")
           return "--bot takes expert, novice, none or drift" + got(v);
         o.bot = v;
         // Set for all four skills, "none" included, so handToGame also turns off the opening of
         // addresses for these runs. No row sets autoplay back to false, so the order of --bot and
         // --autoplay does not matter.
         o.autoplay = true;
         return "";
       }},
      {"--same-stage", nullptr, "every race stays on the first stage (--stage), won or lost",
       [](Options& o, const std::string&) -> std::string {
         o.sameStage = true;
         return "";
       }},
      {"--challenge", "LINK|FILE",
       "race a friend's run on its stage: a challenge link (a new best prints\n"
       "its own in the log, \"challenge: LINK\") or a file holding one",
       [](Options& o, const std::string& v) -> std::string {
         if (v.empty()) return "--challenge needs a link or a file";
         o.challenge = v;
         return "";
       }},
      {"--news-url", "URL",
       "the news catalogue's http or https address: the main menu then offers\n"
       "the maker's other games (empty, the default: no news)",
       [](Options& o, const std::string& v) -> std::string {
         const std::string scheme = v.substr(0, v.find(':'));
         if (!v.empty() && !(v.size() > scheme.size() + 3 && v.compare(scheme.size(), 3, "://") == 0 &&
                             (scheme == "http" || scheme == "https")))
           return "--news-url takes an http:// or https:// address" + got(v);
         o.newsUrl = v;
         return "";
       }},
      {"--max-fps", "N",
       "turn vsync off and draw at most N frames a second (0: as many as\nit can), for measuring",
       [](Options& o, const std::string& v) -> std::string {
         // 0 and the default -1 mean different things: 0 is uncapped with vsync off, -1 leaves the
         // pacing to vsync. A negative number is therefore refused instead of passing as the
         // default.
         if (!parseNumber(v, o.maxFps) || o.maxFps < 0)
           return "--max-fps takes a whole number of frames a second, 0 (uncapped) or more" + got(v);
         return "";
       }},
  };
  return rows;
}

// These rows are help text only and bind no key, so a changed control has to be changed here by
// hand as well. A '\n' in a meaning breaks the line in --help, but roff() turns it into a space
// for the manual page.
const std::vector<HelpRow>& keyTable() {
  static const std::vector<HelpRow> rows = {
      {"drag left and right (mouse or touch)", "steer"},
      {"Left and Right arrows, A and D", "steer; in the menus, move between buttons"},
      {"Up and Down arrows", "move between the buttons of a menu"},
      {"Enter or Space", "press the button that has the focus (play, on the main menu)"},
      {"Escape", "go back; in a race, pause (the window going to the background pauses it too)"},
      {"P", "pause the race, and go on"},
      {"R", "on the results: retry (Enter continues)"},
      {"F11 or Alt+Enter (either Enter key)", "toggle fullscreen"},
      {"F12",
       "save a screenshot (to $XDG_PICTURES_DIR/Quorvane, else the data folder's\n"
       "screenshots/ folder); the log says where"},
      {"F3", "show or hide the frame rate"},
      {"F1", "the developer console (with --dev)"},
      {"close the window, or Ctrl+C in the terminal", "quit"},
  };
  return rows;
}

const std::vector<HelpRow>& controllerTable() {
  static const std::vector<HelpRow> rows = {
      {"left stick or d-pad", "steer; in the menus, move between buttons"},
      {"A (the bottom face button)", "press the button that has the focus"},
      {"B (the right face button)", "go back"},
      {"Start", "pause the race, and go on"},
      {"shoulder buttons, left and right", "turn the shop's carousel"},
  };
  return rows;
}

const std::vector<HelpRow>& environmentTable() {
  static const std::vector<HelpRow> rows = {
      {"QUORVANE_DATA_DIR", "the data folder (as --data-dir)"},
      {"QUORVANE_RESOURCES", "the resource folders (as --resources)"},
      {"QUORVANE_RENDER_SCALE",
       "the picture's resolution, \"auto\" or a percentage from 70 to 100, for measuring:\n"
       "it wins over the options' choice in render-scale.txt"},
      {"XDG_DATA_HOME, XDG_STATE_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_PICTURES_DIR, HOME",
       "where the files below go\n(relative XDG values are ignored; without HOME the password entry's home)"},
      {"LANGUAGE, LC_ALL, LC_MESSAGES, LANG", "the language the options offer first"},
      {"SDL_VIDEODRIVER, SDL_AUDIODRIVER and the other SDL_* settings", "honoured as SDL reads them"},
      {"DISPLAY, WAYLAND_DISPLAY", "without either (and without SDL_VIDEODRIVER) the game runs headless"},
      {"QUORVANE_DEV_STEP",
       "for development: a headless run's game time per frame, N for 1/N s, N-M for uneven\n"
       "steps between 1/M and 1/N s (the same sequence every run); unset, 1/60 s"},
  };
  return rows;
}

// manPage prints these names without bold, unlike the other tables, so a name here can begin its
// roff line directly; roff() guards a leading '.' or quote for that case.
const std::vector<HelpRow>& fileTable() {
  static const std::vector<HelpRow> rows = {
      {"$XDG_DATA_HOME/quorvane/ (~/.local/share/quorvane/)",
       "the saved profile and settings (read and written)"},
      {"$XDG_DATA_HOME/quorvane/render-scale.txt",
       "the options' picture choice: \"auto\" or a percentage from 70 to 100"},
      {"$XDG_DATA_HOME/quorvane/ghosts.dat",
       "your best run on each stage, raced as a ghost, and the ghost switch"},
      {"$XDG_STATE_HOME/quorvane/quorvane.log (~/.local/state/quorvane/)",
       "this run's log; the last run's is quorvane.log.1"},
      {"$XDG_PICTURES_DIR/Quorvane/quorvane-DATE.png", "screenshots taken with F12"},
      {"$XDG_CACHE_HOME/quorvane/shader-programs.bin (~/.cache/quorvane/)",
       "the GL driver's build of the shaders, kept for a quicker start (safe to delete)"},
      {"$XDG_STATE_HOME/quorvane/newsinfo.dat, newsdata.dat, video.mp4",
       "the news feed's downloads and its place in them (with --news-url)"},
      {"$XDG_STATE_HOME/quorvane/analytics.jsonl",
       "one line per race started and finished (level, outcome, score); past 64 KB it moves to\n"
       "analytics.jsonl.1"},
      {"$XDG_DATA_HOME/quorvane/quorvane.lock",
       "held while the game runs: a second start on the same data folder says so and ends"},
      {"<prefix>/share/quorvane/", "the game's resources (read only)"},
  };
  return rows;
}

namespace {
// "  what        meaning": the meaning starts in column 22 (or two spaces after a long `what`,
// or on the next line after a very long one); its further lines start in column 22 too.
constexpr size_t kMeaningColumn = 22;

// Expects a name without line breaks: only the meaning is split at '\n'.
void appendRow(std::string& out, const std::string& what, const std::string& meaning) {
  std::string line = "  " + what;
  // The 2 is the smallest gap between name and meaning. "  --help" is 8 characters and is padded
  // to 22; a line of 20 characters is the longest that still fits.
  if (line.size() + 2 <= kMeaningColumn) {
    line.resize(kMeaningColumn, ' ');
  } else if (line.size() + 2 <= kMeaningColumn + 4) {
    // Reached for lines of 21 to 24 characters. "  --screenshot-frame N" has 22, so its meaning
    // starts after 24 characters, slightly out of line but without spending an extra line.
    line += "  ";
  } else {  // a very long name gets a line of its own
    out += line + "\n";
    line = std::string(kMeaningColumn, ' ');
  }
  size_t start = 0;
  // Runs once more than there are '\n' in the meaning, so an empty meaning still writes the row's
  // name. Only the first pass carries the name; after it the prefix is blanks.
  for (;;) {
    size_t nl = meaning.find('\n', start);
    out += line + meaning.substr(start, nl == std::string::npos ? std::string::npos : nl - start) + "\n";
    if (nl == std::string::npos) break;
    start = nl + 1;
    line = std::string(kMeaningColumn, ' ');
  }
}

void appendSection(std::string& out, const char* title, const std::vector<HelpRow>& rows) {
  out += std::string("\n") + title + ":\n";
  for (const HelpRow& r : rows) appendRow(out, r.what, r.meaning);
}

// roff: a backslash is doubled, a hyphen in an option or a path is a minus sign (\-), a line
// starting with '.' or '\'' is kept from reading as a request.
std::string roff(const std::string& text) {
  std::string out;
  // True for the first character only. A '\n' in the text comes out as a space, so the result is a
  // single line and no later character can start one.
  bool lineStart = true;
  for (char c : text) {
    // "\\&" is roff's zero-width character: ".x" becomes "\\&.x", which prints as ".x" and is not
    // taken for a request.
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else if (c == '\n')
      out += ' ';
    else
      out += c;
    lineStart = false;
  }
  return out;
}

// .TP takes the next line as the tag and what follows as its body, so a row must give exactly one
// line for the name. That holds because roff() removes the line breaks.
void appendManSection(std::string& out, const char* title, const std::vector<HelpRow>& rows, bool bold) {
  out += std::string(".SH ") + title + "\n";
  for (const HelpRow& r : rows)
    out += std::string(".TP\n") + (bold ? "\\fB" : "") + roff(r.what) + (bold ? "\\fR" : "") + "\n" +
           roff(r.meaning) + "\n";
}
}  // namespace

std::string usage() {
  std::string out = "usage: quorvane [options]     (--name value and --name=value are the same)\n";
  // The value is tested before it is appended because a switch has nullptr there, and a
  // std::string must not be built from a null pointer.
  for (const OptionRow& o : optionTable())
    appendRow(out, std::string(o.name) + (o.value ? std::string(" ") + o.value : ""), o.help);
  appendSection(out, "keys", keyTable());
  appendSection(out, "game controller", controllerTable());
  appendSection(out, "environment", environmentTable());
  appendSection(out, "files", fileTable());
  return out;
}

// Text from the tables and the version passes through roff(); the literal passages are written as
// roff already. A hyphen or backslash added to a literal must be escaped by hand, and passing a
// literal through roff() would escape its markup and print it as text.
std::string manPage(const std::string& version) {
  std::string out = ".\\\" The manual page of quorvane, made from the same tables as quorvane --help.\n";
  out += ".TH QUORVANE 6 \"\" \"quorvane " + roff(version) + "\" \"Games\"\n";
  out += ".SH NAME\nquorvane \\- casual river racing game in a float ring\n";
  out += ".SH SYNOPSIS\n.B quorvane\n.RI [ options ]\n";
  out +=
      ".SH DESCRIPTION\nA character in a float ring paddles down a river against one computer rival. "
      "Steer by dragging left and right with the mouse or a finger, with the arrow keys, or with a "
      "game controller; pick up items that speed you up or slow the other racer down, and reach the goal "
      "first to open the next stage.\n.PP\n"
      "Each option with a value may be written \\fB\\-\\-name\\fR \\fIvalue\\fR or "
      "\\fB\\-\\-name=\\fR\\fIvalue\\fR.\n";
  out += ".SH OPTIONS\n";
  for (const OptionRow& o : optionTable()) {
    out += ".TP\n\\fB" + roff(o.name) + "\\fR";
    if (o.value) out += std::string(" \\fI") + roff(o.value) + "\\fR";
    out += "\n" + roff(o.help) + "\n";
  }
  appendManSection(out, "KEYS", keyTable(), true);
  appendManSection(out, "GAME CONTROLLER", controllerTable(), true);
  appendManSection(out, "ENVIRONMENT", environmentTable(), true);
  appendManSection(out, "FILES", fileTable(), false);
  out +=
      ".SH EXIT STATUS\n0 after a normal end, 1 when the game cannot start or a screenshot cannot be "
      "written, 2 for a wrong command line.\n";
  return out;
}

std::string licenceLine() {
  return "Copyright (c) the Quorvane developers. MIT licence for the code, pictures and sounds; "
         "the DejaVu font under its own free licence.\n";
}

// Expects the arguments without the program name, since the first element is parsed as an option
// too. It stops at the first error, and options then keeps what earlier arguments set, possibly
// with a refused number, so error must be checked before options is used. When an option is
// repeated, the later value replaces the earlier one.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  for (size_t i = 0; i < args.size(); ++i) {
    // "--name=value" is the same as "--name value"; only the first '=' splits.
    std::string a = args[i];
    // Being optional, it tells "--news-url=" (an empty value, which that row accepts) from
    // "--news-url" (no value yet, so the next argument is taken).
    std::optional<std::string> attached;
    // The rfind at position 0 is a prefix test. Only arguments starting with "--" are split, so
    // "-h=1" stays whole and is reported as unknown.
    if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      // The value must be copied out before the resize below cuts it off.
      attached = a.substr(eq + 1);
      a.resize(eq);
    }
    // The short form is not in the table, so it is rewritten before the lookup and appears in
    // neither help text's option list.
    if (a == "-h") a = "--help";
    const OptionRow* row = nullptr;
    for (const OptionRow& o : optionTable())
      if (a == o.name) row = &o;
    if (!row) {
      r.error = "unknown option '" + a + "'";
      return r;
    }
    std::string value;
    if (row->value) {
      if (attached) {
        value = *attached;
      } else if (i + 1 < args.size()) {
        // Takes the next argument as it stands, even one starting with a dash, and steps past it:
        // "--frames -5" reaches the row's range check, and "--scene --dev" makes "--dev" the
        // scene. An attached value leaves i alone.
        value = args[++i];
      } else {
        r.error = a + " needs a value";
        return r;
      }
    } else if (attached) {
      // A switch refuses an attached value, even an empty one, so "--headless=0" is an error and
      // does not turn headless on.
      r.error = a + " takes no value (got '" + a + "=" + *attached + "')";
      return r;
    }
    // Overwrites error with "" after a good value, so reaching the end of the loop means that no
    // argument failed.
    r.error = row->apply(r.options, value);
    if (!r.error.empty()) return r;
  }
  return r;
}

}  // namespace app
