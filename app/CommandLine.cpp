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
         "  --scene PATH        the first scene's template (default Scenes/Main)\n";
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
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  return r;
}

}  // namespace app
