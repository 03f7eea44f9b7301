/*
 * Keeps one process-wide table of 32 layer names, where an empty string marks a free number.
 * Naming, lookups and masks all go through it, so program layers must be named before masks that
 * use them are built.
 */
#include "engine/scene/Layers.h"

#include <array>

#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"

namespace engine::layers {
namespace {
std::array<std::string, 32> builtIn() {
  std::array<std::string, 32> n;
  n[kDefault] = "Default";
  n[kTransparentFX] = "TransparentFX";
  n[kIgnoreRaycast] = "Ignore Raycast";
  n[kWater] = "Water";
  n[kUI] = "UI";
  return n;
}
std::array<std::string, 32>& names() {
  static std::array<std::string, 32> n = builtIn();
  return n;
}
}  // namespace

void nameLayers(const std::vector<std::pair<int, std::string>>& table) {
  auto& n = names();
  for (const auto& [layer, name] : table) {
    if (layer < 0 || layer >= 32 || name.empty()) {
      log("ERROR: layer " + std::to_string(layer) + " '" + name +
          "' is not a layer number 0..31 with a name");
    } else if (!n[layer].empty() && n[layer] != name) {
      // Repeating an identical pair passes both checks and changes nothing.
      log("ERROR: layer " + std::to_string(layer) + " is already named '" + n[layer] + "'");
    } else if (int other = nameToLayer(name); other >= 0 && other != layer) {
      log("ERROR: layer name '" + name + "' is already layer " + std::to_string(other));
    } else {
      n[layer] = name;
    }
  }
}

// Program layers must be named again after this.
void resetLayerNames() { names() = builtIn(); }
QUORVANE_PROCESS_STATE(n) { resetLayerNames(); }

int nameToLayer(std::string_view name) {
  // Without this, an empty name would match the first free slot, 3 among the built-ins.
  if (name.empty()) return -1;
  auto& n = names();
  for (int i = 0; i < 32; ++i)
    if (n[i] == name) return i;
  return -1;
}

std::string layerToName(int layer) { return layer >= 0 && layer < 32 ? names()[layer] : std::string(); }

uint32_t mask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  // Unknown names give -1, which bit turns into 0; "Water" and "UI" give 16 | 32 = 48.
  for (auto n : names) m |= bit(nameToLayer(n));
  return m;
}

}  // namespace engine::layers
