// The small parts of the drawing components: codecs, text bounds, the light list.
#include <algorithm>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"

namespace engine {

// Turns scene-file strings and objects into drawing settings, measures text, and keeps each
// scene's list of enabled lights. The codecs report a value they do not know through the reader's
// fail and leave their output as it was. Lights add and remove themselves as they are enabled and
// disabled, and the renderer asks for the active one for each camera it draws.
void FieldCodec<Shading>::read(FieldReader& r, Shading& out) {
  std::string s;
  if (!r.read(s)) return;
  if (s == "lit")
    out = Shading::Lit;
  else if (s == "unlit" || s == "flat")
    out = Shading::Unlit;
  else
    r.fail("shading is \"lit\" or \"unlit\"");
}

void FieldCodec<WaveSettings>::read(FieldReader& r, WaveSettings& out) {
  if (!r.isObject()) {
    r.fail("expected { amplitude, length, speed }");
    return;
  }
  for (const std::string& k : r.keys()) {
    FieldReader m = r.member(k);
    if (k == "amplitude")
      FieldCodec<float>::read(m, out.amplitude);
    else if (k == "length")
      FieldCodec<float>::read(m, out.length);
    else if (k == "speed")
      FieldCodec<float>::read(m, out.speed);
    else
      m.fail("unknown wave setting '" + k + "'");
  }
  // Checked after the loop, so it also covers a length the object leaves out; the mesh shader
  // divides by it.
  if (out.length <= 0) r.fail("a wave length must be above 0");
}

void FieldCodec<TextAnchor>::read(FieldReader& r, TextAnchor& out) {
  // The order must match TextAnchor, since the index is cast to it. The overlay also splits it by
  // three: MiddleRight is 5, so column 5 % 3 = 2 and row 5 / 3 = 1.
  static const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
  std::string s;
  if (!r.read(s)) return;
  for (int i = 0; i < 9; ++i)
    if (s == names[i]) {
      out = static_cast<TextAnchor>(i);
      return;
    }
  r.fail("unknown text anchor '" + s + "'");
}

void FieldCodec<TextAlignment>::read(FieldReader& r, TextAlignment& out) {
  std::string s;
  if (!r.read(s)) return;
  if (s == "Left")
    out = TextAlignment::Left;
  else if (s == "Center")
    out = TextAlignment::Center;
  else if (s == "Right")
    out = TextAlignment::Right;
  else
    r.fail("alignment is \"Left\", \"Center\" or \"Right\"");
}

TexturePtr SpriteRenderer::drawTexture() const {
  // A texture set in the block wins over the sprite's own.
  if (block_.texture) return block_.texture;
  return sprite ? sprite->texture : nullptr;
}

Rect TextMesh::localBounds() const {
  Font* f = Font::standard();
  if (!f) return {};
  std::vector<GlyphQuad> q;
  Rect b = f->layout(shownText(), anchor, alignment, lineSpacing, q);
  float s = lineHeight();
  // The layout is in units of the line height: a width of 3.5 at line height 0.2 becomes 0.7.
  return Rect(b.x * s, b.y * s, b.width * s, b.height * s);
}

Light* Light::active() { return Scene::current() ? active(*Scene::current()) : nullptr; }
Light* Light::active(const Scene& scene) {
  auto& v = scene.renderLists().lights;
  // The light enabled longest wins; with null the renderer falls back to its built-in light
  // colours and no fog.
  return v.empty() ? nullptr : v.front();
}
void Light::onEnable() { object().scene().renderLists().lights.push_back(this); }
void Light::onDisable() {
  auto& v = object().scene().renderLists().lights;
  // Keeps the order of the rest, so the next oldest light takes over.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

}  // namespace engine
