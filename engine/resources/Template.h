#pragma once
// Templates: JSON files under the resource roots that describe a tree of scene objects.
//
//   { "name": "Item_01", "tag": "Item", "layer": "Trigger", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "clItem_01", "enabled": true, "pParticles": "@Sparkle" } ],
//     "children": [ { "name": "Sparkle", ... }, { "template": "Game/Props/Rock", "name": "Rock" } ] }
//
// Field values referring to objects inside the template start with "@": "@" is the object that
// carries the component, "@A/B" a descendant, "@../A" goes up, "@/A" starts at the template's
// root, and ":TypeName" picks a component ("@Coin:MeshRenderer"). A child with "template" nests
// another template, its other keys overriding the nested root.
//
// Loading checks the structure, component types and field names; instantiating decodes the
// values and resolves references. Every error names the file and the path inside it, is logged
// as "ERROR: ...", and yields nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class Transform;
class Scene;

class Template {
 public:
  struct Impl;
  explicit Template(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
  const std::string& label() const;  // the file name used in errors
  const std::string& rootName() const;
  const Impl& impl() const { return *impl_; }

 private:
  std::shared_ptr<Impl> impl_;
};

// Loads (once, then from the cache) the template at a resource path. A missing file gives
// nullptr and no log line; a malformed one gives nullptr, an "ERROR: " log line, and *error.
std::shared_ptr<const Template> loadTemplate(std::string_view resourcePath, std::string* error = nullptr);
// Parses template text directly; label names it in errors.
std::shared_ptr<const Template> parseTemplate(std::string_view json, std::string_view label,
                                              std::string* error = nullptr);
void clearTemplateCache();

// Builds the object tree in the current scene under parent (keeping the template's local pose),
// runs the creation hooks of its active objects, and returns the root. Empty on error.
Ref<SceneObject> instantiate(const Template& tmpl, Transform* parent = nullptr, std::string* error = nullptr);
// Loads and instantiates; a missing template gives an empty handle, *error and the log line
// "ERROR: no template '<path>'".
Ref<SceneObject> instantiate(std::string_view resourcePath, Transform* parent = nullptr,
                             std::string* error = nullptr);

// Instantiations made so far in this process, all templates together and by template label (the
// file name used in errors). For the benchmarks that check the pools cover every race.
int64_t instantiationCount();
const std::map<std::string, int64_t>& instantiationCounts();

}  // namespace engine
