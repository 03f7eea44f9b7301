#pragma once
// Values the command line hands to the game (the stage a viewer scene shows, say), so that game
// code never parses arguments or reads the environment itself.
#include <optional>
#include <string>
#include <string_view>

namespace engine::launch {

void set(std::string_view key, std::string value);
void clear();
std::optional<std::string> get(std::string_view key);
// The value as a whole number, or fallback when it is absent or not a number.
int getInt(std::string_view key, int fallback);

}  // namespace engine::launch
