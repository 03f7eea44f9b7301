// The race recycler: a retired object comes back as its template built it, and without a
// recycler the same calls make and destroy.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsSetup.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "src/race/clPlayer.h"
#include "src/race/clRaceRecycler.h"
#include "support/HeadlessGame.h"

namespace {
// Checks clRaceRecycler's static take and retire calls with and without a recycler in the scene.
// With one, a retired racer is kept inactive and the next take of the same path hands it back in
// its template state. Without one, take makes an object and retire destroys it.
const std::string kRacer = "Game/Players/Player_01";
}

TEST(RaceRecycler, ARetiredRacerComesBackAsTheTemplateBuiltIt) {
  testing_support::HeadlessGame game;
  engine::installPhysics(game.scene());
  game.scene().createObject("Recycler")->addComponent<clRaceRecycler>();
  engine::Ref<engine::SceneObject> o = clRaceRecycler::mTake(kRacer);
  ASSERT_TRUE(o);
  clPlayer* p = o->getComponent<clPlayer>();
  // Gets the racer past its first frame, so that the reuse below has to bring that first frame
  // about again.
  game.step(2);
  // A race leaves its marks: moved, turned, a splash shown, the trigger off, the label changed.
  p->pReal.pTransform->setLocalPosition({3, 1, -150});
  p->pVisual.pMesh->setLocalEulerAngles({0, 90, 0});
  p->pTomato->object().setActive(true);
  p->pCollider->setEnabled(false);
  p->pRank.pText->text = "2";
  p->pPrgCtrl = clPlayer::enPrgCtrl::Goal;
  clRaceRecycler::mRetire(*o);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(clRaceRecycler::mCurrent()->mKeptCount(), 1);

  // Read after the first take, so an equal count later proves that the second take built nothing.
  const int64_t made = engine::instantiationCount();
  // Starts as the opposite of the expected answer, so the check passes only if mTake writes it.
  bool reused = false;
  engine::Ref<engine::SceneObject> again = clRaceRecycler::mTake(kRacer, nullptr, &reused);
  EXPECT_TRUE(reused);
  EXPECT_EQ(again.get(), o.get());
  EXPECT_EQ(engine::instantiationCount(), made);
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(p->pReal.pTransform->localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_LT(engine::Quaternion::angle(p->pVisual.pMesh->localRotation(), engine::Quaternion::identity()),
            0.01f);
  EXPECT_FALSE(p->pTomato->object().activeSelf());
  EXPECT_TRUE(p->pCollider->enabled());
  EXPECT_EQ(p->pRank.pText->text, "");
  game.step();
  EXPECT_EQ(p->pPrgCtrl, clPlayer::enPrgCtrl::Move) << "its next frame was a first frame";
  EXPECT_EQ(clRaceRecycler::mCurrent()->mKeptCount(), 0);
}

TEST(RaceRecycler, WithoutARecyclerObjectsAreMadeAndDestroyed) {
  testing_support::HeadlessGame game;
  engine::installPhysics(game.scene());
  bool reused = true;
  engine::Ref<engine::SceneObject> o = clRaceRecycler::mTake(kRacer, nullptr, &reused);
  ASSERT_TRUE(o);
  EXPECT_FALSE(reused);
  clRaceRecycler::mRetire(*o);
  // The destruction is looked for after a frame; the Ref then tests false because its object is
  // gone.
  game.step();
  EXPECT_FALSE(o);
}
