#pragma once
// What one camera draws, gathered and sorted before any GL call (so it can be checked without a
// GPU), in three steps:
//
//   RenderQueue   every renderer the camera sees, split into opaque meshes (nearest first, so
//                 that the depth test rejects hidden pixels before they are shaded) and the
//                 transparent queue (by sorting layer, order, then far to near)
//   MeshBatches   opaque meshes grouped by mesh and material: one instanced draw per group
//   QuadBatch     the transparent queue's quads in one buffer, cut into runs of one texture and
//                 blend mode; a transparent mesh cuts the runs where it sorts
//
// Each renderer kind builds its own quads (Renderer::buildQuads), so a new kind needs no change
// here or in the GL backend.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

class Scene;
class Camera;
class Renderer;
class Transform;

// ---- matrices (column-major, as GL takes them) -----------------------------------------------
struct Mat4 {
  float m[16];
};
Mat4 mul(const Mat4& a, const Mat4& b);
// Position, rotation and lossy scale of the transform in the world.
Mat4 modelMatrix(const Transform& t);
Vector3 transformPoint(const Mat4& m, Vector3 v);
// Whether the box lo..hi in model space, placed by model and grown by growY up and down in the
// world, is wholly outside the view of viewProj.
bool outsideView(const Mat4& viewProj, const Mat4& model, Vector3 lo, Vector3 hi, float growY = 0);
// RGBA8 in one word, red in the low byte (the vertex layout's order).
uint32_t packColor(Color c);

// ---- gathering and sorting -------------------------------------------------------------------
class RenderQueue {
 public:
  struct Opaque {
    float dist;
    size_t seq;
    const MeshRenderer* r;
  };
  struct Item {
    int layer, order;
    float dist;
    size_t seq;
    const Renderer* r;
  };
  // Clears the queue and fills it with what the camera's culling mask lets through, less the
  // meshes wholly outside its view.
  void gather(const Scene& scene, const Camera& cam);
  const std::vector<Opaque>& opaque() const { return opaque_; }
  const std::vector<Item>& transparent() const { return transparent_; }

 private:
  std::vector<Opaque> opaque_;
  std::vector<Item> transparent_;
};

// ---- opaque batching -------------------------------------------------------------------------
constexpr int kInstanceFloats = 29;  // model matrix, colour, normal matrix

// One instance's data for the mesh shader: model matrix, colour and normal matrix.
void appendInstance(std::vector<float>& data, const Transform& t, Color c);

// A run of a mesh's indices: first index and count.
struct IndexRange {
  size_t first = 0, count = 0;
};

struct MeshBatch {
  Mesh* mesh = nullptr;
  Shading shading = Shading::Lit;
  TexturePtr texture;
  WaveSettings wave;
  Vector2 uvScale, uvScroll;
  bool doubleSided = false;
  std::vector<float> instances;  // kInstanceFloats per instance
  // The index runs drawn when only a part of the mesh is in view (partial); else all of it.
  bool partial = false;
  std::vector<IndexRange> parts;
  int instanceCount() const { return static_cast<int>(instances.size() / kInstanceFloats); }
  bool sameMaterial(const MeshRenderer& r) const;
  // Starts the batch with the renderer's mesh and material and no instances.
  void setMaterial(const MeshRenderer& r);
  // A batch of one instance of a chunked mesh keeps only the chunks inside the view of viewProj
  // (adjacent ones joined into one run); any other batch is drawn whole.
  void cullParts(const Mat4& viewProj);
};

class MeshBatches {
 public:
  // Groups the opaque meshes, each group in the order of its first (nearest) mesh, and keeps
  // the parts of big meshes inside the view of viewProj.
  void build(const std::vector<RenderQueue::Opaque>& opaque, const Mat4& viewProj);
  std::span<const MeshBatch> batches() const { return {batches_.data(), used_}; }

 private:
  std::vector<MeshBatch> batches_;
  size_t used_ = 0;  // batches_ keeps its instance buffers from frame to frame
};

// ---- transparent quads -----------------------------------------------------------------------
struct QuadVertex {
  float x, y, z, u, v;
  uint32_t color;
};

class QuadBatch {
 public:
  struct Run {
    size_t firstQuad = 0, quads = 0;
    TexturePtr texture;
    bool additive = false;
    const MeshRenderer* mesh = nullptr;  // a transparent mesh drawn at this point instead
    bool solid = false;                  // quads of their tint alone: no texture is read
  };
  // Camera axes in the world, for quads that face the camera (particles).
  Vector3 cameraRight = Vector3::right(), cameraUp = Vector3::up();
  // The least area, in the world, of a quad's middle worth drawing apart without its texture
  // (see solidQuad); none is when this is infinite, as it is for cameras in perspective.
  float solidMiddleArea = std::numeric_limits<float>::infinity();

  void clear();
  // The texture and blend mode of the quads that follow; a change starts a new run.
  void use(const TexturePtr& texture, bool additive);
  // a bottom-left, b top-left, c top-right, d bottom-right.
  void quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 uv0, Vector2 uv1, uint32_t color);
  // A quad of a picture whose middle is opaque white, solidInset of its width and height in from
  // each side (Sprite::solidInset). A big one lying flat across the camera's view (sides along
  // the world's x and y) is drawn as its four borders and, apart, its middle of the tint alone:
  // the same pixels without most of the texture reads, the software renderer's biggest cost in
  // the menus. Any other is a plain quad.
  void solidQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 uv0, Vector2 uv1, uint32_t color,
                 Vector2 solidInset);
  // A transparent mesh drawn between the quads before and after it.
  void mesh(const MeshRenderer& r);
  // Closes the last run; call before reading the runs.
  void finish();
  // Builds the whole transparent queue in order.
  void build(const RenderQueue& queue);

  const std::vector<QuadVertex>& vertices() const { return verts_; }
  const std::vector<Run>& runs() const { return runs_; }

 private:
  std::vector<QuadVertex> verts_;
  std::vector<Run> runs_;
  TexturePtr texture_;
  bool additive_ = false;
  bool solid_ = false;  // the quads since the last run are of their tint alone
  void closeRun();
};

}  // namespace engine
