/*
 * Exercises the path from template JSON to live scene objects. A fixture teaches the component
 * registry one test component, points the resource roots at the fixture templates and empties the
 * shared cache and journal; the tests then instantiate templates by path, or feed inline JSON
 * through parsing and building. Failures are checked twice, in the returned error string and in
 * the captured log, and the scene's object count shows whether a failed build left anything
 * behind. The last test works on the resource functions alone and sets its own root.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "support/Recorder.h"

using namespace engine;
using testing_support::journal;

namespace {
enum class Mode { Off = 0, On = 1 };

// Carries the kinds of value a template can fill here: plain values, math types, a list,
// references to an object, a transform and a component, and a path to another template. The plain
// fields start at values other than those expected from Tests/Boat, so one that was not filled
// shows up.
struct Fitting : Component {
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Mode mode = Mode::Off;
  Vector3 offset;
  Color tint;
  Quaternion turn;
  std::vector<int> steps;
  Ref<SceneObject> target;
  Ref<Transform> holder;
  Ref<Fitting> sibling;
  std::vector<Ref<Transform>> points;
  TemplateRef spawn;
  // Not registered as a template field. It stays -1 until onCreate() copies count into it, so a 3
  // here shows that count had been filled before the hook ran.
  int createdWithCount = -1;
  void onCreate() override {
    createdWithCount = count;
    journal().push_back("create:" + object().name());
  }
};

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& r = ComponentRegistry::global();
    // The strings are the keys a template may use for this component; a key outside this list is
    // reported as "has no field".
    r.define<Fitting>("Fitting")
        .field("count", &Fitting::count)
        .field("speed", &Fitting::speed)
        .field("flag", &Fitting::flag)
        .field("label", &Fitting::label)
        .field("mode", &Fitting::mode)
        .field("offset", &Fitting::offset)
        .field("tint", &Fitting::tint)
        .field("turn", &Fitting::turn)
        .field("steps", &Fitting::steps)
        .field("target", &Fitting::target)
        .field("holder", &Fitting::holder)
        .field("sibling", &Fitting::sibling)
        .field("points", &Fitting::points)
        .field("spawn", &Fitting::spawn);
    resources::setRoots({QUORVANE_TEST_FIXTURES "/templates"});
    layers::nameLayers({{10, "Player"}});  // the boat's layer, as a game names it
    // The template cache and the journal outlive a single test. Leftovers in the journal would
    // break the exact comparison of creation order.
    clearTemplateCache();
    journal().clear();
    logging::setStderr(false);
  }
  void TearDown() override { logging::setStderr(true); }

  // Runs both stages that can reject a template. Building is tried only when parsing gave a
  // template and no error, so the caller gets the first failure's text whichever stage raised it,
  // or an empty string if neither did.
  std::string failureOf(const std::string& json) {
    std::string error;
    auto t = parseTemplate(json, "Broken.json", &error);
    if (t && error.empty()) {
      Ref<SceneObject> o = instantiate(*t, nullptr, &error);
      EXPECT_FALSE(o) << "built despite the error";
    }
    return error;
  }
  // Instantiation is not handed a scene, yet its objects are counted in this one. The fixture is
  // constructed anew for each test, so counts start from zero.
  Scene scene;
  // Captures from construction on, so tests that compare exact lines clear it first.
  LogCapture log;
};
}  // namespace

TEST_F(TemplateTest, BuildsTreeWithFieldsAndReferences) {
  Ref<SceneObject> root = instantiate("Tests/Boat");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), "Boat");
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->layer(), 10);
  Fitting* p = root->getComponent<Fitting>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 3);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "boat");
  EXPECT_EQ(p->mode, Mode::On);
  EXPECT_EQ(p->offset, Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(p->tint.r, 1.0f);
  // A rotation read back as Euler angles is not exact, hence a tolerance instead of equality.
  EXPECT_NEAR(p->turn.eulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(p->steps, (std::vector<int>{1, 2, 3}));
  // References are compared by address: they must point into this new tree, at the same objects a
  // path lookup from its root finds.
  EXPECT_EQ(p->target.get(), &root->transform().find("Seat/Rider")->object());
  EXPECT_EQ(p->holder.get(), root->transform().find("Seat"));
  EXPECT_EQ(p->sibling.get(), root->transform().find("Seat/Rider")->object().getComponent<Fitting>());
  ASSERT_EQ(p->points.size(), 2u);
  EXPECT_EQ(p->points[1].get(), &root->transform());
  EXPECT_EQ(p->spawn.path, "Tests/Ring");
  EXPECT_EQ(p->createdWithCount, 3);  // fields are set before the creation hook runs

  Transform* rider = root->transform().find("Seat/Rider");
  EXPECT_EQ(rider->object().getComponent<Fitting>()->target.get(), root.get());  // "@/" is the root
  // Hidden is in the tree but switched off, which is why it is missing from the journal below.
  EXPECT_FALSE(root->transform().find("Hidden")->object().activeSelf());
  // Creation hooks ran in tree order for active objects only.
  EXPECT_EQ(journal(), (std::vector<std::string>{"create:Boat", "create:Rider", "create:Float"}));
}

TEST_F(TemplateTest, NestedTemplatesTakeOverrides) {
  Ref<SceneObject> root = instantiate("Tests/Boat");
  ASSERT_TRUE(root);
  Transform* ring = root->transform().find("Float");
  ASSERT_NE(ring, nullptr);  // "Ring" renamed by the override
  EXPECT_EQ(ring->localPosition(), Vector3(0, -1, 0));
  Fitting* rp = ring->object().getComponent<Fitting>();
  ASSERT_NE(rp, nullptr);
  // The value comes from the parent's override, which wins over whatever the nested template says
  // itself.
  EXPECT_EQ(rp->count, 7);
  EXPECT_EQ(rp->holder.get(), ring->find("Tube"));  // its own "@/" root is the nested root
}

TEST_F(TemplateTest, ParentKeepsLocalPoseAndMissingTemplateIsLoggedByName) {
  SceneObject* holder = scene.createObject("Holder");
  // Moving the holder away from the origin tells the two poses apart: with the local pose kept,
  // the ring's world x is 5 + 0 = 5; with the world pose kept it would stay 0.
  holder->transform().setPosition({5, 0, 0});
  Ref<SceneObject> ring = instantiate("Tests/Ring", &holder->transform());
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->transform().parent(), &holder->transform());
  EXPECT_NEAR(ring->transform().position().x, 5, 1e-5f);
  // Drops earlier lines, since the whole log is compared with a single expected line below.
  log.clear();
  size_t before = scene.objectCount();
  std::string err;
  EXPECT_FALSE(instantiate("Tests/NoSuchThing", nullptr, &err));
  EXPECT_EQ(err, "no template 'Tests/NoSuchThing'");
  EXPECT_EQ(log.lines(), std::vector<std::string>{"ERROR: no template 'Tests/NoSuchThing'"});
  EXPECT_EQ(scene.objectCount(), before);
}

TEST_F(TemplateTest, BrokenReferenceInANestedTemplateNamesTheNestedFile) {
  std::string err;
  EXPECT_FALSE(instantiate("Nested/Dock", nullptr, &err));  // Dock's own "@Pier" is fine
  // The path counts from the root of the nested file, not from Dock, so /components/0 is Leaky's
  // own first component.
  EXPECT_EQ(err, "Nested/Leaky.json: /components/0/target: no object at '@Hose'");
  EXPECT_TRUE(log.contains("ERROR: " + err));
  // The outer tree must go as well, not just the nested part that failed.
  EXPECT_EQ(scene.objectCount(), 0u);
}

// An error reads as file, path, reason. The path lists JSON keys and zero-based indexes:
// /children/0/components/0/bogus is the key "bogus" in the first component of the first child.
TEST_F(TemplateTest, ErrorsNameTheFileAndThePath) {
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"name": "X", "components": [{"type": "Nope"}]})",
       "Broken.json: /components/0/type: unknown component type 'Nope'"},
      {R"({"children": [{"components": [{"type": "Fitting", "bogus": 1}]}]})",
       "Broken.json: /children/0/components/0/bogus: 'Fitting' has no field 'bogus'"},
      {R"({"components": [{"type": "Fitting", "count": "three"}]})",
       "Broken.json: /components/0/count: expected a whole number"},
      {R"({"components": [{"type": "Fitting", "target": "@Missing/Child"}]})",
       "Broken.json: /components/0/target: no object at '@Missing/Child'"},
      {R"({"components": [{"type": "Fitting", "target": "Child"}]})",
       "Broken.json: /components/0/target: expected a reference \"@path\" (\"@\" for this object)"},
      {R"({"components": [{"type": "Fitting", "spawn": "Tests/Nothing"}]})",
       "Broken.json: /components/0/spawn: no template 'Tests/Nothing'"},
      {R"({"layer": "Lava"})", "Broken.json: /layer: unknown layer \"Lava\""},
      {R"({"colour": 1})", "Broken.json: /colour: unknown object key 'colour'"},
      {R"({"position": [1, 2]})", "Broken.json: /position: expected a list of 3 numbers"},
      {R"({"children": [{"template": "Tests/Nothing"}]})",
       "Broken.json: /children/0/template: no template 'Tests/Nothing'"},
  };
  for (auto& c : cases) {
    // Without this, a line logged by an earlier case could satisfy the check for this one.
    log.clear();
    std::string err = failureOf(c.json);
    EXPECT_EQ(err, c.expected) << c.json;
    if (*c.expected) {
      EXPECT_TRUE(log.contains(std::string("ERROR: ") + c.expected)) << c.json;
    }
  }
  // Cut off after the colon, so it is no complete JSON. Only the start of the message is compared,
  // because the detail after it belongs to the parser.
  std::string err = failureOf("{ \"name\": ");
  EXPECT_EQ(err.rfind("Broken.json: malformed JSON", 0), 0u) << err;
  // A failed build leaves nothing behind in the scene.
  EXPECT_EQ(scene.objectCount(), 0u);
}

// Loading must stop with a null result and an error; following the nesting would otherwise never
// end.
TEST_F(TemplateTest, TemplateThatNestsItselfIsRefused) {
  std::string err;
  EXPECT_EQ(loadTemplate("Tests/Loop", &err), nullptr);
  EXPECT_NE(err.find("includes itself"), std::string::npos) << err;
}

TEST(Resources, PathsFolderListingAndAssets) {
  resources::setRoots({QUORVANE_TEST_FIXTURES "/templates"});
  EXPECT_TRUE(resources::isSafePath("Game/Items/Item_01"));
  // Refused are the empty path, an absolute one, parent steps at the start or inside, an empty
  // segment, a backslash and a "." segment.
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../b", "a//b", "a\\b", "./a"})
    EXPECT_FALSE(resources::isSafePath(bad)) << bad;
  // The path leads back to a file that does exist under the root, and still resolves to nothing
  // because it steps out on the way.
  EXPECT_EQ(resources::resolve("../templates/Tests/Ring", ".json"), "");
  // Entries keep the folder prefix and lose the extension. Note and Blob lie in the same folder
  // but are not listed, as they lack the .json ending.
  EXPECT_EQ(resources::listFolder("Tests", ".json"),
            (std::vector<std::string>{"Tests/Boat", "Tests/Loop", "Tests/Ring"}));
  // Line endings come back untouched, with no change from \r\n to \n.
  EXPECT_EQ(resources::loadText("Tests/Note").value_or(""), "hello\r\nworld\r\n");
  EXPECT_FALSE(resources::loadText("Tests/Nothing").has_value());
  auto bytes = resources::loadBytes("Tests/Blob");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->size(), 4u);
}
