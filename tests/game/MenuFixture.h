/*
 * Gives menu tests a headless game whose sub-menus write down what the manager calls on them.
 * SetUp empties the shared journal, registers the recording type, writes the templates and adds
 * their folder as a resource root. makeManager is a separate call, so a test can first set up a
 * log capture or listeners, or pass its own list of menus. From then on game.step() moves the
 * manager along, and the journal keeps the order of its calls.
 */
#pragma once
// A menu manager built in code over small sub-menu templates written into a resource folder of
// the test's own: "Menus/SubMenus/A", "B", ... each a recording sub-menu (MenuTestSub).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics/PhysicsSetup.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "src/ui/clMenuManager.h"
#include "support/HeadlessGame.h"

namespace menu_test {

// Static, so the list outlives a test; without the clear in SetUp, entries of an earlier test
// would be compared too.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

struct MenuTestSub : clSubMenu {
  void SpringInComponents() override { journal().push_back(pMenuName + ":in"); }
  void SpringOutComponents() override { journal().push_back(pMenuName + ":out"); }
  void RegisterObservers() override { journal().push_back(pMenuName + ":reg"); }
  void UnRegisterObservers() override { journal().push_back(pMenuName + ":unreg"); }
};

struct MenuFixture : ::testing::Test {
  testing_support::HeadlessGame game;
  clMenuManager* manager = nullptr;
  engine::Camera* camera = nullptr;

  void SetUp() override {
    journal().clear();
    engine::ComponentRegistry::global().define<MenuTestSub>("MenuTestSub").base<clSubMenu>();
    engine::installPhysics(game.scene());
    for (const char* name : {"A", "B", "C"})
      writeTemplate(std::string("Menus/SubMenus/") + name, subMenuJson(name));
    // This template loads but carries no component, for the path where the manager finds no
    // clSubMenu on the new object.
    writeTemplate("Menus/SubMenus/Plain", R"({"name": "Plain"})");
    engine::resources::addRoot(game.saveDir() + "res");
  }

  // For "A" this gives {"name": "A", "components": [{"type": "MenuTestSub", "pMenuName": "A"}]};
  // the type has to match the name registered in SetUp.
  static std::string subMenuJson(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "MenuTestSub", "pMenuName": ")" + name +
           R"("}]})";
  }
  void writeTemplate(const std::string& path, const std::string& json) {
    const std::string file = game.saveDir() + "res/" + path + ".json";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    ASSERT_TRUE(engine::files::writeAtomic(file, json));
  }

  // A 576 x 768 menu camera at z -10, and the manager beside it, initialised.
  void makeManager(std::vector<std::string> subMenus = {"A", "B", "C"}) {
    engine::SceneObject* cam = game.scene().createObject("MenuCamera");
    cam->transform().setPosition({0, 0, -10});
    camera = cam->addComponent<engine::Camera>();
    camera->orthographic = true;
    engine::SceneObject* o = game.scene().createObject("MenuManager");
    manager = o->addComponent<clMenuManager>();
    manager->pSubMenus = std::move(subMenus);
    manager->pMenuCameraObject = camera;
    game.step();  // its first frame: NOT_INITIALIZED
    manager->Initialize();
  }
  std::string shown() const { return manager->pSubMenu ? manager->pSubMenu->pMenuName : "-"; }
};

}  // namespace menu_test
