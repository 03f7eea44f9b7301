/*
 * Checks messages sent by name to the components of a scene object. Handlers go into the shared
 * component registry as member pointers; sendMessage then finds them by name, fits the argument to
 * the handler and tells whether one ran. The test components record their calls, so tests can
 * compare order and arguments.
 */
#include <gtest/gtest.h>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
struct Note {
  std::string text;
};

struct Listener : Component {
  std::vector<std::string> got;
  void Ping() { got.push_back("Ping"); }
  void Say(const Note& n) { got.push_back("Say:" + n.text); }
  void Named(const std::string& s) { got.push_back("Named:" + s); }
  void SelfDestruct() {
    got.push_back("SelfDestruct");
    // Comes after the note in got, because no member of this component may be touched once its
    // object is destroyed.
    object().scene().destroyImmediate(&object());
  }
};
struct OtherListener : Component {
  int pings = 0;
  void Ping() { ++pings; }
};
struct Derived : Listener {};

// Runs in each test against one global registry, so defining a type again must not double its
// handlers; the checks for exactly one Ping depend on that.
void registerTypes() {
  auto& r = ComponentRegistry::global();
  r.define<Listener>("Listener")
      .message("Ping", &Listener::Ping)
      .message("Say", &Listener::Say)
      .message("Named", &Listener::Named)
      .message("SelfDestruct", &Listener::SelfDestruct);
  r.define<OtherListener>("OtherListener").message("Ping", &OtherListener::Ping);
  r.define<Derived>("Derived").base<Listener>();
}
}  // namespace

TEST(Messages, DeliveredToEveryComponentWithAHandler) {
  registerTypes();
  Scene scene;
  SceneObject* o = scene.createObject("O");
  auto* a = o->addComponent<Listener>();
  auto* b = o->addComponent<OtherListener>();
  auto* d = o->addComponent<Derived>();
  EXPECT_TRUE(o->sendMessage("Ping"));
  EXPECT_EQ(a->got, (std::vector<std::string>{"Ping"}));
  EXPECT_EQ(b->pings, 1);
  EXPECT_EQ(d->got, (std::vector<std::string>{"Ping"}));  // inherited handler
  EXPECT_FALSE(o->sendMessage("Nobody"));                 // a miss is silent
}

TEST(Messages, ArgumentsAreOptional) {
  registerTypes();
  Scene scene;
  SceneObject* o = scene.createObject("O");
  auto* a = o->addComponent<Listener>();
  Note n{"hi"};
  o->sendMessage("Say", n);
  o->sendMessage("Say", &n);  // a pointer to the argument type works too
  // The default Note has an empty text, so the handler records "Say:" with nothing behind it.
  o->sendMessage("Say");      // no argument: a default value
  o->sendMessage("Named", std::string("x"));
  o->sendMessage("Named", "y");
  o->sendMessage("Ping", Note{"ignored"});  // a handler without argument ignores it
  EXPECT_EQ(a->got, (std::vector<std::string>{"Say:hi", "Say:hi", "Say:", "Named:x", "Named:y", "Ping"}));
}

TEST(Messages, InactiveObjectsAndDestroyedSendersAreSafe) {
  registerTypes();
  Scene scene;
  SceneObject* o = scene.createObject("O");
  auto* a = o->addComponent<Listener>();
  o->addComponent<OtherListener>();
  o->setActive(false);
  // Both components handle Ping, so false here comes from the inactive object alone.
  EXPECT_FALSE(o->sendMessage("Ping"));
  EXPECT_TRUE(a->got.empty());
  o->setActive(true);
  Ref<SceneObject> ref(o);
  o->sendMessage("SelfDestruct");  // delivery stops once the object is gone
  // The pointer a dangles by now, so the outcome is read through the Ref, which notices the
  // destruction.
  EXPECT_FALSE(ref);
}
