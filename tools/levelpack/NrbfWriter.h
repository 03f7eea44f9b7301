#pragma once
// Writes MS-NRBF records the way a .NET binary formatter lays them out, and the level file's
// graph (a clLevelDefs with generic lists of nested value records) on top of them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "src/core/clLevelDefs.h"

namespace levelpack {

// The library the game's own classes are recorded under.
inline const std::string kLibraryName =
    "Quorvane.Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

class NrbfWriter {
 public:
  enum class BinaryType : uint8_t { Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4 };
  struct MemberType {
    BinaryType type;
    uint8_t primitive = 0;  // for Primitive
    std::string className;  // for SystemClass and Class
  };

  void u8(int v) { bytes_.push_back(uint8_t(v)); }
  void i32(int32_t v);
  void f32(float v);
  void lengthPrefixed(const std::string& s);

  void header(int32_t rootId);
  void library(int32_t id, const std::string& name);
  // A class record: the full form the first time a class name is written, "class with id"
  // (reusing the first record's metadata) afterwards. Member values follow.
  void classRecord(int32_t id, const std::string& name, const std::vector<std::string>& members,
                   const std::vector<MemberType>& types, int32_t libraryId, bool system);
  void reference(int32_t id);
  void null();
  void singleArrayOfClass(int32_t id, int32_t length, const std::string& elementClass, int32_t libraryId);
  void messageEnd() { u8(11); }

  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  std::map<std::string, int32_t> metadata_;  // class name -> id of its full record
};

// The level file: exactly the graph the game reads (Data/LevelDefs). List capacities grow the
// way the .NET list does (4, 8, 16, ...), the spare slots holding default records.
std::vector<uint8_t> writeLevelDefs(const clLevelDefs& defs);

}  // namespace levelpack
