#pragma once
// Base of every sub-menu: the component on the root of a "Menus/SubMenus/" template. The menu
// manager calls the four operations below as it exchanges sub-menus; a sub-menu may also put a
// dimming backdrop (its shadow) behind itself.
//
//   { "type": "clSubOptions", "pMenuName": "Options", ... }
#include <initializer_list>
#include <string>

#include "engine/scene/SceneObject.h"

class clFadeShadow;

class clSubMenu : public engine::Component {
 public:
  std::string pMenuName;                      // display name; the game does not read it
  engine::Ref<clFadeShadow> pShadowInstance;  // the backdrop made by AttachShadow, or empty

  virtual void SpringInComponents() {}   // right after the sub-menu is created
  virtual void SpringOutComponents() {}  // when it is asked to leave
  virtual void RegisterObservers() {}    // right after SpringInComponents
  virtual void UnRegisterObservers() {}  // right after SpringOutComponents
  // The Escape key while this sub-menu is shown and no button claims the key; false: not handled.
  virtual bool OnBackKey() { return false; }

  // Instantiates the menu manager's shadow template 10 units behind its own position.
  void AttachShadow();
  // Asks the shadow (if still alive) to fade out and remove itself.
  void RemoveShadow();

 protected:
  void mAddObservers(std::initializer_list<const std::string*> aNames);
  void mRemoveObservers(std::initializer_list<const std::string*> aNames);
};
