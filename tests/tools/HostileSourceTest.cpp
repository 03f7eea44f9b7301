// Stage sources that would make the packer run without end or without bound are refused with a
// message naming the file and the place.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "engine/platform/Files.h"
#include "tools/levelpack/Stages.h"

using namespace levelpack;

namespace {
std::string hostile(const std::string& name) {
  return std::string(QUORVANE_TEST_FIXTURES) + "/hostile/" + name;
}
}  // namespace

TEST(HostileSourceTest, UnboundedRowsAndCheckpointRunsAreRefused) {
  const struct {
    const char* file;
    const char* says;
  } cases[] = {
      {"stage_row_count_2e9.json", "elements[0].count: the stage would hold more than 100000 elements"},
      {"stage_checkpoints_never_advance.json", "makes more than 100000 elements"},
      {"stage_checkpoints_tiny_step.json", "makes more than 100000 elements"},
  };
  for (const auto& c : cases) {
    // A fresh stage and message for each case, so text left by one case cannot satisfy the checks
    // of the next.
    Stage s;
    std::string error;
    EXPECT_FALSE(loadStage(hostile(c.file), s, &error)) << c.file;
    // rfind with start 0 can match only at the very beginning, so a result of 0 means the message
    // opens with the file's path.
    EXPECT_EQ(error.rfind(hostile(c.file) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// The numbers sit just past a limit. 1e39 is above the largest float, about 3.4e38; 4294967297 is
// 2^32 + 1 and would wrap to item 1 in 32 bits; -2147483649 is one below the smallest 32-bit
// integer. At 16777216, which is 2^24, floats lie 2 apart, so adding 1 rounds back to the same
// value and a float loop would never advance.
TEST(HostileSourceTest, NumbersBeyondTheirTypesAndStepsThatDoNotMoveAreRefused) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {R"({"elements": [{"item": 1, "at": [0, 0, 1e300]}]})",
       "elements[0].at[2]: 1e+300 is beyond the range of a float"},
      {R"({"elements": [{"item": 1, "at": [0, 0, 0], "yaw": -1e39}]})", "elements[0].yaw: "},
      {R"({"elements": [{"item": 4294967297, "at": [0, 0, 0]}]})", "elements[0].item: 4294967297 is beyond"},
      {R"({"elements": [{"item": 3, "at": [0, 0, 0], "behavior": -2147483649}]})", "elements[0].behavior: "},
      {R"({"checkpoints": {"from": 1e30, "to": 1.00001e30, "step": 1}})", "makes more than"},
      {R"({"checkpoints": {"from": 16777216, "to": 16777300, "step": 1}})", "does not move past 16777216"},
      {R"({"checkpoints": {"from": 0, "to": -10, "step": -1, "x": "wide"}})",
       "checkpoints.x: expected a list"},
      {R"({"paths": [[[0, 1e39]]]})", "paths[0][0][1]: "},
      {R"({"elements": {"item": 1}})", "elements: expected a list"},
      {R"([1, 2])", "expected an object"},
  };
  for (const auto& c : cases) {
    Stage s;
    std::string error;
    EXPECT_FALSE(parseStage(c.text, "Stage_99.json", s, &error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
  }
  // The same forms within bounds read.
  Stage s;
  std::string error;
  ASSERT_TRUE(
      parseStage(R"({"elements": [{"row": {"item": 1}, "from": [0, 0, 0], "to": [0, 0, -9], "count": 10}],
                             "checkpoints": {"from": -20, "to": -200, "step": -20, "x": [-3, 3]}})",
                 "Stage_99.json", s, &error))
      << error;
  // The row gives 10 elements. The checkpoints stand at -20, -40 ... -200, which is 10 places,
  // with one node for each of the two x values: 20 more.
  EXPECT_EQ(s.elements.size(), 10u + 20u);
}

TEST(HostileSourceTest, AFailingOnlySourceIsReportedAsFailed) {
  // The process id keeps two runs of this test at the same time out of each other's folder.
  auto dir = std::filesystem::path(testing::TempDir()) / ("levelpack-only-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "levels");
  // The text is valid JSON with a number where a list belongs, so the failure comes from reading
  // the stage and not from JSON syntax.
  ASSERT_TRUE(
      engine::files::writeAtomic((dir / "levels/Stage_00.json").string(), std::string("{\"elements\": 7}")));
  std::string exe = std::string(QUORVANE_GENERATED_RESOURCES) + "/../tools/levelpack/levelpack";
  // popen passes on standard output alone; 2>&1 adds the error messages that the checks below look
  // for.
  FILE* p = popen(
      (exe + " pack " + (dir / "levels").string() + " " + (dir / "out").string() + " 2>&1").c_str(), "r");
  ASSERT_TRUE(p);
  std::string out;
  char buf[1024];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(out.find("Stage_00.json: elements: expected a list"), std::string::npos) << out;
  EXPECT_NE(out.find("every stage source in " + (dir / "levels").string() + " failed (1 of 1)"),
            std::string::npos)
      << out;
  // A folder whose one source fails must not be reported as a folder without sources.
  EXPECT_EQ(out.find("no Stage_NN.json sources"), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}
