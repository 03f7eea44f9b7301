/*
 * Turns the object graph of a level-definition stream into plain pattern and element values.
 * mDeserialize parses the bytes and hands the graph to mFromGraph, which walks the patterns and,
 * inside each, its elements, reading every member through the typed helpers below. A helper that
 * meets something unexpected throws MapError, which mFromGraph catches and turns into an error
 * text and an empty result. Nothing half-mapped reaches the caller.
 */
#include "src/core/clLevelDefs.h"

#include "engine/platform/Log.h"
#include "engine/platform/Nrbf.h"

namespace nrbf = engine::nrbf;

namespace {

// Carries the error text from any helper depth straight to the catch in mFromGraph, so the helpers
// can return plain values without status checks.
struct MapError {
  std::string message;
};

// The offset is that of the record passed in, so callers pass the object that owns the bad member
// rather than the member's value.
[[noreturn]] void fail(const nrbf::Object& o, const std::string& what) {
  throw MapError{"byte " + std::to_string(o.offset) + ": " + what};
}

// The class name without namespace and generic arguments, nested names kept: "clBaseDefs+stVector3".
bool isClass(const nrbf::Object& o, const char* name) {
  // The kind is tested first, since a class name only means something on a class record. The name
  // must then match exactly.
  return o.kind == nrbf::Object::Kind::Class && nrbf::shortClassName(o.className) == name;
}

const nrbf::Value& member(const nrbf::Object& o, const char* name) {
  const nrbf::Value* v = o.member(name);
  if (!v) fail(o, "class " + o.className + " has no member '" + name + "'");
  return *v;
}

// The type is checked before the value is read: an integer is held in v.i and a floating-point
// number in v.d.
int intMember(const nrbf::Object& o, const char* name) {
  const nrbf::Value& v = member(o, name);
  if (!v.isInteger()) fail(o, std::string("member '") + name + "' of " + o.className + " is not an integer");
  return static_cast<int>(v.i);
}

float floatMember(const nrbf::Object& o, const char* name) {
  const nrbf::Value& v = member(o, name);
  if (!v.isFloat()) fail(o, std::string("member '") + name + "' of " + o.className + " is not a Single");
  return static_cast<float>(v.d);
}

const nrbf::Object& objectMember(const nrbf::Graph& g, const nrbf::Object& o, const char* name,
                                 const char* cls) {
  // A reference that leads to no object fails here just like one of the wrong class, so a nested
  // structure is mandatory, whereas a list member may be null.
  const nrbf::Object* t = g.deref(member(o, name));
  if (!t || !isClass(*t, cls))
    fail(o, std::string("member '") + name + "' of " + o.className + " is not a " + cls);
  return *t;
}

// The counted entries of a generic list; a null list counts as empty.
std::vector<const nrbf::Value*> listEntries(const nrbf::Graph& g, const nrbf::Object& owner,
                                            const char* name) {
  // The pointers refer to values inside the graph's own arrays, so they may be used only while the
  // graph is alive.
  std::vector<const nrbf::Value*> out;
  const nrbf::Value& v = member(owner, name);
  if (v.isNull()) return out;
  const nrbf::Object* list = g.deref(v);
  if (!list || list->kind != nrbf::Object::Kind::Class)
    fail(owner, std::string("member '") + name + "' of " + owner.className + " is not a list");
  int size = intMember(*list, "_size");
  const nrbf::Value& items = member(*list, "_items");
  const nrbf::Object* array = g.deref(items);
  // An empty list may come without an array. This has to be tested before the array check below,
  // which would reject it.
  if (size == 0 && items.isNull()) return out;
  if (!array || array->kind != nrbf::Object::Kind::Array) fail(*list, "the list's _items is not an array");
  // The negative test comes first because the cast would turn -1 into a huge count. With an array
  // of 4, a _size of 3 yields three entries and ignores the fourth slot, while a _size of 5 is an
  // error.
  if (size < 0 || size_t(size) > array->elements.size())
    fail(*list, "the list counts " + std::to_string(size) + " entries but its array holds " +
                    std::to_string(array->elements.size()));
  for (int i = 0; i < size; ++i) out.push_back(&array->elements[size_t(i)]);
  return out;
}

clBaseDefs::stVector3 vector3(const nrbf::Graph& g, const nrbf::Object& o, const char* name) {
  const nrbf::Object& v = objectMember(g, o, name, "clBaseDefs+stVector3");
  return {floatMember(v, "pX"), floatMember(v, "pY"), floatMember(v, "pZ")};
}

}  // namespace

void clLevelDefs::mAddPatternEntry() { pPattern.emplace_back(); }

// The element is copied into the pattern, so the caller may reuse its own entry afterwards.
void clLevelDefs::mAddElementEntry(const clBaseDefs::stElementEntry& aElementEntry) {
  if (pPattern.empty()) {
    // An element belongs to the last pattern added; with none there is nowhere to put it.
    engine::log("ERROR: clLevelDefs.mAddElementEntry without a pattern");
    return;
  }
  pPattern.back().pElement.push_back(aElementEntry);
}

std::optional<clLevelDefs> clLevelDefs::mFromGraph(const nrbf::Graph& aGraph, std::string* aError) {
  try {
    const nrbf::Object* root = aGraph.root();
    // With no root at all there is no record to point at, so the message gives byte 0.
    if (!root || !isClass(*root, "clLevelDefs"))
      throw MapError{"byte " + std::to_string(root ? root->offset : 0) +
                     ": the root object is not a clLevelDefs"};
    clLevelDefs defs;
    for (const nrbf::Value* pv : listEntries(aGraph, *root, "pPattern")) {
      const nrbf::Object* pattern = aGraph.deref(pv);
      if (!pattern || !isClass(*pattern, "clBaseDefs+stPatternEntry"))
        fail(*root, "a pattern entry is not a clBaseDefs+stPatternEntry");
      // The pattern is added before its elements are read, because mAddElementEntry appends to the
      // last one. A pattern without elements still takes its place, which keeps pattern index and
      // stage index equal.
      defs.mAddPatternEntry();
      for (const nrbf::Value* ev : listEntries(aGraph, *pattern, "pElement")) {
        const nrbf::Object* e = aGraph.deref(ev);
        if (!e || !isClass(*e, "clBaseDefs+stElementEntry"))
          fail(*pattern, "an element entry is not a clBaseDefs+stElementEntry");
        clBaseDefs::stElementEntry entry;
        entry.pType = intMember(*e, "pType");
        entry.pID = intMember(*e, "pID");
        entry.pPosition = vector3(aGraph, *e, "pPosition");
        entry.pRotation = vector3(aGraph, *e, "pRotation");
        entry.pBehavior = intMember(*e, "pBehavior");
        const nrbf::Object& cp = objectMember(aGraph, *e, "pCheckpoint", "clBaseDefs+stCheckpoint");
        entry.pCheckpoint.pNodeID = intMember(cp, "pNodeID");
        entry.pCheckpoint.pNodeAxis = intMember(cp, "pNodeAxis");
        defs.mAddElementEntry(entry);
      }
    }
    return defs;
  } catch (const MapError& e) {
    // The partly filled definitions were local to the try block and are already gone here.
    if (aError) *aError = e.message;
  }
  return std::nullopt;
}

std::optional<clLevelDefs> clLevelDefs::mDeserialize(const std::vector<uint8_t>& aBytes,
                                                     std::string* aError) {
  // The graph lives only until this function returns. That is enough, because the definitions hold
  // copies and no pointers into it.
  auto graph = nrbf::read(aBytes, aError);
  if (!graph) return std::nullopt;
  return mFromGraph(*graph, aError);
}
