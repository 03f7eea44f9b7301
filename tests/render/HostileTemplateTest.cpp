// Templates from outside: numbers beyond a field's type and nesting without end are errors that
// name the file and the place, never undefined conversions or a stack overflow.
#include <gtest/gtest.h>

#include "RenderSupport.h"
#include "engine/platform/Files.h"
#include "engine/resources/Template.h"

using namespace engine;

namespace {
// Parses and instantiates; gives the error, empty when the object was made.
std::string load(const std::string& json, const std::string& label) {
  std::string error;
  auto t = parseTemplate(json, label, &error);
  // A refused parse leaves nothing to instantiate, so its error is the result.
  if (!t) return error;
  Ref<SceneObject> o = instantiate(*t, nullptr, &error);
  if (o) {
    // The object is destroyed at once, so that one case leaves nothing in the scene for the next.
    o->scene().destroyImmediate(o.get());
    return "";
  }
  return error;
}
std::string hostile(const char* name) {
  // An unreadable fixture comes back as empty text, which the number test rules out before
  // loading.
  return files::readText(std::string(QUORVANE_TEST_FIXTURES) + "/hostile/" + name).value_or("");
}
}  // namespace

TEST(HostileTemplate, NumbersBeyondTheFieldAreErrorsNamingFileAndPath) {
  render_test::TestScene ts;
  logging::setStderr(false);
  // The whole numbers sit just past a 32-bit limit: 4294967296 is 2^32 and would be cut down to 0,
  // and layer 4294967297 would turn into layer 1. 9.3e18 is beyond even a signed 64-bit integer,
  // which ends near 9.22e18.
  const struct {
    std::string json;
    const char* says;
  } cases[] = {
      {hostile("template_int_field_1e300.json"), "T.json: /components/0/sortingOrder: "},
      {hostile("template_float_to_int_ub.json"), "T.json: /children/0/components/0/mesh/segments: "},
      {R"({"components": [{"type": "SpriteRenderer", "sortingOrder": 4294967296}]})",
       "/components/0/sortingOrder: 4294967296 is outside the range -2147483648 to 2147483647"},
      {R"({"components": [{"type": "SpriteRenderer", "sortingOrder": 9.3e18}]})", "is out of range"},
      {R"({"position": [0, 1e39, 0]})",
       "T.json: /position: the number 1e+39 is outside the range of a float"},
      {R"({"scale": -1e300})", "T.json: /scale: the number"},
      {R"({"components": [{"type": "MeshRenderer", "mesh": {"sphere": 1, "segments": 2000000000}}]})",
       "/components/0/mesh/segments: at most 1024 segments"},
      {R"({"layer": 4294967297})", "T.json: /layer: unknown layer 4294967297"},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.json.empty());
    std::string error = load(c.json, "T.json");
    // The expected text may be any part of the error, so a case can give just the path or just the
    // reason.
    EXPECT_NE(error.find(c.says), std::string::npos) << c.json << "\n -> " << error;
  }
  // Whole numbers written as floats still read when they fit.
  EXPECT_EQ(load(R"({"components": [{"type": "SpriteRenderer", "sortingOrder": 3.0}]})", "T.json"), "");
  logging::setStderr(true);
}

TEST(HostileTemplate, NestingDeeperThan64LevelsIsRefused) {
  render_test::TestScene ts;
  logging::setStderr(false);
  // Wraps an innermost empty object in the given number of parents, so nested(1) is one object
  // with one child and nested(64) has 65 objects, the root included.
  auto nested = [](int levels) {
    std::string j;
    for (int i = 0; i < levels; ++i) j += R"({"name": "a", "children": [)";
    j += "{}";
    for (int i = 0; i < levels; ++i) j += "]}";
    return j;
  };
  // Both sides of the limit are tried: 64 levels below the root load, and 65 are the first to be
  // refused.
  EXPECT_EQ(load(nested(64), "Deep.json"), "");
  std::string error = load(nested(65), "Deep.json");
  EXPECT_NE(error.find("Deep.json: "), std::string::npos) << error;
  EXPECT_NE(error.find("objects nested more than 64 levels deep"), std::string::npos) << error;
  error = load(hostile("template_deep_children_20000.json"), "Deep.json");
  // Only the start of the error is printed, to keep a long one from flooding the report.
  EXPECT_NE(error.find("objects nested more than 64 levels deep"), std::string::npos) << error.substr(0, 300);
  logging::setStderr(true);
}
