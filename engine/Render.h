#pragma once
// Drawing, input, animation and particles as a game calls them: one library (quorvane_render),
// with SDL2's window and OpenGL 3.3 on the desktop, WebGL 2 in the page. The GL backend, its
// program cache, the draw queue and the module's component tables are the library's own
// (render/internal/). The whole engine's list is Engine.h.
//
//   render/RenderSetup.h        installRendering, RenderOptions, RenderSystem - input and drawing added to a
//                               scene: the window or the picture, screenshots, the frame's hand-over
//   render/RenderScale.h        RenderScale - the size the 3D scene is drawn at against the window's,
//                               automatic or fixed by the player
//   render/Window.h             Window, WindowOptions - the window: size, fullscreen, minimised or unfocused,
//                               refresh rate
//   render/DriverPreload.h      DriverPreload - the GL driver loaded beside the start, before a window opens
//   render/Camera.h             Camera - what is drawn, from where and in which order
//   render/Renderer.h           Renderer, setSortingLayers - the base of everything drawn: sorting, colour
//                               and texture overrides
//   render/MeshRenderer.h       MeshRenderer - a mesh drawn with a simple material
//   render/Mesh.h               Mesh - triangle meshes and the low-poly shapes
//   render/SpriteRenderer.h     SpriteRenderer - a sprite drawn as a quad
//   render/Texture.h            Texture, Sprite - pictures the GPU draws with, and parts of them
//   render/TextMesh.h           TextMesh - text in the world with the game's font
//   render/Font.h               Font - the game's font and the layout of text
//   render/Light.h              Light - the directional light, the ambient colour and the fog
//   render/Gui.h                gui::label, drawTexture - the overlay drawn from onGui hooks, over every
//                               camera's picture
//   render/DebugGui.h           debuggui::frameRateShown - the debug GUI (Dear ImGui) and its switches
//   input/Input.h               Input, InputState, InputInjector, ScriptedInput - touches, the mouse, keys,
//                               the device type and the screen; input made by code (the bot, tests, headless
//                               runs)
//   input/Clipboard.h           clipboard::setText - a link handed to the player to pass on: the clipboard,
//                               or the browser's share sheet
//   anim/Animator.h             Animator - keyframe animation of an object's child transforms
//   particles/ParticleSystem.h  ParticleSystem - particles on the CPU, drawn as camera-facing quads
#include "engine/anim/Animator.h"
#include "engine/input/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugGui.h"
#include "engine/render/DriverPreload.h"
#include "engine/render/Font.h"
#include "engine/render/Gui.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderSetup.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
