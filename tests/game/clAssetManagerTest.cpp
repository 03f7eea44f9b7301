/*
 * Places course objects through the asset manager's pools and checks when a hidden object is
 * reused instead of a new one being made. Most cases follow the same cycle: place objects, hide
 * them with mReset, place again, then compare object identity or the instantiation count. The
 * later cases run that cycle over whole stages, built directly, after caching, or by the course
 * viewer from a launch option. The last one checks the same reuse for particle effects, which have
 * a pool of their own. Checkpoints and the manager references are static state shared between
 * cases.
 */
#include <algorithm>

#include "CourseFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/LaunchOptions.h"
#include "src/core/clAssetManager.h"
#include "src/core/clPathManager.h"
#include "src/objects/clCourseViewer.h"
#include "src/objects/clHazard.h"
#include "src/objects/clItem.h"
#include "src/objects/clParticlePool.h"

using engine::Vector3;

// The first two placements must differ because the first object is still active when the second is
// asked for; only hidden entries are reused. After the reset both are hidden, and they come back
// in the order they were made, so c is a and d is b, and the instantiation count stays at 2.
TEST_F(CourseFixture, SameItemTwiceGivesTwoObjectsReusedAfterAReset) {
  clMonoBase* a = place(2, 1, {1, 0.8f, -10});
  clMonoBase* b = place(2, 1, {2, 0.8f, -12});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->object().name(), "Item_01");
  EXPECT_EQ(&a->transform().parent()->object(), &playfield->mGetParentFolder(2)->object());
  assets->mReset();
  EXPECT_FALSE(a->object().activeSelf());
  EXPECT_FALSE(b->object().activeSelf());
  EXPECT_EQ(assets->pItems.size(), 2u) << "a reset hides, it does not empty the pool";
  clMonoBase* c = place(2, 1, {0, 0.8f, -5});
  clMonoBase* d = place(2, 1, {0, 0.8f, -6});
  EXPECT_EQ(c, a);
  EXPECT_EQ(d, b);
  EXPECT_EQ(assets->mGetInstantiationCount(), 2);
  EXPECT_TRUE(c->object().activeSelf());
  EXPECT_EQ(c->transform().position(), Vector3(0, 0.8f, -5));
}

TEST_F(CourseFixture, KindsWithoutAPoolGiveNothing) {
  engine::LogCapture log;
  EXPECT_EQ(assets->mCreateAsset(3, 0), nullptr);
  EXPECT_EQ(assets->mCreateAsset(7, 0), nullptr);
  // Kinds 3 and 7 log one line each, hence 2. A bad number within a pooled kind takes another path
  // and logs its own message, checked at the end.
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "Null List"), 2);
  EXPECT_EQ(assets->mGetAssetSceneObject(), nullptr);
  assets->mSetAssetDefaults(7, 0, {1, 2, 3}, {}, 0);  // nothing selected: nothing happens
  EXPECT_EQ(assets->mCreateAsset(2, 99), nullptr) << "a number outside the catalogue is refused";
  EXPECT_TRUE(log.containsText("no catalogue entry 99 for kind 2"));
}

TEST_F(CourseFixture, DestroyedAndScriptlessPoolEntriesAreLoggedAndSkipped) {
  engine::LogCapture log;
  clMonoBase* gone = place(2, 1, {0, 0.8f, -10});
  ASSERT_NE(gone, nullptr);
  assets->mReset();
  engine::destroy(&gone->object());
  step(1.0f / 60);
  clMonoBase* fresh = place(2, 1, {0, 0.8f, -10});
  EXPECT_NE(fresh, nullptr);
  // The search for a reusable object meets the destroyed entry, logs it once and goes on to make a
  // new object.
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "Null: type: 2 id: 1 name: Item_01"), 1);
  // The dead entry keeps its slot: one destroyed plus one fresh makes 2.
  EXPECT_EQ(assets->pItems.size(), 2u);

  // A pooled object without a level-object component is taken, but stays hidden.
  engine::SceneObject* bare = scene->createObject("Platform_00");
  // It has to be hidden, since an active entry counts as in use and would not be handed out. The
  // null third member is the absent level-object script.
  bare->setActive(false);
  assets->pPlatforms.push_back({bare, &bare->transform(), nullptr});
  EXPECT_EQ(assets->mCreateAsset(1, 0), bare);
  assets->mSetAssetDefaults(1, 0, {1, 0, -5}, {}, 0);
  EXPECT_TRUE(log.contains("Null with Type: 1 Idx: 0"));
  EXPECT_FALSE(bare->activeSelf());
}

TEST_F(CourseFixture, EveryKindIsPlacedAtItsPose) {
  struct Case {
    int type, count;
  };
  // Each pair is a kind and how many numbers of it are placed, counting from 0: items 0 to 6,
  // hazards 0 to 9 and one prop.
  for (Case c : {Case{2, 7}, Case{4, 10}, Case{6, 1}}) {
    for (int id = 0; id < c.count; ++id) {
      SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(id));
      clMonoBase* m = place(c.type, id, {3, 0.5f, -40}, {0, 90, 0}, 2);
      ASSERT_NE(m, nullptr);
      EXPECT_TRUE(m->object().activeSelf());
      EXPECT_TRUE(m->mIsEnabled());
      EXPECT_EQ(m->pID, id);
      EXPECT_EQ(m->pType, c.type);
      EXPECT_TRUE(Vector3::approximately(m->transform().position(), {3, 0.5f, -40}));
      EXPECT_NEAR(m->transform().eulerAngles().y, 90, 0.01);
      // Hazards 5 and 6 end up with behaviour A although 2 was passed in; the others keep the 2.
      bool patrols = c.type == 4 && (id == 5 || id == 6);
      EXPECT_EQ(int(m->pBehavior), patrols ? int(clMonoBase::A) : 2);
      EXPECT_EQ(m->object().tag(), c.type == 2 ? "Item" : c.type == 4 ? "Hazard" : "Prop");
    }
  }
}

// The reset after each stage lets the next one draw on the same objects, so a pool grows only to
// the largest number a single stage needs. If one stage used 5 of an item and another 8, the pool
// would end at 8. The second round runs backwards, so reuse cannot depend on the order of the
// stages.
TEST_F(CourseFixture, PoolsStopGrowingOnceEveryStageWasBuilt) {
  clLevelManager* lm = make<clLevelManager>("Managers/LevelManager");
  ASSERT_TRUE(lm && lm->pLevelDefs);
  clGameRefs::pLevelManager = lm;
  int stages = int(lm->pLevelDefs->pPattern.size());
  engine::LogCapture log;  // every template of every stage loads and places cleanly
  for (int s = 0; s < stages; ++s) {
    EXPECT_GT(clCourseViewer::mBuildStage(s), 0);
    assets->mReset();
  }
  int made = assets->mGetInstantiationCount();
  for (int s = stages - 1; s >= 0; --s) {
    clCourseViewer::mBuildStage(s);
    assets->mReset();
  }
  EXPECT_EQ(assets->mGetInstantiationCount(), made) << "a second round reuses every pooled object";
  // Any captured line fails the test, whatever its level, because building should log nothing.
  for (const std::string& line : log.lines()) ADD_FAILURE() << line;
}

TEST_F(CourseFixture, TheCacheStepsFillThePoolsForEveryStage) {
  clLevelManager* lm = make<clLevelManager>("Managers/LevelManager");
  ASSERT_TRUE(lm && lm->pLevelDefs);
  clGameRefs::pLevelManager = lm;
  int steps = 0;
  while (assets->mPerformCache()) ++steps;
  // The call that returns false still caches the last kind, so it is counted too: with four kinds,
  // three calls would return true and the fourth false.
  EXPECT_EQ(steps + 1, clAssetManager::cASSETLIST_TYPE_COUNT) << "one kind per step";
  EXPECT_FALSE(assets->mPerformCache()) << "nothing is left once every kind is cached";
  EXPECT_GT(assets->pItems.size(), 0u);
  for (const auto* pool : {&assets->pItems, &assets->pHazards, &assets->pProps})
    for (const auto& a : *pool) EXPECT_FALSE(a.pSceneObject->activeSelf()) << "cached objects wait hidden";
  // Taken after caching, so a stage needing even one object more than was cached would raise it.
  const int made = assets->mGetInstantiationCount();
  for (int s = 0; s < int(lm->pLevelDefs->pPattern.size()); ++s) {
    clCourseViewer::mBuildStage(s);
    assets->mReset();
  }
  EXPECT_EQ(assets->mGetInstantiationCount(), made) << "every stage is built from the cached objects";
}

TEST_F(CourseFixture, ThePlayfieldCarriesThePathManager) {
  ASSERT_TRUE(clGameRefs::pPathManager);
  EXPECT_EQ(clGameRefs::pPathManager->transform().parent(), &playfield->transform());
}

TEST_F(CourseFixture, TheCourseViewerBuildsTheChosenStageAndGlides) {
  clGameRefs::mClear();  // the viewer makes its own playfield and managers, as the loader does
  engine::LogCapture log;
  // The option counts stages from 1 and pStage from 0, so "3" gives index 2. It has to stay set
  // until the viewer's first frame has run, and is cleared afterwards so that later tests don't
  // see it.
  engine::launch::set("stage", "3");
  engine::Ref<engine::SceneObject> viewer = engine::instantiate("Scenes/CourseViewer");
  ASSERT_TRUE(viewer);
  step(1.0f / 60);  // the viewer builds on its first frame
  engine::launch::clear();
  auto* v = viewer->getComponent<clCourseViewer>();
  EXPECT_EQ(v->pStage, 2);
  ASSERT_TRUE(clGameRefs::pAssetManager && clGameRefs::pLevelManager && clGameRefs::pPlayfield);
  const auto& pattern = clGameRefs::pLevelManager->pLevelDefs->pPattern[2].pElement;
  size_t placed = clGameRefs::pAssetManager->pItems.size() + clGameRefs::pAssetManager->pHazards.size() +
                  clGameRefs::pAssetManager->pProps.size();
  // The managers are new and nothing has been reset, so the pool sizes together equal the
  // pattern's elements of kinds 2, 4 and 6. Kind 7 elements become checkpoint points instead. The
  // node count is the highest node ID plus one: IDs 0 to 9 give 10 nodes, however many points
  // share an ID.
  size_t expected = 0, checkpoints = 0, nodes = 0;
  for (const auto& e : pattern) {
    expected += (e.pType == 2 || e.pType == 4 || e.pType == 6);
    checkpoints += e.pType == 7;
    if (e.pType == 7) nodes = std::max(nodes, size_t(e.pCheckpoint.pNodeID) + 1);
  }
  EXPECT_EQ(placed, expected);
  EXPECT_GE(nodes, 10u);
  EXPECT_EQ(clGameData::pCheckpoints.size(), nodes);
  size_t points = 0;
  for (const auto& node : clGameData::pCheckpoints) points += node.size();
  EXPECT_EQ(points, checkpoints);
  engine::Transform* camera = viewer->transform().find("MainCamera");
  ASSERT_NE(camera, nullptr);
  float z = camera->position().z;
  // Sixty steps of 1/60 make one second, so the camera moves pSpeed units towards negative z while
  // its height holds.
  step(1.0f / 60, 60);
  EXPECT_NEAR(camera->position().z, z - v->pSpeed, 0.2f);
  EXPECT_NEAR(camera->position().y, 22.76f, 1e-4);
  for (const std::string& line : log.lines())
    EXPECT_TRUE(line.rfind("ERROR", 0) != 0 && line.rfind("WARNING", 0) != 0) << line;
  clGameData::pCheckpoints.clear();
}

TEST_F(CourseFixture, AFinishedEffectIsHiddenAndPlayedAgain) {
  clParticlePool* pool = clParticlePool::mGet();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(clParticlePool::mGet(), pool) << "one pool per playfield";
  engine::Transform* folder = playfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE);
  // Read once the pool exists, so the differences below count effects only.
  const int64_t made = engine::instantiationCount();
  engine::SceneObject* fx = clParticlePool::mFire(clGameDefs::cPARTICLE_GRAB_ITEM, folder, {1, 2, -30});
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().parent(), folder);
  EXPECT_EQ(fx->transform().position(), Vector3(1, 2, -30));
  step(1.0f / 60, 4);
  auto* burst = fx->getComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  EXPECT_GT(burst->particleCount(), 0);
  // Three seconds, enough for the burst to end and the pool to hide it.
  step(1.0f / 60, 3 * 60);
  EXPECT_FALSE(fx->activeSelf()) << "hidden once it has ended, not destroyed";
  EXPECT_EQ(pool->mPlayingCount(), 0);

  engine::SceneObject* again = clParticlePool::mFire(clGameDefs::cPARTICLE_GRAB_ITEM, folder, {0, 1, -50});
  EXPECT_EQ(again, fx);
  EXPECT_EQ(engine::instantiationCount(), made + 1);
  step(1.0f / 60, 4);
  EXPECT_GT(burst->particleCount(), 0) << "it plays again from the start";

  // The course reset destroys what is under the particle folder: parked first, the effect stays.
  pool->mParkAll();
  playfield->mReset();
  step(1.0f / 60);
  EXPECT_EQ(pool->mCount(clGameDefs::cPARTICLE_GRAB_ITEM), 1);
  // The number is a total to reach, not an amount to add: one effect is already there, so two are
  // made, taking the count from made + 1 to made + 3.
  pool->mWarm(clGameDefs::cPARTICLE_GRAB_ITEM, 3);
  EXPECT_EQ(pool->mCount(clGameDefs::cPARTICLE_GRAB_ITEM), 3);
  EXPECT_EQ(engine::instantiationCount(), made + 3);
}
