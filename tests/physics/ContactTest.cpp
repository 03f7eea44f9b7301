#include "PhysicsFixture.h"

using namespace physics_test;

namespace {
using Journal = std::vector<std::string>;

class ContactTest : public PhysicsTest {
 protected:
  // The racer: a trigger sphere; the item: a box; each with a ContactLog.
  void SetUp() override {
    racer = sphere("racer", {-5, 0, 0}, 0.5f, kPlayer);
    racer->isTrigger = true;
    racer->object().addComponent<ContactLog>(&journal);
    item = box("item", {0, 0, 0}, {1, 1, 1}, kTrigger);
    item->object().addComponent<ContactLog>(&journal);
  }
  Journal frame() {
    journal.clear();
    scene.step(1 / 60.0f);
    return journal;
  }
  Journal contactsOnly() {
    Journal all = frame(), out;
    for (auto& j : all)
      if (j.find(".update") == std::string::npos) out.push_back(j);
    return out;
  }
  void moveRacer(float x) { racer->transform().setLocalPosition({x, 0, 0}); }

  Journal journal;
  SphereCollider* racer = nullptr;
  BoxCollider* item = nullptr;
};
}  // namespace

TEST_F(ContactTest, EnterComesOnceToBothSidesBeforeTheUpdates) {
  EXPECT_EQ(contactsOnly(), Journal{});
  moveRacer(0.8f);  // sphere edge at 0.3, box face at 0.5
  EXPECT_EQ(frame(), (Journal{"racer.enter:item", "item.enter:racer", "racer.update", "item.update"}));
  EXPECT_TRUE(world.inContact(*racer, *item));
  moveRacer(0.6f);
  EXPECT_EQ(contactsOnly(), Journal{});  // still overlapping: no repeat
  moveRacer(3);
  EXPECT_EQ(contactsOnly(), (Journal{"racer.exit:item", "item.exit:racer"}));
  moveRacer(0);
  EXPECT_EQ(contactsOnly(), (Journal{"racer.enter:item", "item.enter:racer"}));
}

TEST_F(ContactTest, DisablingEndsTheContactAndEnablingStartsANewOne) {
  moveRacer(0);
  EXPECT_EQ(contactsOnly().size(), 2u);
  item->setEnabled(false);
  EXPECT_EQ(world.contactCount(), 0u);
  EXPECT_EQ(contactsOnly(), (Journal{"racer.exit:item", "item.exit:racer"}));
  EXPECT_EQ(contactsOnly(), Journal{});
  item->setEnabled(true);
  EXPECT_EQ(contactsOnly(), (Journal{"racer.enter:item", "item.enter:racer"}));
  // Off and on again between two frames still makes a new contact.
  item->setEnabled(false);
  item->setEnabled(true);
  EXPECT_EQ(contactsOnly(),
            (Journal{"racer.exit:item", "item.exit:racer", "racer.enter:item", "item.enter:racer"}));
}

TEST_F(ContactTest, DeactivatedObjectEndsItsContactsAndHearsNothing) {
  moveRacer(0);
  contactsOnly();
  item->object().setActive(false);
  EXPECT_EQ(contactsOnly(), (Journal{"racer.exit:item"}));
  item->object().setActive(true);
  EXPECT_EQ(contactsOnly(), (Journal{"racer.enter:item", "item.enter:racer"}));
  scene.destroy(&item->object());
  contactsOnly();                        // destroyed at the end of this frame
  EXPECT_EQ(contactsOnly(), Journal{});  // no exit can name a destroyed collider
  EXPECT_EQ(world.contactCount(), 0u);
}

namespace {
// Turns off the other collider on contact, as the racers do with items.
class Picker : public Component {
 public:
  int enters = 0;

 protected:
  void onTriggerEnter(Collider& other) override {
    ++enters;
    other.setEnabled(false);
  }
};
}  // namespace

TEST_F(ContactTest, HooksMayDisableTheOtherCollider) {
  auto* picker = racer->object().addComponent<Picker>();
  auto* second = box("second", {0, 0, 0.2f}, {1, 1, 1}, kTrigger);
  moveRacer(0);
  Journal j = contactsOnly();
  EXPECT_EQ(picker->enters, 2);
  EXPECT_FALSE(item->enabled());
  EXPECT_FALSE(second->enabled());
  EXPECT_EQ(j, (Journal{"racer.enter:item", "item.enter:racer", "racer.enter:second"}));
  EXPECT_EQ(contactsOnly(), (Journal{"racer.exit:item", "item.exit:racer", "racer.exit:second"}));
  EXPECT_EQ(contactsOnly(), Journal{});
}

TEST_F(ContactTest, OnlyPairsWithATriggerMakeContacts) {
  racer->isTrigger = false;
  moveRacer(0);
  EXPECT_EQ(contactsOnly(), Journal{});
  racer->isTrigger = true;  // the flag is read again every frame
  EXPECT_EQ(contactsOnly(), (Journal{"racer.enter:item", "item.enter:racer"}));
  item->transform().setLocalPosition({0, 10, 0});
  EXPECT_EQ(contactsOnly(), (Journal{"racer.exit:item", "item.exit:racer"}));
  // Colliders of one object never touch each other; two triggers of different objects do.
  auto* own = racer->object().addComponent<BoxCollider>();
  own->isTrigger = true;
  EXPECT_EQ(contactsOnly(), Journal{});
  auto* other = sphere("other", {0, 0, 0}, 0.5f);
  other->isTrigger = true;
  EXPECT_EQ(contactsOnly(), (Journal{"racer.enter:other", "racer.enter:other"}));
  EXPECT_TRUE(world.inContact(*own, *other));
  // A child's collider belongs to its parent's body: it makes no contact with it either.
  SceneObject* child = scene.createObject("child", &racer->transform());
  auto* childBox = child->addComponent<BoxCollider>();
  EXPECT_EQ(contactsOnly(), Journal{});  // its hooks go to the child's own components (none here)
  EXPECT_FALSE(world.inContact(*childBox, *racer));
  EXPECT_TRUE(world.inContact(*childBox, *other));
}

TEST_F(ContactTest, TheGroundMeshMakesNoContacts) {
  auto* ground = place<MeshCollider>("ground", {-10, -0.4f, -10});
  ground->mesh = CollisionMesh::heightField(2, 2, 20, 20, {0, 0, 0, 0});
  ground->object().addComponent<ContactLog>(&journal);
  moveRacer(0.6f);  // the sphere dips 0.1 into the ground and touches the item
  EXPECT_EQ(contactsOnly(), (Journal{"racer.enter:item", "item.enter:racer"}));
  Collider* found[2];
  EXPECT_EQ(world.overlapSphere({0.6f, 0, 0}, 0.5f, found, 2, layers::kAllLayers, false),
            2);  // queries see it
}

// The world's contact pools are small; a crowd beyond them still gets every contact.
TEST_F(ContactTest, MoreTouchingPairsThanThePoolsHoldAllMakeContacts) {
  constexpr int kPairs = 600;
  for (int i = 0; i < kPairs; ++i) {
    auto* t = sphere("t" + std::to_string(i), {float(i) * 10, 50, 0}, 0.5f, kPlayer);
    t->isTrigger = true;
    box("b" + std::to_string(i), {float(i) * 10 + 0.5f, 50, 0}, {1, 1, 1}, kTrigger);
  }
  frame();
  EXPECT_EQ(world.contactCount(), size_t(kPairs));
}

// A racer moved in several steps a frame tests its own contacts after each step: it touches the
// item it passes between two frames, once, and the frame's update adds nothing of its own.
TEST_F(ContactTest, AColliderTestedInItsStepsTouchesWhatItPassesBetweenFrames) {
  racer->contactsInSteps = true;
  EXPECT_EQ(contactsOnly(), Journal{});
  journal.clear();
  for (float x : {-1.8f, 0.0f, 1.8f}) {  // the frame's ends both miss the item; the middle step hits it
    moveRacer(x);
    world.updateContactsOf(*racer);
    journal.push_back("step");
  }
  EXPECT_EQ(journal, (Journal{"step", "racer.enter:item", "item.enter:racer", "step", "racer.exit:item",
                              "item.exit:racer", "step"}));
  moveRacer(0);
  EXPECT_EQ(contactsOnly(), Journal{});  // the frame leaves its pairs to the steps
  world.updateContactsOf(*racer);
  EXPECT_TRUE(world.inContact(*racer, *item));
  EXPECT_EQ(contactsOnly(), Journal{});  // and keeps the contact the last step found
  item->setEnabled(false);               // turning a side off still ends it at the next frame
  EXPECT_EQ(contactsOnly(), (Journal{"racer.exit:item", "item.exit:racer"}));
  // Outside the world (turned off) a collider finds nothing.
  racer->setEnabled(false);
  item->setEnabled(true);
  world.updateContactsOf(*racer);
  EXPECT_FALSE(world.inContact(*racer, *item));
}
