#pragma once
// The immediate-mode debug GUI (Dear ImGui) fed from our InputState. It runs with or without a
// GPU: headless runs still step it so that onGui hooks behave the same, they just draw nothing.
#include "engine/render/Texture.h"

struct ImDrawData;

namespace engine {

class InputState;

namespace debuggui {
// Creates the ImGui context once per process; returns the font atlas's texture, whose pixels a
// second thread builds until the first newFrame.
TexturePtr init();
void newFrame(const InputState& input, float dt, int width, int height);
// Ends the frame; the draw data stays valid until the next newFrame.
ImDrawData* render();
// Whether the frame-rate read-outs (DebugStats, the game's frame-time text) are drawn: off at
// start, F3 toggles it.
bool frameRateShown();
void setFrameRateShown(bool shown);
}  // namespace debuggui

}  // namespace engine
