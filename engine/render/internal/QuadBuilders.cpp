// Each transparent renderer kind turns itself into quads for the camera's batch.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/internal/RenderQueue.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
// The sprite's own rectangle of its texture (shapes share an atlas).
void spriteUvs(const Sprite& sp, Vector2& uv0, Vector2& uv1) {
  // A sprite without a texture is divided by 1 and keeps its rect as it stands. In a texture 256
  // wide, a rect at x 64 and 32 wide runs from u 0.25 to 0.375.
  float tw = float(sp.texture ? sp.texture->width() : 1), th = float(sp.texture ? sp.texture->height() : 1);
  uv0 = {sp.rect.x / tw, sp.rect.y / th};
  uv1 = {(sp.rect.x + sp.rect.width) / tw, (sp.rect.y + sp.rect.height) / th};
}
}  // namespace

void SpriteRenderer::buildQuads(QuadBatch& batch) const {
  if (!sprite) return;
  const Sprite& sp = *sprite;
  batch.use(drawTexture(), false);
  Mat4 m = modelMatrix(transform());
  Vector2 size = sp.worldSize();
  // The pivot is a fraction of the size and lands on the object's origin: a sprite 2 units wide
  // with pivot 0.25 runs from -0.5 to 1.5.
  float x0 = -sp.pivot.x * size.x, y0 = -sp.pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
  Vector2 uv0, uv1;
  spriteUvs(sp, uv0, uv1);
  // Flipping swaps texture coordinates and leaves the corners alone, so the sprite keeps its place
  // around the pivot.
  if (flipX) std::swap(uv0.x, uv1.x);
  if (flipY) std::swap(uv0.y, uv1.y);
  const Vector3 a = transformPoint(m, {x0, y0, 0}), b = transformPoint(m, {x0, y1, 0});
  const Vector3 c = transformPoint(m, {x1, y1, 0}), d = transformPoint(m, {x1, y0, 0});
  // A property block's texture has its own middle, unknown here.
  if (block_.texture)
    batch.quad(a, b, c, d, uv0, uv1, packColor(drawColor()));
  else
    batch.solidQuad(a, b, c, d, uv0, uv1, packColor(drawColor()), sp.solidInset);
}

void TextMesh::buildQuads(QuadBatch& batch) const {
  Font* font = Font::standard();
  const std::string& shown = shownText();
  if (!font || shown.empty()) return;
  // The key holds what the layout call takes besides the font. Line height and colour are applied
  // to the cached quads below, so a new colour needs no new layout.
  std::string key = shown + '\x1f' + std::to_string(static_cast<int>(anchor)) +
                    std::to_string(static_cast<int>(alignment)) + std::to_string(lineSpacing);
  if (layoutCache.key != key || layoutCache.quads.empty()) {
    font->layout(shown, anchor, alignment, lineSpacing, layoutCache.quads);
    layoutCache.key = key;
  }
  batch.use(block_.texture ? block_.texture : font->texture(), false);
  Mat4 m = modelMatrix(transform());
  float s = lineHeight();
  uint32_t col = packColor(drawColor());
  for (const GlyphQuad& q : layoutCache.quads) {
    Vector2 a = q.min * s, b = q.max * s;
    batch.quad(transformPoint(m, {a.x, a.y, 0}), transformPoint(m, {a.x, b.y, 0}),
               transformPoint(m, {b.x, b.y, 0}), transformPoint(m, {b.x, a.y, 0}), q.uvMin, q.uvMax, col);
  }
}

void ParticleSystem::buildQuads(QuadBatch& batch) const {
  if (particles_.empty()) return;
  SpritePtr sp = sprite ? sprite : Sprite::shape(SpriteShape::SoftDot, 64);
  batch.use(block_.texture ? block_.texture : sp->texture, additive);
  Mat4 m = modelMatrix(transform());
  Color tint = block_.hasColor ? block_.color : Color::white();
  // All of an override texture; else the sprite's rectangle.
  Vector2 uv0{0, 0}, uv1{1, 1};
  if (!block_.texture && sp->texture) spriteUvs(*sp, uv0, uv1);
  // The batch must carry the current camera's axes before this runs, or the particles face the
  // wrong way.
  const Vector3 camRight = batch.cameraRight, camUp = batch.cameraUp;
  const auto& col = colorOverLifetime;
  for (const Particle& p : particles_) {
    float life = mathf::clamp01(p.age / p.lifetime);
    Color c = p.color * tint;
    if (!col.empty()) {
      // Three colours at life 0.75 give f 1.5, halfway from colour 1 to colour 2. At life 1 both
      // indices stop at the last colour, so nothing past the end is read.
      float f = life * (col.size() - 1);
      size_t i = std::min(static_cast<size_t>(f), col.size() - 1);
      size_t j = std::min(i + 1, col.size() - 1);
      c = c * Color::lerp(col[i], col[j], f - float(i));
    }
    // Half the size, because the corners are laid out from the centre.
    float size = p.size * mathf::lerp(sizeOverLifetime.x, sizeOverLifetime.y, life) * 0.5f;
    // World-space particles already hold their final position; the others follow the object. Only
    // the centre is transformed, so the object's scale does not change a particle's size.
    Vector3 center = worldSpace ? p.position : transformPoint(m, p.position);
    float ca = std::cos(p.rotation * mathf::kDeg2Rad), sa = std::sin(p.rotation * mathf::kDeg2Rad);
    Vector3 rx = (camRight * ca + camUp * sa) * size, ry = (camUp * ca - camRight * sa) * size;
    batch.quad(center - rx - ry, center - rx + ry, center + rx + ry, center + rx - ry, uv0, uv1,
               packColor(c));
  }
}

}  // namespace engine
