#pragma once
// Triangle meshes and the procedural shapes the game's low-poly art is built from.
//
// In templates a mesh is described by one shape key (sizes in world units), with an optional
// "segments" count for round shapes and "smooth": true for smooth normals (faceted by default):
//   { "box": [sx, sy, sz] }             { "sphere": radius }          { "cylinder": [radius, height] }
//   { "capsule": [radius, height] }     { "cone": [radius, height] }  { "torus": [ringRadius, tubeRadius] }
//   { "plane": [width, depth] }         { "quad": [width, height] }   (a plane facing -z, for pictures)
//   { "heightField": { "rows": 3, "columns": 4, "cell": [2, 2], "heights": [...] } }
//   { "grid": [width, depth, cellsX, cellsZ] }  (a flat grid, e.g. for waves)
// Shapes are centred on the origin (the plane and grid lie in y = 0; the height field starts at
// the origin and spreads towards +x and +z, row along +z). Cylinders, cones and capsules stand on
// the y axis.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/resources/FieldCodec.h"

namespace engine {

struct Mesh {
  // A big mesh (a river's water, a long bank) is drawn only in the parts the camera sees: its
  // indices are cut into chunks of this many triangles, each with its own bounds.
  static constexpr size_t kChunkTriangles = 64;
  static constexpr size_t kChunkedFrom = 16;  // chunks; a smaller mesh is drawn whole
  struct Chunk {
    Vector3 min, max;
  };

  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;
  Vector3 boundsMin, boundsMax;
  bool hasBounds = false;     // set by computeBounds; a mesh without is never left out of the picture
  std::vector<Chunk> chunks;  // set by computeBounds for big meshes; empty: drawn whole
  std::string key;            // the description it was made from (meshes with equal keys are shared)

  // Backend bookkeeping.
  uint32_t gpuVao = 0, gpuVbo = 0, gpuIbo = 0, gpuGeneration = 0;
  // Uploaded for a flat-coloured shader (each face's colour from its last corner); once drawn
  // any other way the mesh is uploaded again with every corner's own normal, for good.
  bool gpuFlat = false, gpuNeedsCorners = false;
  static void (*releaseHook)(uint32_t vao, uint32_t vbo, uint32_t ibo, uint32_t generation);
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // The bounds of the whole mesh and of its chunks; call again after changing its triangles.
  void computeBounds();
  // Splits shared vertices so that every triangle has its own face normal (the faceted look).
  void makeFaceted();
  void computeSmoothNormals();

  static std::shared_ptr<Mesh> box(Vector3 size);
  static std::shared_ptr<Mesh> sphere(float radius, int segments = 16);
  static std::shared_ptr<Mesh> cylinder(float radius, float height, int segments = 16);
  static std::shared_ptr<Mesh> cone(float radius, float height, int segments = 16);
  static std::shared_ptr<Mesh> capsule(float radius, float height, int segments = 16);
  static std::shared_ptr<Mesh> torus(float ringRadius, float tubeRadius, int segments = 20, int sides = 10);
  static std::shared_ptr<Mesh> plane(float width, float depth);
  static std::shared_ptr<Mesh> quad(float width, float height);
  static std::shared_ptr<Mesh> grid(float width, float depth, int cellsX, int cellsZ);
  static std::shared_ptr<Mesh> heightField(int rows, int columns, float cellX, float cellZ,
                                           const std::vector<float>& heights);
};

using MeshPtr = std::shared_ptr<Mesh>;

template <>
struct FieldCodec<MeshPtr> {
  static void read(FieldReader& r, MeshPtr& out);
};

}  // namespace engine
