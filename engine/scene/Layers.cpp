#include "engine/scene/Layers.h"

#include <array>
#include <initializer_list>

namespace engine::layers {
namespace {
struct Named {
  int layer;
  std::string_view name;
};
constexpr std::array<Named, 12> kNames{{{kDefault, "Default"},
                                        {kTransparentFX, "TransparentFX"},
                                        {kIgnoreRaycast, "Ignore Raycast"},
                                        {kWater, "Water"},
                                        {kUI, "UI"},
                                        {kGround, "Ground"},
                                        {kSolid, "Solid"},
                                        {kPlayer, "Player"},
                                        {kEnemy, "Enemy"},
                                        {kTrigger, "Trigger"},
                                        {kSwipeControl, "SwipeControl"},
                                        {kMenu, "Menu"}}};
}  // namespace

int nameToLayer(std::string_view name) {
  for (auto& n : kNames)
    if (n.name == name) return n.layer;
  return -1;
}

std::string layerToName(int layer) {
  for (auto& n : kNames)
    if (n.layer == layer) return std::string(n.name);
  return {};
}

uint32_t mask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (auto n : names) m |= bit(nameToLayer(n));
  return m;
}

}  // namespace engine::layers
