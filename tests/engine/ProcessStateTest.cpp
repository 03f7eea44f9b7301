/*
 * Checks that resetProcessState puts process-wide values back by running the resets registered for
 * them. One test registers its own variable; the other changes several engine settings, resets
 * once and reads them all back.
 */
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {
int touched = 0;
}  // namespace
QUORVANE_PROCESS_STATE(touched) { touched = 0; }

TEST(ProcessState, ResetsRegisteredAnywhereRun) {
  touched = 7;
  resetProcessState();
  EXPECT_EQ(touched, 0);
}

// The scene layer's own state, each piece put back by the reset registered beside it.
TEST(ProcessState, TheSceneLayersStateComesBackAsAFreshProcessHasIt) {
  // Read before anything is changed, since these defaults depend on the program and its
  // environment.
  const std::string freshSave = files::savePath(), freshName = files::applicationName();
  launch::set("stage", "3");
  files::setApplicationName("someone-else");
  files::setSavePath("/tmp/elsewhere");
  resources::setRoots({"/tmp/nowhere"});
  layers::nameLayers({{9, "Rapids"}});
  time().timeScale = 0;
  resetProcessState();
  EXPECT_FALSE(launch::get("stage"));
  EXPECT_EQ(files::applicationName(), freshName);
  EXPECT_EQ(files::savePath(), freshSave);
  EXPECT_TRUE(resources::roots().empty());
  // -1 means no layer has that name.
  EXPECT_EQ(layers::nameToLayer("Rapids"), -1);
  EXPECT_EQ(time().timeScale, 1);
}
