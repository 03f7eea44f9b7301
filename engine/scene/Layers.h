#pragma once
// Named layers (0..31) and layer masks. The numbers are fixed so that masks written in
// templates and in code agree.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::layers {

inline constexpr int kDefault = 0;
inline constexpr int kTransparentFX = 1;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kWater = 4;
inline constexpr int kUI = 5;
inline constexpr int kGround = 8;
inline constexpr int kSolid = 9;
inline constexpr int kPlayer = 10;
inline constexpr int kEnemy = 11;
inline constexpr int kTrigger = 12;
inline constexpr int kSwipeControl = 13;
inline constexpr int kMenu = 14;

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// The layer's number, or -1 for a name that is not a layer.
int nameToLayer(std::string_view name);
// The layer's name, or an empty string for an unnamed number.
std::string layerToName(int layer);
inline constexpr uint32_t bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
// Mask of the named layers; unknown names add nothing.
uint32_t mask(std::initializer_list<std::string_view> names);

}  // namespace engine::layers
