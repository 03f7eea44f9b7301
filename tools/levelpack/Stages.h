#pragma once
// The readable stage sources in levels/ ("Stage_NN.json", one per stage, in name order) and
// what the packer makes of them: the level definitions and the rival path files.
//
// A stage source:
//   { "name": "Lazy Bend",
//     "elements": [
//       { "item": 0, "at": [0, 0.5, -200] },                       // kind by key: item, hazard, prop
//       { "hazard": 5, "at": [6, 0, -60], "yaw": 270 },            // yaw = rotation [0, yaw, 0]
//       { "item": 3, "at": [0, 1, -80], "behavior": 4 },
//       { "row": { "item": 1 }, "from": [0, 0.6, -20], "to": [0, 0.6, -40], "count": 5 },
//       { "rival": { "speed": -0.3 } },                             // the rival's extra top speed
//       { "type": 1, "id": 0, "at": [0, 0, 0], "rot": [0, 0, 0] } ],  // any kind by number
//     "checkpoints": { "from": -20, "to": -200, "step": 20, "x": [0] }, // node n at z = from + n * step
//     "paths": [ [[-2, -12], [-4, -60], ..., [0, -206]], ... ] }     // x, z from start to finish
//
// Paths are written in natural order; the path file gets them in the order the rival visits
// them (first node, then the last, then back towards the second).
#include <string>
#include <vector>

#include "src/core/clLevelDefs.h"
#include "src/core/clLevelGenerator.h"

namespace levelpack {

struct PathNode {
  float x = 0, z = 0;
};

struct Stage {
  std::string file;
  std::string name;
  std::vector<clBaseDefs::stElementEntry> elements;
  std::vector<std::vector<PathNode>> paths;  // natural order
};

// The most elements one stage may hold; the course generation relies on it.
constexpr int kMaxStageElements = clLevelGenerator::cMAX_ELEMENTS;

// Reads one source; false and an error naming the file and the element on a bad source. Numbers
// beyond a float or a whole number, rows and checkpoint runs that would pass kMaxStageElements,
// and checkpoint steps that cannot reach their end are refused.
bool loadStage(const std::string& file, Stage& out, std::string* error);
// The same for a source's text; file only names it in errors.
bool parseStage(const std::string& text, const std::string& file, Stage& out, std::string* error);
// The stage sources of a folder, in name order.
std::vector<std::string> stageFiles(const std::string& folder);

// Course rules every stage must keep: the goal on the river's middle 180 to 400 units down (paths
// end past it), at most one rival element ({"rival": {"speed": S}}), objects on the water,
// known catalogue numbers, checkpoint nodes, and at least two rival paths that stay on the water
// and clear of every solid hazard. One line per problem; empty when the stage is sound.
std::vector<std::string> checkStage(const Stage& stage);

// The path file: each path as a "*" line and its nodes in visiting order, CR LF line ends.
std::string pathFileText(const Stage& stage);
// Shortest text that reads back as the same float ("12.5", "-200", "0.1").
std::string floatText(float v);

clLevelDefs toLevelDefs(const std::vector<Stage>& stages);

// Half the width of the water between the banks, and the margin a racer keeps from a bank.
constexpr float kRiverHalfWidth = 12.0f;
constexpr float kRacerRadius = 1.0f;
// How far down the river the goal may stand (the course's river runs to z -410).
constexpr float kGoalNearest = 180.0f;
constexpr float kGoalFarthest = 400.0f;

}  // namespace levelpack
