#include "engine/render/internal/RenderComponents.h"

#include "engine/anim/internal/AnimComponents.h"
#include "engine/particles/internal/ParticleComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/internal/OverlayComponents.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// Template keys (each header shows an example):
//   Renderer        sortingLayerName (one of the sorting layers; another name is an error),
//                   sortingOrder; every renderer below takes these too
//   Camera          orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane, depth,
//                   cullingMask, clearFlags, backgroundColor, rect, aspect
//   MeshRenderer    mesh, color, shading, transparent, texture, wave, uvScroll, uvScale, doubleSided
//   SpriteRenderer  sprite, color, flipX, flipY
//   TextMesh        text, characterSize, fontSize, lineSpacing, anchor, alignment, color
//   Light           color, intensity, ambient, fog, fogColor, fogStart, fogEnd
//   ScreenOverlay   texture, color, depth, alpha, fade
//   DebugStats      position
// The animation and particle folders follow with their own tables (ParticleSystem is a Renderer).
void registerRenderComponents(ComponentRegistry& r) {
  r.define<Renderer>("Renderer")
      .field("sortingLayerName", &Renderer::sortingLayerName, checkSortingLayer)
      .field("sortingOrder", &Renderer::sortingOrder);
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
  r.define<Light>("Light")
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("ambient", &Light::ambient)
      .field("fog", &Light::fog)
      .field("fogColor", &Light::fogColor)
      .field("fogStart", &Light::fogStart)
      .field("fogEnd", &Light::fogEnd);
  r.define<ScreenOverlay>("ScreenOverlay")
      .field("texture", &ScreenOverlay::texture)
      .field("color", &ScreenOverlay::color)
      .field("depth", &ScreenOverlay::depth)
      .field("alpha", &ScreenOverlay::alpha)
      .field("fade", &ScreenOverlay::fade);
  r.define<DebugStats>("DebugStats").field("position", &DebugStats::position);
  registerAnimComponents(r);
  registerParticleComponents(r);
}

}  // namespace engine
