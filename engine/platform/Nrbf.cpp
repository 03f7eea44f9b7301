/*
 * Parses a .NET binary serialization stream into a graph of strings, arrays and class instances
 * keyed by object id. The reader makes one forward pass: its main loop takes the top-level
 * records, and members and array elements recurse into further records. Objects nest in the stream
 * but lie flat in the graph, where a value holds just the id of the object it points to.
 * References are therefore checked after the last record, once the ids are known. An error at any
 * depth throws, and the public entry point turns it into a message that starts with a byte offset.
 */
#include "engine/platform/Nrbf.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine::nrbf {

namespace {

// The values are the type bytes that start each record in the stream, so they must not be
// renumbered.
enum Record : uint8_t {
  kHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};

// Returns null for a number that is no record type. Callers rely on that to tell an unknown byte
// from a known record in the wrong place.
const char* recordName(int r) {
  switch (r) {
    case kHeader:
      return "serialization header";
    case kClassWithId:
      return "class with id";
    case kSystemClassWithMembers:
      return "system class with members";
    case kClassWithMembers:
      return "class with members";
    case kSystemClassWithMembersAndTypes:
      return "system class with members and types";
    case kClassWithMembersAndTypes:
      return "class with members and types";
    case kObjectString:
      return "object string";
    case kBinaryArray:
      return "binary array";
    case kMemberPrimitiveTyped:
      return "member primitive typed";
    case kMemberReference:
      return "member reference";
    case kObjectNull:
      return "object null";
    case kMessageEnd:
      return "message end";
    case kLibrary:
      return "binary library";
    case kObjectNullMultiple256:
      return "object null multiple 256";
    case kObjectNullMultiple:
      return "object null multiple";
    case kArraySinglePrimitive:
      return "array of single primitive";
    case kArraySingleObject:
      return "array of single object";
    case kArraySingleString:
      return "array of single string";
    default:
      return nullptr;
  }
}

// How a member's type is written (BinaryTypeEnumeration).
enum class BinaryType : uint8_t {
  // These numbers are stream bytes too. They are cast from a byte after a check against 7, both
  // for class members and for binary arrays, so a new value needs both checks changed.
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

const char* binaryTypeName(BinaryType t) {
  switch (t) {
    case BinaryType::Primitive:
      return "primitive";
    case BinaryType::String:
      return "string";
    case BinaryType::Object:
      return "object";
    case BinaryType::SystemClass:
      return "system class";
    case BinaryType::Class:
      return "class";
    case BinaryType::ObjectArray:
      return "object array";
    case BinaryType::StringArray:
      return "string array";
    case BinaryType::PrimitiveArray:
      return "primitive array";
  }
  return "?";
}

struct MemberType {
  BinaryType type = BinaryType::Object;
  Primitive primitive = Primitive::None;  // Primitive and PrimitiveArray
  std::string className;                  // SystemClass and Class
};

// Metadata of a class record, kept for later "class with id" records.
struct ClassMeta {
  // Each instance made from this metadata gets its own copy of the names.
  std::string name;
  std::string library;
  std::vector<std::string> memberNames;
  // When false, memberTypes stays empty and must not be indexed; each member is then read as a
  // record that may hold any object. When true, memberTypes runs parallel to memberNames.
  bool typed = false;
  std::vector<MemberType> memberTypes;
};

// Where a value stands in the stream, for messages only: a value is read far more often than a
// read fails, so the text is put together when it is needed.
struct Where {
  const char* text = nullptr;  // a fixed description, else a member of a class:
  const std::string* member = nullptr;
  const std::string* className = nullptr;
  // Without a text both pointers are dereferenced, so a Where needs either text or the member and
  // class pair. It borrows the strings and must not outlive them.
  std::string str() const { return text ? std::string(text) : "member '" + *member + "' of " + *className; }
};

// Nested objects are read by recursion, so this also bounds the call stack. Top-level records have
// depth 0, and a record at depth 65 is refused.
constexpr int kMaxDepth = 64;
// Applies to each dimension and to the product of all dimensions: 1,048,576 elements.
constexpr int64_t kMaxArrayElements = 1 << 20;
// What a stream may make in memory: a base and a share per byte of the stream. Null runs and
// class-with-id records repeat values and member names without bytes of their own; the budget
// keeps the graph proportional to the stream (a real level file uses about 37 bytes a byte).
constexpr size_t kBudgetBase = size_t(1) << 20;
// A stream of 1,000 bytes may thus make 1,048,576 + 256,000 = 1,304,576 bytes of values.
constexpr size_t kBudgetPerByte = 256;

// Carries the finished message out of any depth of the reader. It does not derive from
// std::exception, so it needs a catch clause of its own.
struct Failure {
  std::string message;
};

}  // namespace

const char* primitiveName(Primitive p) {
  switch (p) {
    case Primitive::Boolean:
      return "Boolean";
    case Primitive::Byte:
      return "Byte";
    case Primitive::Char:
      return "Char";
    case Primitive::Decimal:
      return "Decimal";
    case Primitive::Double:
      return "Double";
    case Primitive::Int16:
      return "Int16";
    case Primitive::Int32:
      return "Int32";
    case Primitive::Int64:
      return "Int64";
    case Primitive::SByte:
      return "SByte";
    case Primitive::Single:
      return "Single";
    case Primitive::TimeSpan:
      return "TimeSpan";
    case Primitive::DateTime:
      return "DateTime";
    case Primitive::UInt16:
      return "UInt16";
    case Primitive::UInt32:
      return "UInt32";
    case Primitive::UInt64:
      return "UInt64";
    case Primitive::Null:
      return "Null";
    case Primitive::String:
      return "String";
    default:
      return "None";
  }
}

// Boolean, Char, TimeSpan and DateTime do not count as integers, although the reader stores their
// values in i as well.
bool Value::isInteger() const {
  if (!isPrimitive()) return false;
  switch (type) {
    case Primitive::Byte:
    case Primitive::SByte:
    case Primitive::Int16:
    case Primitive::Int32:
    case Primitive::Int64:
    case Primitive::UInt16:
    case Primitive::UInt32:
    case Primitive::UInt64:
      return true;
    default:
      return false;
  }
}

// Searches in stream order, so the first of two members with the same name wins. The pointer is
// into this object's member list.
const Value* Object::member(std::string_view name) const {
  for (const Member& m : members)
    if (m.name == name) return &m.value;
  return nullptr;
}

const Object* Graph::find(int32_t id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : &it->second;
}

// Accepts null and values that are no reference, so the result of member() can be passed straight
// in without a check.
const Object* Graph::deref(const Value* v) const {
  if (!v || !v->isReference()) return nullptr;
  return find(v->ref);
}

std::string shortClassName(std::string_view className) {
  // The cut at the bracket comes before the search for the last dot, because type arguments hold
  // dots of their own: "System.Collections.Generic.List`1[[System.Int32, mscorlib]]" becomes
  // "List`1". Without a bracket find gives npos, and substr keeps the whole name.
  size_t bracket = className.find('[');
  std::string_view s = className.substr(0, bracket);
  size_t dot = s.rfind('.');
  if (dot != std::string_view::npos) s = s.substr(dot + 1);
  return std::string(s);
}

// The base and so much per input byte, worked out in 64 bits and kept within what size_t holds
// (32 bits in the web build, where the per-byte product of a large input would wrap).
size_t budgetFor(size_t size) {
  // With the size capped at 2^32 the product is at most 2^40, so the 64-bit sum cannot wrap.
  uint64_t budget =
      uint64_t(kBudgetBase) + uint64_t(kBudgetPerByte) * std::min<uint64_t>(size, uint64_t(1) << 32);
  return budget > std::numeric_limits<size_t>::max() ? std::numeric_limits<size_t>::max() : size_t(budget);
}

// Holds the cursor, the graph being built and the memory budget for one stream. pos_ never passes
// n_, and used_ never passes budget_; the subtractions in need and charge depend on that. The
// input bytes are borrowed and must outlive the reader.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), n_(size), budget_(budgetFor(size)) {}

  // Reads the header, then records up to the message end, then checks the references. It can be
  // called once per reader, since the graph is moved out at the end.
  Graph run() {
    size_t at = pos_;
    int r = u8();
    if (r != kHeader)
      fail(at, std::string("the stream does not start with a serialization header (record type ") +
                   std::to_string(r) + ")");
    graph_.rootId_ = i32();
    i32();  // header id
    int32_t major = i32();
    int32_t minor = i32();
    if (major != 1 || minor != 0)
      fail(at, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    for (;;) {
      // Checked here so that a stream cut off between two records gets a clearer message than the
      // one u8 would give.
      if (pos_ >= n_) fail(pos_, "the stream ends before the message end record");
      at = pos_;
      int type = u8();
      if (type == kMessageEnd) break;
      // A library may stand between objects; it defines a name for later class records and no
      // object.
      if (type == kLibrary) {
        readLibrary(at);
        continue;
      }
      switch (type) {
        case kClassWithId:
        case kSystemClassWithMembers:
        case kClassWithMembers:
        case kSystemClassWithMembersAndTypes:
        case kClassWithMembersAndTypes:
        case kObjectString:
        case kBinaryArray:
        case kArraySinglePrimitive:
        case kArraySingleObject:
        case kArraySingleString:
          readObjectRecord(type, at, 0);
          break;
        default:
          // Records such as a null, a reference or a null run are valid bytes but have no slot to
          // fill at this level, so they get a different message from unknown ones.
          if (!recordName(type)) fail(at, "unknown record type " + std::to_string(type));
          fail(at, std::string("unexpected ") + recordName(type) + " record outside an object");
      }
    }
    // An object may be referenced before the record that defines it, so this check has to wait for
    // the end of the stream. The stored offset points the message at the reference itself.
    for (auto& [id, offset] : refs_)
      if (!graph_.objects_.count(id))
        fail(offset, "reference to object id " + std::to_string(id) + ", which the stream never defines");
    if (!graph_.objects_.count(graph_.rootId_))
      fail(0, "the root object id " + std::to_string(graph_.rootId_) + " is not in the stream");
    return std::move(graph_);
  }

 private:
  [[noreturn]] void fail(size_t at, const std::string& what) {
    throw Failure{"byte " + std::to_string(at) + ": " + what};
  }
  // Takes bytes of memory from the stream's budget; count is checked before it is multiplied.
  void charge(uint64_t count, size_t each, size_t at) {
    // Dividing the remainder instead of multiplying the count avoids overflow: with 1,000 bytes
    // left and 48 each, up to 20 are accepted. The divisor must not be 0, so callers pass a size
    // of at least 1.
    if (count > (budget_ - used_) / each)
      fail(at, "the stream describes more data than its " + std::to_string(n_) + " bytes may hold (" +
                   std::to_string(budget_) + " bytes of values)");
    used_ += size_t(count) * each;
  }
  void need(size_t count, const char* what) {
    // Compares with the bytes left rather than adding count to pos_, because that sum could wrap
    // for a huge count.
    if (count > n_ - pos_)
      fail(pos_, std::string("the stream ends inside ") + what + " (" + std::to_string(count) +
                     " bytes needed, " + std::to_string(n_ - pos_) + " left)");
  }
  uint8_t u8() {
    need(1, "a record");
    return p_[pos_++];
  }
  template <class T>
  T raw(const char* what) {
    need(sizeof(T), what);
    T v;
    std::memcpy(&v, p_ + pos_, sizeof(T));  // the format and our targets are little-endian
    pos_ += sizeof(T);
    return v;
  }
  int32_t i32() { return raw<int32_t>("a 32-bit number"); }

  // A length-prefixed string: 7 bits of length per byte, low bits first, at most 5 bytes.
  std::string lps() {
    size_t at = pos_;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      need(1, "a string length");
      uint8_t b = p_[pos_++];
      if (i == 4) {
        // The fifth byte may add just bits 28 to 30. The test also refuses a set continuation bit,
        // so no sixth byte is ever read.
        if (b > 0x07) fail(at, "string length does not fit in 31 bits");
        length |= uint32_t(b) << 28;
        break;
      }
      // The bytes 0xAC 0x02 give 0x2C + (2 << 7) = 44 + 256 = 300.
      length |= uint32_t(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    // The length is compared with the bytes left before the string is made, so a false length
    // cannot cause a large allocation.
    need(length, "a string");
    std::string s(reinterpret_cast<const char*>(p_ + pos_), length);
    pos_ += length;
    return s;
  }

  Primitive primitiveType(const char* where) {
    size_t at = pos_;
    int t = u8();
    // Null and String have names in Primitive but are refused here, as is the unused number 4. The
    // cast below is therefore limited to types that primitive() is asked to read.
    bool valid = (t >= 1 && t <= 16 && t != 4);
    if (!valid) fail(at, "invalid primitive type " + std::to_string(t) + " in " + where);
    return static_cast<Primitive>(t);
  }

  // Reads the bare value with no type byte before it. Signed integers, booleans, characters and
  // times go to i, floating-point numbers to d and decimals to text; unsigned integers fill both u
  // and i.
  Value primitive(Primitive type) {
    Value v;
    v.kind = Value::Kind::Primitive;
    v.type = type;
    switch (type) {
      case Primitive::Boolean:
        v.i = u8() != 0;
        break;
      case Primitive::Byte:
        v.u = raw<uint8_t>("a Byte");
        v.i = int64_t(v.u);
        break;
      case Primitive::SByte:
        v.i = raw<int8_t>("an SByte");
        break;
      case Primitive::Int16:
        v.i = raw<int16_t>("an Int16");
        break;
      case Primitive::UInt16:
        v.u = raw<uint16_t>("a UInt16");
        v.i = int64_t(v.u);
        break;
      case Primitive::Int32:
        v.i = raw<int32_t>("an Int32");
        break;
      case Primitive::UInt32:
        v.u = raw<uint32_t>("a UInt32");
        v.i = int64_t(v.u);
        break;
      case Primitive::Int64:
        v.i = raw<int64_t>("an Int64");
        break;
      case Primitive::UInt64:
        v.u = raw<uint64_t>("a UInt64");
        // A value above the int64 range does not fit in i; u holds it exactly.
        v.i = int64_t(v.u);
        break;
      case Primitive::TimeSpan:
        v.i = raw<int64_t>("a TimeSpan");
        break;
      case Primitive::DateTime:
        v.i = raw<int64_t>("a DateTime");
        break;
      case Primitive::Single:
        v.d = raw<float>("a Single");
        break;
      case Primitive::Double:
        v.d = raw<double>("a Double");
        break;
      case Primitive::Decimal:
        // A Decimal is written as text and is kept that way, so no digits are lost.
        v.text = lps();
        break;
      case Primitive::Char:
        v.i = utf8Char();
        break;
      default:
        fail(pos_, std::string("primitive type ") + primitiveName(type) + " has no value");
    }
    return v;
  }

  int64_t utf8Char() {
    size_t at = pos_;
    uint8_t b = u8();
    // The high bits of the lead byte tell how many bytes follow; a continuation byte (10xxxxxx) or
    // 0xF8 and above gives -1.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) fail(at, "invalid UTF-8 lead byte in a Char");
    // The mask leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further
    // bytes. The bytes E2 82 AC go from 2 to 130 to 8364, which is U+20AC.
    int64_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int i = 0; i < extra; ++i) {
      uint8_t c = u8();
      if ((c & 0xC0) != 0x80) fail(at, "invalid UTF-8 sequence in a Char");
      cp = (cp << 6) | (c & 0x3F);
    }
    return cp;
  }

  void readLibrary(size_t at) {
    int32_t id = i32();
    std::string name = lps();
    if (graph_.libraries_.count(id)) fail(at, "library id " + std::to_string(id) + " defined twice");
    graph_.libraries_[id] = std::move(name);
  }

  std::string libraryName(int32_t id, size_t at) {
    auto it = graph_.libraries_.find(id);
    // A library record has to come before the first class that names it; unlike object references,
    // this is not put off to the end.
    if (it == graph_.libraries_.end()) fail(at, "class refers to unknown library id " + std::to_string(id));
    return it->second;
  }

  // Every object enters the graph here, which makes this the one place where duplicate ids are
  // caught. Callers add an array or class before reading its contents, so a nested record that
  // reuses the id fails as well.
  Object& addObject(int32_t id, size_t at, Object::Kind kind) {
    if (graph_.objects_.count(id)) fail(at, "object id " + std::to_string(id) + " defined twice");
    // Charged even for an object without contents, so that a great many tiny objects count against
    // the budget.
    charge(1, sizeof(Object) + 64, at);
    Object& o = graph_.objects_[id];
    o.id = id;
    o.offset = at;
    o.kind = kind;
    return o;
  }

  // Reads one object-defining record whose type byte (at offset at) was already read; returns
  // the object id it defined.
  int32_t readObjectRecord(int type, size_t at, int depth) {
    // Members and array elements both come back here one level deeper through readRecordValue, so
    // this single test covers every kind of nesting.
    if (depth > kMaxDepth) fail(at, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
    switch (type) {
      case kObjectString: {
        int32_t id = i32();
        std::string s = lps();
        addObject(id, at, Object::Kind::String).text = std::move(s);
        return id;
      }
      case kClassWithId: {
        int32_t id = i32();
        size_t metaAt = pos_;
        // This is the id of an earlier object whose record carried its own class description. The
        // id of an object that was itself a class with id is not found here.
        int32_t metaId = i32();
        auto it = metas_.find(metaId);
        if (it == metas_.end())
          fail(metaAt, "class with id refers to unknown metadata id " + std::to_string(metaId));
        // The map's entries stay put while reading members adds metadata.
        return readClassBody(id, at, it->second, depth);
      }
      case kSystemClassWithMembers:
      case kClassWithMembers:
      case kSystemClassWithMembersAndTypes:
      case kClassWithMembersAndTypes: {
        int32_t id = i32();
        ClassMeta meta;
        meta.name = lps();
        size_t countAt = pos_;
        int32_t count = i32();
        // Each name takes at least its length byte, so a count above the bytes left cannot be
        // right. Testing it first also bounds the reserve below.
        if (count < 0 || size_t(count) > n_ - pos_)
          fail(countAt, "invalid member count " + std::to_string(count));
        meta.memberNames.reserve(size_t(count));
        for (int32_t i = 0; i < count; ++i) meta.memberNames.push_back(lps());
        meta.typed = (type == kSystemClassWithMembersAndTypes || type == kClassWithMembersAndTypes);
        if (meta.typed) readMemberTypes(meta, count);
        if (type == kClassWithMembers || type == kClassWithMembersAndTypes) {
          size_t libAt = pos_;
          meta.library = libraryName(i32(), libAt);
        }
        // Checked before the assignment, which would otherwise replace metadata that an outer
        // readClassBody may still be using by reference.
        if (metas_.count(id)) fail(at, "object id " + std::to_string(id) + " defined twice");
        const ClassMeta& stored = metas_[id] = std::move(meta);
        return readClassBody(id, at, stored, depth);
      }
      case kBinaryArray:
        return readBinaryArray(at, depth);
      case kArraySinglePrimitive: {
        int32_t id = i32();
        int32_t length = arrayLength();
        Primitive t = primitiveType("an array of single primitive");
        Object& o = addObject(id, at, Object::Kind::Array);
        o.elementType = t;
        o.lengths = {length};
        readPrimitiveElements(o, t, length);
        return id;
      }
      case kArraySingleObject:
      case kArraySingleString: {
        int32_t id = i32();
        int32_t length = arrayLength();
        // The object is registered with its length first, while the elements gather in a local
        // vector. They are attached by a second lookup once the nested records have added their
        // own objects.
        addObject(id, at, Object::Kind::Array).lengths = {length};
        std::vector<Value> elements;
        readRecordElements(elements, length,
                           type == kArraySingleString ? BinaryType::String : BinaryType::Object, depth);
        graph_.objects_[id].elements = std::move(elements);
        return id;
      }
      default:
        fail(at, "record type " + std::to_string(type) + " does not define an object");
    }
  }

  void readMemberTypes(ClassMeta& meta, int32_t count) {
    meta.memberTypes.resize(size_t(count));
    // The stream holds the type bytes of all members first and then the extra details in the same
    // order. That is why two passes are needed; a single loop would read details as type bytes.
    for (auto& mt : meta.memberTypes) {
      size_t at = pos_;
      int t = u8();
      if (t > 7) fail(at, "invalid member type " + std::to_string(t));
      mt.type = static_cast<BinaryType>(t);
    }
    for (auto& mt : meta.memberTypes) {
      switch (mt.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          mt.primitive = primitiveType("member type information");
          break;
        case BinaryType::SystemClass:
          mt.className = lps();
          break;
        case BinaryType::Class: {
          mt.className = lps();
          size_t libAt = pos_;
          libraryName(i32(), libAt);  // the library must be known
          break;
        }
        // String, Object and the object and string arrays have no further details in the stream,
        // so nothing may be read for them.
        default:
          break;
      }
    }
  }

  // Copies the class names into a new object and reads one value per member in metadata order. The
  // stream does not repeat the names, so that order is all that ties a value to its member.
  int32_t readClassBody(int32_t id, size_t at, const ClassMeta& meta, int depth) {
    Object& o = addObject(id, at, Object::Kind::Class);
    size_t names = meta.name.size() + meta.library.size();
    for (const std::string& n : meta.memberNames) names += n.size();
    // A class with id record takes 9 bytes before its members but copies every name again: 100
    // names of 10 letters make 1,000 bytes. The + 1 keeps the size above 0 for the division in
    // charge.
    charge(1, names + 1, at);
    charge(meta.memberNames.size(), sizeof(Member), at);
    o.className = meta.name;
    o.library = meta.library;
    std::vector<Member> members;
    members.reserve(meta.memberNames.size());
    for (size_t i = 0; i < meta.memberNames.size(); ++i) {
      Member m;
      m.name = meta.memberNames[i];
      if (meta.typed)
        m.value = readTypedValue(meta.memberTypes[i], depth, Where{nullptr, &m.name, &meta.name});
      else
        m.value = readRecordValue(BinaryType::Object, depth, Where{nullptr, &m.name, &meta.name});
      members.push_back(std::move(m));
    }
    o.members = std::move(members);  // map nodes stay put while members add objects
    return id;
  }

  Value readTypedValue(const MemberType& t, int depth, const Where& where) {
    // A member of a known primitive type is written as bare bytes with no record type before it;
    // everything else starts with a record byte.
    if (t.type == BinaryType::Primitive) return primitive(t.primitive);
    return readRecordValue(t.type, depth, where);
  }

  // Whether a record of this type may stand where a value of binary type t is expected.
  static bool fits(int record, BinaryType t) {
    // A null or a reference may stand for any record type. What the reference points to is not
    // compared with the expected type, since that object may not have been read yet.
    if (record == kMemberReference || record == kObjectNull) return true;
    bool isClass = record == kClassWithId || record == kSystemClassWithMembers ||
                   record == kClassWithMembers || record == kSystemClassWithMembersAndTypes ||
                   record == kClassWithMembersAndTypes;
    bool isArray = record == kBinaryArray || record == kArraySinglePrimitive ||
                   record == kArraySingleObject || record == kArraySingleString;
    switch (t) {
      case BinaryType::String:
        return record == kObjectString;
      case BinaryType::Object:
        // Null runs are left out, so they are accepted just where readRecordElements looks for
        // them and fail as a class member.
        return isClass || isArray || record == kObjectString || record == kMemberPrimitiveTyped;
      case BinaryType::SystemClass:
      case BinaryType::Class:
        return isClass;
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
      case BinaryType::PrimitiveArray:
        return isArray;
      case BinaryType::Primitive:
        return false;
    }
    return false;
  }

  // One value written as a record (libraries before it are read along the way).
  Value readRecordValue(BinaryType expected, int depth, const Where& where) {
    for (;;) {
      size_t at = pos_;
      if (pos_ >= n_) fail(pos_, "the stream ends inside " + where.str());
      int type = u8();
      if (type == kLibrary) {
        readLibrary(at);
        continue;
      }
      if (!recordName(type)) fail(at, "unknown record type " + std::to_string(type) + " in " + where.str());
      if (!fits(type, expected))
        fail(at, std::string("unexpected ") + recordName(type) + " record for " + where.str() + " (a " +
                     binaryTypeName(expected) + " value)");
      Value v;
      // A default Value stands for null; null runs in arrays rely on the same default.
      if (type == kObjectNull) return v;
      if (type == kMemberReference) {
        v.kind = Value::Kind::Reference;
        v.ref = i32();
        // Noted with its offset so that run() can check the target later.
        refs_.emplace_back(v.ref, at);
        return v;
      }
      // Only an expected type of Object gets this far, since fits refuses the record for the
      // others. The type byte is needed because the slot does not say what it holds.
      if (type == kMemberPrimitiveTyped) {
        Primitive t = primitiveType("a member primitive typed record");
        return primitive(t);
      }
      v.kind = Value::Kind::Reference;
      // The nested object goes into the graph and its slot keeps the id alone, exactly as if the
      // stream had held a reference.
      v.ref = readObjectRecord(type, at, depth + 1);
      return v;
    }
  }

  int32_t arrayLength() {
    size_t at = pos_;
    int32_t length = i32();
    if (length < 0 || length > kMaxArrayElements) fail(at, "invalid array length " + std::to_string(length));
    return length;
  }

  void readPrimitiveElements(Object& o, Primitive t, int64_t count) {
    // The smallest size one element can have in the stream. Char and Decimal vary in length, so
    // they count as 1 byte; the 8 covers the 64-bit numbers, Double and both time types.
    size_t minSize = (t == Primitive::Boolean || t == Primitive::Byte || t == Primitive::SByte ||
                      t == Primitive::Char || t == Primitive::Decimal)
                         ? 1
                     : (t == Primitive::Int16 || t == Primitive::UInt16)                           ? 2
                     : (t == Primitive::Int32 || t == Primitive::UInt32 || t == Primitive::Single) ? 4
                                                                                                   : 8;
    // Refuses an impossible length before any memory is reserved: 1,000 Int32 elements need 4,000
    // bytes. Once the condition holds, need always throws and so supplies the message.
    if (uint64_t(count) * minSize > n_ - pos_) need(size_t(count) * minSize, "an array of primitives");
    charge(uint64_t(count), sizeof(Value), pos_);
    o.elements.reserve(size_t(count));
    for (int64_t i = 0; i < count; ++i) o.elements.push_back(primitive(t));
  }

  // Array elements written as records; null runs fill several slots at once.
  void readRecordElements(std::vector<Value>& out, int64_t count, BinaryType expected, int depth) {
    // A null run can describe many slots in a few bytes, so the length alone is no ground for a
    // large allocation. The vector grows later if such runs really occur.
    out.reserve(size_t(std::min<int64_t>(count, int64_t(n_ - pos_))));
    while (int64_t(out.size()) < count) {
      size_t at = pos_;
      if (pos_ >= n_) fail(pos_, "the stream ends inside an array");
      // Only peeked at: unless it is a null run, readRecordValue has to read this byte itself.
      int type = p_[pos_];
      if (type == kObjectNullMultiple256 || type == kObjectNullMultiple) {
        ++pos_;
        int64_t nulls = type == kObjectNullMultiple256 ? int64_t(u8()) : int64_t(i32());
        // With 7 of 10 slots filled, a run of up to 3 is accepted. The test for a negative count
        // matters because the long form is a signed 32-bit number.
        if (nulls < 0 || nulls > count - int64_t(out.size()))
          fail(at, "null run of " + std::to_string(nulls) + " overflows the array");
        charge(uint64_t(nulls), sizeof(Value), at);
        out.resize(out.size() + size_t(nulls));
        continue;
      }
      charge(1, sizeof(Value), at);
      out.push_back(readRecordValue(expected, depth, Where{"an array element"}));
    }
  }

  // Reads the general array record, which can have several dimensions, lower bounds and any
  // element type. The fields must be taken in exactly this order, as the stream does not label
  // them.
  int32_t readBinaryArray(size_t at, int depth) {
    int32_t id = i32();
    size_t kindAt = pos_;
    int kind = u8();
    if (kind > 5) fail(kindAt, "invalid binary array type " + std::to_string(kind));
    size_t rankAt = pos_;
    int32_t rank = i32();
    if (rank < 1 || rank > 32) fail(rankAt, "invalid array rank " + std::to_string(rank));
    std::vector<int32_t> lengths;
    int64_t total = 1;
    for (int32_t i = 0; i < rank; ++i) {
      int32_t l = arrayLength();
      lengths.push_back(l);
      // Cannot overflow: total is at most 2^20 before the step and so is l, so the product stays
      // within 2^40. A dimension of 0 makes the whole array empty.
      total *= l;
      if (total > kMaxArrayElements)
        fail(rankAt, "array of more than " + std::to_string(kMaxArrayElements) + " elements");
    }
    // Kinds 3 to 5 carry one lower bound per dimension, which must be read past to reach the
    // element type.
    if (kind >= 3)
      for (int32_t i = 0; i < rank; ++i) i32();  // lower bounds: kept out of the graph
    size_t typeAt = pos_;
    int t = u8();
    if (t > 7) fail(typeAt, "invalid array element type " + std::to_string(t));
    MemberType et;
    et.type = static_cast<BinaryType>(t);
    switch (et.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        et.primitive = primitiveType("a binary array");
        break;
      case BinaryType::SystemClass:
        et.className = lps();
        break;
      case BinaryType::Class: {
        et.className = lps();
        size_t libAt = pos_;
        libraryName(i32(), libAt);
        break;
      }
      default:
        break;
    }
    Object& o = addObject(id, at, Object::Kind::Array);
    // The elements are stored as one flat list in stream order; the lengths are what keeps the
    // shape, so 2 by 3 gives 6 elements.
    o.lengths = lengths;
    // Only plain primitives are packed without record bytes. An element type of PrimitiveArray
    // means that each element is an array of its own, so it takes the record path below.
    if (et.type == BinaryType::Primitive) {
      o.elementType = et.primitive;
      readPrimitiveElements(o, et.primitive, total);
      return id;
    }
    std::vector<Value> elements;
    readRecordElements(elements, total, et.type, depth);
    graph_.objects_[id].elements = std::move(elements);
    return id;
  }

  const uint8_t* p_;
  size_t n_;
  size_t pos_ = 0;
  Graph graph_;
  // Keyed by the id of the object whose record described the class. Nested class bodies hold
  // references to entries while new ones are added, so the container must keep its entries in
  // place, as std::map does.
  std::map<int32_t, ClassMeta> metas_;
  // Each referenced id with the offset of its record.
  std::vector<std::pair<int32_t, size_t>> refs_;
  size_t budget_;
  size_t used_ = 0;
};

// Nothing of a partly read graph is returned: the result is either complete, with its references
// checked, or empty.
std::optional<Graph> read(const uint8_t* data, size_t size, std::string* error) {
  // A null pointer is read as an empty stream, which fails on the first byte with an ordinary
  // message.
  if (!data) size = 0;
  try {
    Reader r(data, size);
    return r.run();
  } catch (const Failure& f) {
    if (error) *error = f.message;
  } catch (const std::exception& e) {
    // Library exceptions such as a failed allocation also become a message here. Their position is
    // unknown, so byte 0 keeps the usual form.
    if (error) *error = std::string("byte 0: ") + e.what();
  }
  return std::nullopt;
}

}  // namespace engine::nrbf
