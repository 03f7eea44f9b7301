#pragma once
// The engine's face: what a game may call, one index per module. Each index opens with its list
// (the header, what it offers and what for). The game's own files include the precise headers
// they use; files in an internal/ folder are the engine's own (a build check keeps src/, app/
// and the public headers from including them). Desktop or web is chosen when the engine is
// built, in engine/Backends.cmake, never by the game.
//
//   engine/Scene.h              objects, components, the frame and its time - in quorvane_engine_core
//   engine/Resources.h          resource folders, templates, the type registry - in quorvane_engine_core
//   engine/Platform.h           time, files, the log, chance, pictures, the network - in quorvane_engine_core
//   engine/Math.h               vectors, rotations, colours, rectangles - in quorvane_engine_core
//   engine/Render.h             drawing, input, animation, particles - in quorvane_render
//   engine/Physics.h            colliders and queries - in quorvane_physics
//   engine/Audio.h              sound - in quorvane_audio
//   engine/EngineComponents.h   registerEngineComponents - the engine's component types, for templates
//                               (quorvane_engine)
#include "engine/Audio.h"
#include "engine/EngineComponents.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
