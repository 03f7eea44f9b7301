/*
 * Checks that the shared handles to scene objects and components follow the lifetime of what they
 * point to. A generic holder is filled from one object, a clGameRefs entry from a loaded prefab,
 * and destroying the object must empty both.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "src/core/clGameRefs.h"
#include "src/profile/clProfileManager.h"
#include "support/HeadlessGame.h"

namespace {
// An empty component, enough to give the holder template a script type to look up.
struct Script : engine::Component {};
}  // namespace

TEST(GenericHolder, FindsTheComponentsOnItsObject) {
  testing_support::HeadlessGame game;
  engine::SceneObject* o = game.scene().createObject("Engine");
  auto* mesh = o->addComponent<engine::MeshRenderer>();
  auto* script = o->addComponent<Script>();
  clGenericHolder<Script> h;
  h.mAssign(*o);
  EXPECT_EQ(h.pObject.get(), o);
  EXPECT_EQ(h.pTransform, &o->transform());
  EXPECT_EQ(h.pMeshRender.get(), mesh);
  EXPECT_FALSE(h.pAnimation);  // none on the object
  EXPECT_EQ(h.pScript.get(), script);
  game.scene().destroyImmediate(o);
  EXPECT_FALSE(h.pScript);  // the holder's handles empty with the object
}

TEST(GameRefs, EntriesEmptyWhenTheirComponentsGo) {
  testing_support::HeadlessGame game;
  EXPECT_FALSE(clGameRefs::pProfileManager);
  auto o = game.instantiate("Managers/ProfileManager");
  clGameRefs::pProfileManager = o->getComponent<clProfileManager>();
  EXPECT_TRUE(clGameRefs::pProfileManager);
  // destroyImmediate takes effect at once, so the entry can be checked without stepping a frame.
  game.scene().destroyImmediate(o.get());
  EXPECT_FALSE(clGameRefs::pProfileManager);
}
