#pragma once
// A sprite drawn as a quad in the object's xy plane (facing -z, towards a camera that looks
// along +z), its size the sprite's world size times the object's scale, tinted by `color`.
//
//   { "type": "SpriteRenderer", "sprite": "shape:circle", "color": "#FFFFFF80", "sortingOrder": 2 }
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() { skipFrameHooks(); }  // the render system reads it; no per-frame hooks
  SpritePtr sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  void buildQuads(QuadBatch& batch) const override;
  Color drawColor() const { return block_.hasColor ? block_.color * color : color; }
  // The texture drawn: the property block's override, else the sprite's.
  TexturePtr drawTexture() const;
};

}  // namespace engine
