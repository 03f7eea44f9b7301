#pragma once
// What the desktop device tells about itself: whether a network route exists and the user's
// language and country. These back the game's device bridge on the desktop.
#include <string>
#include <string_view>

namespace engine::device {

struct Locale {
  std::string language;  // "pt" (lower case), empty when unknown
  std::string country;   // "BR" (upper case), empty when unknown
};

// "pt_BR.UTF-8@euro" -> {"pt", "BR"}; "de" -> {"de", ""}; "C", "POSIX" or "" -> {}.
Locale parseLocale(std::string_view value);
// From the first set of LC_ALL, LC_MESSAGES and LANG, or, unless that is C, from the first
// entry of LANGUAGE (the browser's language on the web page, which Emscripten puts in LANG).
Locale locale();

// Whether a default route exists on an interface other than loopback (IPv4 or IPv6).
bool hasNetworkRoute();
// The same from the text of /proc/net/route and /proc/net/ipv6_route.
bool hasDefaultRoute(std::string_view ipv4Table, std::string_view ipv6Table);

// This build runs on a desktop (mouse and keyboard are the primary input).
inline constexpr bool isDesktop() { return true; }

}  // namespace engine::device
