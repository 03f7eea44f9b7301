/*
 * Checks that a level manager reads its stage definitions from the resource roots as soon as it is
 * added to an object, and that unusable input is logged and leaves nothing half loaded. The roots
 * therefore have to be set before the component is added.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "src/core/clLevelManager.h"
#include "support/TempFolder.h"

TEST(clLevelManagerTest, ReadsThePackedStages) {
  engine::resources::setRoots({QUORVANE_GENERATED_RESOURCES, QUORVANE_SOURCE_RESOURCES});
  engine::Scene scene;
  clLevelManager* lm = scene.createObject("LevelManager")->addComponent<clLevelManager>();
  ASSERT_TRUE(lm->pLevelDefs);
  ASSERT_GE(lm->pLevelDefs->pPattern.size(), 12u);
  // Counting the matches keeps the position check from passing unnoticed when no element matches,
  // and also catches a duplicate goal.
  int goals = 0;
  for (const auto& e : lm->pLevelDefs->pPattern[0].pElement)
    if (e.pType == 2 && e.pID == 0) {
      ++goals;
      EXPECT_EQ(e.pPosition, clBaseDefs::stVector3(0, 0, -200));
    }
  EXPECT_EQ(goals, 1);
}

TEST(clLevelManagerTest, ADamagedFileLeavesTheDefinitionsUnset) {
  engine::logging::setStderr(false);
  testing_support::TempFolder folder;
  std::filesystem::path dir = folder.path;
  std::filesystem::create_directories(dir / "Data");
  auto good = engine::files::readBytes(QUORVANE_GENERATED_RESOURCES "/Data/LevelDefs.bytes");
  ASSERT_TRUE(good);
  // Keeps only the first 200 bytes, so the data ends before the definitions are complete.
  std::vector<uint8_t> cut(good->begin(), good->begin() + 200);
  ASSERT_TRUE(engine::files::writeAtomic((dir / "Data/LevelDefs.bytes").string(), cut));
  // The temporary folder becomes the only root, so the intact file cannot be found in its place.
  engine::resources::setRoots({dir.string()});
  engine::LogCapture log;
  engine::Scene scene;
  clLevelManager* lm = scene.createObject("LevelManager")->addComponent<clLevelManager>();
  EXPECT_FALSE(lm->pLevelDefs);
  EXPECT_TRUE(log.containsText("ERROR: clLevelManager.mLoadLevelsDefs -> Data/LevelDefs: byte "));
}

TEST(clLevelManagerTest, AnElementWithoutAPatternIsRefused) {
  engine::LogCapture log;
  clLevelDefs defs;
  // An element belongs to a pattern that was added earlier. With none present it is dropped and
  // logged, and no pattern is created to hold it.
  defs.mAddElementEntry({});
  EXPECT_TRUE(defs.pPattern.empty());
  EXPECT_TRUE(log.contains("ERROR: clLevelDefs.mAddElementEntry without a pattern"));
}
