#pragma once
// The quorvane command line.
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
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
