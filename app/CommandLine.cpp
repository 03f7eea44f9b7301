#include "app/CommandLine.h"

#include <charconv>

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
  return "usage: quorvane [options]\n"
         "  --help              show this help and exit\n"
         "  --version           show the version and exit\n"
         "  --headless          run without a window, GPU or sound device\n"
         "  --frames N          stop after N frames\n"
         "  --seed N            seed the random generator and the clock (repeatable runs)\n"
         "  --data-dir DIR      keep the saved profile and settings in DIR\n"
         "  --scene PATH        the first scene's template (default Scenes/Race)\n"
         "  --window WxH        window size in pixels (default 576x768); F11 toggles fullscreen\n"
         "  --fullscreen        start in fullscreen\n"
         "  --screenshot FILE   write a PNG of one frame (works headless, through an offscreen GL context)\n"
         "  --screenshot-frame N  the frame --screenshot writes (default 1); the run ends after it\n"
         "                      unless --frames asks for more\n"
         "  --stage N           the stage a course scene shows (1 is the first), e.g. with\n"
         "                      --scene Scenes/CourseViewer\n"
         "  --autoplay          a steering bot plays the race with the mouse, as a player would\n"
         "  --races N           end after N races and print wins per stage and the mean race time\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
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
      if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) || w < 16 ||
          h < 16 || w > 16384 || h > 16384) {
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
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--races") {
      if (!value(v)) return r;
      if (!parseNumber(v, o.races) || o.races < 1) {
        r.error = "--races takes a number of races, 1 or more (got '" + v + "')";
        return r;
      }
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
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  return r;
}

}  // namespace app
