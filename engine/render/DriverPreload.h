#pragma once
// Loading the GL driver is a good part of a window's start: Mesa's driver brings LLVM, some 20 ms
// of loading on its own. Loaded on a thread of its own from the start of main, it overlaps the
// video system's start, and the window then finds the libraries already in memory. Only Mesa's
// driver is loaded this way: where the user names another GLX vendor, or another vendor's GLX
// library is installed beside Mesa's, nothing is, since it might be loaded for nothing.

namespace engine {

class DriverPreload {
 public:
  DriverPreload();   // starts loading; returns at once
  ~DriverPreload();  // waits for the loading, then lets go of its own hold on the libraries
  DriverPreload(const DriverPreload&) = delete;
  DriverPreload& operator=(const DriverPreload&) = delete;

 private:
  struct Impl;
  [[maybe_unused]] Impl* impl_;  // unused where nothing is preloaded (the web page)
};

}  // namespace engine
