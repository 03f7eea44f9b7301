// levelpack: turns the stage sources in levels/ into the game's level file and path files, and
// shows what an NRBF stream or a level file holds.
//
//   levelpack pack LEVELS_DIR RESOURCE_DIR   write Data/LevelDefs.bytes and Paths/Path_NN.txt
//   levelpack dump FILE                      any NRBF stream's graph as JSON
//   levelpack levels FILE                    the level definitions as the game reads them
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Nrbf.h"
#include "tools/levelpack/NrbfWriter.h"
#include "tools/levelpack/Stages.h"

namespace nrbf = engine::nrbf;
using ojson = nlohmann::ordered_json;

namespace {

// Exit codes: 2 for a wrong command line, 1 for a command that failed, 0 for success.
int usage() {
  std::fputs(
      "usage: levelpack pack LEVELS_DIR RESOURCE_DIR\n"
      "       levelpack dump FILE\n"
      "       levelpack levels FILE\n",
      stderr);
  return 2;
}

// JSON numbers cannot express these values and the library would print null for them, so they
// become strings.
ojson number(double v) {
  if (std::isfinite(v)) return v;
  return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
}

// Goes through text because widening shows the float's rounding: 0.1f as a double prints
// 0.10000000149011612, while "0.1" read as a double prints 0.1.
ojson shortFloat(float v) { return number(std::stod(levelpack::floatText(v))); }

// Null and references are settled before the type is looked at. A reference becomes {"ref": id},
// to be matched with the "id" of an entry in dump's object list, so shared or circular objects
// print without recursion. Types that would look like plain numbers in JSON are wrapped in an
// object carrying the type's name.
ojson valueJson(const nrbf::Value& v) {
  if (v.isNull()) return nullptr;
  if (v.isReference()) return ojson{{"ref", v.ref}};
  switch (v.type) {
    case nrbf::Primitive::Boolean:
      return v.i != 0;
    case nrbf::Primitive::Single:
      return shortFloat(float(v.d));
    case nrbf::Primitive::Double:
      return number(v.d);
    case nrbf::Primitive::Decimal:
      return ojson{{"Decimal", v.text}};
    case nrbf::Primitive::Char:
      return ojson{{"Char", v.i}};
    case nrbf::Primitive::TimeSpan:
      return ojson{{"TimeSpan", v.i}};
    case nrbf::Primitive::DateTime:
      return ojson{{"DateTime", v.i}};
    // Taken from the unsigned field, since values from 2^63 upwards do not fit a signed 64-bit
    // integer.
    case nrbf::Primitive::UInt64:
      return v.u;
    default:
      return v.i;
  }
}

// Prints its own error, so callers only have to return 1.
std::optional<std::vector<uint8_t>> readFile(const std::string& file) {
  auto bytes = engine::files::readBytes(file);
  if (!bytes) std::fprintf(stderr, "levelpack: cannot read %s\n", file.c_str());
  return bytes;
}

// Lists the objects flat, with links left as ids by valueJson. Output is printed once, after the
// whole stream has been read, so a bad stream gives an error on stderr and nothing on stdout.
int dump(const std::string& file) {
  auto bytes = readFile(file);
  if (!bytes) return 1;
  std::string error;
  auto graph = nrbf::read(*bytes, &error);
  if (!graph) {
    std::fprintf(stderr, "levelpack: %s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  ojson out;
  out["root"] = graph->rootId();
  ojson libs = ojson::object();
  // JSON keys are strings, so the library id is written as text.
  for (const auto& [id, name] : graph->libraries()) libs[std::to_string(id)] = name;
  out["libraries"] = libs;
  ojson objects = ojson::array();
  for (const auto& [id, o] : graph->objects()) {
    ojson j;
    j["id"] = id;
    j["offset"] = o.offset;
    if (o.kind == nrbf::Object::Kind::Class) {
      j["class"] = o.className;
      j["library"] = o.library;
      ojson members = ojson::object();
      for (const auto& m : o.members) members[m.name] = valueJson(m.value);
      j["members"] = members;
    } else if (o.kind == nrbf::Object::Kind::Array) {
      j["array"] = o.elementType == nrbf::Primitive::None ? "object" : nrbf::primitiveName(o.elementType);
      j["lengths"] = o.lengths;
      ojson elements = ojson::array();
      for (const auto& e : o.elements) elements.push_back(valueJson(e));
      j["elements"] = elements;
    } else {
      j["string"] = o.text;
    }
    objects.push_back(j);
  }
  out["objects"] = objects;
  // Text that is not UTF-8 (a stream from elsewhere) shows U+FFFD per bad byte, as .NET decodes it.
  std::printf("%s\n", out.dump(2, ' ', false, ojson::error_handler_t::replace).c_str());
  return 0;
}

// A float as JSON: the shortest text that reads back the same ("NaN" and infinities quoted).
std::string jsonFloat(float v) {
  // Returns finished JSON text, quotes included, because levels joins its output by hand; number
  // does the same job for JSON values.
  if (!std::isfinite(v)) return std::isnan(v) ? "\"NaN\"" : (v > 0 ? "\"Infinity\"" : "\"-Infinity\"");
  return levelpack::floatText(v);
}

std::string vec(const clBaseDefs::stVector3& v) {
  return "[" + jsonFloat(v.pX) + ", " + jsonFloat(v.pY) + ", " + jsonFloat(v.pZ) + "]";
}

// Reads through clLevelDefs, where dump shows the raw records. The text is put together by hand,
// which keeps each element on one line.
int levels(const std::string& file) {
  auto bytes = readFile(file);
  if (!bytes) return 1;
  std::string error;
  auto defs = clLevelDefs::mDeserialize(*bytes, &error);
  if (!defs) {
    std::fprintf(stderr, "levelpack: %s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  std::string out = "{\"patterns\": [";
  for (size_t p = 0; p < defs->pPattern.size(); ++p) {
    // The comma goes before each entry but the first, so none trails at the end.
    out += p ? ",\n  " : "\n  ";
    out += "{\"elements\": [";
    const auto& elements = defs->pPattern[p].pElement;
    for (size_t i = 0; i < elements.size(); ++i) {
      const auto& e = elements[i];
      out += i ? ",\n    " : "\n    ";
      out += "{\"pType\": " + std::to_string(e.pType) + ", \"pID\": " + std::to_string(e.pID) +
             ", \"pPosition\": " + vec(e.pPosition) + ", \"pRotation\": " + vec(e.pRotation) +
             ", \"pBehavior\": " + std::to_string(e.pBehavior) + ", \"pCheckpoint\": [" +
             std::to_string(e.pCheckpoint.pNodeID) + ", " + std::to_string(e.pCheckpoint.pNodeAxis) + "]}";
    }
    out += elements.empty() ? "]}" : "\n  ]}";
  }
  out += defs->pPattern.empty() ? "]}\n" : "\n]}\n";
  std::fputs(out.c_str(), stdout);
  return 0;
}

bool write(const std::string& path, const std::string& text) {
  std::error_code ec;
  // ec keeps a failure here from throwing; the result is judged by the write that follows.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::string error;
  if (engine::files::writeAtomic(path, text, &error)) return true;
  std::fprintf(stderr, "levelpack: cannot write %s: %s\n", path.c_str(), error.c_str());
  return false;
}

// Works in two phases: load and check all the sources, then write. A bad stage clears ok and the
// loop goes on, so one run lists the problems of all stages, yet nothing is written unless every
// one of them passes.
int pack(const std::string& levelsDir, const std::string& outDir) {
  std::vector<levelpack::Stage> stages;
  bool ok = true;
  const std::vector<std::string> sources = levelpack::stageFiles(levelsDir);
  for (const std::string& file : sources) {
    levelpack::Stage stage;
    std::string error;
    if (!levelpack::loadStage(file, stage, &error)) {
      std::fprintf(stderr, "levelpack: %s\n", error.c_str());
      ok = false;
      continue;
    }
    for (const std::string& p : levelpack::checkStage(stage)) {
      std::fprintf(stderr, "levelpack: %s\n", p.c_str());
      ok = false;
    }
    // Kept even when checkStage found problems; the test of ok below ends the run before the stage
    // is used.
    stages.push_back(std::move(stage));
  }
  if (sources.empty()) {
    std::fprintf(stderr, "levelpack: no Stage_NN.json sources in %s\n", levelsDir.c_str());
    return 1;
  }
  // Reached when there were sources but none could be loaded; the reason for each is already
  // printed.
  if (stages.empty()) {
    std::fprintf(stderr, "levelpack: every stage source in %s failed (%zu of %zu)\n", levelsDir.c_str(),
                 sources.size(), sources.size());
    return 1;
  }
  if (!ok) return 1;
  clLevelDefs defs = levelpack::toLevelDefs(stages);
  std::vector<uint8_t> bytes = levelpack::writeLevelDefs(defs);
  // Read it back the way the game does: the file must give exactly the stages again.
  std::string error;
  auto back = clLevelDefs::mDeserialize(bytes, &error);
  // Comparing the patterns catches a file that reads without error but holds different data.
  if (!back || back->pPattern != defs.pPattern) {
    std::fprintf(stderr, "levelpack: the written level file does not read back: %s\n", error.c_str());
    return 1;
  }
  if (!write(outDir + "/Data/LevelDefs.bytes", std::string(bytes.begin(), bytes.end()))) return 1;
  // The index ties path file i to pattern i: the first source by name becomes pattern 0 and
  // Path_00.txt, whatever number its own name carries. A source that failed to load has already
  // ended the run, so no gap can shift the numbers. A failed write stops here and leaves the files
  // written before it in place.
  for (size_t i = 0; i < stages.size(); ++i) {
    char name[48];
    // The longest name is 12 characters, 20 digits, 4 characters and the terminator, 37 in all, so
    // it fits.
    std::snprintf(name, sizeof name, "/Paths/Path_%02zu.txt", i);  // two digits at least
    if (!write(outDir + name, levelpack::pathFileText(stages[i]))) return 1;
  }
  std::printf("levelpack: %zu stages -> %s\n", stages.size(), outDir.c_str());
  return 0;
}

}  // namespace

// The argument counts must match exactly, so one argument too many prints the usage text.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "pack") return pack(args[1], args[2]);
  if (args.size() == 2 && args[0] == "dump") return dump(args[1]);
  if (args.size() == 2 && args[0] == "levels") return levels(args[1]);
  return usage();
}
