#pragma once
// The rival's race paths of the current stage, read from the text resource "Paths/Path_NN"
// (NN the stage index, two digits at least), and the random choice of one of them.
//
// Path file rules: the text is cut into records at every carriage return (the piece after the
// last one is ignored), line feeds are dropped, a record holding "*" starts a new path, any other
// record is a node "x;y" (invariant-culture numbers in every number style; a part that does not
// parse counts as 0). Node (x, y) is the ground point (x, 0, y).
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class clPathManager : public engine::Component {
 public:
  struct stPath {
    std::vector<engine::Vector2> pNodes;
  };

  std::vector<stPath> pPath;
  int pIndex = 0;
  std::vector<int> pPathIndexList;

  // mReadFilePath then mBuildPathListIndex; the race engine calls it when it creates the rival.
  void mLoadLevelPath();
  // Appends the paths of the current stage's file (clGameData.pStage.pNumber) to pPath.
  void mReadFilePath();
  // Appends the paths of stage aStage's file; false when the file is missing.
  bool mReadFilePath(int aStage);
  // pPathIndexList = a random permutation of 0..pPath count - 1 (reseeds from the clock).
  void mBuildPathListIndex();
  // Appends the nodes of one randomly chosen path to aPath as (x, 0, y).
  void mGetLevelPath(std::vector<engine::Vector3>& aPath);
  void mReset();

  // "Paths/Path_07", "Paths/Path_10", "Paths/Path_123".
  static std::string mGetPathResource(int aStage);
  // Appends the paths of a path file's text to aPaths. Records that the format does not admit
  // (a node before the first "*", a node without ";") are skipped and logged.
  static void mParse(std::string_view aText, std::vector<stPath>& aPaths);
  // A float in the invariant culture with every number style allowed: surrounding white space,
  // a leading or trailing sign, parentheses for negative values, "," group separators, "."
  // decimal point, an exponent. Gives false for text that is not such a number.
  static bool mParseFloat(std::string_view aText, float& aValue);

 protected:
  void onCreate() override;
  void onStart() override;
};
