#pragma once
// How the sound server lists the game: its name, the stream's, the icon (a name from the icon
// theme) and the stream's role. Empty fields leave the server's defaults; the user's own
// SDL_AUDIO_DEVICE_* or PULSE_PROP_* settings win.
#include <string>

namespace engine {

struct AudioIdentity {
  std::string appName;
  std::string streamName;
  std::string iconName;
  std::string role;  // "game", "music", ...
};

}  // namespace engine
