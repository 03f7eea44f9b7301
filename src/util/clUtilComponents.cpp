#include "src/util/clUtilComponents.h"

#include "engine/render/Renderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "src/util/clAutoDestructParticleSystem.h"
#include "src/util/clDEBUG_DisableOnAwake.h"
#include "src/util/clFPS.h"
#include "src/util/clRotateOverTime.h"
#include "src/util/clTextParticle.h"

namespace game {

// Template keys:
//   clAutoDestructParticleSystem  autoDestruct: destroy the object once every system has ended;
//                     overrideLayer, sortingLayerName: draw every system in that sorting layer;
//                     particles: [ { "particleSystem": "@path:ParticleSystem", "autoDestruct" } ]
//   clTextParticle    lifeTime, fadeOutTime: seconds; txtText: "@path:TextMesh";
//                     colorFader: "@path:clMenuColorFader"
//   clRotateOverTime  rotationVector: degrees per second [x, y, z]; randomDirection: turn one way or
//                     the other, drawn on start; local: set the local angles rather than the world ones
//   clFPS, clDEBUG_DisableOnAwake: none
void registerUtilComponents(engine::ComponentRegistry& r) {
  r.define<clAutoDestructParticleSystem>("clAutoDestructParticleSystem")
      .field("autoDestruct", &clAutoDestructParticleSystem::autoDestruct)
      .field("overrideLayer", &clAutoDestructParticleSystem::overrideLayer)
      .field("sortingLayerName", &clAutoDestructParticleSystem::sortingLayerName,
             [](const std::string& name) {
               return name.empty() ? std::string() : engine::checkSortingLayer(name);
             })
      .field("particles", &clAutoDestructParticleSystem::particles);
  r.define<clTextParticle>("clTextParticle")
      .field("lifeTime", &clTextParticle::lifeTime)
      .field("fadeOutTime", &clTextParticle::fadeOutTime)
      .field("txtText", &clTextParticle::txtText)
      .field("colorFader", &clTextParticle::colorFader);
  r.define<clRotateOverTime>("clRotateOverTime")
      .field("rotationVector", &clRotateOverTime::rotationVector)
      .field("randomDirection", &clRotateOverTime::randomDirection)
      .field("local", &clRotateOverTime::local);
  r.define<clFPS>("clFPS");
  r.define<clDEBUG_DisableOnAwake>("clDEBUG_DisableOnAwake");
}

}  // namespace game
