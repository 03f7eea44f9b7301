#include "engine/platform/UrlOpener.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;
#endif

namespace engine::url {
namespace {
Launcher& launcher() {
  static Launcher l;
  return l;
}
QUORVANE_PROCESS_STATE(l) { launcher() = {}; }

bool hasScheme(std::string_view a, std::string_view scheme) {
  if (a.size() <= scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != scheme[i]) return false;
  return true;
}
}  // namespace

bool isAllowed(std::string_view a) {
  if (!(hasScheme(a, "http://") || hasScheme(a, "https://") || hasScheme(a, "market://"))) return false;
  for (char ch : a) {
    auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool open(std::string_view address) {
  if (!isAllowed(address)) {
    std::string shown(address.substr(0, 200));
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';  // one log line, always
    log("WARNING: not opening \"" + shown + "\": only http, https and market addresses open");
    return false;
  }
  std::string a(address);
  bool ok = launcher() ? launcher()(a) : launchDefault(a);
  if (!ok) log("WARNING: could not open \"" + a + "\"");
  return ok;
}

void setLauncher(Launcher l) { launcher() = std::move(l); }

#ifdef __EMSCRIPTEN__
// A new browser tab, cut off from the game's page; a blocked pop-up is a failure.
// (JavaScript, not C++: the formatter would split its === in two.)
// clang-format off
EM_JS(int, openInNewTab, (const char* address), {
  var w = window.open(UTF8ToString(address), "_blank", "noopener");
  return w === null ? 0 : 1;
});
// clang-format on

bool launchDefault(const std::string& address) { return openInNewTab(address.c_str()) != 0; }
#else
bool launchDefault(const std::string& address) { return launchWithXdgOpen(address); }

bool launchWithXdgOpen(const std::string& address) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    log("WARNING: xdg-open could not be started: " + std::string(std::strerror(rc)));
    return false;
  }
  // Reaped in the background: the frame loop never waits for the browser.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

#endif

}  // namespace engine::url
