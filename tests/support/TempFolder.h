#pragma once
// A fresh folder of its own under the system's temporary folder, removed with everything in it
// when it goes. Tests write here, never into a fixed path: the same test may run twice at once
// (alone and in its suite's shuffled run).
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testing_support {

struct TempFolder {
  std::string path;  // no trailing '/'
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-test-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) path = made;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string file(const std::string& name) const { return path + "/" + name; }
};

}  // namespace testing_support
