/*
 * Pins down the life of objects and components: the order of their hooks, activation, destruction,
 * parenting, world poses and lookup. Recorder components write each hook as "label.hook" to one
 * shared journal, and the tests compare what take() returns with the exact expected list. Create
 * and enable run as soon as a component is added to an active object, start waits for the next
 * step, and deferred destruction happens at the end of a step. Each test gets its own scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Scene.h"
#include "support/Recorder.h"

using namespace engine;
using testing_support::journal;
using testing_support::Recorder;

namespace {
class SceneTest : public ::testing::Test {
 protected:
  // The journal outlives the tests, and a scene torn down after a test may still write disable and
  // destroy entries to it. Clearing here keeps them out of the next test.
  void SetUp() override { journal().clear(); }
  Recorder* recorder(SceneObject* o, std::string label) {
    return o->addComponent<Recorder>(std::move(label));
  }
  // Hands over a copy and empties the journal, so each call shows only what happened since the one
  // before. Tests also call it just to throw away setup entries.
  std::vector<std::string> take() {
    auto j = journal();
    journal().clear();
    return j;
  }
  Scene scene;
};
using Journal = std::vector<std::string>;
}  // namespace

TEST_F(SceneTest, HooksRunInFrameOrderAndCreationOrder) {
  SceneObject* a = scene.createObject("A");
  recorder(a, "a");
  recorder(scene.createObject("B"), "b");
  EXPECT_EQ(take(), (Journal{"a.create", "a.enable", "b.create", "b.enable"}));
  scene.step(1 / 60.0f);
  // The phases run across the whole scene: every start, then every update, then every late, and
  // not one object after another.
  EXPECT_EQ(take(), (Journal{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));
  scene.step(1 / 60.0f);
  EXPECT_EQ(take(), (Journal{"a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(SceneTest, InactiveObjectsGetNoHooksUntilActivated) {
  SceneObject* parent = scene.createObject("Parent");
  parent->setActive(false);
  SceneObject* child = scene.createObject("Child", &parent->transform());
  Recorder* r = recorder(child, "c");
  // Even create is held back while a parent is inactive. It runs, followed by enable, when the
  // object first becomes active in the hierarchy.
  EXPECT_TRUE(take().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  scene.step(0.1f);
  EXPECT_TRUE(take().empty());
  parent->setActive(true);
  EXPECT_EQ(take(), (Journal{"c.create", "c.enable"}));
  scene.step(0.1f);
  EXPECT_EQ(r->updates, 1);
  parent->setActive(false);
  // The list covers the step and the deactivation after it. Start comes here because the step
  // before ran while the object was inactive.
  EXPECT_EQ(take(), (Journal{"c.start", "c.update", "c.late", "c.disable"}));
  r->setEnabled(false);
  parent->setActive(true);
  EXPECT_TRUE(take().empty());  // a disabled component stays quiet
  r->setEnabled(true);
  // Create and start run once in a component's life, so enabling it again brings only enable.
  EXPECT_EQ(take(), (Journal{"c.enable"}));
}

TEST_F(SceneTest, DestroyWaitsForFrameEndAndEmptiesHandles) {
  SceneObject* parent = scene.createObject("Parent");
  SceneObject* child = scene.createObject("Child", &parent->transform());
  recorder(child, "c");
  Ref<SceneObject> parentRef(parent), childRef(child);
  Ref<Recorder> comp(child->getComponent<Recorder>());
  scene.step(0.1f);
  take();
  scene.destroy(parent);
  EXPECT_TRUE(parentRef);  // still there until the frame ends
  scene.step(0.1f);
  // The doomed object still gets its update and late in this frame; disable and destroy follow at
  // its end. Only the parent was named, and the child goes with it.
  EXPECT_EQ(take(), (Journal{"c.update", "c.late", "c.disable", "c.destroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(comp);
  EXPECT_EQ(comp.get(), nullptr);
  EXPECT_TRUE(comp == nullptr);
  EXPECT_EQ(scene.objectCount(), 0u);
  EXPECT_EQ(scene.find("Child"), nullptr);
}

TEST_F(SceneTest, DelayedAndImmediateDestruction) {
  Ref<SceneObject> later(scene.createObject("Later"));
  Ref<SceneObject> now(scene.createObject("Now"));
  // The delay counts the time passed to step: after two steps 0.2 s have gone, short of 0.25, so
  // the object is still there.
  scene.destroy(later.get(), 0.25f);
  for (int i = 0; i < 2; ++i) scene.step(0.1f);
  EXPECT_TRUE(later);
  scene.step(0.1f);  // 0.3 s have passed
  EXPECT_FALSE(later);
  recorder(now.get(), "n");
  take();
  scene.destroyImmediate(now.get());
  EXPECT_FALSE(now);
  // No step has run since the recorder was added, so it never started, yet it still gets disable
  // before destroy.
  EXPECT_EQ(take(), (Journal{"n.disable", "n.destroy"}));
}

TEST_F(SceneTest, DestroyingAComponentLeavesTheObject) {
  SceneObject* o = scene.createObject("O");
  Ref<Recorder> r(recorder(o, "r"));
  scene.destroy(r.get());
  scene.step(0.1f);
  EXPECT_FALSE(r);
  EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
  EXPECT_EQ(scene.objectCount(), 1u);
}

TEST_F(SceneTest, ObjectsCreatedDuringAFrameStartNextFrame) {
  struct Spawner : Component {
    void onUpdate() override {
      // Without this flag, every further step would add another object and its entries to the
      // journal.
      if (!spawned) {
        spawned = true;
        object().scene().createObject("Spawned")->addComponent<Recorder>("s");
      }
    }
    bool spawned = false;
  };
  scene.createObject("Spawner")->addComponent<Spawner>();
  scene.step(0.1f);
  // Create and enable run at once, inside the spawner's update. Start, update and late are missing
  // because the new component joins the frame loop only with the next step.
  EXPECT_EQ(take(), (Journal{"s.create", "s.enable"}));
  scene.step(0.1f);
  EXPECT_EQ(take(), (Journal{"s.start", "s.update", "s.late"}));
}

TEST_F(SceneTest, ReparentingKeepsWorldPoseOrLocalPose) {
  SceneObject* holder = scene.createObject("Holder");
  holder->transform().setPosition({10, 0, 0});
  holder->transform().setRotation(Quaternion::euler(0, 90, 0));
  holder->transform().setLocalScale({2, 2, 2});
  SceneObject* item = scene.createObject("Item");
  item->transform().setPosition({1, 2, 3});

  // With true the world pose is kept and the local values are recomputed: under the holder's scale
  // of 2 the item needs a local scale of 0.5 to keep its world scale of 1.
  item->transform().setParent(&holder->transform(), true);
  Vector3 p = item->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4f);
  EXPECT_NEAR(p.y, 2, 1e-4f);
  EXPECT_NEAR(p.z, 3, 1e-4f);
  EXPECT_NEAR(item->transform().lossyScale().x, 1, 1e-4f);
  EXPECT_EQ(holder->transform().childCount(), 1);
  EXPECT_EQ(scene.roots().size(), 1u);

  // With false the local values stay as they are and the world pose changes.
  item->transform().setParent(nullptr, false);
  Vector3 local = item->transform().position();  // the local values became world values
  EXPECT_NEAR(local.x, item->transform().localPosition().x, 1e-5f);
  EXPECT_EQ(holder->transform().childCount(), 0);
  EXPECT_EQ(scene.roots().size(), 2u);

  item->transform().setParent(&holder->transform(), false);
  item->transform().setLocalPosition({0, 0, 1});  // one unit along the holder's +z = world +x
  p = item->transform().position();
  // The holder stands at x = 10 and doubles lengths, so one local unit adds 2.
  EXPECT_NEAR(p.x, 12, 1e-4f);
  EXPECT_NEAR(p.z, 0, 1e-4f);
  // A parent cannot move under its own child.
  holder->transform().setParent(&item->transform());
  EXPECT_EQ(holder->transform().parent(), nullptr);
}

// World values are kept between reads: every change up the chain must reach the transforms
// below, each read giving what a hierarchy built afresh with the same local values gives.
TEST_F(SceneTest, KeptWorldPoseFollowsEveryChangeAboveIt) {
  // root, mid and leaf form one line of descent; other stands apart as a second parent for mid to
  // move to.
  struct Chain {
    Transform *root, *mid, *leaf, *other;
  };
  // Gives the same local values on each call, so two chains differ only in the names of their
  // objects and in what is done to them later.
  auto make = [&](const char* tag) {
    std::string t = tag;
    Chain c{&scene.createObject(t + "Root")->transform(), &scene.createObject(t + "Mid")->transform(),
            &scene.createObject(t + "Leaf")->transform(), &scene.createObject(t + "Other")->transform()};
    c.mid->setParent(c.root, false);
    c.leaf->setParent(c.mid, false);
    c.root->setLocalPosition({1, 2, 3});
    c.mid->setLocalRotation(Quaternion::euler(10, 20, 30));
    c.mid->setLocalScale({1, 2, 3});
    c.leaf->setLocalPosition({0, 1, 2});
    c.other->setLocalPosition({-4, 0, 1});
    c.other->setLocalRotation(Quaternion::euler(0, 45, 0));
    return c;
  };
  const std::vector<std::pair<const char*, std::function<void(Chain&)>>> changes = {
      {"root moved",
       [](Chain& c) {
         c.root->setLocalPosition({5, -1, 2});
       }},
      {"root turned", [](Chain& c) { c.root->setLocalRotation(Quaternion::euler(0, 90, 0)); }},
      {"root scaled",
       [](Chain& c) {
         c.root->setLocalScale({2, 1, 0.5f});
       }},
      {"mid set in the world",
       [](Chain& c) {
         c.mid->setPosition({7, 7, 7});
       }},
      {"mid turned about a point",
       [](Chain& c) {
         c.mid->rotateAround({1, 0, 0}, {0, 1, 0}, 30);
       }},
      {"leaf translated",
       [](Chain& c) {
         c.leaf->translate({1, 0, 0});
       }},
      {"mid under another", [](Chain& c) { c.mid->setParent(c.other, false); }},
      {"mid under another, pose kept", [](Chain& c) { c.mid->setParent(c.other, true); }},
      {"other moved after",
       [](Chain& c) {
         c.mid->setParent(c.other, false);
         // The read is made for its effect: it stores leaf's world pose under the new parent, so
         // the move of other that follows has to make that stored pose out of date again.
         c.leaf->position();
         c.other->setLocalPosition({0, 3, 0});
       }},
      {"mid to the top", [](Chain& c) { c.mid->setParent(nullptr, false); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    Chain kept = make("Kept");
    // Reading everything once fills the kept world values. Without these reads there would be
    // nothing stale for the change to reveal.
    for (Transform* t : {kept.root, kept.mid, kept.leaf, kept.other})
      t->position(), t->rotation(), t->lossyScale();
    change(kept);
    // This chain is not read before its change, so it has no older world values stored by the loop
    // above.
    Chain fresh = make("Fresh");
    change(fresh);
    for (auto [a, b] : {std::pair{kept.mid, fresh.mid}, std::pair{kept.leaf, fresh.leaf}}) {
      EXPECT_EQ(a->position(), b->position());
      EXPECT_EQ(a->rotation(), b->rotation());
      EXPECT_EQ(a->lossyScale(), b->lossyScale());
    }
  }
}

TEST_F(SceneTest, TranslateInSelfSpaceFollowsRotation) {
  Transform& t = scene.createObject("Mover")->transform();
  t.setRotation(Quaternion::euler(0, 90, 0));
  t.translate({0, 0, 2});
  // Without a space argument the step is taken along the object's own axes: turned 90 degrees
  // about y, its +z points along world +x. Space::World in the next call ignores the rotation and
  // moves along z.
  EXPECT_NEAR(t.position().x, 2, 1e-4f);
  t.translate({0, 0, 2}, Space::World);
  EXPECT_NEAR(t.position().z, 2, 1e-4f);
}

TEST_F(SceneTest, FindByNamePathAndRoot) {
  SceneObject* splash = scene.createObject("SplashScreen");
  SceneObject* menu = scene.createObject("Menu");
  SceneObject* inner = scene.createObject("SplashScreen", &menu->transform());
  scene.createObject("Button", &inner->transform());
  EXPECT_EQ(scene.find("/SplashScreen"), splash);
  // A path may lead through parents, so this picks the inner of the two objects named
  // SplashScreen. With a leading slash the path must begin at a root, which is why /Button finds
  // nothing below.
  EXPECT_EQ(scene.find("Menu/SplashScreen"), inner);
  EXPECT_EQ(scene.find("/Menu/SplashScreen/Button"), &inner->transform().child(0)->object());
  // Searched from a transform, the path starts at its children, and the result is a Transform
  // rather than an object.
  EXPECT_EQ(menu->transform().find("SplashScreen/Button"), inner->transform().child(0));
  EXPECT_EQ(scene.find("/Button"), nullptr);
  splash->setActive(false);
  EXPECT_EQ(scene.find("/SplashScreen"), nullptr);  // only active objects are found
  // The root of that name is inactive and passed over, and a bare name matches at any depth, so
  // the search goes on to the one under Menu.
  EXPECT_EQ(scene.find("SplashScreen"), inner);
}

TEST_F(SceneTest, ComponentsFoundOnObjectChildrenAndParents) {
  struct Marker : Component {};
  SceneObject* top = scene.createObject("Top");
  SceneObject* mid = scene.createObject("Mid", &top->transform());
  SceneObject* leaf = scene.createObject("Leaf", &mid->transform());
  Marker* m = mid->addComponent<Marker>();
  EXPECT_EQ(top->getComponent<Marker>(), nullptr);
  EXPECT_EQ(top->getComponentInChildren<Marker>(), m);
  EXPECT_EQ(leaf->getComponentInParent<Marker>(), m);
  mid->setActive(false);
  // Inactive objects are left out of the search through children unless true is passed.
  EXPECT_EQ(top->getComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(top->getComponentInChildren<Marker>(true), m);
}

TEST_F(SceneTest, QuitRunsQuitHooks) {
  recorder(scene.createObject("Q"), "q");
  take();
  scene.quit();
  EXPECT_TRUE(scene.quitRequested());
  // The quit hook runs inside quit() itself; no step is needed.
  EXPECT_EQ(take(), (Journal{"q.quit"}));
}

TEST_F(SceneTest, SceneTeardownRunsDestroyHooks) {
  {
    Scene inner;
    recorder(inner.createObject("X"), "x");
  }
  // Leaving the block destroys the inner scene, which disables and destroys what is still alive in
  // it.
  EXPECT_EQ(take(), (Journal{"x.create", "x.enable", "x.disable", "x.destroy"}));
  // Makes the fixture's scene current after the second one is gone.
  scene.makeCurrent();
}

TEST_F(SceneTest, ActivityFollowsEveryParentChange) {
  SceneObject* hidden = scene.createObject("Hidden");
  hidden->setActive(false);
  SceneObject* item = scene.createObject("Item");
  SceneObject* child = scene.createObject("Child", &item->transform());
  recorder(child, "c");
  scene.step(1 / 60.0f);
  take();
  // This read matters: an answer stored here must not outlive the move to the hidden parent.
  EXPECT_TRUE(child->activeInHierarchy());
  item->transform().setParent(&hidden->transform());
  EXPECT_FALSE(child->activeInHierarchy());  // asked just before, answered anew after the move
  scene.step(1 / 60.0f);
  hidden->setActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  item->setActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // One entry for each change: the move under hidden, hidden's activation, then item's
  // deactivation. The step taken while hidden adds nothing.
  EXPECT_EQ(take(), (Journal{"c.disable", "c.enable", "c.disable"}));
}

namespace {
// A component that asks the frame loop to pass it by, as the renderers and colliders do.
struct Hookless : Recorder {
  // Recorder would write start, update and late, so their absence from the journal shows that the
  // frame loop skipped this component.
  Hookless() : Recorder("h") { skipFrameHooks(); }
};
}  // namespace

TEST_F(SceneTest, TypesWithoutFrameHooksStillLiveAndDie) {
  SceneObject* o = scene.createObject("O");
  o->addComponent<Hookless>();
  scene.step(1 / 60.0f);
  o->setActive(false);
  o->setActive(true);
  scene.destroy(o);
  scene.step(1 / 60.0f);
  // Two steps ran and left no start, update or late. The other hooks do not depend on the frame
  // loop's list, and the second step still carries out the destruction.
  EXPECT_EQ(take(), (Journal{"h.create", "h.enable", "h.disable", "h.enable", "h.disable", "h.destroy"}));
}
