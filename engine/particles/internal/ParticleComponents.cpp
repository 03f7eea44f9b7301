/*
 * Makes ParticleSystem available to templates by binding each key to the member it fills. The
 * definition names Renderer as its base, so Renderer's own keys are not repeated here.
 */
#include "engine/particles/internal/ParticleComponents.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// Template keys (besides the Renderer's; see ParticleSystem.h):
//   ParticleSystem  duration, loop, playOnAwake, startDelay, startLifetime, startSpeed, startSize,
//                   startRotation, angularVelocity, startColor, startColor2, randomColor,
//                   gravityModifier, maxParticles, worldSpace, emission, shape, colorOverLifetime,
//                   sizeOverLifetime, drag, sprite, additive
void registerParticleComponents(ComponentRegistry& r) {
  // The strings are what templates spell, so renaming a member leaves existing templates working
  // while changing a string does not. The keys emission and shape take nested objects, and the
  // MinMax members take a number or a pair; their formats are set by the FieldCodec
  // specialisations in ParticleSystem.cpp. A new public setting needs its own line here before a
  // template can set it.
  r.define<ParticleSystem>("ParticleSystem")
      .base<Renderer>()
      .field("duration", &ParticleSystem::duration)
      .field("loop", &ParticleSystem::loop)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("startDelay", &ParticleSystem::startDelay)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startRotation", &ParticleSystem::startRotation)
      .field("angularVelocity", &ParticleSystem::angularVelocity)
      .field("startColor", &ParticleSystem::startColor)
      .field("startColor2", &ParticleSystem::startColor2)
      .field("randomColor", &ParticleSystem::randomColor)
      .field("gravityModifier", &ParticleSystem::gravityModifier)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("worldSpace", &ParticleSystem::worldSpace)
      .field("emission", &ParticleSystem::emission)
      .field("shape", &ParticleSystem::shape)
      .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .field("drag", &ParticleSystem::drag)
      .field("sprite", &ParticleSystem::sprite)
      .field("additive", &ParticleSystem::additive);
}

}  // namespace engine
