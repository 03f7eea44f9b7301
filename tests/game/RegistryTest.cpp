#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "src/GameComponents.h"

// Every folder's table names only bases registered before it, and derived types reach the keys
// their bases take from another folder's table.
TEST(GameRegistry, EveryTableRegistersItsBasesFirst) {
  engine::registerEngineComponents();
  game::registerGameComponents();
  engine::ComponentRegistry& r = engine::ComponentRegistry::global();
  EXPECT_EQ(r.problems(), std::vector<std::string>{});
  struct Case {
    const char* type;
    const char* inheritedKey;
  } cases[] = {{"clItem_05", "pParticles"},
               {"clHazard_06", "pShadow"},
               {"ParticleSystem", "sortingOrder"},
               {"BoxCollider", "isTrigger"},
               {"clCheckpoint_00", "pParticles"}};
  for (auto& c : cases) {
    const engine::ComponentType* t = r.find(c.type);
    ASSERT_NE(t, nullptr) << c.type;
    EXPECT_NE(t->findField(c.inheritedKey), nullptr) << c.type << " " << c.inheritedKey;
  }
}
