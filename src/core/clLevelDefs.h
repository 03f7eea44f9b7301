#pragma once
// The level definitions: for every stage the elements of its course (kind, catalogue number,
// position, rotation, behaviour, checkpoint data), as the level-definition file holds them.
//
// The file "Data/LevelDefs" is an MS-NRBF stream whose root is one clLevelDefs. mDeserialize
// maps its graph by class and member names (the library name does not matter); generic lists are
// read through their "_items" array and "_size" count, so spare capacity is ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::nrbf {
class Graph;
}

class clBaseDefs {
 public:
  inline static const std::string cPATH_FILE_LOAD = "Data/LevelDefs";
  inline static const std::string cPATH_FILE_SAVE = "/Resources/Data/LevelDefs.bytes";

  struct stVector3 {
    float pX = 0, pY = 0, pZ = 0;
    stVector3() = default;
    stVector3(float aX, float aY, float aZ) : pX(aX), pY(aY), pZ(aZ) {}
    bool operator==(const stVector3&) const = default;
  };
  struct stCheckpoint {
    int pNodeID = 0;
    int pNodeAxis = 0;
    bool operator==(const stCheckpoint&) const = default;
  };
  struct stElementEntry {
    int pType = 0;
    int pID = 0;
    stVector3 pPosition;
    stVector3 pRotation;
    int pBehavior = 0;
    stCheckpoint pCheckpoint;
    bool operator==(const stElementEntry&) const = default;
  };
  struct stPatternEntry {
    std::vector<stElementEntry> pElement;
    bool operator==(const stPatternEntry&) const = default;
  };
};

class clLevelDefs {
 public:
  std::vector<clBaseDefs::stPatternEntry> pPattern;  // pattern k belongs to stage index k

  clLevelDefs() = default;
  // Appends a pattern with no elements.
  void mAddPatternEntry();
  // Appends a copy of the element to the last pattern (one must exist).
  void mAddElementEntry(const clBaseDefs::stElementEntry& aElementEntry);

  // Maps an object graph whose root is a clLevelDefs. On a mismatch (a missing member, a member
  // of another type, a list count past its array) gives nullopt and an error naming the byte
  // offset of the record concerned.
  static std::optional<clLevelDefs> mFromGraph(const engine::nrbf::Graph& aGraph,
                                               std::string* aError = nullptr);
  // Reads the stream and maps it.
  static std::optional<clLevelDefs> mDeserialize(const std::vector<uint8_t>& aBytes,
                                                 std::string* aError = nullptr);
};
