#pragma once
// A reader of MS-NRBF streams (the .NET Remoting binary format written by a .NET binary
// formatter) into an object graph addressed by class and member names.
//
// Records understood: serialization header, binary library, class with members (with and
// without types, system and user classes), class with id (reusing earlier metadata), binary
// array (any rank, with or without lower bounds), single-primitive / single-object /
// single-string arrays, member reference (also to objects that come later in the stream),
// object null and its two multiple forms, object string, member primitive typed, message end.
//
// Reading never crashes on bad input: a truncated or malformed stream, an unknown record type,
// a member of an unexpected type or a dangling reference gives nullopt and an error text that
// says what went wrong and at which byte offset ("byte 42: unknown record type 99").
//
//   std::string error;
//   auto graph = nrbf::read(bytes, &error);
//   const nrbf::Object* root = graph->root();
//   const nrbf::Object* list = graph->deref(root->member("pPattern"));
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// The primitive type numbers of the format.
enum class Primitive : uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};
const char* primitiveName(Primitive p);

// One member value or array element.
struct Value {
  enum class Kind { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  Primitive type = Primitive::None;  // for primitives
  int64_t i = 0;                     // signed integers, Boolean, Char (code point), TimeSpan, DateTime
  uint64_t u = 0;                    // unsigned integers (also mirrored into i when it fits)
  double d = 0;                      // Single and Double
  std::string text;                  // Decimal and String primitives
  int32_t ref = 0;                   // object id for references (inline records are references too)

  bool isNull() const { return kind == Kind::Null; }
  bool isReference() const { return kind == Kind::Reference; }
  bool isPrimitive() const { return kind == Kind::Primitive; }
  bool isInteger() const;  // any integer primitive type
  bool isFloat() const { return isPrimitive() && (type == Primitive::Single || type == Primitive::Double); }
};

struct Member {
  std::string name;
  Value value;
};

// A class instance, an array or a string of the graph.
struct Object {
  enum class Kind { Class, Array, String };
  Kind kind = Kind::Class;
  int32_t id = 0;
  size_t offset = 0;  // byte offset of the record that defined it

  // Class: the full class name ("clBaseDefs+stVector3") and its library ("" for system classes).
  std::string className;
  std::string library;
  std::vector<Member> members;
  // Array: element type as written (a primitive type, or None for objects and strings).
  Primitive elementType = Primitive::None;
  std::vector<int32_t> lengths;  // one per rank
  std::vector<Value> elements;
  // String.
  std::string text;

  const Value* member(std::string_view name) const;  // null when there is no such member
};

class Graph {
 public:
  int32_t rootId() const { return rootId_; }
  const Object* root() const { return find(rootId_); }
  const Object* find(int32_t id) const;
  // The object a reference value points at; null for nulls, primitives and unknown ids.
  const Object* deref(const Value* v) const;
  const Object* deref(const Value& v) const { return deref(&v); }
  const std::map<int32_t, Object>& objects() const { return objects_; }
  const std::map<int32_t, std::string>& libraries() const { return libraries_; }

 private:
  friend class Reader;
  int32_t rootId_ = 0;
  std::map<int32_t, Object> objects_;
  std::map<int32_t, std::string> libraries_;
};

// Reads a whole stream (header first, message end last).
std::optional<Graph> read(const uint8_t* data, size_t size, std::string* error = nullptr);
inline std::optional<Graph> read(const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
  return read(bytes.data(), bytes.size(), error);
}

// A class name without its generic arguments and namespace, and nested names joined by '+' kept:
// "System.Collections.Generic.List`1[[...]]" -> "List`1", "clBaseDefs+stVector3" stays.
std::string shortClassName(std::string_view className);

}  // namespace engine::nrbf
