#pragma once
// What the scene layer keeps for the whole process rather than per scene, and the calls that put
// it back as a fresh process has it. A test run builds many scenes in one process; resetting
// between them keeps one test from seeing what another left behind.
//
//   resetCoreState()      launch options, clock, random generator, the time read without a
//                         scene, template cache, resource roots, layer names, application name,
//                         save and state folders,
//                         download settings, the URL launcher
//   resetRenderState()    input state, sorting layers, render scale (engine/render/RenderSetup.h)
//   resetProcessState()   all of the engine's modules (engine/EngineComponents.h)
namespace engine {

void resetCoreState();

}  // namespace engine
