/*
 * An address passes three steps in open: the switched-off reason, then refusal, then the launcher
 * that starts a browser. The launcher and the reason are statics held inside accessor functions,
 * so they last between calls, and an empty one means normal opening. The build decides what
 * launchDefault does: a script call in the web page, or a spawned process on the desktop.
 */
#include "engine/platform/UrlOpener.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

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

// Only the address is lowered, so scheme must be given in lower case. The strict size test means
// that a scheme with nothing after it does not match.
bool hasScheme(std::string_view a, std::string_view scheme) {
  if (a.size() <= scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != scheme[i]) return false;
  return true;
}

std::string& openingOff() {
  static std::string reason;
  return reason;
}
QUORVANE_PROCESS_STATE(reason) { openingOff().clear(); }

// Refused addresses are logged too, so the text is cut to 200 bytes and control characters are
// masked before it reaches the log.
std::string shownAddress(std::string_view address) {
  std::string shown(address.substr(0, 200));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';  // one log line, always
  return shown;
}
}  // namespace

std::string refusal(std::string_view a) {
  if (a.empty()) return "the address is empty";
  size_t scheme = 0;
  for (std::string_view s : {"http://", "https://", "market://"})
    if (hasScheme(a, s) || (a.size() == s.size() && hasScheme(std::string(a) + "x", s))) scheme = s.size();
  if (scheme == 0) return "only http, https and market addresses open";
  if (a.size() == scheme) return "the address has nothing after its scheme";
  for (char ch : a) {
    auto c = static_cast<unsigned char>(ch);
    if (c == ' ') return "the address holds a space";
    if (c < 0x20 || c == 0x7F) return "the address holds a control character";
  }
  return "";
}

bool isAllowed(std::string_view a) { return refusal(a).empty(); }

void setOpeningOff(std::string reason) { openingOff() = std::move(reason); }

bool open(std::string_view address) {
  if (!openingOff().empty()) {
    log("WARNING: not opening \"" + shownAddress(address) + "\": " + openingOff());
    return false;
  }
  if (std::string why = refusal(address); !why.empty()) {
    log("WARNING: not opening \"" + shownAddress(address) + "\": " + why);
    return false;
  }
  std::string a(address);
  bool ok = launcher() ? launcher()(a) : launchDefault(a);
  if (!ok) log("WARNING: could not open \"" + a + "\"");
  return ok;
}

void setLauncher(Launcher l) { launcher() = std::move(l); }

#ifdef __EMSCRIPTEN__
// A new browser tab, cut off from the game's page; a blocked pop-up is a failure. (Not by
// "noopener": with it the browser gives back no window even when the tab opened, and every
// link read as blocked.)
// (JavaScript, not C++: the formatter would split its === in two.)
// clang-format off
EM_JS(int, openInNewTab, (const char* address), {
  var w = window.open(UTF8ToString(address), "_blank");
  if (w === null) return 0;
  try { w.opener = null; } catch (e) {}
  return 1;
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
  // posix_spawnp returns its error number rather than setting errno, so rc goes to strerror. Zero
  // means only that the process started; its exit status is not looked at.
  int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    log("WARNING: xdg-open could not be started: " + std::string(std::strerror(rc)));
    return false;
  }
  // Reaped in the background: the frame loop never waits for the browser.
  std::thread([pid] {
    // A finished child stays a zombie until someone waits for it. A signal can break the wait with
    // EINTR, so that case tries again.
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

#endif

}  // namespace engine::url
