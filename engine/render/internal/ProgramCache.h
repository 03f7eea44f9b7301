#pragma once
// Linked shader programs kept between runs as the driver's own binaries, in one file. Loading a
// kept binary skips the driver's GLSL compiler and linker: with Mesa the first compile alone
// builds the compiler's built-in function library, about 6.5 MB of heap that stays for the life
// of the context, and each link keeps its compiler state besides.
//
// A binary goes to the driver only when everything about it checks out, because a driver takes
// a damaged binary on trust and may crash inside glProgramBinary:
// - each entry names the driver (vendor, renderer, version) it was made by and must match the
//   current one;
// - each entry carries the SHA-256 of the source it was built from, and is used only for that
//   source;
// - each entry carries the SHA-256 of its binary bound to that source, driver and format, so a
//   damaged payload or a binary moved to another entry is refused before the driver sees it;
// - the whole file ends with the SHA-256 of all before it.
// A start that loads kept binaries leaves a mark beside the file until its first frame is drawn;
// a start that finds the mark (the last one died on the way) ignores the file and deletes it.
// A binary the driver still refuses is compiled again and the file rewritten. Nothing is kept
// when the file name is empty or the context has no program binaries (WebGL). The file is a
// cache: a symbolic link of its name is replaced, never written through.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/internal/Sha256.h"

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
  // Entries the file held that were refused before reaching the driver.
  int entriesRefused() const { return refused_; }

  // The mark a start leaves before its first kept binary reaches the driver.
  static std::string markFile(const std::string& file) { return file + ".starting"; }
  // Called after each drawn frame: the first one removes this start's mark.
  static void firstFrameDrawn();

  // The file's bytes for entries (source, driver text, format, binary): what save() writes.
  struct Entry {
    std::string driver;
    Digest source{};
    uint32_t format = 0;
    std::vector<uint8_t> bytes;
    Digest binary{};  // of bytes, bound to source, driver and format
  };
  static std::vector<uint8_t> encode(const std::vector<Entry>& entries);
  // The entries of a file, or false when its frame is damaged; entries whose binary digest does
  // not hold are dropped (and counted in *refused).
  static bool decode(const std::vector<uint8_t>& bytes, std::vector<Entry>& out, int* refused = nullptr);
  static Digest binaryDigest(const Entry& e);
  static Digest sourceDigest(const std::string& source);

 private:
  std::string file_;
  std::string driver_;
  bool usable_ = false;
  bool changed_ = false;
  [[maybe_unused]] bool marked_ = false;  // unused on the web page: no cache there
  int loaded_ = 0;
  int refused_ = 0;
  std::vector<Entry> entries_;
  Entry* find(const Digest& source);
};

}  // namespace engine
