/*
 * Checks the static text, number, vector, angle and plane-geometry helpers against fixed inputs
 * and exact or near results. Most tests call the helpers directly; the parent search builds a bare
 * scene, and the particle test runs a headless game with an extra resource folder. The clock and
 * the engine time are process-wide, so the tests that change them put them back before they end.
 * Border cases are listed on purpose, because similar helpers differ in whether a limit counts as
 * inside.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <tuple>

#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "src/util/clAuxFunctions.h"
#include "src/util/clGeoFunctions.h"

using engine::Vector3;

// The second number is a minimum count of digits, not a limit: 1234567 with 4 keeps all seven.
// Zeros added in front are grouped too, so 7 with 5 gives 00,007, and a minus sign is not counted,
// so -5 with 4 gives -0,005. A width of 3 leaves out the comma even for 1234, and a width of 8
// adds no zeros to 5.
TEST(AuxFunctions, FormatsWithCommaGroups) {
  struct Case {
    int value, digits;
    const char* text;
  } cases[] = {{1234567, 4, "1,234,567"},
               {5, 4, "0,005"},
               {5, 8, "5"},
               {5, 2, "05"},
               {42, 3, "042"},
               {7, 5, "00,007"},
               {123, 6, "000,123"},
               {1, 7, "0,000,001"},
               {-5, 4, "-0,005"},
               {1234, 3, "1234"}};
  for (const Case& c : cases) EXPECT_EQ(clAuxFunctions::mFormatValue(c.value, c.digits), c.text) << c.value;
  // Without a width the number is grouped but not padded.
  EXPECT_EQ(clAuxFunctions::mFormatValue(1234567), "1,234,567");
  EXPECT_EQ(clAuxFunctions::mFormatValue(999), "999");
  EXPECT_EQ(clAuxFunctions::mFormatValue(-1000), "-1,000");
  EXPECT_EQ(clAuxFunctions::mFormatValue(0), "0");
  EXPECT_EQ(clAuxFunctions::mFormatMoneyValue(2500), "$2,500");
}

// A line breaks at a space when the next word would no longer fit, and the space stays at the end
// of the line. With 8, "aaa bbb" takes 7 characters and fits, while adding " ccc" would make 11.
// The last line gets its line feed too.
TEST(AuxFunctions, WrapsAfterSpaces) {
  EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCount(5, "aaa bbb ccc"), "aaa \nbbb \nccc\n");
  EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCount(8, "aaa bbb ccc"), "aaa bbb \nccc\n");
  // A space at the very end of a line never adds a break.
  EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCount(2, "ab \ncd"), "ab \ncd\n");
  // The count is of characters: two accented letters and a space are three, not five.
  EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCount(5, "éé bb"), "éé bb\n");
  // The text has five characters, so at 4 the second word moves down.
  EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCount(4, "éé bb"), "éé \nbb\n");
  // Without the line feed after each input line, two lines are joined directly.
  EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCountNoReturnAtTheEnd(20, "one\ntwo"), "onetwo");
  // Only the line feed after an input line is dropped; the breaks made by wrapping remain.
  EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCountNoReturnAtTheEnd(5, "aaa bbb ccc"), "aaa \nbbb \nccc");
}

TEST(AuxFunctions, SmallTextTools) {
  EXPECT_EQ(clAuxFunctions::mReverseString("abc"), "cba");
  // The accented letter takes two bytes in UTF-8, so a reversal byte by byte would break it.
  EXPECT_EQ(clAuxFunctions::mReverseString("aé"), "éa");
  // The cut is at the first space, which goes as well; a text without one comes back whole.
  EXPECT_EQ(clAuxFunctions::mRemoveCharsAfterSpaceInString("Jelly94 rocks"), "Jelly94");
  EXPECT_EQ(clAuxFunctions::mRemoveCharsAfterSpaceInString("alone"), "alone");
  // Counts decimal digits, with both sides of several powers of ten covered. Zero counts as one
  // digit, and -50 gives 1 rather than 2.
  struct {
    int n, count;
  } counts[] = {{0, 1},     {-50, 1},    {9, 1},       {10, 2},       {999, 3},       {9999, 4},
                {10000, 5}, {999999, 6}, {9999999, 7}, {99999999, 8}, {999999999, 9}, {1000000000, 10}};
  for (auto c : counts) EXPECT_EQ(clAuxFunctions::mGetNumberCount(c.n), c.count) << c.n;
  std::string id = clAuxFunctions::mGetUniqueIdentifier();
  EXPECT_TRUE(
      std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
      << id;
  EXPECT_NE(id, clAuxFunctions::mGetUniqueIdentifier());
}

TEST(AuxFunctions, NumberMixerIsAPermutation) {
  // The -1 filling exposes a slot that was not written: it would sort to the front, where 0 is
  // expected. The argument 103 is the highest value, so 104 slots hold 0 to 103 once each.
  std::vector<int> a(104, -1);
  clAuxFunctions::mGetNumberMixer(a, 103);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 104; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
  std::vector<int> s = {1, 2, 3, 4, 5, 6, 7, 8};
  clAuxFunctions::mShuffle(s);
  std::sort(s.begin(), s.end());
  EXPECT_EQ(s, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// A seeded run repeats every draw the game makes, including fresh generators and identifiers.
TEST(AuxFunctions, DrawsRepeatUnderASeededClock) {
  // Clock and generator both start from 11 in each run, so a draw that took its seed from
  // elsewhere would make the two results differ.
  auto run = [] {
    engine::ManualClock clock(11);
    engine::setClock(&clock);
    engine::random::seed(11);
    std::vector<int> mixed(104, -1), shuffled = {1, 2, 3, 4, 5, 6, 7, 8};
    clAuxFunctions::mGetNumberMixer(mixed, 103);
    clAuxFunctions::mShuffle(shuffled);
    std::string id = clAuxFunctions::mGetUniqueIdentifier();
    // The clock is a local of this lambda, so it must be detached before the return or the engine
    // would keep a dangling pointer.
    engine::setClock(nullptr);
    return std::make_tuple(mixed, shuffled, id);
  };
  auto first = run();
  EXPECT_EQ(first, run());
  // A shuffle that did nothing would also repeat, so the order must have changed.
  EXPECT_NE(std::get<1>(first), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(AuxFunctions, VectorsAndAngles) {
  const Vector3 a{0, 0, 0}, b{2, 0, 0}, c{2, 0, 4};
  // The path runs through all three points: 0.5 is the middle one and 1 the last. A parameter of
  // -1 is held at the first point.
  EXPECT_EQ(clAuxFunctions::mLerp3Values(a, b, c, 0.5f), b);
  EXPECT_EQ(clAuxFunctions::mLerp3Values(a, b, c, 1.0f), c);
  EXPECT_EQ(clAuxFunctions::mLerp3Values(a, b, c, -1.0f), a);
  EXPECT_FALSE(clAuxFunctions::mIsApproximately(1.0f, 1.5f, 0.5f));                            // strict
  EXPECT_TRUE(clAuxFunctions::mIsApproximately(Vector3{0, 0, 0}, Vector3{0.5f, 0, 0}, 0.5f));  // inclusive
  // The third vector is the axis that decides the sign, so swapping the first two turns 90 into
  // -90.
  EXPECT_NEAR(clAuxFunctions::mAngleSigned({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
  EXPECT_NEAR(clAuxFunctions::mAngleSigned({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f, 1e-4f);
  // The result is a full-circle heading, so the negative x direction gives 270 and not -90.
  EXPECT_NEAR(clAuxFunctions::mGetAngleFromVector3({-1, 0, 0}), 270.0f, 1e-3f);
  EXPECT_NEAR(clAuxFunctions::mGetAngleFromVector3({1, 0, 0}), 90.0f, 1e-3f);
  // From 170 to -170 the short way crosses 180, which makes 20 and not -340.
  EXPECT_NEAR(clAuxFunctions::mGetSignedAngleOn2DPlane(engine::Quaternion::euler(0, 170, 0),
                                                       engine::Quaternion::euler(0, -170, 0)),
              20.0f, 1e-3f);
  // The point is projected on the line from a to b: 3 * 2 / (2 * 2) = 1.5. Its height of 5 drops
  // out.
  EXPECT_NEAR(clAuxFunctions::mGetPercentageAlong(a, b, {3, 5, 0}), 1.5f, 1e-6f);  // not clamped
  // Heights 7 and -2 are ignored, which leaves a 3-4-5 triangle.
  EXPECT_NEAR(clAuxFunctions::mGetDistanceBetweenVectorsXZ({0, 7, 0}, {3, -2, 4}), 5.0f, 1e-6f);
  // The offset from the pivot is (1, 0, 0); a 90 degree turn about y makes it (0, 0, -1), which
  // added to the pivot gives (1, 0, 0).
  Vector3 p = clAuxFunctions::mRotatePointAroundPivot({2, 0, 1}, {1, 0, 1}, {0, 90, 0});
  EXPECT_NEAR(p.x, 1.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  // The last argument is a length in units, not a fraction: 3 of the 10 units.
  Vector3 q = clAuxFunctions::mLerpByDistance({0, 0, 0}, {0, 0, 10}, 3);
  EXPECT_NEAR(q.z, 3.0f, 1e-6f);
}

TEST(AuxFunctions, ParentByNameLooksAtMost98ParentsUp) {
  engine::Scene scene;
  std::vector<engine::SceneObject*> chain;
  engine::SceneObject* top = scene.createObject("RiverRoot");
  engine::Transform* parent = &top->transform();
  for (int i = 0; i < 99; ++i) {
    engine::SceneObject* o = scene.createObject("Link" + std::to_string(i), parent);
    parent = &o->transform();
    chain.push_back(o);
  }
  // From the deepest link, the root is 99 parents up: one too far.
  EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(&chain.back()->transform(), "river"), nullptr);
  // From the next link it is 98 up, matched without regard to case.
  EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(&chain[97]->transform(), "RIVER"), &top->transform());
  // The search begins with the object itself, so a link can find its own name.
  EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(&chain[5]->transform(), "link5"),
            &chain[5]->transform());

  std::vector<engine::SceneObject*> all;
  // Below Link95 are Link96, Link97 and Link98. The start object is not in the list.
  clAuxFunctions::mGetChildRecursive(all, chain[95]);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], chain[96]);
  // A null start adds nothing and leaves the earlier entries in place.
  clAuxFunctions::mGetChildRecursive(all, nullptr);
  EXPECT_EQ(all.size(), 3u);
}

TEST(GeoFunctions, PointInShapes) {
  EXPECT_TRUE(clGeoFunctions::mPointInRect({5, 5}, engine::Rect(0, 0, 10, 10)));
  EXPECT_FALSE(clGeoFunctions::mPointInRect({0, 5}, engine::Rect(0, 0, 10, 10)));   // border
  EXPECT_FALSE(clGeoFunctions::mPointInRect({5, 10}, engine::Rect(0, 0, 10, 10)));  // border
  EXPECT_FALSE(clGeoFunctions::mPointInRect(10, 5, 0, 0, 10, 10));
  EXPECT_TRUE(clGeoFunctions::mPointInRect(9.9f, 0.1f, 0, 0, 10, 10));
  // 3 * 3 + 4 * 4 equals 5 * 5, so the point is exactly on the border, which counts here, unlike
  // in the rectangle.
  EXPECT_TRUE(clGeoFunctions::mPointInCircle(3, 4, 0, 0, 5));  // on the circle
  EXPECT_FALSE(clGeoFunctions::mPointInCircle(3, 4.01f, 0, 0, 5));
  // Triangle (0,0) (4,0) (0,4), either winding; edges count as inside.
  struct {
    float x, y;
    bool in;
  } pts[] = {{1, 1, true},  {2, 2, true},   {2, 0, true}, {0, 0, true},
             {3, 3, false}, {-1, 1, false}, {5, 0, false}};
  for (auto p : pts) {
    EXPECT_EQ(clGeoFunctions::mPointInTriangle(p.x, p.y, 0, 0, 4, 0, 0, 4), p.in) << p.x << "," << p.y;
    EXPECT_EQ(clGeoFunctions::mPointInTriangle(p.x, p.y, 0, 0, 0, 4, 4, 0), p.in) << p.x << "," << p.y;
  }
  float nx, ny;
  // Positive degrees turn x towards y.
  clGeoFunctions::mRotate(90, 1, 0, nx, ny);
  EXPECT_NEAR(nx, 0.0f, 1e-6f);
  EXPECT_NEAR(ny, 1.0f, 1e-6f);
  // The second pair is the pivot: the offset (1, 0) becomes (-1, 0), which lands on (0, 1).
  clGeoFunctions::mRotate(180, 2, 1, 1, 1, nx, ny);
  EXPECT_NEAR(nx, 0.0f, 1e-6f);
  EXPECT_NEAR(ny, 1.0f, 1e-6f);
}

namespace {
std::chrono::system_clock::time_point localTime(int hour, int minute) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 4;
  t.tm_mday = 14;
  t.tm_hour = hour;
  t.tm_min = minute;
  // With -1, mktime finds out itself whether summer time applies; a fixed value could move the
  // result by an hour.
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}
}  // namespace

// The result is the seconds from the given local time to midnight, less the run time that has
// passed since the second argument. At 1800.5 with 600 that is 7200 - 1200, the half second being
// dropped, and past midnight it stops at 0.
TEST(AuxFunctions, TimeLeftOfTheStartDay) {
  engine::Time saved = engine::time();
  engine::time().unscaledTime = 0;
  EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(localTime(22, 0), 0).count(), 2 * 3600);
  engine::time().unscaledTime = 1800.5f;  // half an hour into the run
  EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(localTime(22, 0), 0).count(), 2 * 3600 - 1800);
  EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(localTime(22, 0), 600).count(), 2 * 3600 - 1200);
  engine::time().unscaledTime = 3 * 3600;  // past midnight
  EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(localTime(22, 0), 0).count(), 0);
  engine::time() = saved;
}

#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"
#include "support/HeadlessGame.h"

TEST(AuxFunctions, FiresParticlesFromTheirTemplates) {
  testing_support::HeadlessGame game;
  // A particle template of our own in an extra resource folder.
  std::filesystem::create_directories(game.saveDir() + "res/Particles");
  // The name Puff is looked up as Particles/PAR_Puff, and the new object is called Puff, not X as
  // in the template.
  ASSERT_TRUE(engine::files::writeAtomic(game.saveDir() + "res/Particles/PAR_Puff.json",
                                         std::string(R"({"name": "X"})")));
  engine::resources::addRoot(game.saveDir() + "res");
  engine::SceneObject* folder = game.scene().createObject("Folder");
  // The folder is moved off the origin so that a position wrongly taken as local would show up as
  // x = 6.
  folder->transform().setPosition({1, 0, 0});
  const size_t before = game.scene().objectCount();
  clAuxFunctions::mFireParticle("", &folder->transform(), {0, 0, 0});
  clAuxFunctions::mFireParticle("Missing", &folder->transform(), {0, 0, 0});
  EXPECT_EQ(game.scene().objectCount(), before);
  clAuxFunctions::mFireParticle("Puff", &folder->transform(), {5, 2, 0});
  ASSERT_EQ(folder->transform().childCount(), 1);
  engine::SceneObject& fx = folder->transform().child(0)->object();
  EXPECT_EQ(fx.name(), "Puff");
  EXPECT_EQ(fx.transform().position(), engine::Vector3(5, 2, 0));  // a world position
  // Without a playfield the effect lands at the top of the scene.
  clAuxFunctions::mFireParticle("Puff", {0, 0, -50});
  EXPECT_NE(game.scene().findRoot("Puff"), nullptr);
}
