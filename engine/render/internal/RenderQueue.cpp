/*
 * Turns a scene and a camera into sorted draw lists: instanced batches for opaque meshes and runs
 * of quads for transparent renderers. RenderQueue::gather goes first, since both later steps read
 * its sorted lists. MeshBatches::build groups the opaque list, then trims lone chunked meshes to
 * the view. QuadBatch::build walks the transparent list in order and lets each renderer add its
 * own quads. Runs refer to the vertex buffer by quad number, so it must hold exactly four vertices
 * per quad.
 */
#include "engine/render/internal/RenderQueue.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

// ---- matrices --------------------------------------------------------------------------------
Mat4 mul(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      // The element at a row and column sits at column * 4 + row. The product applies b first and
      // then a, which is why gather passes the projection before the view.
      for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[c * 4 + k];
      r.m[c * 4 + row] = s;
    }
  return r;
}

Mat4 modelMatrix(const Transform& t) {
  Vector3 p = t.position(), s = t.lossyScale();
  Quaternion q = t.rotation();
  Vector3 x = q * Vector3(s.x, 0, 0), y = q * Vector3(0, s.y, 0), z = q * Vector3(0, 0, s.z);
  return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, p.x, p.y, p.z, 1}};
}

// Takes w as 1 and ignores the bottom row, so it suits model matrices but not projections.
Vector3 transformPoint(const Mat4& m, Vector3 v) {
  return {m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z + m.m[12],
          m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z + m.m[13],
          m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z + m.m[14]};
}

uint32_t packColor(Color c) {
  // Rounds to nearest after clamping: 0.5 becomes 128, and a value above 1 cannot spill into the
  // next channel's byte.
  auto b = [](float v) { return static_cast<uint32_t>(std::lround(mathf::clamp01(v) * 255.0f)); };
  return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// ---- gathering and sorting -------------------------------------------------------------------
bool outsideView(const Mat4& viewProj, const Mat4& model, Vector3 lo, Vector3 hi, float growY) {
  // The box in the world, as an axis-aligned box around the placed one, grown by the wave's reach.
  Vector3 c = transformPoint(model, (lo + hi) * 0.5f), e = (hi - lo) * 0.5f;
  const float* m = model.m;
  // Absolute values add up the reach of the rotated sides: half sizes of 1 by 1 turned 45 degrees
  // about z reach 0.707 + 0.707 = 1.414 in x.
  Vector3 we{std::fabs(m[0]) * e.x + std::fabs(m[4]) * e.y + std::fabs(m[8]) * e.z,
             std::fabs(m[1]) * e.x + std::fabs(m[5]) * e.y + std::fabs(m[9]) * e.z + std::fabs(growY),
             std::fabs(m[2]) * e.x + std::fabs(m[6]) * e.y + std::fabs(m[10]) * e.z};
  // Outside when every corner is beyond the same one of the six clip planes.
  unsigned all = 63;
  const float* v = viewProj.m;
  // The bits of i pick the corner's signs: 5 is +x, -y, +z. The loop ends early once no plane has
  // all corners so far beyond it.
  for (int i = 0; i < 8 && all; ++i) {
    Vector3 p{c.x + (i & 1 ? we.x : -we.x), c.y + (i & 2 ? we.y : -we.y), c.z + (i & 4 ? we.z : -we.z)};
    float x = v[0] * p.x + v[4] * p.y + v[8] * p.z + v[12];
    float y = v[1] * p.x + v[5] * p.y + v[9] * p.z + v[13];
    float z = v[2] * p.x + v[6] * p.y + v[10] * p.z + v[14];
    float w = v[3] * p.x + v[7] * p.y + v[11] * p.z + v[15];
    // Comparing with w instead of dividing by it also works for corners behind the camera. A box
    // whose corners share no plane is kept, even when none of it shows.
    unsigned out = (x < -w) | (x > w) << 1 | (y < -w) << 2 | (y > w) << 3 | (z < -w) << 4 | (z > w) << 5;
    all &= out;
  }
  return all != 0;
}

void RenderQueue::gather(const Scene& scene, const Camera& cam) {
  opaque_.clear();
  transparent_.clear();
  const Vector3 camPos = cam.transform().position();
  const Vector3 camFwd = cam.transform().forward();
  const uint32_t mask = cam.cullingMask.value;
  Mat4 view, proj;
  cam.viewMatrix(view.m);
  cam.projectionMatrix(proj.m);
  const Mat4 viewProj = mul(proj, view);
  size_t seq = 0;
  for (const Renderer* r : Renderer::all(scene)) {
    const SceneObject& o = r->object();
    if (&o.scene() != &scene || !(mask & layers::bit(o.layer()))) continue;
    // Depth along the view direction to the object's origin, not to its nearest point; it is
    // negative behind the camera.
    float dist = Vector3::dot(o.transform().position() - camPos, camFwd);
    const MeshRenderer* mr = r->asMesh();
    if (mr && !mr->mesh) continue;
    // Meshes wholly out of the picture are not drawn (a course is much longer than the view).
    if (mr && mr->mesh->hasBounds &&
        outsideView(viewProj, modelMatrix(mr->transform()), mr->mesh->boundsMin, mr->mesh->boundsMax,
                    mr->wave.amplitude))
      continue;
    if (mr && !mr->transparent)
      opaque_.push_back({dist, seq++, mr});
    else
      transparent_.push_back({r->sortingLayerValue(), r->sortingOrder, dist, seq++, r});
  }
  // std::sort is not stable, so seq settles equal distances in the order the renderers were
  // listed.
  std::sort(opaque_.begin(), opaque_.end(), [](const Opaque& a, const Opaque& b) {
    return a.dist != b.dist ? a.dist < b.dist : a.seq < b.seq;
  });
  std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.dist != b.dist) return a.dist > b.dist;
    return a.seq < b.seq;
  });
}

// ---- opaque batching -------------------------------------------------------------------------
void appendInstance(std::vector<float>& data, const Transform& t, Color c) {
  // The layout is 16 + 4 + 9 = 29 floats and must agree with kInstanceFloats, which instanceCount
  // divides by.
  Mat4 m = modelMatrix(t);
  data.insert(data.end(), m.m, m.m + 16);
  data.insert(data.end(), {c.r, c.g, c.b, c.a});
  // Normal matrix: the inverse transpose of rotation * scale is rotation * (1 / scale).
  Vector3 s = t.lossyScale();
  Quaternion q = t.rotation();
  // A flattened axis has no inverse; 0 keeps infinities out of the normal matrix. A scale of 2
  // gives 0.5.
  auto inv = [](float v) { return std::fabs(v) > 1e-8f ? 1.0f / v : 0.0f; };
  Vector3 x = q * Vector3(inv(s.x), 0, 0), y = q * Vector3(0, inv(s.y), 0), z = q * Vector3(0, 0, inv(s.z));
  data.insert(data.end(), {x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z});
}

// Colour is left out because each instance carries its own. A new material setting must be
// compared here and copied in setMaterial, or meshes that differ in it would share one draw.
bool MeshBatch::sameMaterial(const MeshRenderer& r) const {
  return mesh == r.mesh.get() && shading == r.shading && texture == r.drawTexture() && wave == r.wave &&
         uvScale == r.uvScale && uvScroll == r.uvScroll && doubleSided == r.doubleSided;
}

void MeshBatch::setMaterial(const MeshRenderer& r) {
  mesh = r.mesh.get();
  shading = r.shading;
  texture = r.drawTexture();
  wave = r.wave;
  uvScale = r.uvScale;
  uvScroll = r.uvScroll;
  doubleSided = r.doubleSided;
  instances.clear();
  partial = false;
  parts.clear();
}

void MeshBatch::cullParts(const Mat4& viewProj) {
  partial = false;
  parts.clear();
  const size_t per = Mesh::kChunkTriangles * 3, total = mesh ? mesh->indices.size() : 0;
  // Chunks of a mesh whose triangles changed since its bounds were made do not count.
  if (instanceCount() != 1 || mesh->chunks.empty() || mesh->chunks.size() != (total + per - 1) / per) return;
  Mat4 model;
  std::copy(instances.begin(), instances.begin() + 16, model.m);
  // From here an empty parts list means that nothing is in view, while partial false stands for
  // the whole mesh.
  partial = true;
  for (size_t c = 0; c < mesh->chunks.size(); ++c) {
    const Mesh::Chunk& ch = mesh->chunks[c];
    if (outsideView(viewProj, model, ch.min, ch.max, wave.amplitude)) continue;
    const size_t first = c * per, count = std::min(per, total - first);
    // If a chunk held 300 indices and chunks 0, 1 and 3 were in view, the runs would be 600
    // indices from 0 and 300 from 900.
    if (!parts.empty() && parts.back().first + parts.back().count == first)
      parts.back().count += count;
    else
      parts.push_back({first, count});
  }
}

void MeshBatches::build(const std::vector<RenderQueue::Opaque>& opaque, const Mat4& viewProj) {
  used_ = 0;
  for (const RenderQueue::Opaque& op : opaque) {
    const MeshRenderer& mr = *op.r;
    MeshBatch* batch = nullptr;
    for (size_t i = 0; i < used_ && !batch; ++i)
      if (batches_[i].sameMaterial(mr)) batch = &batches_[i];
    if (!batch) {
      if (used_ == batches_.size()) batches_.emplace_back();
      batch = &batches_[used_++];
      batch->setMaterial(mr);
    }
    appendInstance(batch->instances, mr.transform(), mr.drawColor());
  }
  // Culling waits until every instance is in, because cullParts acts only on a batch that ended up
  // with one.
  for (size_t i = 0; i < used_; ++i) batches_[i].cullParts(viewProj);
  // Unused batches let go of their textures; their buffers stay for the next frame.
  for (size_t i = used_; i < batches_.size(); ++i) batches_[i].texture.reset();
}

// ---- transparent quads -----------------------------------------------------------------------
void QuadBatch::clear() {
  verts_.clear();
  runs_.clear();
  texture_.reset();
  additive_ = false;
  solid_ = false;
}

void QuadBatch::closeRun() {
  size_t total = verts_.size() / 4;
  // A mesh run holds no quads but records where it stands, so counting goes on from there. With 10
  // quads and a last run of 3 from quad 4, the new run is 3 quads from 7.
  size_t done = runs_.empty() ? 0 : runs_.back().firstQuad + runs_.back().quads;
  if (total > done)
    runs_.push_back({done, total - done, solid_ ? nullptr : texture_, additive_, nullptr, solid_});
}

void QuadBatch::use(const TexturePtr& texture, bool additive) {
  // The open run is closed with the old texture and blend mode, so this must come before they are
  // replaced.
  if (texture != texture_ || additive != additive_) closeRun();
  texture_ = texture;
  additive_ = additive;
}

void QuadBatch::quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 uv0, Vector2 uv1, uint32_t col) {
  if ((col >> 24) == 0) return;  // no alpha: it changes no pixel, blended either way
  verts_.push_back({a.x, a.y, a.z, uv0.x, uv0.y, col});
  verts_.push_back({b.x, b.y, b.z, uv0.x, uv1.y, col});
  verts_.push_back({c.x, c.y, c.z, uv1.x, uv1.y, col});
  verts_.push_back({d.x, d.y, d.z, uv1.x, uv0.y, col});
}

void QuadBatch::solidQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 uv0, Vector2 uv1, uint32_t col,
                          Vector2 inset) {
  // Sides along x and y in one plane: the cut lines then lie exactly on the quad's own edges,
  // so the pieces cover the very pixels the whole quad would.
  const bool flat = a.x == b.x && d.x == c.x && a.y == d.y && b.y == c.y && a.z == b.z && a.z == c.z &&
                    a.z == d.z && a.x != d.x && a.y != b.y;
  // A quad 10 by 4 with insets of 0.25 has a middle of 5 * 2 = 10. The sides may run downward,
  // hence the absolute value.
  const float middle = std::fabs((d.x - a.x) * (1 - 2 * inset.x) * (b.y - a.y) * (1 - 2 * inset.y));
  // An inset of half or more leaves no middle to cut out. The negated comparison also sends a NaN
  // area to the plain quad.
  if (inset.x <= 0 || inset.y <= 0 || inset.x >= 0.5f || inset.y >= 0.5f || !flat ||
      !(middle >= solidMiddleArea)) {
    quad(a, b, c, d, uv0, uv1, col);
    return;
  }
  auto cuts = [](float from, float to, float f) {
    return std::array<float, 4>{from, from + (to - from) * f, from + (to - from) * (1 - f), to};
  };
  const std::array<float, 4> x = cuts(a.x, d.x, inset.x), y = cuts(a.y, b.y, inset.y);
  const std::array<float, 4> u = cuts(uv0.x, uv1.x, inset.x), v = cuts(uv0.y, uv1.y, inset.y);
  auto piece = [&](int i0, int i1, int j0, int j1) {
    quad({x[i0], y[j0], a.z}, {x[i0], y[j1], a.z}, {x[i1], y[j1], a.z}, {x[i1], y[j0], a.z}, {u[i0], v[j0]},
         {u[i1], v[j1]}, col);
  };
  // Bottom and top take the full width, left and right only the middle row. The pieces must not
  // overlap, or blending would tint the shared pixels twice.
  piece(0, 3, 0, 1);  // bottom
  piece(0, 1, 1, 2);  // left
  piece(2, 3, 1, 2);  // right
  piece(0, 3, 2, 3);  // top
  // The borders close as a textured run before solid_ is set, and the middle closes before it is
  // reset, since closeRun stamps the current flag on the whole run.
  closeRun();
  solid_ = true;
  piece(1, 2, 1, 2);
  closeRun();
  solid_ = false;
}

// Closing first keeps earlier quads behind the mesh. The run stores a pointer to the renderer,
// which must outlive the runs.
void QuadBatch::mesh(const MeshRenderer& r) {
  closeRun();
  Run run;
  run.firstQuad = verts_.size() / 4;
  run.mesh = &r;
  runs_.push_back(run);
}

void QuadBatch::finish() { closeRun(); }

void QuadBatch::build(const RenderQueue& queue) {
  clear();
  for (const RenderQueue::Item& it : queue.transparent()) {
    if (const MeshRenderer* mr = it.r->asMesh())
      mesh(*mr);
    else
      it.r->buildQuads(*this);
  }
  finish();
}

}  // namespace engine
