/*
 * Answers two questions about the machine: which language the user prefers and whether a network
 * route exists. Text parsing is kept apart from reading the system, so parseLocale and
 * hasDefaultRoute work on plain strings while locale and hasNetworkRoute supply the environment
 * and the route tables.
 */
#include "engine/platform/DeviceInfo.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "engine/platform/Files.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine::device {

// Cuts the encoding and modifier first, then splits: "pt_BR.UTF-8" gives "pt" and "BR". A bad
// character in the language voids the whole result, one in the country drops just the country.
Locale parseLocale(std::string_view v) {
  size_t end = v.find_first_of(".@");
  v = v.substr(0, end);
  if (v.empty() || v == "C" || v == "POSIX") return {};
  Locale l;
  size_t sep = v.find_first_of("_-");
  for (char c : v.substr(0, sep)) {
    // The cast matters: a negative char passed to the cctype functions is undefined behaviour.
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    l.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (sep != std::string_view::npos)
    for (char c : v.substr(sep + 1)) {
      if (!std::isalnum(static_cast<unsigned char>(c))) return {l.language, {}};
      l.country += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  return l;
}

Locale locale() {
  Locale l;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    // The first variable that is set and not empty decides, even if it parses to nothing: LC_ALL=C
    // hides LANG=fr_FR.
    if (v && *v) {
      l = parseLocale(v);
      break;
    }
  }
  // GNU's LANGUAGE, a list of preferences ("fr_CA:fr:en"), goes before them unless the locale is
  // C (as gettext reads it); its first known entry counts.
  const char* list = std::getenv("LANGUAGE");
  if (l.language.empty() || !list || !*list) return l;
  std::string_view rest(list);
  while (!rest.empty()) {
    // Empty or unparsable entries are skipped, so "C:fr_CA:en" gives "fr" with "CA".
    Locale first = parseLocale(rest.substr(0, rest.find(':')));
    if (!first.language.empty()) return first;
    rest = rest.find(':') == std::string_view::npos ? std::string_view() : rest.substr(rest.find(':') + 1);
  }
  return l;
}

bool hasDefaultRoute(std::string_view ipv4Table, std::string_view ipv6Table) {
  {
    std::istringstream in{std::string(ipv4Table)};
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
      std::istringstream row(line);
      std::string iface, dest, gateway, flags, refcnt, use, metric, mask;
      // A row with too few columns is skipped rather than ending the search.
      if (!(row >> iface >> dest >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
      unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
      // A default route has zero destination and mask; bit 0x1 of the hexadecimal flags marks it
      // as up. Loopback does not count.
      if (iface != "lo" && dest == "00000000" && mask == "00000000" && (f & 0x1)) return true;
    }
  }
  std::istringstream in{std::string(ipv6Table)};
  std::string line;
  // This table has no header line, so reading starts at the first row.
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::string dest, plen, src, splen, hop, metric, refcnt, use, flags, iface;
    if (!(row >> dest >> plen >> src >> splen >> hop >> metric >> refcnt >> use >> flags >> iface)) continue;
    unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
    // An IPv6 default entry can exist just to refuse traffic, so flags such as 0201 do not count
    // despite the up bit.
    bool reject = (f & 0x0200) != 0;
    if (iface != "lo" && plen == "00" && dest == std::string(32, '0') && (f & 0x1) && !reject) return true;
  }
  return false;
}

#ifdef __EMSCRIPTEN__
// In a web page: the browser's own word (the page has no /proc of the machine to read).
EM_JS(int, jsBrowserOnline, (), { return navigator.onLine ? 1 : 0; });
bool hasNetworkRoute() { return jsBrowserOnline() != 0; }
#else
// A table that cannot be read counts as empty, so with neither readable the answer is false.
bool hasNetworkRoute() {
  return hasDefaultRoute(files::readText("/proc/net/route").value_or(""),
                         files::readText("/proc/net/ipv6_route").value_or(""));
}
#endif

}  // namespace engine::device
