#pragma once
// Opening an address in the system's browser or store. Only http://, https:// and the store
// scheme market:// are opened (the scheme in any case); addresses with spaces or control
// characters are refused. The desktop starts `xdg-open` with the address as its one argument,
// no shell in between, and never waits for it; the web build opens a new browser tab.
#include <functional>
#include <string>
#include <string_view>

namespace engine::url {

bool isAllowed(std::string_view address);
// Opens an allowed address; false (and a "WARNING: " line) for a refused one or a failed start.
bool open(std::string_view address);

// What starts the browser. The default runs xdg-open; tests and headless runs put their own.
using Launcher = std::function<bool(const std::string& address)>;
void setLauncher(Launcher launcher);  // empty restores the default
// The default: xdg-open on the desktop, a new tab in the web build.
bool launchDefault(const std::string& address);
bool launchWithXdgOpen(const std::string& address);  // the desktop only

}  // namespace engine::url
