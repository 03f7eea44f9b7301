/*
 * Gives fuzz targets a private temporary folder, created on first use and removed at exit, and a
 * helper that turns an input into a file there.
 */
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/platform/Log.h"
#include "fuzz/FuzzTarget.h"

namespace fuzz {
namespace {
struct Scratch {
  std::string dir;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable, NUL-terminated buffer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (char* made = ::mkdtemp(buf.data())) dir = made;
  }
  ~Scratch() {
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};
// A reader's refusals are its expected output: they would only drown the fuzzer's own.
const bool gQuiet = (engine::logging::setStderr(false), true);

Scratch& scratch() {
  static Scratch s;
  return s;
}
}  // namespace

std::string scratchFolder() { return scratch().dir + "/"; }

std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
  std::string path = scratchFolder() + name;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    // An empty input may come with a null pointer; the file is still created, with no bytes.
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  return path;
}
}  // namespace fuzz
