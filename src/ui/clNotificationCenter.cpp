/*
 * Keeps a list of weak component references for each notification name and delivers a post before
 * the posting call returns. The static entry points all reach the tables through Instance(), which
 * makes the bus on demand. The posting overloads funnel into the one that takes a clNotification&;
 * it alone walks the list, and it also sweeps out observers found dead on the way.
 */
#include "src/ui/clNotificationCenter.h"

#include <algorithm>
#include <any>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

engine::Ref<clNotificationCenter> clNotificationCenter::pInstance;  // kept across resets: a weak handle

clNotificationCenter& clNotificationCenter::Instance() {
  // The weak handle tests false both before first use and after the bus object was destroyed, so
  // either case builds a new bus with no registrations.
  if (!pInstance) {
    engine::SceneObject* o = engine::Scene::current()->createObject("Notification Center");
    pInstance = o->addComponent<clNotificationCenter>();
  }
  return *pInstance;
}

void clNotificationCenter::AddObserver(engine::Component* aObserver, const std::string& aName) {
  clNotificationCenter& self = Instance();
  if (aName.empty()) {
    engine::log("Null name specificed for notification in AddObserver.");
    return;
  }
  auto& list = self.pNotifications[aName];
  engine::Ref<engine::Component> ref(aObserver);
  // A second registration of the same component under one name is ignored, so a single
  // RemoveObserver is enough to undo it.
  if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

void clNotificationCenter::RemoveObserver(engine::Component* aObserver, const std::string& aName) {
  clNotificationCenter& self = Instance();
  auto it = self.pNotifications.find(aName);
  if (it == self.pNotifications.end()) return;
  auto& list = it->second;
  auto pos = std::find_if(list.begin(), list.end(), [&](const engine::Ref<engine::Component>& r) {
    // The address alone does not identify an observer, since a dead entry may hold an address that
    // a newer component now has; only a live match is erased.
    return r.rawPointer() == aObserver && r.alive();
  });
  if (pos != list.end()) list.erase(pos);
  // An emptied list goes with its key, so a later post of this name takes the "not found" path.
  if (list.empty()) self.pNotifications.erase(it);
}

void clNotificationCenter::PostNotification(engine::Component* aSender, const std::string& aName) {
  PostNotification(aSender, aName, std::nullopt);
}

void clNotificationCenter::PostNotification(engine::Component* aSender, const std::string& aName,
                                            std::optional<clNotification::Data> aData) {
  clNotification n(engine::Ref<engine::Component>(aSender), aName, std::move(aData));
  PostNotification(n);
}

void clNotificationCenter::PostNotification(clNotification& aNotification) {
  clNotificationCenter& self = Instance();
  if (aNotification.pName.empty()) {
    engine::log("Null name sent to PostNotification.");
    return;
  }
  auto it = self.pNotifications.find(aNotification.pName);
  if (it == self.pNotifications.end()) {
    engine::log("Notify list not found in PostNotification: " + aNotification.pName);
    return;
  }
  // Handlers may post further names (the table may grow), so the list is looked up by name
  // again after each delivery; observers of this very name are not changed during its delivery.
  const engine::Ref<clNotificationCenter> bus(&self);
  // Copied because handlers get a pointer to the notification itself and could change its pName
  // during the loop.
  const std::string name = aNotification.pName;
  std::vector<const engine::Component*> dead;
  const std::any argument(&aNotification);
  for (size_t i = 0;; ++i) {
    if (!bus) return;  // a handler destroyed the bus: its lists are gone
    auto cur = self.pNotifications.find(name);
    if (cur == self.pNotifications.end() || i >= cur->second.size()) break;
    engine::Ref<engine::Component> observer = cur->second[i];
    if (!observer) {
      // Dead entries are only noted here, because erasing inside the loop would shift the next
      // observer under i and skip it.
      dead.push_back(observer.rawPointer());
      continue;
    }
    // The message goes to the whole object, so two observers on one object under the same name
    // make its handlers run twice for a post.
    observer->object().sendMessage(name, argument);
  }
  // The loop's break comes after the bus check of the same pass, so self is still valid here.
  auto cur = self.pNotifications.find(name);
  if (cur == self.pNotifications.end() || dead.empty()) return;
  auto& list = cur->second;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const engine::Ref<engine::Component>& r) {
                              return !r.alive() &&
                                     std::find(dead.begin(), dead.end(), r.rawPointer()) != dead.end();
                            }),
             list.end());
}

void clNotificationCenter::onQuit() {
  // Another instance quitting must leave the handle to the current bus in place.
  if (pInstance.get() == this) pInstance.reset();
}
