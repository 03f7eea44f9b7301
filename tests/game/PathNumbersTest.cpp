// Path files from outside: numbers read to the nearest float, and a path index built in one pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/platform/Files.h"
#include "engine/scene/Scene.h"
#include "src/core/clPathManager.h"

TEST(PathNumbersTest, TextReadsAsTheNearestFloatWithoutRoundingTwice) {
  auto text = [](const char* name) {
    return engine::files::readText(std::string(QUORVANE_TEST_FIXTURES) + "/hostile/" + name).value_or("");
  };
  const struct {
    std::string text;
    float expected;
  } cases[] = {
      // Just below half-way between 1 + 2^-23 and 1 + 2^-22: through a double it lands on the
      // half-way point and then rounds up.
      {text("paths_double_rounding_1ulp.txt"), std::nextafter(1.0f, 2.0f)},
      // Just below half-way between the largest float and 2^128: it stays the largest float.
      {text("paths_double_rounding_flt_max_to_inf.txt"), FLT_MAX},
      {"3.4028235e38", FLT_MAX},
      {"(340282356779733661633593795458142568448)", -FLT_MAX},
      {"1e39", INFINITY},
      {"1e-50", 0.0f},
      {"1.401298464324817e-45", std::nextafter(0.0f, 1.0f)},
      {"0.1", 0.1f},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.text.empty());
    float v = -99;
    ASSERT_TRUE(clPathManager::mParseFloat(c.text, v)) << c.text;
    EXPECT_EQ(v, c.expected) << c.text;
  }
}

TEST(PathNumbersTest, TheIndexIsAPermutationOfEveryPath) {
  engine::Scene scene;
  clPathManager* pm = scene.createObject("PathManager")->addComponent<clPathManager>();
  for (size_t count : {size_t(0), size_t(1), size_t(7), size_t(200000)}) {
    pm->pPath.assign(count, {});
    pm->mBuildPathListIndex();
    std::vector<int> sorted = pm->pPathIndexList;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted.size(), count);
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(sorted[i], int(i)) << count;
  }
}
