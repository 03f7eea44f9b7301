#pragma once
// A mesh drawn with a simple material: a colour, lit (the scene's directional light, ambient and
// fog) or unlit, opaque or transparent, optionally textured, optionally waving (a vertex wave
// for water surfaces) and with a scrolling texture.
//
//   { "type": "MeshRenderer", "mesh": { "cylinder": [0.5, 0.1] }, "color": "#FFD23F",
//     "shading": "lit", "transparent": false, "texture": "Sandbox/Water",
//     "wave": { "amplitude": 0.15, "length": 4, "speed": 1.5 }, "uvScroll": [0.05, 0], "doubleSided": false }
// Faces seen from behind are not drawn unless doubleSided is set.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class Shading { Lit = 0, Unlit = 1 };

struct WaveSettings {
  float amplitude = 0;  // world units up and down
  float length = 4;     // world units between crests
  float speed = 1;      // crests per second
  bool active() const { return amplitude != 0; }
  bool operator==(const WaveSettings&) const = default;
};

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() { skipFrameHooks(); }  // the render system reads it; no per-frame hooks
  MeshPtr mesh;
  Color color = Color::white();
  Shading shading = Shading::Lit;
  bool transparent = false;
  TexturePtr texture;
  WaveSettings wave;
  Vector2 uvScroll;          // texture offset per second
  Vector2 uvScale = {1, 1};  // texture repeats across the mesh
  bool doubleSided = false;  // also draw the faces seen from behind (open shapes, planes)

  // The colour and texture drawn, after the property block.
  Color drawColor() const { return block_.hasColor ? block_.color : color; }
  const TexturePtr& drawTexture() const { return block_.texture ? block_.texture : texture; }
  const MeshRenderer* asMesh() const override { return this; }
};

template <>
struct FieldCodec<Shading> {
  static void read(FieldReader& r, Shading& out);
};
template <>
struct FieldCodec<WaveSettings> {
  static void read(FieldReader& r, WaveSettings& out);
};

}  // namespace engine
