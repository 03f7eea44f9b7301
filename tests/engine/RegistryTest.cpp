/*
 * Checks that a component type can inherit fields only from a base registered before it, and that
 * defining both again in the right order clears the recorded problem.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/resources/ComponentRegistry.h"

using namespace engine;

namespace {
struct Hull : Component {
  int planks = 0;
};
struct Raft : Hull {};
}  // namespace

TEST(Registry, ABaseRegisteredTooLateIsAStartUpError) {
  ComponentRegistry& r = ComponentRegistry::global();
  logging::setStderr(false);
  LogCapture log;
  r.define<Raft>("Raft").base<Hull>();  // Hull is not registered yet
  // The failed base is recorded, not thrown, and Raft itself stays registered, only without the
  // fields of Hull.
  ASSERT_EQ(r.problems().size(), 1u);
  EXPECT_NE(r.problems()[0].find("component type 'Raft' names the base"), std::string::npos)
      << r.problems()[0];
  EXPECT_NE(r.problems()[0].find("Hull"), std::string::npos) << r.problems()[0];
  EXPECT_TRUE(log.containsText("ERROR: component type 'Raft'"));
  EXPECT_EQ(r.find("Raft")->findField("planks"), nullptr);

  // In the right order the registration is whole again.
  r.define<Hull>("Hull").field("planks", &Hull::planks);
  r.define<Raft>("Raft").base<Hull>();
  EXPECT_TRUE(r.problems().empty());
  // planks is registered on Hull alone and reaches Raft through base().
  EXPECT_NE(r.find("Raft")->findField("planks"), nullptr);
  logging::setStderr(true);
}
