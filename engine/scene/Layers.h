#pragma once
// Named layers (0..31) and layer masks. The scene layer names its built-in layers; the program
// names the rest (its physics and drawing layers) once at start-up with nameLayers, so that
// masks written in templates and in code agree.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::layers {

inline constexpr int kDefault = 0;
inline constexpr int kTransparentFX = 1;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kWater = 4;
inline constexpr int kUI = 5;

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// Names the program's own layers: (number, name) pairs. A number or a name already taken, or a
// number outside 0..31, is refused with an ERROR line; the others are kept.
void nameLayers(const std::vector<std::pair<int, std::string>>& table);
// Back to the built-in names only.
void resetLayerNames();

// The layer's number, or -1 for a name that is not a layer.
int nameToLayer(std::string_view name);
// The layer's name, or an empty string for an unnamed number.
std::string layerToName(int layer);
inline constexpr uint32_t bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
// Mask of the named layers; unknown names add nothing.
uint32_t mask(std::initializer_list<std::string_view> names);

}  // namespace engine::layers
