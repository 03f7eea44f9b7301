/*
 * Writes level definitions as a stream in .NET's binary serialisation format. NrbfWriter appends
 * single records and remembers which classes it has described; LevelEncoder decides their order
 * and hands out the object ids. A list is written as an object that refers to an array, and the
 * array is queued to follow later, so nested lists come out breadth first. The caller of a class
 * or array record must write its values straight after it, in the declared order.
 */
#include "tools/levelpack/NrbfWriter.h"

#include <cstring>
#include <deque>
#include <functional>

namespace levelpack {

void NrbfWriter::i32(int32_t v) {
  uint8_t t[4];
  // Copies the machine's own byte order; the format is little-endian, so the machine must be too.
  std::memcpy(t, &v, 4);
  bytes_.insert(bytes_.end(), t, t + 4);
}

void NrbfWriter::f32(float v) {
  uint8_t t[4];
  std::memcpy(t, &v, 4);
  bytes_.insert(bytes_.end(), t, t + 4);
}

// The length goes out seven bits at a time, lowest first, with the top bit set while more follow:
// 300 becomes AC 02. The loop runs at least once, so an empty string still writes a zero length.
void NrbfWriter::lengthPrefixed(const std::string& s) {
  size_t n = s.size();
  do {
    uint8_t c = n & 0x7F;
    n >>= 7;
    if (n) c |= 0x80;
    bytes_.push_back(c);
  } while (n);
  bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void NrbfWriter::header(int32_t rootId) {
  u8(0);
  i32(rootId);
  i32(-1);
  i32(1);
  i32(0);
}

void NrbfWriter::library(int32_t id, const std::string& name) {
  u8(12);
  i32(id);
  lengthPrefixed(name);
}

void NrbfWriter::classRecord(int32_t id, const std::string& name, const std::vector<std::string>& members,
                             const std::vector<MemberType>& types, int32_t libraryId, bool system) {
  // The first use of a class writes its full description; later ones write a short record that
  // points to the object holding it. The lookup goes by name alone, so a class must be passed with
  // the same members and types each time.
  auto it = metadata_.find(name);
  if (it != metadata_.end()) {
    u8(1);
    i32(id);
    i32(it->second);
    return;
  }
  metadata_[name] = id;
  u8(system ? 4 : 5);
  i32(id);
  lengthPrefixed(name);
  i32(int32_t(members.size()));
  for (const auto& m : members) lengthPrefixed(m);
  for (const auto& t : types) u8(int(t.type));
  // A second pass, because the format puts the type codes of the members together before the extra
  // details, both in member order.
  for (const auto& t : types) {
    if (t.type == BinaryType::Primitive) u8(t.primitive);
    if (t.type == BinaryType::SystemClass) lengthPrefixed(t.className);
    if (t.type == BinaryType::Class) {
      lengthPrefixed(t.className);
      i32(libraryId);
    }
  }
  if (!system) i32(libraryId);
}

// The object may come later in the stream; its id just has to be reserved before this is written.
void NrbfWriter::reference(int32_t id) {
  u8(9);
  i32(id);
}

void NrbfWriter::null() { u8(10); }

// Writes the array's head alone. The caller then fills exactly length slots with records or nulls.
void NrbfWriter::singleArrayOfClass(int32_t id, int32_t length, const std::string& elementClass,
                                    int32_t libraryId) {
  u8(7);
  i32(id);
  u8(0);  // single-dimensional
  i32(1);
  i32(length);
  u8(int(BinaryType::Class));
  lengthPrefixed(elementClass);
  i32(libraryId);
}

namespace {

constexpr int32_t kLib = 2;
constexpr uint8_t kInt32 = 8;
constexpr uint8_t kSingle = 11;
const std::string kPattern = "clBaseDefs+stPatternEntry";
const std::string kElement = "clBaseDefs+stElementEntry";
const std::string kVector = "clBaseDefs+stVector3";
const std::string kCheckpoint = "clBaseDefs+stCheckpoint";

std::string listOf(const std::string& cls) {
  return "System.Collections.Generic.List`1[[" + cls + ", " + kLibraryName + "]]";
}

// Doubles from 4 as .NET's own list does: 0 stays 0, 3 gives 4, 5 gives 8 and 9 gives 16.
int32_t capacityFor(size_t count) {
  size_t c = 0;
  if (count > 0) c = 4;
  while (c < count) c *= 2;
  return int32_t(c);
}

class LevelEncoder {
 public:
  explicit LevelEncoder(const clLevelDefs& defs) : defs_(defs) {}

  std::vector<uint8_t> run() {
    w_.header(1);
    // The library record comes before the first class that names its id.
    w_.library(kLib, kLibraryName);
    int32_t patterns = next();
    w_.classRecord(1, "clLevelDefs", {"pPattern"},
                   {{NrbfWriter::BinaryType::SystemClass, 0, listOf(kPattern)}}, kLib, false);
    w_.reference(patterns);
    later_.push_back([this, patterns] { patternList(patterns); });
    while (!later_.empty()) {
      // The job is copied out and removed before it runs, since it may queue more jobs. Taking
      // from the front keeps the records breadth first.
      auto job = later_.front();
      later_.pop_front();
      job();
    }
    w_.messageEnd();
    return w_.bytes();
  }

 private:
  int32_t next() { return nextId_++; }

  // A generic list: the list object, then (as a later record) its array.
  void list(int32_t id, const std::string& elementClass, size_t count, std::function<void(size_t)> element,
            std::function<void()> spare) {
    // The array's id is reserved now so that the list can refer to it before the array exists in
    // the stream.
    int32_t array = next();
    w_.classRecord(id, listOf(elementClass), {"_items", "_size", "_version"},
                   {{NrbfWriter::BinaryType::Class, 0, elementClass + "[]"},
                    {NrbfWriter::BinaryType::Primitive, kInt32, ""},
                    {NrbfWriter::BinaryType::Primitive, kInt32, ""}},
                   kLib, true);
    w_.reference(array);
    w_.i32(int32_t(count));
    w_.i32(int32_t(count));  // the list's version grows with every added entry
    // Captured by value, because the job runs after this call has returned and its parameters are
    // gone.
    later_.push_back([this, array, elementClass, count, element, spare] {
      int32_t capacity = capacityFor(count);
      w_.singleArrayOfClass(array, capacity, elementClass, kLib);
      // With 5 entries the capacity is 8, so three spare records follow; the reader needs the
      // slots filled even though _size leaves them out.
      for (size_t i = 0; i < count; ++i) element(i);
      for (size_t i = count; i < size_t(capacity); ++i) spare();
    });
  }

  void patternList(int32_t id) {
    list(
        id, kPattern, defs_.pPattern.size(),
        [this](size_t i) {
          // This id is taken before patternRecord takes the pattern's own, so swapping the two
          // calls would change the numbering in the output.
          int32_t elements = next();
          patternRecord();
          w_.reference(elements);
          later_.push_back([this, elements, i] { elementList(elements, defs_.pPattern[i].pElement); });
        },
        [this] {
          patternRecord();
          w_.null();
        });
  }

  void patternRecord() {
    w_.classRecord(next(), kPattern, {"pElement"},
                   {{NrbfWriter::BinaryType::SystemClass, 0, listOf(kElement)}}, kLib, false);
  }

  void elementList(int32_t id, const std::vector<clBaseDefs::stElementEntry>& elements) {
    list(
        id, kElement, elements.size(), [this, &elements](size_t i) { element(elements[i]); },
        [this] { element(clBaseDefs::stElementEntry{}); });
  }

  void element(const clBaseDefs::stElementEntry& e) {
    // The values below must follow this member list exactly. Vectors and the checkpoint are
    // written in place as records with ids of their own, not as references.
    w_.classRecord(next(), kElement, {"pType", "pID", "pPosition", "pRotation", "pBehavior", "pCheckpoint"},
                   {{NrbfWriter::BinaryType::Primitive, kInt32, ""},
                    {NrbfWriter::BinaryType::Primitive, kInt32, ""},
                    {NrbfWriter::BinaryType::Class, 0, kVector},
                    {NrbfWriter::BinaryType::Class, 0, kVector},
                    {NrbfWriter::BinaryType::Primitive, kInt32, ""},
                    {NrbfWriter::BinaryType::Class, 0, kCheckpoint}},
                   kLib, false);
    w_.i32(e.pType);
    w_.i32(e.pID);
    vector(e.pPosition);
    vector(e.pRotation);
    w_.i32(e.pBehavior);
    w_.classRecord(
        next(), kCheckpoint, {"pNodeID", "pNodeAxis"},
        {{NrbfWriter::BinaryType::Primitive, kInt32, ""}, {NrbfWriter::BinaryType::Primitive, kInt32, ""}},
        kLib, false);
    w_.i32(e.pCheckpoint.pNodeID);
    w_.i32(e.pCheckpoint.pNodeAxis);
  }

  void vector(const clBaseDefs::stVector3& v) {
    w_.classRecord(next(), kVector, {"pX", "pY", "pZ"},
                   {{NrbfWriter::BinaryType::Primitive, kSingle, ""},
                    {NrbfWriter::BinaryType::Primitive, kSingle, ""},
                    {NrbfWriter::BinaryType::Primitive, kSingle, ""}},
                   kLib, false);
    w_.f32(v.pX);
    w_.f32(v.pY);
    w_.f32(v.pZ);
  }

  // Held by reference, so the definitions must outlive run(); writeLevelDefs does both in one
  // expression.
  const clLevelDefs& defs_;
  NrbfWriter w_;
  // Ids 1 and 2 belong to the root object and the library.
  int32_t nextId_ = 3;
  std::deque<std::function<void()>> later_;
};

}  // namespace

std::vector<uint8_t> writeLevelDefs(const clLevelDefs& defs) { return LevelEncoder(defs).run(); }

}  // namespace levelpack
