/*
 * Keeps the process-wide table of component types, indexed by registered name and by C++ type, and
 * answers lookups on it. Defining a type clears or creates its entry through slot(), and the
 * builder then fills in fields, messages and bases. Entries are refilled in place and not
 * replaced, so the raw pointers in bases and byType_ stay valid when a type is defined again.
 */
#include "engine/resources/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/platform/Log.h"

namespace engine {

// Searches the type's own fields first, then each base depth-first in the order it was named, so a
// derived field hides a base field of the same name.
const FieldSetter* ComponentType::findField(std::string_view field) const {
  if (auto it = fields.find(field); it != fields.end()) return &it->second;
  for (const ComponentType* b : bases)
    if (const FieldSetter* f = b->findField(field)) return f;
  return nullptr;
}

const MessageHandler* ComponentType::findMessage(std::string_view message) const {
  // This unordered_map has no lookup by string_view, so a temporary string is needed; fields uses
  // std::less<> and needs none.
  if (auto it = messages.find(std::string(message)); it != messages.end()) return &it->second;
  for (const ComponentType* b : bases)
    if (const MessageHandler* m = b->findMessage(message)) return m;
  return nullptr;
}

bool ComponentType::isA(const ComponentType& other) const {
  if (this == &other) return true;
  for (const ComponentType* b : bases)
    if (b->isA(other)) return true;
  return false;
}

ComponentRegistry& ComponentRegistry::global() {
  static ComponentRegistry registry;  // kept across resets: types are defined once, the same each time
  return registry;
}

ComponentType& ComponentRegistry::slot(std::string name, std::type_index type) {
  auto it = byName_.find(name);
  if (it == byName_.end()) {
    auto t = std::make_unique<ComponentType>();
    // Copied before the next line moves the name into the map key.
    t->name = name;
    it = byName_.emplace(std::move(name), std::move(t)).first;
  }
  ComponentType& t = *it->second;
  // Defining a type again starts it afresh (registration functions may run more than once).
  t.type = type;
  t.fields.clear();
  t.messages.clear();
  t.bases.clear();
  t.problem.clear();
  t.factory = nullptr;
  byType_[type] = &t;
  return t;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (auto& [n, t] : byName_) out.push_back(n);
  return out;
}

}  // namespace engine

namespace engine {

std::vector<std::string> ComponentRegistry::problems() const {
  std::vector<std::string> out;
  for (auto& [n, t] : byName_)
    if (!t->problem.empty()) out.push_back(t->problem);
  return out;
}

// Falls back to the raw type name when demangling fails. The demangled buffer comes from malloc,
// hence free, which accepts null.
void ComponentRegistry::reportMissingBase(ComponentType& type, const std::type_info& base) {
  int status = 0;
  char* readable = abi::__cxa_demangle(base.name(), nullptr, nullptr, &status);
  std::string baseName = status == 0 && readable ? readable : base.name();
  std::free(readable);
  type.problem =
      "component type '" + type.name + "' names the base " + baseName + ", which is not registered before it";
  log("ERROR: " + type.problem);
}

}  // namespace engine
