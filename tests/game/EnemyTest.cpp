// The rival racer and the racer templates: placement and start, the speed ramps, the rubber band,
// path following, the step cap, item reactions, a whole run along a path, and the templates'
// parts, strokes and labels.
#include <gmock/gmock.h>

#include <cmath>
#include <memory>

#include "RaceFixture.h"
#include "engine/render/Camera.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clPathManager.h"
#include "src/objects/clItem.h"
#include "src/race/clEnemy.h"
#include "src/race/clEngine.h"
#include "src/race/clRacerLook.h"

namespace {

class EnemyTest : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    engine::SceneObject* o = scene->createObject("PathManager");
    paths = o->addComponent<clPathManager>();
    step(kStep);  // the path manager starts (and empties itself) before a path is given
  }

  // One path, written as the path files are: node 0, then the rest from the end backwards.
  void givePath(std::vector<engine::Vector2> aNodes) {
    paths->pPath = {clPathManager::stPath{std::move(aNodes)}};
    paths->pPathIndexList = {0};
  }

  // The rival as the race engine places it: root at (0, -2, 0) turned round, start offset, top speed.
  clEnemy* makeEnemy(const std::string& aTemplate = "Game/Enemies/Enemy_00", float aMaxSpeed = 9.5f) {
    engine::Ref<engine::SceneObject> o = engine::instantiate(aTemplate);
    EXPECT_TRUE(o) << aTemplate;
    if (!o) return nullptr;
    o->transform().setPosition({0, -2, 0});
    o->transform().setEulerAngles({0, 180, 0});
    clEnemy* e = o->getComponent<clEnemy>();
    e->mSetParameters(1, {-2, -2, -5}, aMaxSpeed);
    return e;
  }
  // Puts the rival's real transform at a ground point (x, z), keeping its height.
  static void putAt(clEnemy& e, float x, float z) {
    engine::Vector3 p = e.pReal.pTransform->position();
    e.pReal.pTransform->setPosition({x, p.y, z});
  }

  clPathManager* paths = nullptr;
};

TEST_F(EnemyTest, StartsLevelWithThePlayerAndInsertsTheStartNodeBehindIt) {
  givePath({{-2, -12}, {0, -206}, {1, -100}});
  clEnemy* e = makeEnemy();
  step(kStep);
  ASSERT_EQ(e->pPrgCtrl, clEnemy::enPrgCtrl::Move);
  const engine::Vector3 w = e->pReal.pTransform->position();
  // The start offset (y -2 under a root at -2) puts the real transform inside the riverbed; the
  // rival still stands on its top, at the height the player keeps: riverbed -2.7 + 2.7 - 2.
  EXPECT_NEAR(w.y, -2.0f, 1e-3f);
  EXPECT_NEAR(w.x, 2.0f, 1e-4f);  // (-2, -2, -5) under a root turned round
  EXPECT_NEAR(w.z, 5.0f, 1e-4f);
  EXPECT_EQ(e->pVisual.pTransform->position(), w);
  ASSERT_EQ(e->pPath.pNodes.size(), 4u);
  // Three units from where the rival was placed (before it found the ground), along the 3D line
  // away from node 0, at that height.
  const engine::Vector3 placed{2, -4, 5};
  const engine::Vector3 start = e->pPath.pNodes[1];
  const engine::Vector3 away = (placed - engine::Vector3{-2, 0, -12}).normalized() * 3.0f;
  EXPECT_TRUE(engine::Vector3::approximately(start, {placed.x + away.x, placed.y, placed.z + away.z}, 1e-4f));
  EXPECT_EQ(e->pPath.pTargetNode, (engine::Vector3{-2, 0, -12}));
  EXPECT_EQ(clGameData::pRacers[1].pID, 1);
}

TEST_F(EnemyTest, WithoutAPathItHeadsForTheGoal) {
  clGameData::pStage.pTargetGoal = {0, 0, -200};
  clEnemy* e = makeEnemy();
  step(kStep);
  ASSERT_EQ(e->pPath.pNodes.size(), 2u);
  EXPECT_EQ(e->pPath.pNodes[0], (engine::Vector3{0, 0, -200}));
}

TEST_F(EnemyTest, SpeedRampsToItsTopSpeedAndChangesEverySecondNode) {
  clEnemy* e = makeEnemy("Game/Enemies/Enemy_01", 9.5f);
  e->pSpeed.pCtrl = clEnemy::enSpeedCtrl::Accelerate;
  for (int i = 0; i < 60; ++i) e->mSpeedControl(kStep);
  EXPECT_NEAR(e->pSpeed.pValue, 4.75f, 1e-3f);  // half way along the smooth step after 1 s
  for (int i = 0; i < 61; ++i) e->mSpeedControl(kStep);
  EXPECT_NEAR(e->pSpeed.pValue, 9.5f, 1e-4f);
  EXPECT_EQ(e->pSpeed.pCtrl, clEnemy::enSpeedCtrl::Default);

  e->mSetSpeedChange();
  EXPECT_FALSE(e->pSpeed.pChange.pEnabled);  // the first node passed changes nothing
  e->mSetSpeedChange();
  ASSERT_TRUE(e->pSpeed.pChange.pEnabled);
  const float target = e->pSpeed.pChange.pTarget;
  EXPECT_THAT(clEnemy::cENEMY_MAX_SPEED, testing::Contains(target));
  for (int i = 0; i < 61; ++i) {
    e->mSpeedControl(kStep);
    e->mSpeedChange(kStep);
  }
  EXPECT_NEAR(e->pSpeed.pValue, target, 1e-4f);
  EXPECT_FALSE(e->pSpeed.pChange.pEnabled);
}

TEST_F(EnemyTest, RubberBandFollowsTheNodesAgainstThePlayer) {
  struct Case {
    const char* what;
    int enemyNode, playerNode;
    float enemyDist, playerDist;
    float after2_5s, after5s;
  };
  const Case cases[] = {
      {"one node behind", 1, 2, 250, 180, 0.75f, 1.5f},
      {"one node ahead", 2, 1, 180, 250, -0.25f, -0.5f},
      {"same node, the player closer", 1, 1, 250, 240, 0.75f, 1.5f},
      {"same node, the rival closer", 1, 1, 240, 250, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clEnemy* e = makeEnemy();
    e->pNodeID = c.enemyNode;
    clGameData::pRacers[1].pDistGoal = c.enemyDist;
    clGameData::pRacers[0].pCheckpointNodeID = c.playerNode;
    clGameData::pRacers[0].pDistGoal = c.playerDist;
    for (int i = 0; i < 150; ++i) e->mProximity(kStep);  // the first 2.5 s give nothing
    EXPECT_EQ(e->pSpeed.pProximity, 0.0f);
    for (int i = 0; i < 150; ++i) e->mProximity(kStep);
    EXPECT_NEAR(e->pSpeed.pProximity, c.after2_5s, 0.02f);
    for (int i = 0; i < 150; ++i) e->mProximity(kStep);
    EXPECT_NEAR(e->pSpeed.pProximity, c.after5s, 0.02f);
  }
}

TEST_F(EnemyTest, RubberBandInTheSameNodeIsReleasedOnceTheRivalLeads) {
  clEnemy* e = makeEnemy();
  clGameData::pRacers[1].pDistGoal = 250;
  clGameData::pRacers[0].pDistGoal = 240;
  for (int i = 0; i < 600; ++i) e->mProximity(kStep);
  EXPECT_NEAR(e->pSpeed.pProximity, 1.5f, 1e-3f);
  clGameData::pRacers[1].pDistGoal = 230;  // the rival gets ahead: the extra speed fades out
  for (int i = 0; i < 300; ++i) e->mProximity(kStep);
  EXPECT_NEAR(e->pSpeed.pProximity, 0.0f, 1e-3f);
  clGameData::pRacers[0].pDistGoal = 220;  // behind again in the same node: no second boost
  for (int i = 0; i < 300; ++i) e->mProximity(kStep);
  EXPECT_NEAR(e->pSpeed.pProximity, 0.0f, 1e-3f);
}

TEST_F(EnemyTest, PathFollowingSteersNodeByNodeAndTakesCornersAtTheirMidpoints) {
  // Nodes 0..4 as the rival keeps them; the course runs towards -z.
  const std::vector<engine::Vector3> nodes = {{0, 0, -10}, {0, 0, 5}, {0, 0, -60}, {10, 0, -40}, {0, 0, -20}};
  struct Case {
    const char* what;
    int index;
    float x, z;
    int wantIndex;
    engine::Vector3 wantTarget;
  };
  const Case cases[] = {
      {"along segment 0: node 0", 0, 0, 0, 0, nodes[0]},
      {"past node 0: the last node next", 0, 0, -12, 4, nodes[4]},
      {"along the last segment", 4, 0, -15, 4, nodes[4]},
      {"past node 4: node 3", 4, 2, -25, 3, nodes[3]},
      {"past node 3, outside both its segments: the corner's midpoint", 3, 13, -39.5f, 3,
       (nodes[3] + nodes[2]) * 0.5f},
      {"beyond the far end of its segment: on to the next node", 3, -2, -16, 4, nodes[4]},
      {"beyond the far end, outside the next segment: the midpoint", 3, -3, -20.5f, 3,
       (nodes[3] + nodes[4]) * 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clEnemy* e = makeEnemy();
    e->pPath.pNodes = nodes;
    e->pPath.pNodeIndex = c.index;
    putAt(*e, c.x, c.z);
    e->mPathFollowing();
    EXPECT_EQ(e->pPath.pNodeIndex, c.wantIndex);
    EXPECT_TRUE(engine::Vector3::approximately(e->pPath.pTargetNode, c.wantTarget, 1e-4f));
  }
}

TEST_F(EnemyTest, PassingNodeTwoEndsTheRace) {
  clEnemy* e = makeEnemy();
  step(kStep);
  e->pPath.pNodes = {{0, 0, -10}, {0, 0, 5}, {0, 0, -60}, {0, 0, -30}};
  e->pPath.pNodeIndex = 2;
  e->pSpeed.pValue = 9.8f;
  putAt(*e, 0, -61);
  e->mPathFollowing();
  EXPECT_EQ(e->pPrgCtrl, clEnemy::enPrgCtrl::Goal);
  EXPECT_FALSE(e->pCollider->enabled());
  EXPECT_EQ(e->pSpeed.pCtrl, clEnemy::enSpeedCtrl::Decelerate);
  EXPECT_EQ(e->pSpeed.pSource, 9.8f);
}

TEST_F(EnemyTest, NeverMovesMoreThanOneUnitAFrame) {
  clEnemy* e = makeEnemy();
  step(kStep);
  e->pPath.pTargetNode = {2, 0, -100};
  for (float speed : {10.0f, 59.0f, 61.0f, 1000.0f}) {
    SCOPED_TRACE(speed);
    e->pSpeed.pValue = speed;
    const engine::Vector3 before = e->pReal.pTransform->position();
    e->mMove(kStep);
    const float moved = engine::Vector3::distance(before, e->pReal.pTransform->position());
    EXPECT_NEAR(moved, std::fmin(speed * kStep, 1.0f), 1e-4f);
  }
}

TEST_F(EnemyTest, PaddlesWithTheHandOnTheSideItTurnsTo) {
  struct Case {
    const char* what;
    float targetX;
    int wantState;
  };
  const Case cases[] = {{"turning to the screen's left (-x)", -40, clEnemy::cANIMATION_LEFT_HAND},
                        {"turning to the screen's right (+x)", 40, clEnemy::cANIMATION_RIGHT_HAND}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clEnemy* e = makeEnemy();
    step(kStep);
    e->pSpeed.pValue = 10;
    e->pPath.pTargetNode = {c.targetX, 0, -40};
    for (int i = 0; i < 10; ++i) e->mMove(kStep);
    EXPECT_EQ(e->pAnimDir.pID, c.wantState);
    EXPECT_EQ(e->pAnimator->currentStateHash(0), c.wantState);
    // Heading straight at the target for a while: back to idle.
    e->pPath.pTargetNode = e->pReal.pTransform->position() + e->pReal.pTransform->forward() * 50.0f;
    e->pPath.pTargetNode.y = 0;
    for (int i = 0; i < 120; ++i) e->mMove(kStep);
    EXPECT_EQ(e->pAnimDir.pID, clEnemy::cANIMATION_IDLE);
  }
}

TEST_F(EnemyTest, RunsItsPathToTheEndOnTheWater) {
  // Written from the start: (-2, -12), (1, -30), (0, -70) past the end; stored end first.
  givePath({{-2, -12}, {0, -70}, {1, -30}});
  clEnemy* e = makeEnemy("Game/Enemies/Enemy_02", 9.7f);
  step(kStep);
  e->mEnabled(true);
  float highest = -100, lowest = 100;
  for (int i = 0; i < 60 * 12 && e->pPrgCtrl == clEnemy::enPrgCtrl::Move; ++i) {
    step(kStep);
    const float y = e->pReal.pTransform->position().y;
    highest = std::fmax(highest, y);
    lowest = std::fmin(lowest, y);
  }
  EXPECT_EQ(e->pPrgCtrl, clEnemy::enPrgCtrl::Goal);
  EXPECT_LT(e->pReal.pTransform->position().z, -69.0f);
  EXPECT_NEAR(highest, -2.0f, 1e-3f);
  EXPECT_NEAR(lowest, -2.0f, 1e-3f);
  EXPECT_EQ(clGameData::pEnemy.pPosition, e->pReal.pTransform->position());
  // It slows to a stop over 2 s, going straight on.
  run(2.1f);
  EXPECT_EQ(e->pSpeed.pValue, 0.0f);
}

TEST_F(EnemyTest, ItemsSpeedItUpSlowItDownOrGetThrownAtThePlayer) {
  clEnemy* e = makeEnemy();
  step(kStep);
  e->pSpeed.pValue = 10;
  e->pSpeed.pCtrl = clEnemy::enSpeedCtrl::Default;
  auto collider = [](clMonoBase* item) { return item->object().getComponent<engine::BoxCollider>(); };

  // A cake lying on the course is picked up and flies at the player; the rival feels nothing.
  auto* cake = place<clItem_04>(clGameDefs::cGAME_ELEMENT_ITEM, 4, {0, 0.8f, -20});
  ASSERT_TRUE(cake);
  e->mEventContactEnter(*collider(cake));
  EXPECT_FALSE(cake->mIsIdle());
  EXPECT_FALSE(e->pSpeed.pDrag.pEnabled);

  // A tomato the player threw: slowed to half, splashed, arms flying, for 2 s.
  auto* tomato = place<clItem_05>(clGameDefs::cGAME_ELEMENT_ITEM, 5, {0, 0.8f, -20});
  tomato->mEventPlayerContact();
  e->mEventContactEnter(*collider(tomato));
  EXPECT_FALSE(collider(tomato)->enabled());
  EXPECT_TRUE(e->pTomato->object().activeSelf());
  EXPECT_EQ(e->mTotalSpeed(), 5.0f);
  for (int i = 0; i < 60; ++i) {
    e->mSpeedControl(kStep);
    e->mSpecials(kStep);
  }
  EXPECT_NEAR(e->mTotalSpeed(), 7.5f, 0.1f);
  for (int i = 0; i < 62; ++i) {
    e->mSpeedControl(kStep);
    e->mSpecials(kStep);
  }
  EXPECT_EQ(e->mTotalSpeed(), 10.0f);
  EXPECT_FALSE(e->pTomato->object().activeSelf());

  // A boost: 10 more, back to nothing over 1 s.
  auto* boost = place<clItem_06>(clGameDefs::cGAME_ELEMENT_ITEM, 6, {0, 0.8f, -20});
  e->mEventContactEnter(*collider(boost));
  e->mSpeedControl(kStep);
  EXPECT_NEAR(e->mTotalSpeed(), 20.0f - 10.0f * kStep, 1e-3f);
  EXPECT_FALSE(collider(boost)->enabled());

  // Once at the goal, contacts do nothing.
  e->mReachGoal();
  auto* coin = place<clItem_01>(clGameDefs::cGAME_ELEMENT_ITEM, 1, {0, 0.8f, -20});
  e->mEventContactEnter(*collider(coin));
  EXPECT_TRUE(collider(coin)->enabled());
}

TEST_F(EnemyTest, ACakeThePlayerThrowsReachesTheRivalsSphereAndSpinsIt) {
  // The projectile flies at the rival's real transform (2 under the water line); the trigger
  // sphere must reach down to it while still touching what floats on the water.
  givePath({{2, -40}, {2, -220}, {2, -120}});
  clEnemy* e = makeEnemy();
  step(kStep);
  e->mEnabled(true);
  run(1.0f);
  auto* cake = place<clItem_04>(clGameDefs::cGAME_ELEMENT_ITEM, 4, {2, 0.8f, -30});
  ASSERT_TRUE(cake);
  cake->mEventPlayerContact();
  bool spun = false;
  for (int i = 0; i < 120 && !spun; ++i) {
    step(kStep);
    spun = e->pItemCake.pEnabled;
  }
  EXPECT_TRUE(spun);
}

// The cake gets to the rival within one frame (thrown from level with it): it was never seen
// touching the rival's sphere, and reaching it is the hit all the same.
TEST_F(EnemyTest, ACakeThatGetsThereBetweenTwoFramesStillHits) {
  clEnemy* e = makeEnemy();
  engine::SceneObject* eo = scene->createObject("Engine");
  clEngine* race = eo->addComponent<clEngine>();
  clGameRefs::pEngine = std::make_unique<clGenericHolder<clEngine>>();
  clGameRefs::pEngine->mAssign(*eo);
  step(kStep);  // the engine's first frame (no templates here: it builds nothing)
  race->pEnemies[0] = e;
  const engine::Vector3 at = e->pReal.pTransform->position();
  clGameData::pEnemy.pPosition = at;
  auto* cake = place<clItem_04>(clGameDefs::cGAME_ELEMENT_ITEM, 4, {at.x + 3, 0.8f, at.z});
  ASSERT_TRUE(cake);
  cake->mEventPlayerContact();
  step(1.0f / 20.0f);
  EXPECT_FALSE(cake->object().activeSelf());
  EXPECT_TRUE(e->pItemCake.pEnabled);
  EXPECT_FALSE(cake->object().getComponent<engine::BoxCollider>()->enabled()) << "one hit";
}

// --- the racer templates -------------------------------------------------------------------------

class RacerTemplateTest : public EnemyTest, public testing::WithParamInterface<const char*> {};

struct RacerParts {
  engine::Animator* animator = nullptr;
  engine::SphereCollider* collider = nullptr;
  clRacerParts::stVisual* visual = nullptr;
  clRacerParts::stRank* rank = nullptr;
  engine::Transform* real = nullptr;
  engine::Transform* tomato = nullptr;
};

RacerParts partsOf(engine::SceneObject& o) {
  if (auto* p = o.getComponent<clPlayer>())
    return {p->pAnimator.get(), p->pCollider.get(),        &p->pVisual,
            &p->pRank,          p->pReal.pTransform.get(), p->pTomato.get()};
  auto* e = o.getComponent<clEnemy>();
  if (!e) return {};
  return {e->pAnimator.get(), e->pCollider.get(),        &e->pVisual,
          &e->pRank,          e->pReal.pTransform.get(), e->pTomato.get()};
}

TEST_P(RacerTemplateTest, HasEveryPartFacesTheCameraAndPaddlesWithTheTurningSide) {
  const std::string path = GetParam();
  const bool rival = path.find("Enemies") != std::string::npos;
  engine::Ref<engine::SceneObject> o = engine::instantiate(path);
  ASSERT_TRUE(o);
  o->transform().setPosition({0, -2, 0});
  if (rival) o->transform().setEulerAngles({0, 180, 0});
  RacerParts p = partsOf(*o);
  ASSERT_TRUE(p.animator && p.collider && p.real && p.tomato);
  for (int s : {clEnemy::cANIMATION_IDLE, clEnemy::cANIMATION_LEFT_HAND, clEnemy::cANIMATION_RIGHT_HAND,
                clEnemy::cANIMATION_ARMS_EMPTY, clEnemy::cANIMATION_ARMS_FLY})
    EXPECT_TRUE(p.animator->hasState(s));
  EXPECT_TRUE(p.collider->isTrigger);
  EXPECT_EQ(&p.collider->transform(), p.real);
  EXPECT_EQ(p.real->object().layer(), engine::layers::nameToLayer(rival ? "Enemy" : "Player"));
  ASSERT_TRUE(p.visual->pTransform && p.visual->pMesh && p.visual->pBoPivot);
  ASSERT_TRUE(p.rank->pTransform && p.rank->pText && p.rank->pCrown && p.rank->pX);
  EXPECT_FALSE(p.tomato->object().activeSelf());

  // The model looks along -z, towards the race camera, whichever way the racer's axes point.
  const engine::Vector3 face = p.visual->pMesh->rotation() * engine::Vector3{0, 0, -1};
  EXPECT_NEAR(face.z, -1.0f, 1e-3f);
  // The float sits on the water line when the real transform keeps the racers' height (-2).
  EXPECT_NEAR(p.visual->pMesh->position().y, 0.0f, 1e-3f);

  // Turning left (the heading grows) paddles with the arm on the screen's left (-x).
  engine::Transform* armL = p.visual->pBoPivot->find("Character/Torso/ArmL");
  engine::Transform* armR = p.visual->pBoPivot->find("Character/Torso/ArmR");
  ASSERT_TRUE(armL && armR);
  EXPECT_LT(armL->position().x, armR->position().x);
  p.animator->play(clEnemy::cANIMATION_IDLE);
  p.animator->advance(0.3f);
  const engine::Quaternion idleL = armL->localRotation(), idleR = armR->localRotation();
  p.animator->play(clEnemy::cANIMATION_LEFT_HAND);
  float swingL = 0, swingR = 0;
  for (int i = 0; i < 42; ++i) {
    p.animator->advance(kStep);
    swingL = std::fmax(swingL, engine::Quaternion::angle(idleL, armL->localRotation()));
    swingR = std::fmax(swingR, engine::Quaternion::angle(idleR, armR->localRotation()));
  }
  EXPECT_GT(swingL, 45.0f);
  EXPECT_LT(swingR, 25.0f);
}

// Between strokes the splashes are switched off, not drawn shrunk to nothing.
TEST_P(RacerTemplateTest, SplashesShowOnlyOnTheStrokeSide) {
  engine::Ref<engine::SceneObject> o = engine::instantiate(GetParam());
  ASSERT_TRUE(o);
  RacerParts p = partsOf(*o);
  engine::Transform* left = p.visual->pBoPivot->find("Character/SplashL");
  engine::Transform* right = p.visual->pBoPivot->find("Character/SplashR");
  ASSERT_TRUE(left && right);
  p.animator->play(clEnemy::cANIMATION_IDLE);
  step(kStep, 30);
  EXPECT_FALSE(left->object().activeSelf());
  EXPECT_FALSE(right->object().activeSelf());
  p.animator->play(clEnemy::cANIMATION_LEFT_HAND);
  bool leftSeen = false, rightSeen = false;
  for (int i = 0; i < 42; ++i) {
    step(kStep);
    leftSeen = leftSeen || left->object().activeSelf();
    rightSeen = rightSeen || right->object().activeSelf();
  }
  EXPECT_TRUE(leftSeen);
  EXPECT_FALSE(rightSeen);
}

INSTANTIATE_TEST_SUITE_P(AllRacers, RacerTemplateTest,
                         testing::Values("Game/Players/Player_01", "Game/Enemies/Enemy_00",
                                         "Game/Enemies/Enemy_01", "Game/Enemies/Enemy_02",
                                         "Game/Enemies/Enemy_03"));

TEST_F(EnemyTest, RankLabelShowsThePlaceWithACrownOverTheLeaderFacingTheCamera) {
  engine::SceneObject* cam = scene->createObject("MainCamera");
  cam->setTag("MainCamera");
  cam->addComponent<engine::Camera>();
  cam->transform().setPosition({0, 12, -27});  // as the race camera: ahead of the racers, looking back
  cam->transform().setEulerAngles({25, 0, 0});
  clEnemy* e = makeEnemy("Game/Enemies/Enemy_03");
  clRacerParts::stRank& r = e->pRank;
  clRacerLook::mShowRank(r, 0);
  EXPECT_FALSE(r.pTransform->object().activeSelf());  // nobody ranked before the start
  clRacerLook::mShowRank(r, 1);
  EXPECT_TRUE(r.pTransform->object().activeInHierarchy());
  EXPECT_EQ(r.pText->text, "1");
  EXPECT_TRUE(r.pCrown->object().activeSelf());
  EXPECT_LT(engine::Quaternion::angle(r.pTransform->rotation(), cam->transform().rotation()), 0.01f);
  clRacerLook::mShowRank(r, 2);
  EXPECT_EQ(r.pText->text, "2");
  EXPECT_FALSE(r.pCrown->object().activeSelf());
  // Far up the river the label would sit under the top bar and the score: it is not shown.
  e->transform().setPosition({0, -2, 60});
  clRacerLook::mShowRank(r, 2);
  EXPECT_FALSE(r.pTransform->object().activeSelf());
  e->transform().setPosition({0, -2, 0});
  clRacerLook::mShowRank(r, 2);
  EXPECT_TRUE(r.pTransform->object().activeSelf());
}

}  // namespace
