/*
 * Loads Mesa's GLX library and its software driver on a background thread, so that a later GL
 * start can find them already in memory. The constructor returns at once; the destructor waits for
 * the thread, then gives up the handles. Any step that fails simply ends the preload early.
 */
#include "engine/render/DriverPreload.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>
#endif

namespace engine {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {
// Whether GL here is Mesa's: no other vendor named by the user, none installed beside Mesa's.
bool onlyMesa(const std::filesystem::path& folder) {
  // An unset or empty variable, or "mesa", lets the folder check decide.
  if (const char* v = std::getenv("__GLX_VENDOR_LIBRARY_NAME"); v && *v && std::strcmp(v, "mesa") != 0)
    return false;
  std::error_code ec;
  // With the error code a folder that can't be opened gives no entries instead of throwing, and
  // the answer is then true.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("libGLX_", 0) == 0 && name.rfind("libGLX_mesa", 0) != 0 &&
        name.rfind("libGLX_indirect", 0) != 0)
      return false;
  }
  return true;
}

// Asks the loader which file the symbol's address came from; an empty path means it could not
// tell.
std::filesystem::path folderOf(void* handle, const char* symbol) {
  Dl_info info{};
  void* address = handle ? dlsym(handle, symbol) : nullptr;
  if (!address || !dladdr(address, &info) || !info.dli_fname) return {};
  return std::filesystem::path(info.dli_fname).parent_path();
}
}  // namespace

// The thread fills handles without a lock, so nothing else may read them before the join.
struct DriverPreload::Impl {
  std::thread loader;
  std::vector<void*> handles;
};

DriverPreload::DriverPreload() : impl_(new Impl) {
  impl_->loader = std::thread([impl = impl_] {
    void* glx = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!glx) return;
    impl->handles.push_back(glx);
    std::filesystem::path folder = folderOf(glx, "__glx_Main");
    if (folder.empty() || !onlyMesa(folder)) return;
    // Mesa's drivers are one library under many names: the software one is always there.
    std::string drivers = (folder / "dri").string();
    // Only the first folder of the list is used: "/a:/b" gives "/a".
    if (const char* p = std::getenv("LIBGL_DRIVERS_PATH"); p && *p)
      drivers = std::string(p).substr(0, std::string(p).find(':'));
    if (void* dri = dlopen((drivers + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_LOCAL))
      impl->handles.push_back(dri);
  });
}

DriverPreload::~DriverPreload() {
  // Join comes first, since the thread still writes to impl_. Each dlclose drops only this
  // object's reference, so a library opened elsewhere too stays loaded.
  if (impl_->loader.joinable()) impl_->loader.join();
  for (void* h : impl_->handles) dlclose(h);
  delete impl_;
}
#else
struct DriverPreload::Impl {};
DriverPreload::DriverPreload() : impl_(nullptr) {}
DriverPreload::~DriverPreload() {}
#endif

}  // namespace engine
