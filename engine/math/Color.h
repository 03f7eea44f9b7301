/*
 * Stores a colour as four floats and gives it arithmetic, blending and parsing. Hex text is split
 * into bytes and handed to fromBytes, so both byte forms share the same division by 255. The
 * arithmetic operators treat alpha like the other components, and only lerp limits its factor.
 */
#pragma once
// Linear RGBA colour with components in [0, 1] (not clamped on arithmetic).
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/Mathf.h"

namespace engine {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color fromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
  static std::optional<Color> fromHex(std::string_view text);

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Alpha is scaled too: white times 0.5 is half transparent as well as grey. Follow with
  // withAlpha to keep the opacity.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr bool operator==(const Color&) const = default;
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

  static Color lerp(Color x, Color y, float t) {
    t = mathf::clamp01(t);
    return x + (y - x) * t;
  }
};

inline std::optional<Color> Color::fromHex(std::string_view text) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Alpha starts at 255, so the six-digit form comes out opaque.
  uint8_t bytes[4] = {0, 0, 0, 255};
  // Reads one digit pair per step. With 7 characters the test passes for k = 0 to 2, with 9 for k
  // = 0 to 3, so neither index runs past the text.
  for (size_t k = 0; 2 * k + 2 < text.size() + 1 && k < 4; ++k) {
    int hi = nibble(text[1 + 2 * k]), lo = nibble(text[2 + 2 * k]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // For example, "80" gives 8 * 16 + 0 = 128, which fromBytes turns into about 0.502.
    bytes[k] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace engine
