/*
 * Fills the component registry passed in with one entry per drawing, animation, particle and
 * overlay type, pairing text names with pointers to C++ members. Each entry is a chain that starts
 * with define, which ties a class to its type name, and goes on with field calls. The types drawn
 * through Renderer also name it as their base, so its two sorting fields are listed once and not
 * repeated in their chains. The code keeps no state of its own: its whole effect is on the
 * registry.
 */
#include "engine/render/RenderComponents.h"

#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// The compiler checks the member pointers but not the strings: renaming a C++ member breaks the
// build here, while a mistyped or changed string still compiles. A member added to one of these
// classes gets no entry until a field line is added for it.
void registerRenderComponents(ComponentRegistry& r) {
  // Defined ahead of the four types below that name Renderer as their base.
  r.define<Renderer>("Renderer")
      .field("sortingLayerName", &Renderer::sortingLayerName)
      .field("sortingOrder", &Renderer::sortingOrder);
  // Camera has no Renderer base, so it carries no sorting fields; its own depth is listed instead.
  // The last field's text name differs from its member: "aspect" is bound to aspectOverride, so a
  // search for either name alone misses the other.
  r.define<Camera>("Camera")
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("depth", &Camera::depth)
      .field("cullingMask", &Camera::cullingMask)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("rect", &Camera::rect)
      .field("aspect", &Camera::aspectOverride);
  // The color field is bound here and again for sprites and text, each to its own class, because
  // the Renderer entry holds only the sorting fields.
  r.define<MeshRenderer>("MeshRenderer")
      .base<Renderer>()
      .field("mesh", &MeshRenderer::mesh)
      .field("color", &MeshRenderer::color)
      .field("shading", &MeshRenderer::shading)
      .field("transparent", &MeshRenderer::transparent)
      .field("texture", &MeshRenderer::texture)
      .field("wave", &MeshRenderer::wave)
      .field("uvScroll", &MeshRenderer::uvScroll)
      .field("uvScale", &MeshRenderer::uvScale)
      .field("doubleSided", &MeshRenderer::doubleSided);
  r.define<SpriteRenderer>("SpriteRenderer")
      .base<Renderer>()
      .field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY);
  r.define<TextMesh>("TextMesh")
      .base<Renderer>()
      .field("text", &TextMesh::text)
      .field("characterSize", &TextMesh::characterSize)
      .field("fontSize", &TextMesh::fontSize)
      .field("lineSpacing", &TextMesh::lineSpacing)
      .field("anchor", &TextMesh::anchor)
      .field("alignment", &TextMesh::alignment)
      .field("color", &TextMesh::color);
  // The fog fields are bound to Light members, so fog is set on a light and not on a camera.
  r.define<Light>("Light")
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("ambient", &Light::ambient)
      .field("fog", &Light::fog)
      .field("fogColor", &Light::fogColor)
      .field("fogStart", &Light::fogStart)
      .field("fogEnd", &Light::fogEnd);
  r.define<Animator>("Animator").field("states", &Animator::states).field("speed", &Animator::speed);
  // Has the Renderer base like meshes, sprites and text, so a particle system takes the same
  // sortingLayerName and sortingOrder.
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
  // No Renderer base here: the overlay has its own depth field, separate from sortingOrder and
  // from the camera's depth.
  r.define<ScreenOverlay>("ScreenOverlay")
      .field("texture", &ScreenOverlay::texture)
      .field("color", &ScreenOverlay::color)
      .field("depth", &ScreenOverlay::depth)
      .field("alpha", &ScreenOverlay::alpha)
      .field("fade", &ScreenOverlay::fade);
  r.define<DebugStats>("DebugStats").field("position", &DebugStats::position);
}

}  // namespace engine
