// The level packer: every stage source of levels/ survives the trip through the level file, the
// stages keep the course rules, and the path files list the nodes in the rival's visiting order.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/platform/Files.h"
#include "engine/platform/Nrbf.h"
#include "support/TempFolder.h"
#include "tools/levelpack/NrbfWriter.h"
#include "tools/levelpack/Stages.h"

using namespace levelpack;

namespace {
// The two literals join at compile time, so the macro has to expand to a string literal.
const std::string kLevels = QUORVANE_SOURCE_RESOURCES "/../levels";

// A stage that fails to load is reported but still added, so index i keeps matching the i-th file
// in name order, which the tests below rely on. EXPECT is used because gtest's ASSERT macros
// return without a value and cannot stand in a function that returns one.
std::vector<Stage> allStages() {
  std::vector<Stage> stages;
  for (const std::string& file : stageFiles(kLevels)) {
    Stage s;
    std::string error;
    EXPECT_TRUE(loadStage(file, s, &error)) << error;
    stages.push_back(s);
  }
  return stages;
}
}  // namespace

TEST(LevelPackTest, AllStagesRoundTripThroughTheLevelFile) {
  std::vector<Stage> stages = allStages();
  // stageFiles gives an empty list when the folder cannot be read, and every loop over the stages
  // would then pass without testing anything.
  ASSERT_GE(stages.size(), 12u);
  clLevelDefs defs = toLevelDefs(stages);
  std::vector<uint8_t> bytes = writeLevelDefs(defs);
  std::string error;
  auto back = clLevelDefs::mDeserialize(bytes, &error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->pPattern.size(), stages.size());
  for (size_t i = 0; i < stages.size(); ++i)
    EXPECT_EQ(back->pPattern[i].pElement, stages[i].elements) << stages[i].file;
  // The build packed the same sources into the generated resources.
  auto packed = engine::files::readBytes(QUORVANE_GENERATED_RESOURCES "/Data/LevelDefs.bytes");
  // The comparison is byte for byte, so a changed stage source, a changed file order or a changed
  // writer fails here until the generated resources are built again.
  ASSERT_TRUE(packed);
  EXPECT_EQ(*packed, bytes);
}

TEST(LevelPackTest, StagesKeepTheCourseRules) {
  std::vector<Stage> stages = allStages();
  // Type 4 is a hazard and type 2 an item, the same numbers as kHazard and kItem in Stages.cpp.
  // Hazard ids 5 and 6 are the ones whose footprint there covers a walk.
  std::set<int> hazardKinds;
  for (size_t i = 0; i < stages.size(); ++i) {
    // checkStage returns all the problems it finds, and each becomes a failure of its own, so one
    // run shows the whole list.
    for (const std::string& p : checkStage(stages[i])) ADD_FAILURE() << p;
    int patrols = 0, boosts = 0;
    for (const auto& e : stages[i].elements) {
      if (e.pType == 4) hazardKinds.insert(e.pID);
      if (e.pType == 4 && (e.pID == 5 || e.pID == 6)) ++patrols;
      if (e.pType == 2 && e.pID == 6) ++boosts;
    }
    if (i < 2) {
      EXPECT_EQ(patrols, 0) << "patrolling hazards come from stage 3 on";
    }
    EXPECT_GE(boosts, 2) << stages[i].file;
  }
  // checkStage already reports hazard ids outside 0 to 9, so ten different ids here mean that each
  // catalogue number is used.
  EXPECT_EQ(hazardKinds.size(), 10u) << "every hazard kind appears somewhere";
  // The rivers grow longer from the first stage to the last.
  float goal = 0;
  // Down the river is negative z, so a longer stage has a smaller goal z. Goals at -200, -220,
  // -220 pass; -210 after -220 fails.
  for (const Stage& s : stages)
    for (const auto& e : s.elements)
      if (e.pType == 2 && e.pID == 0) {
        EXPECT_LE(e.pPosition.pZ, goal) << s.file << ": no shorter than the stage before";
        goal = e.pPosition.pZ;
      }
  EXPECT_LE(goal, -300.0f) << "the last river";
}

TEST(LevelPackTest, CourseRulesCatchBadStages) {
  Stage s;
  s.file = "bad";
  // The first leg runs from (-2, -12) to (0, -100) and is at x = -1.14 when z is -50, so it passes
  // about 1.14 from the rock, too close for a racer. The second leg starts 50 units further on and
  // stays clear.
  clBaseDefs::stElementEntry rock;
  rock.pType = 4;
  rock.pPosition = {0, 0, -50};
  s.elements.push_back(rock);
  s.paths = {{{-2, -12}, {0, -100}, {0, -206}}};
  std::vector<std::string> problems = checkStage(s);
  // Looks for a part of the message, since checkStage puts the file name and often an element or
  // path label in front.
  auto has = [&](const std::string& text) {
    for (const auto& p : problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("needs exactly one goal"));
  EXPECT_TRUE(has("no checkpoint nodes"));
  EXPECT_TRUE(has("at least two rival paths"));
  EXPECT_TRUE(has("path 0 leg 0: runs into the hazard at (0, -50)"));
}

// Stage sources whose goal or rival break the rules: the goal stands on the river's middle 180
// to 400 units down, every path ends past it, one rival element at most with a speed within
// +-3 (packed as hundredths in the element's behaviour).
TEST(LevelPackTest, TheGoalTheRivalAndThePathEndsFollowTheRiversLength) {
  // Both paths end at z -306: past a goal at -300, but short of one at -320, which is what the
  // fourth case needs.
  const std::string base =
      R"("checkpoints": {"from": -20, "to": -300, "step": -20},
         "paths": [[[2, -10], [2, -306]], [[-2, -10], [-2, -306]]])";
  struct Case {
    const char* elements;
    const char* problem;  // nullptr: a sound stage
  } cases[] = {
      {R"({"item": 0, "at": [0, 0, -300]}, {"rival": {"speed": -0.25}})", nullptr},
      {R"({"item": 0, "at": [0, 0, -150]})", "the goal belongs on the river's middle"},
      {R"({"item": 0, "at": [0, 0, -420]})", "the goal belongs on the river's middle"},
      {R"({"item": 0, "at": [0, 0, -320]})", "must end past the goal (z <= -320)"},
      {R"({"item": 0, "at": [0, 0, -300]}, {"rival": {"speed": 1}}, {"rival": {"speed": 2}})",
       "one rival element at most"},
  };
  // The trace prints the case's JSON with any failure inside the loop, as the cases share their
  // assertions.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elements);
    Stage s;
    std::string error;
    ASSERT_TRUE(
        parseStage(std::string(R"({"elements": [)") + c.elements + "], " + base + "}", "t", s, &error))
        << error;
    std::vector<std::string> problems = checkStage(s);
    // Checkpoints are appended after the listed elements, so the rival stays at index 1; its speed
    // of -0.25 is packed as -25. The message calls front() only when the expectation fails, hence
    // never on an empty list.
    if (!c.problem) {
      EXPECT_TRUE(problems.empty()) << problems.front();
      ASSERT_EQ(s.elements[1].pType, 5);
      EXPECT_EQ(s.elements[1].pBehavior, -25);
      continue;
    }
    bool found = false;
    for (const auto& p : problems) found = found || p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << c.problem;
  }
  // A speed out of range is refused while parsing, before checkStage could see the stage.
  Stage s;
  std::string error;
  EXPECT_FALSE(parseStage(R"({"elements": [{"rival": {"speed": 3.5}}]})", "t", s, &error));
  EXPECT_NE(error.find("rival.speed: within +-3"), std::string::npos) << error;
}

TEST(LevelPackTest, PathFilesListNodesInVisitingOrder) {
  Stage s;
  s.paths = {{{-2, -12}, {1.5f, -60}, {0.25f, -206}}, {{3, -10}, {4, -206}}};
  // The first node comes first, then the rest from the last back to the second: the node at -206
  // is written before the one at -60. A path of two nodes keeps its order.
  EXPECT_EQ(pathFileText(s), "*\r\n-2;-12\r\n0.25;-206\r\n1.5;-60\r\n*\r\n3;-10\r\n4;-206\r\n");
  EXPECT_EQ(floatText(0.1f), "0.1");
  EXPECT_EQ(floatText(-110.0f), "-110");
}

// Builds the stream by hand, because writeLevelDefs has no way to write a count that disagrees
// with its array. Object 1 is the root, 3 its list and 4 the list's array; the values after each
// class record follow the order of its member names.
TEST(LevelPackTest, ListCountsBeyondTheArrayAreRefused) {
  NrbfWriter w;
  w.header(1);
  w.library(2, kLibraryName);
  w.classRecord(1, "clLevelDefs", {"pPattern"}, {{NrbfWriter::BinaryType::SystemClass, 0, "List"}}, 2, false);
  w.reference(3);
  w.classRecord(3, "System.Collections.Generic.List`1[[clBaseDefs+stPatternEntry]]",
                {"_items", "_size", "_version"},
                {{NrbfWriter::BinaryType::Object, 0, ""},
                 {NrbfWriter::BinaryType::Primitive, 8, ""},
                 {NrbfWriter::BinaryType::Primitive, 8, ""}},
                2, true);
  w.reference(4);
  w.i32(5);  // five entries claimed
  w.i32(0);
  // The array has a single slot, filled by the null below, against the five entries claimed above.
  w.singleArrayOfClass(4, 1, "clBaseDefs+stPatternEntry", 2);
  w.null();
  w.messageEnd();
  std::string error;
  EXPECT_FALSE(clLevelDefs::mDeserialize(w.bytes(), &error));
  EXPECT_NE(error.find("the list counts 5 entries but its array holds 1"), std::string::npos) << error;
  // rfind with position 0 tests for a prefix: the message has to open with the byte position.
  EXPECT_EQ(error.rfind("byte ", 0), 0u);
}

namespace {
// Runs the packer built beside the generated resources; returns its exit status and output.
int runPacker(const std::string& args, std::string& out) {
  std::string exe = std::string(QUORVANE_GENERATED_RESOURCES) + "/../tools/levelpack/levelpack";
  // Standard error is merged into the output so that the tests can read the packer's refusals as
  // well.
  FILE* p = popen((exe + " " + args + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // The pipe is read to its end first; a packer still writing to a full pipe would otherwise never
  // finish.
  int status = pclose(p);
  // A run that does not exit normally gives -1, which matches neither status the tests expect, 0
  // or 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(LevelPackTest, LevelsAndDumpPrintTheFileAndRefuseDamage) {
  const std::string file = QUORVANE_GENERATED_RESOURCES "/Data/LevelDefs.bytes";
  std::string out;
  ASSERT_EQ(runPacker("levels " + file, out), 0) << out;
  // The output holds standard error too, so a successful run must print nothing but the JSON.
  nlohmann::json j = nlohmann::json::parse(out);
  std::vector<Stage> stages = allStages();
  ASSERT_EQ(j["patterns"].size(), stages.size());
  const auto& first = stages[0].elements[0];
  const auto& e = j["patterns"][0]["elements"][0];
  EXPECT_EQ(e["pType"], first.pType);
  EXPECT_EQ(e["pID"], first.pID);
  EXPECT_FLOAT_EQ(e["pPosition"][2].get<float>(), first.pPosition.pZ);
  EXPECT_EQ(e["pCheckpoint"].size(), 2u);
  EXPECT_EQ(j["patterns"][0]["elements"].size(), stages[0].elements.size()) << "only the counted entries";

  // runPacker appends to the string, so it has to be emptied before each run.
  out.clear();
  ASSERT_EQ(runPacker("dump " + file, out), 0);
  nlohmann::json d = nlohmann::json::parse(out);
  EXPECT_EQ(d["root"], 1);
  EXPECT_EQ(d["objects"][0]["class"], "clLevelDefs");

  // A stream from elsewhere whose string is not UTF-8: shown with U+FFFD, not a crash.
  const uint8_t foreign[] = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0,    0,   0,
                             0, 0, 0, 0, 6, 1,    0,    0,    0,    2, 0xFF, 'A', 11};
  testing_support::TempFolder folder;
  std::string odd = folder.file("NotUtf8.bytes");
  ASSERT_TRUE(engine::files::writeAtomic(odd, std::vector<uint8_t>(std::begin(foreign), std::end(foreign))));
  out.clear();
  ASSERT_EQ(runPacker("dump " + odd, out), 0) << out;
  // The expected text is split in two because a hex escape takes in every hex digit that follows,
  // and 'A' is one.
  EXPECT_EQ(nlohmann::json::parse(out)["objects"][0]["string"],
            "\xEF\xBF\xBD"
            "A");

  auto bytes = engine::files::readBytes(file);
  ASSERT_TRUE(bytes);
  std::string cut = folder.file("LevelDefs_cut.bytes");
  // Keeps the first 1000 bytes, which needs a level file at least that long.
  ASSERT_TRUE(engine::files::writeAtomic(cut, std::vector<uint8_t>(bytes->begin(), bytes->begin() + 1000)));
  for (const char* command : {"levels ", "dump "}) {
    out.clear();
    // Exactly 1 is expected: a refusal with a message, as opposed to a crash.
    EXPECT_EQ(runPacker(command + cut, out), 1) << command;
    EXPECT_NE(out.find(": byte "), std::string::npos) << out;
  }
}
