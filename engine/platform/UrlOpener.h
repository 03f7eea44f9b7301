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
// Why an address is refused ("" when it is allowed): no allowed scheme, a space or a control
// character, nothing after the scheme.
std::string refusal(std::string_view address);
// Opens an allowed address; false (and a "WARNING: " line saying why) for a refused one, a
// failed start, or while opening is switched off.
bool open(std::string_view address);
// Switches every opening off, reason saying why in the refusal line (the steering bot plays
// alone and never starts a browser); empty switches it back on.
void setOpeningOff(std::string reason);

// What starts the browser. The default runs xdg-open; tests and headless runs put their own.
using Launcher = std::function<bool(const std::string& address)>;
void setLauncher(Launcher launcher);  // empty restores the default
// The default: xdg-open on the desktop, a new tab in the web build.
bool launchDefault(const std::string& address);
bool launchWithXdgOpen(const std::string& address);  // the desktop only

}  // namespace engine::url
