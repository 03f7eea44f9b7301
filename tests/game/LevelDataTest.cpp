// Damaged level files through the course generation: each bad value is refused or clamped with an
// ERROR line, and what is sound still builds.
#include "CourseFixture.h"
#include "engine/platform/Files.h"
#include "src/core/clLevelGenerator.h"
#include "src/objects/clItem.h"

namespace {
// Loads a damaged level file into a new level manager, registers it in clGameRefs and generates
// stage 0 from it. The manager stays reachable through levels, so a test can edit the loaded
// definitions and generate again.
struct LevelDataTest : CourseFixture {
  // Generates stage 0 of a level file from the hostile fixtures.
  clLevelGenerator::stResult generate(const std::string& fixture) {
    auto bytes = engine::files::readBytes(std::string(QUORVANE_TEST_FIXTURES) + "/hostile/" + fixture);
    // generate returns a value, so the fatal ASSERT macros can't be used in it; a failed read or
    // decode is reported here and the value_or defaults let the function go on.
    EXPECT_TRUE(bytes) << fixture;
    std::string error;
    auto defs = clLevelDefs::mDeserialize(bytes.value_or(std::vector<uint8_t>{}), &error);
    EXPECT_TRUE(defs) << fixture << ": " << error;
    levels = make<clLevelManager>("Managers/LevelManager");
    levels->pLevelDefs = std::make_shared<clLevelDefs>(defs.value_or(clLevelDefs{}));
    clGameRefs::pLevelManager = levels;
    // The checkpoint list is static, so entries from an earlier generation have to go before this
    // one is judged.
    clGameData::pCheckpoints.clear();
    return clLevelGenerator::mGenerateLevel(0);
  }
  void TearDown() override {
    clGameData::pCheckpoints.clear();
    CourseFixture::TearDown();
  }
  clLevelManager* levels = nullptr;
};
}  // namespace

TEST_F(LevelDataTest, CheckpointNodeIdsOutsideTheStageAreSkipped) {
  for (const char* fixture : {"level_checkpoint_node_-1.bytes", "level_checkpoint_node_2147483647.bytes"}) {
    // A new capture for each file, so the second file can't pass on lines logged by the first.
    engine::LogCapture log;
    generate(fixture);
    EXPECT_TRUE(clGameData::pCheckpoints.empty()) << fixture;
    EXPECT_TRUE(log.containsText("ERROR: clLevelGenerator.mGenerateLevel -> checkpoint node id ")) << fixture;
    EXPECT_TRUE(log.containsText(" is outside 0 to 0; the checkpoint is skipped")) << fixture;
  }
  // The same element with node 0 makes its node.
  levels->pLevelDefs->pPattern[0].pElement[0].pCheckpoint.pNodeID = 0;
  // Calls the generator directly, because generate() would load the file again and lose the edited
  // node id.
  clLevelGenerator::mGenerateLevel(0);
  ASSERT_EQ(clGameData::pCheckpoints.size(), 1u);
  EXPECT_EQ(clGameData::pCheckpoints[0].size(), 1u);
}

TEST_F(LevelDataTest, BehavioursOutsideTheEnumerationBecomeTheNearestEnd) {
  engine::LogCapture log;
  clLevelGenerator::stResult r = generate("level_item3_behavior_99.bytes");
  // The bad behaviour value does not cost the element its place: it is still built, with the value
  // clamped.
  EXPECT_EQ(r.pPlaced, 1);
  EXPECT_TRUE(
      log.contains("ERROR: clLevelGenerator.mGenerateLevel -> behaviour 99 of element 2/3 is outside 0 to "
                   "25; the nearest is used"));
  const struct {
    int value;
    clMonoBase::enBehavior expected;
  } cases[] = {
      {99, clMonoBase::Z}, {-5, clMonoBase::Null}, {4, clMonoBase::D}, {INT32_MIN, clMonoBase::Null}};
  // Values above the range end at Z and values below it at Null, down to INT32_MIN, while 4 lies
  // inside the range and is kept as D.
  for (const auto& c : cases) {
    assets->mReset();
    auto* board = place<clItem_03>(2, 3, {0, 0, -20}, {}, c.value);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->pBehavior, c.expected) << c.value;
  }
}
