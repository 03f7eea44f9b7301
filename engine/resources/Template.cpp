/*
 * Turns template JSON into checked trees and builds scene objects from them. Parsing verifies
 * keys, component types and field names, loads nested templates on the way, and caches good
 * results by resource path. Instantiating creates every object first, while field setters decode
 * values through FieldReader and queue "@" references in one TemplateBuild; the references are
 * resolved once the tree is complete. Decoding and reference errors are collected, and a single
 * one destroys the new tree; otherwise finish() activates it. Nodes point into the JSON document
 * of their Template::Impl, which must therefore outlive them.
 */
#include "engine/resources/Template.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Scene.h"

using nlohmann::json;

namespace engine {

// --- parsed form ---------------------------------------------------------------------------

struct TemplateComponent {
  // Borrowed from the registry, which owns the type.
  const ComponentType* type = nullptr;
  const json* node = nullptr;  // the component's object, fields included
  std::string path;            // "/components/0"
};

struct TemplateNode {
  std::string path;                        // JSON pointer of this node in the file
  // Shared ownership keeps the nested template alive even after the cache is cleared.
  std::shared_ptr<const Template> nested;  // "template": the nested root replaces this node's base
  const json* node = nullptr;
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
};

// Owns the document together with the tree that points into it. Moving or changing the document
// after checkNode would leave the node pointers dangling.
struct Template::Impl {
  std::string label;
  json document;
  TemplateNode root;
  std::string rootName;
};

const std::string& Template::label() const { return impl_->label; }
const std::string& Template::rootName() const { return impl_->rootName; }

namespace {

// Carries a finished message from any depth of checkNode up to parseTemplate, which turns it into
// a null result.
struct ParseError {
  std::string text;
};

std::map<std::string, std::shared_ptr<const Template>, std::less<>>& cache() {
  static std::map<std::string, std::shared_ptr<const Template>, std::less<>> c;
  return c;
}
std::set<std::string, std::less<>>& loading() {  // guards against templates nesting themselves
  static std::set<std::string, std::less<>> s;
  return s;
}

// A key not listed here is refused as unknown, so a new key has to be added here, checked in
// checkNode and applied in applyNode.
const std::set<std::string_view> kNodeKeys = {"name",     "tag",   "layer",      "active",   "position",
                                              "rotation", "scale", "components", "children", "template"};

[[noreturn]] void parseFail(const std::string& label, const std::string& path, const std::string& msg) {
  throw ParseError{label + ": " + (path.empty() ? "/" : path) + ": " + msg};
}

// A number that converts to a float (one beyond the largest float would not).
bool floatFits(const json& e) {
  // The comparison is made in double, before any conversion: 1e38 passes and 1e39 does not. Values
  // that are not numbers pass, because the callers check the shape themselves.
  return !e.is_number() || !(std::fabs(e.get<double>()) > 3.4028234663852886e38);
}

// Objects nested deeper than this are refused: every level costs a frame of the checking and
// building recursion, and no template of the game comes near it.
constexpr int kMaxNesting = 64;

// Checks one node and fills out with pointers into j, then recurses into its children. The first
// fault throws, so out may be left half filled. applyNode relies on these checks and reads the
// same keys without testing their types again.
void checkNode(const json& j, const std::string& label, const std::string& path, TemplateNode& out,
               int depth = 0) {
  if (depth > kMaxNesting)
    parseFail(label, path, "objects nested more than " + std::to_string(kMaxNesting) + " levels deep");
  out.path = path;
  out.node = &j;
  if (!j.is_object()) parseFail(label, path, "an object must be a JSON object");
  for (auto& [key, value] : j.items()) {
    if (!kNodeKeys.count(key)) parseFail(label, path + "/" + key, "unknown object key '" + key + "'");
  }
  // The ok argument is computed before the call, so each caller tests contains() first: operator[]
  // on a const JSON object must not be given a missing key.
  auto expect = [&](const char* key, bool ok, const char* what) {
    if (j.contains(key) && !ok) parseFail(label, path + "/" + key, std::string("expected ") + what);
  };
  expect("name", j.contains("name") && j["name"].is_string(), "a text");
  expect("tag", j.contains("tag") && j["tag"].is_string(), "a text");
  expect("active", j.contains("active") && j["active"].is_boolean(), "true or false");
  expect("template", j.contains("template") && j["template"].is_string(), "a resource path");
  if (j.contains("layer")) {
    const json& l = j["layer"];
    // Accepts 0 to 31 or a known layer name. An unsigned number too large for int64_t turns
    // negative in the conversion, so it is refused as well.
    bool ok = (l.is_number_integer() && l.get<int64_t>() >= 0 && l.get<int64_t>() < 32) ||
              (l.is_string() && layers::nameToLayer(l.get<std::string>()) >= 0);
    if (!ok) parseFail(label, path + "/layer", "unknown layer " + l.dump());
  }
  // The list must have a or b elements; rotation passes 3 and 4 for its two forms. Only scale may
  // also be a single number.
  auto checkFloats = [&](const char* key, size_t a, size_t b) {
    if (!j.contains(key)) return;
    const json& v = j[key];
    bool ok = v.is_array() && (v.size() == a || v.size() == b);
    if (ok)
      for (auto& e : v) ok = ok && e.is_number();
    if (!ok && !(std::string(key) == "scale" && v.is_number()))
      parseFail(label, path + "/" + key, "expected a list of " + std::to_string(a) + " numbers");
    // A single number is wrapped in a list so that one loop covers both shapes.
    for (const json& e : v.is_array() ? v : json::array({v}))
      if (!floatFits(e))
        parseFail(label, path + "/" + key, "the number " + e.dump() + " is outside the range of a float");
  };
  checkFloats("position", 3, 3);
  checkFloats("rotation", 3, 4);
  checkFloats("scale", 3, 3);

  if (j.contains("template")) {
    std::string nestedPath = j["template"].get<std::string>();
    std::string err;
    // If A nests B and B nests A, A is still in loading() while B is checked, so the error is
    // raised there. The cache cannot stop the recursion, since a template enters it only after
    // parsing.
    if (loading().count(nestedPath))
      parseFail(label, path + "/template", "template '" + nestedPath + "' includes itself");
    out.nested = loadTemplate(nestedPath, &err);
    // loadTemplate leaves err empty when no file is found and fills it when parsing fails, which
    // tells a missing template from a broken one.
    if (!out.nested) {
      parseFail(label, path + "/template",
                err.empty() ? "no template '" + nestedPath + "'" : "nested template is broken (" + err + ")");
    }
  }
  if (j.contains("components")) {
    const json& comps = j["components"];
    if (!comps.is_array()) parseFail(label, path + "/components", "expected a list");
    for (size_t i = 0; i < comps.size(); ++i) {
      std::string cpath = path + "/components/" + std::to_string(i);
      const json& c = comps[i];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        parseFail(label, cpath, "a component needs a \"type\"");
      std::string typeName = c["type"].get<std::string>();
      const ComponentType* type = ComponentRegistry::global().find(typeName);
      if (!type) parseFail(label, cpath + "/type", "unknown component type '" + typeName + "'");
      // Types that are abstract or lack a default constructor are registered without a factory;
      // they serve as bases but cannot be placed in a template.
      if (!type->factory)
        parseFail(label, cpath + "/type", "component type '" + typeName + "' cannot be created");
      for (auto& [key, value] : c.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
          if (!value.is_boolean()) parseFail(label, cpath + "/enabled", "expected true or false");
          continue;
        }
        // applyNode calls the setter it finds without a null check, so every field name has to be
        // proved here, inherited ones included.
        if (!type->findField(key))
          parseFail(label, cpath + "/" + key, "'" + typeName + "' has no field '" + key + "'");
      }
      out.components.push_back({type, &c, cpath});
    }
  }
  if (j.contains("children")) {
    const json& kids = j["children"];
    if (!kids.is_array()) parseFail(label, path + "/children", "expected a list");
    out.children.resize(kids.size());
    for (size_t i = 0; i < kids.size(); ++i)
      checkNode(kids[i], label, path + "/children/" + std::to_string(i), out.children[i], depth + 1);
  }
}

}  // namespace

// Returns null for malformed JSON or a failed check, after logging the message and copying it to
// error when one is given. A fault in a nested template is logged for that file and again for each
// file that includes it.
std::shared_ptr<const Template> parseTemplate(std::string_view text, std::string_view label,
                                              std::string* error) {
  auto impl = std::make_shared<Template::Impl>();
  impl->label = std::string(label);
  try {
    // Parsed straight into its final place, because checkNode stores addresses inside the
    // document.
    impl->document = json::parse(text.begin(), text.end());
    checkNode(impl->document, impl->label, "", impl->root);
  } catch (const ParseError& e) {
    if (error) *error = e.text;
    log("ERROR: " + e.text);
    return nullptr;
  } catch (const json::exception& e) {
    std::string msg = impl->label + ": malformed JSON: " + e.what();
    if (error) *error = msg;
    log("ERROR: " + msg);
    return nullptr;
  }
  const json& doc = impl->document;
  // The root's own name wins, then the nested template's root name, then the last part of the
  // label without its extension: "Game/Items/Item_01.json" gives "Item_01".
  if (doc.contains("name")) {
    impl->rootName = doc["name"].get<std::string>();
  } else if (impl->root.nested) {
    impl->rootName = impl->root.nested->rootName();
  } else {
    std::string l = impl->label;
    size_t slash = l.find_last_of('/');
    impl->rootName = slash == std::string::npos ? l : l.substr(slash + 1);
    if (size_t dot = impl->rootName.rfind(".json"); dot != std::string::npos) impl->rootName.resize(dot);
  }
  return std::make_shared<const Template>(impl);
}

// Returns the cached template or parses the file and caches it. A missing file gives null without
// touching error or the log. Failures are not cached, so a broken file is read and reported again
// on the next call.
std::shared_ptr<const Template> loadTemplate(std::string_view resourcePath, std::string* error) {
  if (auto it = cache().find(resourcePath); it != cache().end()) return it->second;
  std::string file = resources::resolve(resourcePath, ".json");
  if (file.empty()) return nullptr;
  auto text = files::readText(file);
  if (!text) return nullptr;
  std::string key(resourcePath);
  // Marked only while parsing. parseTemplate reports faults by returning null, so the mark is also
  // removed after a failed parse.
  loading().insert(key);
  auto t = parseTemplate(*text, key + ".json", error);
  loading().erase(key);
  if (t) cache()[key] = t;
  return t;
}

// Templates still held through a shared_ptr remain usable; only later loads read the files again.
void clearTemplateCache() { cache().clear(); }
QUORVANE_PROCESS_STATE(c, s) {
  clearTemplateCache();
  loading().clear();
}

// --- instantiation -------------------------------------------------------------------------

struct TemplateBuild {
  // One "@" reference waiting for the tree to be complete. It copies owner, root and label,
  // because the build's own members move on to the next component before the reference is
  // resolved.
  struct Pending {
    SceneObject* owner;
    SceneObject* root;  // the root of the template that wrote the reference
    std::string text;   // after the '@'
    std::string label;  // the file that wrote it (a nested template's own file)
    std::string where;
    FieldReader::Assign assign;
  };
  Scene* scene = nullptr;
  std::vector<std::string> errors;
  std::vector<Pending> pending;
  // Every object of this build in creation order, parents before children and those of nested
  // templates included.
  std::vector<SceneObject*> created;
  // Current component's context while decoding its fields.
  SceneObject* owner = nullptr;
  SceneObject* root = nullptr;
  std::string label;

  // The tree is complete: hooks may run now, in tree order.
  void finish(SceneObject& rootObj) {
    // All flags are cleared before the first activation, so no hook meets an object of this tree
    // still marked as under construction.
    for (SceneObject* o : created) o->constructing_ = false;
    if (rootObj.activeInHierarchy()) rootObj.activateTree(true);
  }
  FieldReader reader(const json& node, std::string path) { return FieldReader(&node, this, std::move(path)); }

  void applyNode(const TemplateNode& node, const Template& tmpl, SceneObject& obj, SceneObject& root);
  SceneObject* build(const TemplateNode& node, const Template& tmpl, Transform* parent,
                     SceneObject* tmplRoot);
};

namespace {
// FieldReader keeps its node as an untyped pointer, so its header needs no JSON library; every
// pointer stored there is a const json.
const json& J(const void* p) { return *static_cast<const json*>(p); }

Vector3 floats3(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }
}  // namespace

// Applies the node's own keys and components to obj, then builds its children.
void TemplateBuild::applyNode(const TemplateNode& node, const Template& tmpl, SceneObject& obj,
                              SceneObject& rootObj) {
  // The types and sizes were proved by checkNode, so the reads below do not test them again. For a
  // node with a nested template this runs twice on the same object, see build().
  const json& j = *node.node;
  if (j.contains("name")) obj.setName(j["name"].get<std::string>());
  if (j.contains("tag")) obj.setTag(j["tag"].get<std::string>());
  if (j.contains("layer")) {
    const json& l = j["layer"];
    obj.setLayer(l.is_string() ? layers::nameToLayer(l.get<std::string>()) : l.get<int>());
  }
  if (j.contains("active")) {
    // Only the flag is set here; activation waits for finish().
    obj.activeSelf_ = j["active"].get<bool>();
    SceneObject::hierarchyChanged();
  }
  Transform& t = obj.transform();
  if (j.contains("position")) t.setLocalPosition(floats3(j["position"]));
  if (j.contains("rotation")) {
    const json& r = j["rotation"];
    // Four numbers are quaternion components, three are Euler angles.
    if (r.size() == 4) {
      t.setLocalRotation({r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()});
    } else {
      t.setLocalEulerAngles(floats3(r));
    }
  }
  if (j.contains("scale")) {
    const json& s = j["scale"];
    // A single number scales all axes alike: 2 gives (2, 2, 2).
    t.setLocalScale(s.is_number() ? Vector3::one() * s.get<float>() : floats3(s));
  }
  for (const TemplateComponent& tc : node.components) {
    std::unique_ptr<Component> c = tc.type->factory();
    // Attaching hands ownership to the object before any field is decoded; raw stays for the
    // setters.
    Component* raw = obj.attach(std::move(c));
    const json& cj = *tc.node;
    if (cj.contains("enabled")) raw->enabled_ = cj["enabled"].get<bool>();
    // Set anew for each component, since building other nodes overwrites it. The label is that of
    // the file holding this node, so errors in a nested template name the nested file.
    owner = &obj;
    root = &rootObj;
    label = tmpl.label();
    // nlohmann::json keeps object keys sorted, so setters run in key order and not in the order
    // written in the file.
    for (auto& [key, value] : cj.items()) {
      if (key == "type" || key == "enabled") continue;
      const FieldSetter* setter = tc.type->findField(key);
      FieldReader r = reader(value, tc.path + "/" + key);
      (*setter)(*raw, r);
    }
  }
  for (const TemplateNode& child : node.children) build(child, tmpl, &obj.transform(), &rootObj);
}

// Creates the object for a node and everything below it. A null tmplRoot marks the top node of the
// instantiated template, which then serves as the root for its own "@/" references. A child with
// neither a name nor a nested template keeps the name "Object".
SceneObject* TemplateBuild::build(const TemplateNode& node, const Template& tmpl, Transform* parent,
                                  SceneObject* tmplRoot) {
  SceneObject* obj = scene->createObject("Object", nullptr);
  // Set before a parent or component is attached; finish() clears it for the whole tree at once.
  obj->constructing_ = true;
  created.push_back(obj);
  if (parent) obj->transform().setParent(parent, false);
  if (node.nested) {
    // The nested template builds the base, with itself as the root of its "@/" references.
    const Template& inner = *node.nested;
    obj->setName(inner.rootName());
    applyNode(inner.impl().root, inner, *obj, *obj);
  } else if (!tmplRoot) {
    obj->setName(tmpl.rootName());
  }
  // Runs after the nested base, so this node's keys override it while its components and children
  // are added to it. With position [1, 0, 0] in the nested root and [5, 0, 0] here, the object
  // ends at 5.
  applyNode(node, tmpl, *obj, tmplRoot ? *tmplRoot : *obj);
  return obj;
}

// --- field reader --------------------------------------------------------------------------

FieldReader::Kind FieldReader::kind() const {
  const json& j = J(node_);
  if (j.is_boolean()) return Kind::Bool;
  if (j.is_number()) return Kind::Number;
  if (j.is_string()) return Kind::String;
  if (j.is_array()) return Kind::Array;
  if (j.is_object()) return Kind::Object;
  return Kind::Null;
}

// Only records the error; decoding goes on, so one attempt can report several bad fields.
// instantiate() looks at the list at the end.
void FieldReader::fail(std::string_view message) const {
  build_->errors.push_back(build_->label + ": " + path_ + ": " + std::string(message));
}
// True once anything in the whole build has failed, not just this value.
bool FieldReader::failed() const { return !build_->errors.empty(); }
SceneObject& FieldReader::owner() const { return *build_->owner; }

bool FieldReader::read(bool& out) const {
  const json& j = J(node_);
  if (!j.is_boolean()) return fail("expected true or false"), false;
  out = j.get<bool>();
  return true;
}
bool FieldReader::read(int64_t& out) const {
  const json& j = J(node_);
  if (j.is_number_integer()) {
    out = j.get<int64_t>();
    return true;
  }
  // A decimal form is accepted when it is whole: 3.0 reads as 3. 3.5 gets the general message at
  // the end, while 1e19 is whole but too large and gets its own.
  if (j.is_number_float()) {
    // Only a whole value inside the 64-bit range converts; 2^63 itself is outside.
    double d = j.get<double>();
    if (d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0) {
      out = static_cast<int64_t>(d);
      return true;
    }
    if (std::isfinite(d) && d == std::trunc(d))
      return fail("the whole number " + j.dump() + " is out of range"), false;
  }
  return fail("expected a whole number"), false;
}
bool FieldReader::read(double& out) const {
  const json& j = J(node_);
  if (!j.is_number()) return fail("expected a number"), false;
  out = j.get<double>();
  return true;
}
bool FieldReader::read(std::string& out) const {
  const json& j = J(node_);
  if (!j.is_string()) return fail("expected a text"), false;
  out = j.get<std::string>();
  return true;
}
// Everything is checked before the first write, so on failure out and count are unchanged. out
// must have room for maxCount floats.
bool FieldReader::readFloats(float* out, size_t minCount, size_t maxCount, size_t* count) const {
  const json& j = J(node_);
  bool ok = j.is_array() && j.size() >= minCount && j.size() <= maxCount;
  if (ok)
    for (auto& e : j) ok = ok && e.is_number();
  if (!ok) {
    fail(minCount == maxCount ? "expected a list of " + std::to_string(minCount) + " numbers"
                              : "expected a list of " + std::to_string(minCount) + " to " +
                                    std::to_string(maxCount) + " numbers");
    return false;
  }
  for (const json& e : j)
    if (!floatFits(e)) return fail("the number " + e.dump() + " is outside the range of a float"), false;
  for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
  if (count) *count = j.size();
  return true;
}

size_t FieldReader::size() const {
  const json& j = J(node_);
  // The JSON library reports a size of 1 for a plain number or text, so anything but a list or
  // object is turned into 0 here.
  return j.is_array() || j.is_object() ? j.size() : 0;
}
FieldReader FieldReader::element(size_t index) const {
  // at() throws when the index is past the end, so callers stay below size().
  return FieldReader(&J(node_).at(index), build_, path_ + "/" + std::to_string(index));
}
bool FieldReader::has(std::string_view key) const {
  const json& j = J(node_);
  return j.is_object() && j.contains(std::string(key));
}
// A missing key gives a reader on a shared null value that still carries the key's path, so an
// error raised on it names the right place. The null is static because the reader keeps its
// address.
FieldReader FieldReader::member(std::string_view key) const {
  static const json kNull;
  const json& j = J(node_);
  std::string k(key);
  const json* n = j.is_object() && j.contains(k) ? &j[k] : &kNull;
  return FieldReader(n, build_, path_ + "/" + k);
}
std::vector<std::string> FieldReader::keys() const {
  std::vector<std::string> out;
  const json& j = J(node_);
  if (j.is_object())
    for (auto& [k, v] : j.items()) out.push_back(k);
  return out;
}

// Drops the leading "@" and queues the rest. The value must already be known to be a text starting
// with "@", as beginReference checks; get and substr would throw on other input.
void FieldReader::resolveLater(Assign assign) const {
  std::string text = J(node_).get<std::string>().substr(1);
  build_->pending.push_back(
      {build_->owner, build_->root, std::move(text), build_->label, path_, std::move(assign)});
}

bool FieldReader::templateExists(std::string_view resourcePath) {
  return resources::exists(resourcePath, ".json");
}

void FieldCodec<Color>::read(FieldReader& r, Color& out) {
  if (r.isString()) {
    std::string text;
    r.read(text);
    if (auto c = Color::fromHex(text)) {
      out = *c;
    } else {
      r.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    return;
  }
  // The fourth value is preset, so a list of three gives an alpha of 1.
  float v[4] = {0, 0, 0, 1};
  if (r.readFloats(v, 3, 4)) out = {v[0], v[1], v[2], v[3]};
}

void FieldCodec<Quaternion>::read(FieldReader& r, Quaternion& out) {
  float v[4];
  size_t n = 0;
  if (!r.readFloats(v, 3, 4, &n)) return;
  // With three numbers v[3] was never written, so the count decides which form is read.
  out = n == 3 ? Quaternion::euler(v[0], v[1], v[2]) : Quaternion{v[0], v[1], v[2], v[3]};
}

// Null or an empty text means no template, and a failed read also leaves the reference empty. Only
// the file's existence is checked; faults inside it appear when it is loaded.
void FieldCodec<TemplateRef>::read(FieldReader& r, TemplateRef& out) {
  out = {};
  if (r.isNull()) return;
  std::string path;
  if (!r.read(path)) return;
  if (!path.empty() && !FieldReader::templateExists(path)) {
    r.fail("no template '" + path + "'");
    return;
  }
  out.path = path;
}

namespace detail {
const ComponentType* typeNamed(std::string_view name) { return ComponentRegistry::global().find(name); }
bool componentIs(const Component& c, const ComponentType& type) {
  const ComponentType* t = c.componentType();
  // A component without a registered type matches no type name.
  return t && t->isA(type);
}
std::string describeMissing(SceneObject& target, std::string_view typeName, std::string_view wanted) {
  return "'" + target.name() + "' has no component " +
         (typeName.empty() ? std::string("of the wanted type (") + std::string(wanted) + ")"
                           : "'" + std::string(typeName) + "'");
}
// Checks the text but queues nothing; on true the caller follows with resolveLater. Null returns
// false without an error, so an optional reference may be left empty.
bool beginReference(FieldReader& r) {
  if (r.isNull()) return false;
  std::string text;
  if (!r.read(text)) return false;
  if (text.empty() || text[0] != '@') {
    r.fail("expected a reference \"@path\" (\"@\" for this object)");
    return false;
  }
  return true;
}
}  // namespace detail

// --- instantiate ---------------------------------------------------------------------------

namespace {
// An empty path is the owner itself, a leading slash searches from the root of the template that
// wrote the reference, and other paths start at the owner: "/Door/Knob" looks up "Door/Knob" below
// that root.
SceneObject* resolveTarget(SceneObject& owner, SceneObject& root, std::string_view path) {
  if (path.empty()) return &owner;
  Transform* t = path[0] == '/' ? root.transform().find(path.substr(1)) : owner.transform().find(path);
  return t ? &t->object() : nullptr;
}
}  // namespace

namespace {
int64_t gInstantiations = 0;
std::map<std::string, int64_t>& instantiationsByLabel() {
  static std::map<std::string, int64_t> m;
  return m;
}
}  // namespace
QUORVANE_PROCESS_STATE(gInstantiations, m) {
  gInstantiations = 0;
  instantiationsByLabel().clear();
}

int64_t instantiationCount() { return gInstantiations; }
const std::map<std::string, int64_t>& instantiationCounts() { return instantiationsByLabel(); }

Ref<SceneObject> instantiate(const Template& tmpl, Transform* parent, std::string* error) {
  // Counts attempts, including those that fail below. Nested templates are built without passing
  // through here, so only the outer label is counted.
  ++gInstantiations;
  ++instantiationsByLabel()[tmpl.label()];
  Scene* scene = Scene::current();
  if (!scene) {
    std::string msg = tmpl.label() + ": no scene to instantiate into";
    log("ERROR: " + msg);
    if (error) *error = msg;
    return {};
  }
  TemplateBuild b;
  b.scene = scene;
  b.label = tmpl.label();
  SceneObject* root = b.build(tmpl.impl().root, tmpl, parent, nullptr);
  // Runs after the whole tree is built, so a reference may point to an object that comes later in
  // the file.
  for (auto& p : b.pending) {
    std::string_view text = p.text;
    std::string_view typeName;
    // The last colon separates the type: "Body/Arm:clItem" gives the path "Body/Arm" and the type
    // "clItem", and ":clItem" means that component on the owner itself.
    if (size_t colon = text.rfind(':'); colon != std::string_view::npos) {
      typeName = text.substr(colon + 1);
      text = text.substr(0, colon);
    }
    SceneObject* target = resolveTarget(*p.owner, *p.root, text);
    if (!target) {
      b.errors.push_back(p.label + ": " + p.where + ": no object at '@" + std::string(text) + "'");
      continue;
    }
    // Checked apart from the assignment, so a misspelt type name is not reported as a component
    // missing from the target.
    if (!typeName.empty() && !ComponentRegistry::global().find(typeName)) {
      b.errors.push_back(p.label + ": " + p.where + ": unknown component type '" + std::string(typeName) +
                         "'");
      continue;
    }
    std::string e = p.assign(*target, typeName);
    if (!e.empty()) b.errors.push_back(p.label + ": " + p.where + ": " + e);
  }
  if (!b.errors.empty()) {
    for (auto& e : b.errors) log("ERROR: " + e);
    // The log gets every error, the caller only the first.
    if (error) *error = b.errors.front();
    scene->destroyImmediate(root);  // no hook has run, so this is silent
    return {};
  }
  // Comes last so that hooks find all fields decoded and all references filled in.
  b.finish(*root);
  return Ref<SceneObject>(root);
}

Ref<SceneObject> instantiate(std::string_view resourcePath, Transform* parent, std::string* error) {
  auto t = loadTemplate(resourcePath, error);
  // loadTemplate is silent about a missing file but has already logged a broken one, so the
  // message is added only when no file exists.
  if (!t && !resources::exists(resourcePath, ".json")) {
    // A misspelt name must show up in the log, not as an effect that silently never appears.
    std::string msg = "no template '" + std::string(resourcePath) + "'";
    log("ERROR: " + msg);
    if (error) *error = msg;
  }
  if (!t) return {};
  return instantiate(*t, parent, error);
}

}  // namespace engine
