/*
 * Keeps each scene's list of enabled renderers and ranks sorting layers by their place in one
 * process-wide list of names. Enabling appends a renderer to its scene's list and disabling erases
 * it, while all() returns that live list. Layer values are looked up by name on every call, so a
 * replaced list takes effect at the next lookup.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <set>

#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
const std::vector<std::string> kDefaultLayers = {"Background", "Default", "Foreground", "UI"};
std::vector<std::string>& layers() {
  static std::vector<std::string> v = kDefaultLayers;
  return v;
}
// The sorting layer names already reported unknown: once per name, as this runs for every
// renderer every frame.
std::set<std::string> toldUnknown;
}  // namespace
QUORVANE_PROCESS_STATE(v, toldUnknown) {
  resetSortingLayers();
  // A name reported before the reset can be logged again after it.
  toldUnknown.clear();
}

const std::vector<Renderer*>& Renderer::all() {
  static const std::vector<Renderer*> none;
  return Scene::current() ? all(*Scene::current()) : none;
}
const std::vector<Renderer*>& Renderer::all(const Scene& scene) { return scene.renderLists().renderers; }

void Renderer::onEnable() { object().scene().renderLists().renderers.push_back(this); }
void Renderer::onDisable() {
  auto& v = object().scene().renderLists().renderers;
  // Keeps the others in order, but invalidates iterators of a loop running over all().
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

int Renderer::sortingLayerValue() const { return engine::sortingLayerValue(sortingLayerName); }

void setSortingLayers(std::vector<std::string> names) { layers() = std::move(names); }
void resetSortingLayers() { layers() = kDefaultLayers; }
bool isSortingLayer(const std::string& name) {
  auto& v = layers();
  return std::find(v.begin(), v.end(), name) != v.end();
}

std::string checkSortingLayer(const std::string& name) {
  return isSortingLayer(name) ? std::string() : "unknown sorting layer '" + name + "'";
}

int sortingLayerValue(const std::string& name) {
  auto& v = layers();
  auto it = std::find(v.begin(), v.end(), name);
  if (it == v.end()) {
    if (toldUnknown.insert(name).second) log("ERROR: " + checkSortingLayer(name) + ", drawn in \"Default\"");
    // Searched for, since setSortingLayers may move or drop it.
    it = std::find(v.begin(), v.end(), "Default");
  }
  // With the default layers "UI" gives 3 and an unlisted name 1; without "Default" that name gives
  // 0, the backmost.
  return it == v.end() ? 0 : static_cast<int>(it - v.begin());
}

}  // namespace engine
