#pragma once
// Linked shader programs kept between runs as the driver's own binaries, in one file. Loading a
// kept binary skips the driver's GLSL compiler and linker: with Mesa the first compile alone
// builds the compiler's built-in function library, about 6.5 MB of heap that stays for the life
// of the context, and each link keeps its compiler state besides.
//
// The file names the driver it was written for; a binary the driver no longer takes (another
// driver, a driver update) is compiled again and the file rewritten. Nothing is kept when the
// file name is empty or the context has no program binaries (WebGL).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ProgramCache {
 public:
  // Reads the file when it was written for the current context's driver.
  explicit ProgramCache(std::string file);
  // A linked program made from the kept binary for this source text (all of the program's
  // shaders as compiled), or 0 when none is kept or the driver refuses it.
  uint32_t load(const std::string& source);
  // Asks the driver to keep a program about to be linked retrievable for keep().
  void prepare(uint32_t program);
  // Keeps a freshly linked program's binary for that source text.
  void keep(const std::string& source, uint32_t program);
  // Writes the file when keep() added a binary; false (and *error) when it could not be written.
  bool save(std::string* error = nullptr);
  int programsLoaded() const { return loaded_; }

 private:
  struct Entry {
    uint64_t key = 0;
    uint32_t format = 0;
    std::vector<uint8_t> bytes;
  };
  std::string file_;
  std::string driver_;
  bool usable_ = false;
  bool changed_ = false;
  int loaded_ = 0;
  std::vector<Entry> entries_;
  Entry* find(uint64_t key);
};

}  // namespace engine
