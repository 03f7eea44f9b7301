#pragma once
// The scene layer as a game calls it: objects, their components, the frame and its time. It belongs
// to the engine's core library (quorvane_engine_core). The whole engine's list is Engine.h.
//
//   scene/Scene.h               Scene, SceneSystem, findObject, destroy - the owner of every object and the
//                               frame (step); a system joins the frame (drawing, physics, sound)
//   scene/SceneObject.h         SceneObject - name, tag, layer, active flag, transform and components
//   scene/Component.h           Component, ComponentHooks - behaviour on an object and the hooks the frame
//                               calls
//   scene/Transform.h           Transform, Space - position, rotation, scale and the hierarchy
//   scene/Ref.h                 Ref - a handle that reads as empty once its target is destroyed
//   scene/Routine.h             Routine, Wait - work spread over frames: a step, then a wait
//   scene/Time.h                Time, time() - the frame's timing as the game reads it
//   scene/Layers.h              nameLayers, layers::mask - named layers and layer masks
//   scene/ProcessState.h        QUORVANE_PROCESS_STATE, resetProcessState - state that lives as long as the
//                               process, and how each piece goes back to what a fresh process has
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
