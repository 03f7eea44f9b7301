#pragma once
// Registers the component types of src/ui: the notification bus, the menu animation components,
// the view types the race uses too (menu camera, screen fader, sliding panels, text shadows), and
// through clMenuComponents and clPopupComponents the menus and popups.
namespace engine {
class ComponentRegistry;
}

namespace game {
void registerUiComponents(engine::ComponentRegistry& r);
}
