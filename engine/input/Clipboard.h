#pragma once
// Handing a link to the player to pass on: the desktop puts it on the clipboard (SDL's, which
// needs a window); the web page offers the browser's share sheet (the Web Share API) where the
// browser has one, else the clipboard.
#include <functional>
#include <string>

namespace engine::clipboard {

enum class Shared { None = 0, Copied = 1, ShareSheet = 2 };

// Puts text on the clipboard; false where there is none (headless, no window yet).
bool setText(const std::string& text);
// Offers aUrl (titled aTitle) to the player's other apps: the share sheet on the web page where
// it exists, else the clipboard. Says which, or None when neither could take it.
Shared shareLink(const std::string& aTitle, const std::string& aUrl);

// What takes the text instead of the system (tests); empty restores the system's.
using Sink = std::function<bool(const std::string& text)>;
void setSink(Sink sink);

}  // namespace engine::clipboard
