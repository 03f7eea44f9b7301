/*
 * Gives sub-menus a shared backdrop and a short way to register for several notifications.
 * AttachShadow() keeps the fade component of the object it makes, and RemoveShadow() uses it later
 * to start the fade.
 */
#include "src/ui/clSubMenu.h"

#include "engine/resources/Template.h"
#include "src/ui/clFadeShadow.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clNotificationCenter.h"

void clSubMenu::AttachShadow() {
  clMenuManager* manager = clMenuManager::GetInstance();
  if (!manager || manager->pShadowTemplate.empty()) return;
  engine::Ref<engine::SceneObject> shadow = engine::instantiate(manager->pShadowTemplate.path);
  if (!shadow) return;
  // Behind the sub-menu: further from the menu camera, which looks along +z.
  shadow->transform().translate(engine::Vector3(0, 0, 10), engine::Space::World);
  pShadowInstance = shadow->getComponent<clFadeShadow>();
}

void clSubMenu::RemoveShadow() {
  // The reference is empty if no shadow was made, and then nothing happens.
  if (pShadowInstance) pShadowInstance->RequestfadeOut();
}

void clSubMenu::mAddObservers(std::initializer_list<const std::string*> aNames) {
  for (const std::string* name : aNames) clNotificationCenter::AddObserver(this, *name);
}

void clSubMenu::mRemoveObservers(std::initializer_list<const std::string*> aNames) {
  for (const std::string* name : aNames) clNotificationCenter::RemoveObserver(this, *name);
}
