/*
 * Keeps the launch values as strings in one process-wide map without a lock; a key set again
 * replaces its value.
 */
#include "engine/platform/LaunchOptions.h"

#include <charconv>
#include <map>

#include "engine/scene/ProcessState.h"

namespace engine::launch {
namespace {
// The transparent comparison lets find() take a string_view without building a string.
std::map<std::string, std::string, std::less<>>& values() {
  static std::map<std::string, std::string, std::less<>> v;
  return v;
}
}  // namespace
QUORVANE_PROCESS_STATE(v) { clear(); }

void set(std::string_view key, std::string value) { values()[std::string(key)] = std::move(value); }
void clear() { values().clear(); }

std::optional<std::string> get(std::string_view key) {
  auto it = values().find(key);
  if (it == values().end()) return std::nullopt;
  return it->second;
}

int getInt(std::string_view key, int fallback) {
  auto v = get(key);
  if (!v || v->empty()) return fallback;
  int out = 0;
  auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
  // The whole text must be a number: "12px" or a value too large for int gives fallback.
  return ec == std::errc() && p == v->data() + v->size() ? out : fallback;
}

}  // namespace engine::launch
