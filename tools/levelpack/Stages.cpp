/*
 * Turns stage sources written as JSON into element lists and rival paths, checks them against the
 * course rules, and converts them for output. loadStage reads a file and hands its text to
 * parseStage, whose helpers throw SourceError on bad input; parseStage turns that into a false
 * result and a message. Parsing settles only shape and size, while checkStage judges the finished
 * stage, so a stage can parse and still have problems. toLevelDefs then takes the elements and
 * pathFileText the paths. Z falls on the way down the river, so "further" means a smaller z
 * throughout.
 */
#include "tools/levelpack/Stages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/Files.h"

namespace levelpack {

namespace {

using json = nlohmann::json;

// Thrown by the readers below with the place in the source, such as "elements[3].at[1]", and
// caught in parseStage, which adds the file name. It does not derive from std::exception and so
// needs a handler of its own.
struct SourceError {
  std::string message;
};

// These numbers are written to the level file as pType, so changing one changes the meaning of
// packed data.
constexpr int kItem = 2, kHazard = 4, kRival = 5, kProp = 6, kCheckpoint = 7;

// A number that a float holds (a double beyond it would not convert).
float number(const json& j, const std::string& where) {
  if (!j.is_number()) throw SourceError{where + ": expected a number"};
  double d = j.get<double>();
  // Written as a negated <= so that a NaN, which fails every comparison, is refused too.
  if (!(std::fabs(d) <= double(std::numeric_limits<float>::max())))
    throw SourceError{where + ": " + j.dump() + " is beyond the range of a float"};
  return float(d);
}

// The fallback applies only when the key is absent; a key that is present with null or text is an
// error.
float number(const json& owner, const char* key, float fallback, const std::string& where) {
  return owner.contains(key) ? number(owner[key], where + "." + key) : fallback;
}

clBaseDefs::stVector3 vec3(const json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 3) throw SourceError{where + ": expected [x, y, z]"};
  return {number(j[0], where + "[0]"), number(j[1], where + "[1]"), number(j[2], where + "[2]")};
}

int integer(const json& j, const std::string& where) {
  // A value written as 2.0 is refused too, since the parser stores it as a floating-point number.
  if (!j.is_number_integer()) throw SourceError{where + ": expected a whole number"};
  // The parser keeps non-negative whole numbers as unsigned. Read as signed, 18446744073709551615
  // would become -1 and pass the range test, so each kind is compared in its own type.
  if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                             : (j.get<int64_t>() < std::numeric_limits<int>::min() ||
                                j.get<int64_t>() > std::numeric_limits<int>::max()))
    throw SourceError{where + ": " + j.dump() + " is beyond the range of a whole number"};
  return j.get<int>();
}

// Has to be called before the entries are added. Subtracting from the limit cannot overflow as
// out.size() + more could, and the min keeps the subtraction from wrapping below zero.
void roomFor(size_t more, const std::vector<clBaseDefs::stElementEntry>& out, const std::string& where) {
  if (more > size_t(kMaxStageElements) - std::min(out.size(), size_t(kMaxStageElements)))
    throw SourceError{where + ": the stage would hold more than " + std::to_string(kMaxStageElements) +
                      " elements"};
}

// Reads one source object into one entry, or into several for a row. The first key found decides
// the kind, in the order row, rival, item, hazard, prop, type; the keys after it are ignored.
// Rotation and behaviour are read first because a row shares them among all its entries.
void readElement(const json& e, const std::string& where, std::vector<clBaseDefs::stElementEntry>& out) {
  if (!e.is_object()) throw SourceError{where + ": expected an object"};
  clBaseDefs::stElementEntry entry;
  if (e.contains("yaw")) entry.pRotation = {0, number(e["yaw"], where + ".yaw"), 0};
  // Comes after yaw, so a full rotation wins when both are given.
  if (e.contains("rot")) entry.pRotation = vec3(e["rot"], where + ".rot");
  if (e.contains("behavior")) entry.pBehavior = integer(e["behavior"], where + ".behavior");
  if (e.contains("row")) {
    const json& r = e["row"];
    if (r.contains("item"))
      entry.pType = kItem, entry.pID = integer(r["item"], where + ".row.item");
    else if (r.contains("hazard"))
      entry.pType = kHazard, entry.pID = integer(r["hazard"], where + ".row.hazard");
    else if (r.contains("prop"))
      entry.pType = kProp, entry.pID = integer(r["prop"], where + ".row.prop");
    else
      throw SourceError{where + ".row: name an item, hazard or prop"};
    // A missing key becomes a JSON null, which vec3 and integer refuse with the key's name in the
    // message. None of the three has a default.
    clBaseDefs::stVector3 a = vec3(e.value("from", json()), where + ".from");
    clBaseDefs::stVector3 b = vec3(e.value("to", json()), where + ".to");
    int count = integer(e.value("count", json()), where + ".count");
    if (count < 1) throw SourceError{where + ".count: at least 1"};
    // Checked before the loop, so an enormous count is refused without adding an entry.
    roomFor(size_t(count), out, where + ".count");
    for (int i = 0; i < count; ++i) {
      // Spreads the entries evenly with both ends included: from z -20 to -60 with count 3, t is
      // 0, 0.5 and 1, giving -20, -40 and -60. A single entry stands at "from", which also avoids
      // dividing by zero.
      float t = count == 1 ? 0.0f : float(i) / float(count - 1);
      entry.pPosition = {a.pX + (b.pX - a.pX) * t, a.pY + (b.pY - a.pY) * t, a.pZ + (b.pZ - a.pZ) * t};
      out.push_back(entry);
    }
    return;
  }
  if (e.contains("rival")) {
    // The rival's extra top speed on this stage, packed as a rival element's behaviour in
    // hundredths.
    const json& r = e["rival"];
    if (!r.is_object() || !r.contains("speed")) throw SourceError{where + ".rival: expected {\"speed\": N}"};
    const float speed = number(r["speed"], where + ".rival.speed");
    if (std::fabs(speed) > clLevelGenerator::cMAX_ENEMY_SPEED_BONUS)
      throw SourceError{where + ".rival.speed: within +-" +
                        floatText(clLevelGenerator::cMAX_ENEMY_SPEED_BONUS)};
    entry.pType = kRival;
    // Rounded instead of cut off, so that a product just under a whole number does not lose a
    // hundredth. This replaces any "behavior" read above, and the position keeps its default since
    // "at" is not read for a rival.
    entry.pBehavior = int(std::lround(speed * 100.0f));
    roomFor(1, out, where);
    out.push_back(entry);
    return;
  }
  if (e.contains("item"))
    entry.pType = kItem, entry.pID = integer(e["item"], where + ".item");
  else if (e.contains("hazard"))
    entry.pType = kHazard, entry.pID = integer(e["hazard"], where + ".hazard");
  else if (e.contains("prop"))
    entry.pType = kProp, entry.pID = integer(e["prop"], where + ".prop");
  else if (e.contains("type")) {
    // The raw form takes any type number; checkStage tests the id only for items, hazards and
    // props.
    entry.pType = integer(e["type"], where + ".type");
    entry.pID = integer(e.value("id", json(0)), where + ".id");
  } else {
    throw SourceError{where + ": name an item, hazard, prop, row or type"};
  }
  entry.pPosition = vec3(e.value("at", json()), where + ".at");
  roomFor(1, out, where);
  out.push_back(entry);
}

float distanceToSegment(float px, float pz, float ax, float az, float bx, float bz) {
  float dx = bx - ax, dz = bz - az;
  float len2 = dx * dx + dz * dz;
  // t is how far along the segment the nearest point lies, held to its two ends. For the point (3,
  // 4) and the segment (0, 0) to (0, -10) it comes to -0.4, is raised to 0, and the distance is 5.
  // A segment of no length counts as its first point.
  float t = len2 > 0 ? std::clamp(((px - ax) * dx + (pz - az) * dz) / len2, 0.0f, 1.0f) : 0.0f;
  float cx = ax + dx * t - px, cz = az + dz * t - pz;
  return std::sqrt(cx * cx + cz * cz);
}

// Shortest distance between two segments in the ground plane.
float segmentDistance(float ax, float az, float bx, float bz, float cx, float cz, float dx, float dz) {
  // The sign tells on which side of the line from o to p the point q lies.
  auto cross = [](float ox, float oz, float px, float pz, float qx, float qz) {
    return (px - ox) * (qz - oz) - (pz - oz) * (qx - ox);
  };
  float d1 = cross(ax, az, bx, bz, cx, cz), d2 = cross(ax, az, bx, bz, dx, dz);
  float d3 = cross(cx, cz, dx, dz, ax, az), d4 = cross(cx, cz, dx, dz, bx, bz);
  // The segments cross when each has its ends strictly on opposite sides of the other. Touching,
  // parallel and zero-length segments fail this test and go on to the endpoint distances, which
  // give 0 for a touch; when two segments do not cross, their shortest distance involves one of
  // the four endpoints.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return 0.0f;
  return std::min({distanceToSegment(ax, az, cx, cz, dx, dz), distanceToSegment(bx, bz, cx, cz, dx, dz),
                   distanceToSegment(cx, cz, ax, az, bx, bz), distanceToSegment(dx, dz, ax, az, bx, bz)});
}

// The solid footprint of a hazard in the ground plane: a capsule from a to b with a radius.
// These follow the hazard templates (Game/Hazards): the patrolling kinds cover their whole
// walk, the log its length along its own x axis.
struct Footprint {
  // With a and b equal the capsule is a plain circle, as it is for the hazards that stay in place.
  float ax, az, bx, bz, radius;
};

Footprint footprint(const clBaseDefs::stElementEntry& e) {
  // Indexed by hazard id. A new kind needs an entry here, a wider clamp and the larger catalogue
  // count in checkStage.
  static const float kRadius[10] = {1.3f, 1.0f, 1.9f, 1.2f, 1.1f, 0.9f, 1.8f, 1.3f, 0.7f, 1.1f};
  float yaw = e.pRotation.pY * 3.14159265f / 180.0f;
  // Yaw 0 faces +z, 90 faces +x and 180 faces down the river. The other two rotation angles are
  // not used.
  float fx = std::sin(yaw), fz = std::cos(yaw);   // local +z turned by yaw
  float rx = std::cos(yaw), rz = -std::sin(yaw);  // local +x turned by yaw
  float x = e.pPosition.pX, z = e.pPosition.pZ;
  Footprint f{x, z, x, z, kRadius[std::clamp(e.pID, 0, 9)]};
  // A walk starts at the element's position and goes one leg forward, 12 units for id 5 and 10 for
  // id 6. The log of id 8 lies centred on its position, 3 units to each side.
  if (e.pID == 5 || e.pID == 6) {
    float leg = e.pID == 5 ? 12.0f : 10.0f;
    f.bx = x + fx * leg;
    f.bz = z + fz * leg;
  } else if (e.pID == 8) {
    f.ax = x - rx * 3.0f, f.az = z - rz * 3.0f;
    f.bx = x + rx * 3.0f, f.bz = z + rz * 3.0f;
  }
  return f;
}

}  // namespace

bool loadStage(const std::string& file, Stage& out, std::string* error) {
  std::string why;
  auto text = engine::files::readText(file, engine::files::kMaxFileBytes, &why);
  if (!text) {
    if (error) *error = file + ": " + why;
    return false;
  }
  return parseStage(*text, file, out, error);
}

// Returns false with the reason in error, which may be null. The stage is cleared only after the
// JSON has parsed, and a later failure leaves it partly filled, so its contents count only when
// the result is true.
bool parseStage(const std::string& text, const std::string& file, Stage& out, std::string* error) {
  try {
    // The flags after the null callback make syntax errors throw and let the sources carry
    // comments.
    json j = json::parse(text, nullptr, true, true);
    if (!j.is_object()) throw SourceError{"expected an object"};
    out = Stage{};
    out.file = file;
    out.name = j.value("name", std::string());
    // value() returns a copy; binding it to a const reference keeps that copy alive for the rest
    // of the block.
    const json& elements = j.value("elements", json::array());
    if (!elements.is_array()) throw SourceError{"elements: expected a list"};
    for (size_t i = 0; i < elements.size(); ++i)
      readElement(elements[i], "elements[" + std::to_string(i) + "]", out.elements);
    if (j.contains("checkpoints")) {
      const json& c = j["checkpoints"];
      if (!c.is_object()) throw SourceError{"checkpoints: expected an object"};
      float from = number(c, "from", -20.0f, "checkpoints"), to = number(c, "to", -200.0f, "checkpoints");
      float step = number(c, "step", -20.0f, "checkpoints");
      // Without "x" there is one column on the middle line; an empty list places no checkpoints at
      // all.
      std::vector<float> xs = {0.0f};
      if (c.contains("x")) {
        const json& x = c["x"];
        if (!x.is_array()) throw SourceError{"checkpoints.x: expected a list of numbers"};
        xs.clear();
        for (size_t i = 0; i < x.size(); ++i)
          xs.push_back(number(x[i], "checkpoints.x[" + std::to_string(i) + "]"));
      }
      // Equal ends give 0 here and so pass, making a single row of checkpoints.
      if (step == 0 || (double(to) - from) / step < 0)
        throw SourceError{"checkpoints: step must lead from 'from' to 'to'"};
      // Bounds a loop could not end within: too many nodes, or a step too small to move z.
      double nodes = (double(to) - from) / step + 1;
      // The max with 1 keeps the number of rows bounded even when the list of columns is empty.
      if (!(nodes * double(std::max<size_t>(xs.size(), 1)) <= kMaxStageElements))
        throw SourceError{"checkpoints: from " + floatText(from) + " to " + floatText(to) + " in steps of " +
                          floatText(step) + " makes more than " + std::to_string(kMaxStageElements) +
                          " elements"};
      int node = 0;
      // Adding the step over and over gathers rounding error; the 0.001 of slack keeps the last
      // row from being lost to it.
      for (float z = from; step < 0 ? z >= to - 0.001f : z <= to + 0.001f; z += step, ++node) {
        // Far from zero a small step vanishes in rounding: at -100000000 floats lie 8 apart, so a
        // step of -1 leaves z where it was and the loop would repeat the same row.
        if (z + step == z)
          throw SourceError{"checkpoints: a step of " + floatText(step) + " does not move past " +
                            floatText(z)};
        roomFor(xs.size(), out.elements, "checkpoints");
        for (float x : xs) {
          clBaseDefs::stElementEntry e;
          e.pType = kCheckpoint;
          e.pPosition = {x, 0, z};
          // All columns of a row share one node number, counted from 0 at "from".
          e.pCheckpoint = {node, 1};
          out.elements.push_back(e);
        }
      }
    }
    const json& paths = j.value("paths", json::array());
    if (!paths.is_array()) throw SourceError{"paths: expected a list"};
    for (size_t p = 0; p < paths.size(); ++p) {
      if (!paths[p].is_array()) throw SourceError{"paths[" + std::to_string(p) + "]: expected a list"};
      std::vector<PathNode> nodes;
      for (size_t k = 0; k < paths[p].size(); ++k) {
        const json& n = paths[p][k];
        if (!n.is_array() || n.size() != 2 || !n[0].is_number() || !n[1].is_number())
          throw SourceError{"paths[" + std::to_string(p) + "][" + std::to_string(k) + "]: expected [x, z]"};
        std::string at = "paths[" + std::to_string(p) + "][" + std::to_string(k) + "]";
        nodes.push_back({number(n[0], at + "[0]"), number(n[1], at + "[1]")});
      }
      out.paths.push_back(std::move(nodes));
    }
    return true;
  } catch (const SourceError& e) {
    if (error) *error = file + ": " + e.message;
  } catch (const std::exception& e) {
    // Takes what the JSON library throws, such as syntax errors or a "name" that is not text.
    if (error) *error = file + ": " + e.what();
  }
  return false;
}

// Does not look into subfolders, and gives an empty list when the folder cannot be opened.
std::vector<std::string> stageFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.rfind("Stage_", 0) == 0 && entry.path().extension() == ".json")
      files.push_back(entry.path().string());
  }
  // Directory order is unspecified, and this order becomes the stage order in the level file. It
  // compares text, so Stage_10.json would come before Stage_2.json; numbers need leading zeros.
  std::sort(files.begin(), files.end());
  return files;
}

// Gathers every broken rule instead of stopping at the first; an empty result means that none was
// found.
std::vector<std::string> checkStage(const Stage& s) {
  std::vector<std::string> problems;
  auto problem = [&](const std::string& p) { problems.push_back(s.file + ": " + p); };
  int goals = 0, checkpoints = 0, rivals = 0;
  // Stands in when a stage has no goal, so that the path ends are still checked. With several
  // goals the last one counts.
  float goalZ = -200;
  std::vector<Footprint> solids;
  for (size_t i = 0; i < s.elements.size(); ++i) {
    const auto& e = s.elements[i];
    std::string at = "element " + std::to_string(i) + " (kind " + std::to_string(e.pType) + ", id " +
                     std::to_string(e.pID) + ")";
    // The number of known ids for each kind; -1 leaves the id of any other type unchecked.
    int catalogue = e.pType == kItem ? 7 : e.pType == kHazard ? 10 : e.pType == kProp ? 1 : -1;
    if (catalogue > 0 && (e.pID < 0 || e.pID >= catalogue)) problem(at + ": no such catalogue number");
    if (e.pType == kItem && e.pID == 0) {
      ++goals;
      goalZ = e.pPosition.pZ;
      if (std::fabs(e.pPosition.pX) > 2 || e.pPosition.pZ > -kGoalNearest || e.pPosition.pZ < -kGoalFarthest)
        problem(at + ": the goal belongs on the river's middle, " + floatText(kGoalNearest) + " to " +
                floatText(kGoalFarthest) + " units down (z " + floatText(-kGoalNearest) + " to " +
                floatText(-kGoalFarthest) + ")");
    }
    if (e.pType == kRival && ++rivals > 1) problem(at + ": one rival element at most");
    if ((e.pType == kItem || e.pType == kHazard || e.pType == kProp) && e.pPosition.pZ < -kGoalFarthest - 10)
      problem(at + ": beyond the end of the river");
    if (e.pType == kItem && e.pID == 3 && (e.pBehavior < 0 || e.pBehavior > 4))
      problem(at + ": board behaviour must be 0 to 4");
    if (e.pType == kCheckpoint) ++checkpoints;
    // Props are left out, so they may stand on the banks.
    if ((e.pType == kItem || e.pType == kHazard) && std::fabs(e.pPosition.pX) > kRiverHalfWidth - 0.5f)
      problem(at + ": off the water");
    if (e.pType == kHazard && e.pID >= 0 && e.pID <= 9) {
      Footprint f = footprint(e);
      // Compares the two ends of the centre line, without the radius. If both are on the water, so
      // is everything between them.
      if (std::fabs(f.bx) > kRiverHalfWidth || std::fabs(f.ax) > kRiverHalfWidth)
        problem(at + ": its walk leaves the water");
      solids.push_back(f);
    }
  }
  if (goals != 1) problem("needs exactly one goal item (item 0), has " + std::to_string(goals));
  if (checkpoints == 0) problem("has no checkpoint nodes");
  if (s.paths.size() < 2) problem("needs at least two rival paths");
  for (size_t p = 0; p < s.paths.size(); ++p) {
    const auto& path = s.paths[p];
    std::string at = "path " + std::to_string(p);
    // Skipping here also keeps back() below from being called on an empty path.
    if (path.size() < 2) {
      problem(at + ": needs at least two nodes");
      continue;
    }
    // Ending level with the goal is enough; an end at -306 with the goal at -320 is not.
    if (path.back().z > goalZ) problem(at + ": must end past the goal (z <= " + floatText(goalZ) + ")");
    for (size_t k = 0; k < path.size(); ++k) {
      const PathNode& a = path[k];
      if (std::fabs(a.x) > kRiverHalfWidth - 2 * kRacerRadius)
        problem(at + " node " + std::to_string(k) + ": off the water");
      if (k + 1 == path.size()) break;
      const PathNode& b = path[k + 1];
      if (a.x == b.x && a.z == b.z) problem(at + " node " + std::to_string(k) + ": repeats the node before");
      // The racer is treated as a circle moving along the leg, so its radius is added to the
      // hazard's. Just touching is allowed.
      for (const Footprint& f : solids)
        if (segmentDistance(a.x, a.z, b.x, b.z, f.ax, f.az, f.bx, f.bz) < f.radius + kRacerRadius)
          problem(at + " leg " + std::to_string(k) + ": runs into the hazard at (" + floatText(f.ax) + ", " +
                  floatText(f.az) + ")");
    }
  }
  return problems;
}

// Gives the fewest decimals, up to six, that read back as the same float: 0.1f fails as "0" and
// succeeds as "0.1". Values that need more, such as 1e-7, fall through to nine significant digits,
// enough to restore any float. Zero is handled first so that negative zero does not print as "-0".
std::string floatText(float v) {
  if (v == 0) return "0";
  char buf[64];
  for (int decimals = 0; decimals <= 6; ++decimals) {
    std::snprintf(buf, sizeof buf, "%.*f", decimals, double(v));
    if (std::strtof(buf, nullptr) == v) return buf;
  }
  std::snprintf(buf, sizeof buf, "%.9g", double(v));
  return buf;
}

std::string pathFileText(const Stage& s) {
  std::string out;
  for (const auto& path : s.paths) {
    out += "*\r\n";
    // An empty path still writes its '*' line, so the paths after it keep their place.
    if (path.empty()) continue;
    auto line = [&](const PathNode& n) { out += floatText(n.x) + ";" + floatText(n.z) + "\r\n"; };
    line(path.front());
    // Runs from the last node back to the second. Stopping at 1 leaves out the first node, written
    // above, and keeps the unsigned index from wrapping.
    for (size_t k = path.size() - 1; k >= 1; --k) line(path[k]);
  }
  return out;
}

clLevelDefs toLevelDefs(const std::vector<Stage>& stages) {
  clLevelDefs defs;
  for (const Stage& s : stages) {
    // Opens the pattern that the following elements go into, so it has to come first. A stage
    // without elements still gets one, which keeps pattern and stage indexes equal.
    defs.mAddPatternEntry();
    for (const auto& e : s.elements) defs.mAddElementEntry(e);
  }
  return defs;
}

}  // namespace levelpack
