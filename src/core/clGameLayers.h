#pragma once
// The game's own layers, named for the scene layer at start-up (registerGameComponents does it).
// The numbers are fixed so that masks written in templates and in code agree:
//   8 Ground  9 Solid  10 Player  11 Enemy  12 Trigger  13 SwipeControl  14 Menu
namespace game {
void registerGameLayers();
}
