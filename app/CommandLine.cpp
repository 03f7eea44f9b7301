#include "app/CommandLine.h"

#include <charconv>
#include <optional>

namespace app {
namespace {
template <class T>
bool parseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

std::string usage() {
  return "usage: quorvane [options]     (--name value and --name=value are the same)\n"
         "  --help              show this help and exit\n"
         "  --version           show the version and the licence, and exit\n"
         "  --headless          run without a window, GPU or sound device\n"
         "  --frames N          stop after N frames\n"
         "  --seed N            seed the random generator and the clock (repeatable runs)\n"
         "  --data-dir DIR      keep the saved profile and settings in DIR\n"
         "  --resources DIRS    read the game's resources from DIRS (folders separated by ':')\n"
         "  --scene PATH        the first scene's template (default Scenes/Main)\n"
         "  --window WxH        window size in pixels (default 576x768); the picture keeps this shape\n"
         "  --fullscreen        start in fullscreen\n"
         "  --screenshot FILE   write a PNG of one frame (works headless, through an offscreen GL context)\n"
         "  --screenshot-frame N  the frame --screenshot writes (default 1); the run ends after it\n"
         "                      unless --frames asks for more\n"
         "  --stage N           the stage a course scene shows (1 is the first), e.g. with\n"
         "                      --scene Scenes/CourseViewer\n"
         "  --autoplay          a steering bot plays the race with the mouse, as a player would\n"
         "  --dev               developer build: F1 opens the developer console\n"
         "  --races N           end after N races and print per stage the win rate, the mean and the\n"
         "                      longest race time\n"
         "  --bot SKILL         a bot plays: expert (as --autoplay), novice, none (never steers) or\n"
         "                      drift (one short drag to the right, then hands off)\n"
         "  --same-stage        every race stays on the first stage (--stage), won or lost\n"
         "  --news-url URL      the news catalogue's http or https address: the main menu then offers\n"
         "                      the maker's other games (empty, the default: no news)\n"
         "  --max-fps N         turn vsync off and draw at most N frames a second (0: as many as\n"
         "                      it can), for measuring\n"
         "\n"
         "keys:\n"
         "  drag left and right (mouse or touch)   steer\n"
         "  arrow keys, A / D   steer (as does a controller's left stick)\n"
         "  Escape or P         pause the race (the window going to the background pauses it too)\n"
         "  Enter, R            on the results: continue, retry\n"
         "  F11 or Alt+Enter    toggle fullscreen\n"
         "  F12                 save a screenshot (to $XDG_PICTURES_DIR/Quorvane, else the data folder's\n"
         "                      screenshots/ folder); the log says where\n"
         "  F3                  show or hide the frame rate\n"
         "  close the window, or Ctrl+C in the terminal, to quit\n"
         "\n"
         "environment:\n"
         "  QUORVANE_DATA_DIR   the data folder (as --data-dir)\n"
         "  QUORVANE_RESOURCES  the resource folders (as --resources)\n"
         "  XDG_DATA_HOME, XDG_STATE_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_PICTURES_DIR, HOME\n"
         "                      where the files below go\n"
         "                      (relative XDG values are ignored; without HOME the password entry's home)\n"
         "  SDL_VIDEODRIVER, SDL_AUDIODRIVER and the other SDL_* settings   honoured as SDL reads them\n"
         "  DISPLAY, WAYLAND_DISPLAY   without either (and without SDL_VIDEODRIVER) the game runs headless\n"
         "\n"
         "files:\n"
         "  $XDG_DATA_HOME/quorvane/ (~/.local/share/quorvane/)    the saved profile and settings (read and "
         "written)\n"
         "  $XDG_STATE_HOME/quorvane/quorvane.log (~/.local/state/quorvane/)   this run's log; the last "
         "run's is\n"
         "                      quorvane.log.1\n"
         "  $XDG_PICTURES_DIR/Quorvane/quorvane-DATE.png   screenshots taken with F12\n"
         "  $XDG_CACHE_HOME/quorvane/shader-programs.bin (~/.cache/quorvane/)   the GL driver's build of\n"
         "                      the shaders, kept for a quicker start (safe to delete)\n"
         "  $XDG_STATE_HOME/quorvane/newsinfo.dat, newsdata.dat, video.mp4   the news feed's downloads and\n"
         "                      its place in them (with --news-url)\n"
         "  $XDG_STATE_HOME/quorvane/analytics.jsonl   one line per race started and finished (level,\n"
         "                      outcome, score); past 64 KB it moves to analytics.jsonl.1\n"
         "  $XDG_DATA_HOME/quorvane/quorvane.lock   held while the game runs: a second start on the same\n"
         "                      data folder says so and ends\n"
         "  <prefix>/share/quorvane/   the game's resources (read only)\n";
}

std::string licenceLine() {
  return "Copyright (c) the Quorvane developers. MIT licence for the code, pictures and sounds; "
         "the DejaVu font under its own free licence.\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    // "--name=value" is the same as "--name value".
    std::string a = args[i];
    std::optional<std::string> attached;
    if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      attached = a.substr(eq + 1);
      a.resize(eq);
    }
    bool used = false;
    auto value = [&](std::string& out) {
      used = true;
      if (attached) {
        out = *attached;
        return true;
      }
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      if (!parseNumber(v, o.frames) || o.frames < 0) {
        r.error = "--frames takes a whole number of frames, 0 or more (got '" + v + "')";
        return r;
      }
    } else if (a == "--seed") {
      if (!value(v)) return r;
      uint64_t s = 0;
      if (!parseNumber(v, s)) {
        r.error = "--seed takes a whole number, 0 or more (got '" + v + "')";
        return r;
      }
      o.seed = s;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
      if (o.dataDir.empty()) {
        r.error = "--data-dir needs a folder";
        return r;
      }
    } else if (a == "--scene") {
      if (!value(o.scene)) return r;
      if (o.scene.empty()) {
        r.error = "--scene needs a template path";
        return r;
      }
    } else if (a == "--window") {
      if (!value(v)) return r;
      size_t x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) ||
          w < 16 || h < 16 || w > 16384 || h > 16384) {
        r.error = "--window takes WIDTHxHEIGHT in pixels, each 16 to 16384 (got '" + v + "')";
        return r;
      }
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (a == "--stage") {
      if (!value(v)) return r;
      if (!parseNumber(v, o.stage) || o.stage < 1) {
        r.error = "--stage takes a stage number, 1 or more (got '" + v + "')";
        return r;
      }
    } else if (a == "--max-fps") {
      if (!value(v)) return r;
      if (!parseNumber(v, o.maxFps) || o.maxFps < 0) {
        r.error = "--max-fps takes a whole number of frames a second, 0 (uncapped) or more (got '" + v + "')";
        return r;
      }
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--races") {
      if (!value(v)) return r;
      if (!parseNumber(v, o.races) || o.races < 1) {
        r.error = "--races takes a number of races, 1 or more (got '" + v + "')";
        return r;
      }
    } else if (a == "--bot") {
      if (!value(o.bot)) return r;
      if (o.bot != "expert" && o.bot != "novice" && o.bot != "none" && o.bot != "drift") {
        r.error = "--bot takes expert, novice, none or drift (got '" + o.bot + "')";
        return r;
      }
      o.autoplay = true;
    } else if (a == "--same-stage") {
      o.sameStage = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
      if (o.screenshot.empty()) {
        r.error = "--screenshot needs a file name";
        return r;
      }
    } else if (a == "--screenshot-frame") {
      if (!value(v)) return r;
      if (!parseNumber(v, o.screenshotFrame) || o.screenshotFrame < 1) {
        r.error = "--screenshot-frame takes a frame number, 1 or more (got '" + v + "')";
        return r;
      }
    } else if (a == "--news-url") {
      if (!value(o.newsUrl)) return r;
      const std::string scheme = o.newsUrl.substr(0, o.newsUrl.find(':'));
      if (!o.newsUrl.empty() &&
          !(o.newsUrl.size() > scheme.size() + 3 && o.newsUrl.compare(scheme.size(), 3, "://") == 0 &&
            (scheme == "http" || scheme == "https"))) {
        r.error = "--news-url takes an http:// or https:// address (got '" + o.newsUrl + "')";
        return r;
      }
    } else if (a == "--resources") {
      if (!value(o.resources)) return r;
      if (o.resources.empty()) {
        r.error = "--resources needs a folder";
        return r;
      }
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
    if (attached && !used) {
      r.error = a + " takes no value (got '" + a + "=" + *attached + "')";
      return r;
    }
  }
  return r;
}

}  // namespace app
